#pragma once

#include "platform/Clock.h"
#include "views/import/ContactImportSheets.h"

#include <QPointer>

#include <memory>

class QDialog;

// The import sheets as the contact library shows them: window-modal dialogs over `screen`, and
// banners for its banner area. GUI thread only; `screen` outlives the presenter.

namespace kestrelay {

class Announcer;
class AccessibilityPreferences;
class FileChooser;

class ContactImportSheetPresenter : public ContactImportSheets
{
public:
    // The review sheet waits on `clock`; the outcomes of its merges are said through `announcer`.
    // The banners move in unless `accessibility` asks for reduced motion (none: they move); the
    // template is saved where `chooser` says (none: the file dialog over `screen`).
    explicit ContactImportSheetPresenter(QWidget *screen, Clock &clock = SystemClock::shared(),
                                         Announcer *announcer = nullptr,
                                         const AccessibilityPreferences *accessibility = nullptr,
                                         std::shared_ptr<FileChooser> chooser = nullptr);

    void showMappingSheet(ContactMappingSheetRequest request) override;
    void showReviewSheet(ContactReviewSheetRequest request) override;
    void showGuide(std::function<void()> downloadTemplate) override;
    std::optional<QString> saveContactCSVTemplate() override;
    QWidget *makeTemplateSavedBanner(const QString &path, std::function<void()> reveal, std::function<void()> dismiss,
                                     QWidget *parent) override;
    QWidget *makeImportBanner(const ContactLibraryImportOutcome &outcome, const std::optional<QString> &listName,
                              std::function<void()> dismiss, QWidget *parent) override;

    // The sheet shown now, if any (for tests and pictures).
    QDialog *openSheet() const { return m_sheet; }

private:
    bool bannersMove() const;

    QWidget *m_screen;
    Clock &m_clock;
    Announcer *m_announcer;
    const AccessibilityPreferences *m_accessibility;
    std::shared_ptr<FileChooser> m_chooser;
    QPointer<QDialog> m_sheet;
};

} // namespace kestrelay
