#pragma once

#include "views/import/ContactImportSheets.h"

#include <QPointer>

class QDialog;

// The import sheets as the contact library shows them: window-modal dialogs over `screen`, and
// banners for its banner area. GUI thread only; `screen` outlives the presenter.

namespace kestrelay {

class ContactImportSheetPresenter : public ContactImportSheets
{
public:
    explicit ContactImportSheetPresenter(QWidget *screen);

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
    QWidget *m_screen;
    QPointer<QDialog> m_sheet;
};

} // namespace kestrelay
