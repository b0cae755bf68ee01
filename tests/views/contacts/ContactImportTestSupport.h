#pragma once

#include "foundation/AsyncEvent.h"
#include "views/contacts/ContactImportFlow.h"
#include "views/import/ContactImportSheets.h"

#include <QList>
#include <QWidget>

#include <exception>
#include <memory>

namespace kestrelay::test {

// Holds the import's background steps until the test lets them go; an open gate runs each at
// once. Released work runs on the GUI thread, where the test can see its end.
class ImportWorkGate
{
public:
    struct State
    {
        bool holding = false;
        QList<std::shared_ptr<AsyncEvent>> held;
    };

    ContactImportFlow::BackgroundRunner runner();
    void hold() { m_state->holding = true; }
    qsizetype heldCount() const { return m_state->held.size(); }
    // Lets every held step go and keeps the gate open.
    void releaseAll();

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A presenter that records what the flow asks for; the test answers the sheets itself.
class RecordingImportSheets : public ContactImportSheets
{
public:
    void showMappingSheet(ContactMappingSheetRequest request) override { mappingSheets.append(std::move(request)); }
    void showReviewSheet(ContactReviewSheetRequest request) override { reviewSheets.append(std::move(request)); }
    void showGuide(std::function<void()> downloadTemplate) override { guides.append(std::move(downloadTemplate)); }
    std::optional<QString> saveContactCSVTemplate() override;
    QWidget *makeTemplateSavedBanner(const QString &path, std::function<void()> reveal, std::function<void()> dismiss,
                                     QWidget *parent) override;
    QWidget *makeImportBanner(const ContactLibraryImportOutcome &outcome, const std::optional<QString> &listName,
                              std::function<void()> dismiss, QWidget *parent) override;

    QList<ContactMappingSheetRequest> mappingSheets;
    QList<ContactReviewSheetRequest> reviewSheets;
    QList<std::function<void()>> guides;
    // What the next template save gives: a path, none (cancelled), or the failure thrown.
    std::optional<QString> templateAnswer;
    std::exception_ptr templateFailure;
    // The last banners made, with their actions.
    struct Banner
    {
        QString text;
        std::function<void()> reveal;
        std::function<void()> dismiss;
    };
    QList<Banner> banners;
};

} // namespace kestrelay::test
