/*
 * Turns the import flow's requests into dialogs and banners over one screen widget. The dialogs
 * are opened without blocking, so the show functions return at once and the user's answer arrives
 * later through the callbacks moved into each dialog. A dialog deletes itself when closed, which
 * also clears m_sheet; the banners are left to their parent.
 */
#include "views/import/ContactImportSheetPresenter.h"

#include "views/components/AccessibilityPreferences.h"
#include "views/components/FileChooser.h"
#include "views/import/ContactImportBanners.h"
#include "views/import/ContactImportGuideView.h"
#include "views/import/ContactImportReviewSheet.h"
#include "views/import/ContactMappingSheet.h"
#include "views/import/ContactTemplateSave.h"

#include <QDialog>

using namespace Qt::StringLiterals;

namespace kestrelay {

// The pointers and the clock are kept, not owned, and have to live as long as the presenter uses
// them. Only the chooser is shared, and it is never null after this.
ContactImportSheetPresenter::ContactImportSheetPresenter(QWidget *screen, Clock &clock, Announcer *announcer,
                                                         const AccessibilityPreferences *accessibility,
                                                         std::shared_ptr<FileChooser> chooser)
    : m_screen(screen)
    , m_clock(clock)
    , m_announcer(announcer)
    , m_accessibility(accessibility)
    , m_chooser(chooser ? std::move(chooser) : std::make_shared<DialogFileChooser>(screen))
{}

// Asked anew for each banner, so a changed motion preference applies from the next one on.
bool ContactImportSheetPresenter::bannersMove() const
{
    return !m_accessibility || !m_accessibility->reducesMotion();
}

void ContactImportSheetPresenter::showMappingSheet(ContactMappingSheetRequest request)
{
    auto *sheet = new ContactMappingSheet(std::move(request), m_screen);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}

void ContactImportSheetPresenter::showReviewSheet(ContactReviewSheetRequest request)
{
    auto *sheet = new ContactImportReviewSheet(std::move(request), m_clock, m_screen);
    // Set before the sheet opens, so that a merge cannot happen without the announcer.
    sheet->model().setAnnouncer(m_announcer);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}

void ContactImportSheetPresenter::showGuide(std::function<void()> downloadTemplate)
{
    auto *guide = new ContactImportGuideView(std::move(downloadTemplate), m_screen);
    guide->setWindowModality(Qt::WindowModal);
    guide->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = guide;
    guide->open();
}

std::optional<QString> ContactImportSheetPresenter::saveContactCSVTemplate()
{
    // The qualified name is needed: inside this method the plain name finds the method itself, not
    // the free function.
    return kestrelay::saveContactCSVTemplate(*m_chooser);
}

QWidget *ContactImportSheetPresenter::makeTemplateSavedBanner(const QString &path, std::function<void()> reveal,
                                                              std::function<void()> dismiss, QWidget *parent)
{
    return new ContactTemplateSavedBanner(path, std::move(reveal), std::move(dismiss), bannersMove(), parent);
}

QWidget *ContactImportSheetPresenter::makeImportBanner(const ContactLibraryImportOutcome &outcome,
                                                       const std::optional<QString> &listName,
                                                       std::function<void()> dismiss, QWidget *parent)
{
    return new ContactLibraryImportBanner(outcome, listName, std::move(dismiss), bannersMove(), parent);
}

} // namespace kestrelay
