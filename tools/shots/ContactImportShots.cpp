/*
 * Builds the pictures of a contact import: overlays, banners, the mapping and review sheets, and
 * the conflict sheet on top of the latter. Most go through importShot, which opens the main
 * window, switches to the contacts tab and hands the library to a driving function. The mapping
 * and review helpers wrap it: they prepare a pending import themselves, open the sheet through the
 * import controller and then let a further function click in it. Demo files are written to a
 * temporary folder and read back at once, so no picture depends on background work. The help
 * popover and the template banner are built alone, without a window.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "foundation/Localization.h"
#include "model/RecipientStatusRefresh.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/contacts/ContactImportController.h"
#include "views/contacts/ContactImportOverlays.h"
#include "views/contacts/ContactLibraryView.h"
#include "views/import/ContactImportBanners.h"
#include "views/import/ContactImportSheets.h"
#include "views/import/FullNamePersonalizationHelpButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window on its contacts tab, on the list named `listName` (none: all contacts), then
// driven by `drive`; with `stillBanners` a banner is pictured in place, not on its way in.
Shot importShot(const QString &name, const QString &listName, std::function<void(ContactLibraryView &library)> drive,
                bool stillBanners = false)
{
    // The Shot is run after this function has returned, so the lambda keeps its own copy of the
    // list name and takes over the driving function. No size is given, which leaves the one that
    // Shot starts with.
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            [listName, drive = std::move(drive), stillBanners](QWidget &screen, DemoWorld &demo) {
                // Set before the driving function runs, since that is what brings the banner up.
                if (stillBanners)
                    demo.services().accessibilityPreferences().setReducesMotion(true);
                // The cast is unchecked and relies on the screen being the MainWindow made by the
                // lambda above.
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                navigation.setActiveSidebarTab(SidebarTab::contacts);
                // A name that matches no list leaves the selection as it is. The loop does not
                // stop at a match, so among lists of the same name the last one wins.
                for (const ContactList &list : demo.services().store().contactRegister().contactLists()) {
                    if (list.name == listName)
                        navigation.setSelectedContactListID(list.id);
                }
                // Looked up after the tab has been switched. A missing library ends the run with
                // an error instead of giving a picture of the wrong screen.
                auto *library = screen.findChild<ContactLibraryView *>();
                if (!library)
                    throw std::runtime_error("no contact library");
                drive(*library);
            }};
}

// The import result of a small file, built here on the GUI thread: the picture does not wait for
// background work.
ContactImportResult demoImportResult()
{
    // The folder and the file in it are removed when the function returns, so the file has to be
    // read before that.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Mässan 2026.csv"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("no demo file");
    file.write("Namn;E-post;Företag\nIda Ek;ida.ek@kund.se;Ek & Son\nOla Berg;ola@berg.se;Berg AB\n"
               "Astrid Berg;astrid.berg@exempel.se;Berg AB\n");
    // Closing flushes the buffered bytes. The reader opens the file by its path and could
    // otherwise find it empty.
    file.close();
    const ContactFilePreview preview = readContactFile(path);
    // Takes the suggested mapping as it stands, where the mapping sheet would let the user change
    // it. The file gives one header row and three contacts.
    return makeContactImportResult(
        preview, suggestedColumnMapping(preview.headers, preview.rows, preview.firstRowContainsHeaders));
}

// The mapping sheet over the library for a file of these bytes, then driven by `drive`.
Shot mappingShot(const QString &name, const QByteArray &bytes, std::function<void(QDialog &sheet)> drive = {})
{
    Shot shot = importShot(name, QString(), [bytes, drive = std::move(drive)](ContactLibraryView &library) {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"Kunder 2026.csv"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("no demo file");
        file.write(bytes);
        file.close();
        // Gathers what the sheet is given about the file. Mapping and comma analysis are worked
        // out from the same headers, rows and header flag, so the two agree with each other.
        PendingContactImport pending;
        pending.sourceFileName = u"Kunder 2026.csv"_s;
        pending.preview = readContactFile(path);
        // A reference into pending.preview, so the preview must be read before this line and not
        // be replaced after it.
        const QStringList &headers = pending.preview.headers;
        const bool headerRow = pending.preview.firstRowContainsHeaders;
        pending.mapping = suggestedColumnMapping(headers, pending.preview.rows, headerRow);
        pending.commaSplitAnalysis = commaSplitAnalysis(headers, pending.preview.rows, headerRow);
        // Opens the sheet with a finished pending import, without a file being chosen in the
        // window.
        library.importController().sheets().showMappingSheet(
            {pending, library.importController().flow().mappingSubtitle(), uiText("Importera kontakter"), {}, {}});
        // The sheet is found by its object name as soon as the call above returns, so it has to be
        // a descendant of the library by then.
        auto *sheet = library.findChild<QDialog *>(u"contact-import-mapping"_s);
        if (!sheet)
            throw std::runtime_error("no mapping sheet");
        // The driving function may be left out, and calling an empty std::function would throw.
        if (drive)
            drive(*sheet);
    });
    // The sheet shows the file's cells as they stand, in the file's language.
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n'))
        shot.demoTexts += line.split(u';');
    // The texts are cut at semicolons only, so "Ek, Ida" stays one text. mappingDemoFile gives 4
    // lines of 5 cells, 20 texts, and one empty text after its last line break.
    return shot;
}

// The review sheet over the library for rows of (name, address, company), then driven by `drive`.
Shot reviewShot(const QString &name, const QList<QStringList> &rows, std::function<void(QDialog &sheet)> drive = {})
{
    // The rows become recipients directly, with no file or column mapping involved. A row may hold
    // a fourth cell, the customer number, besides the three named above.
    return importShot(name, QString(), [rows, drive = std::move(drive)](ContactLibraryView &library) {
        PendingContactImportReview pending;
        for (const QStringList &row : rows) {
            Recipient recipient;
            // value() gives an empty string for a cell the row does not have, so short rows are
            // accepted.
            recipient.name = row.value(0);
            recipient.email = row.value(1);
            recipient.company = row.value(2);
            // The number is stored as a field of its own and is left unset when the cell is empty
            // or absent.
            if (!row.value(3).isEmpty())
                recipient.setFieldValue(row.value(3), u"Kundnummer"_s);
            pending.result.recipients.append(recipient);
        }
        // Run once when the list is complete, because a row can only be a duplicate in relation to
        // the others.
        refreshRecipientStatuses(pending.result.recipients, {});
        pending.result.summary.headers = {u"Namn"_s, u"E-post"_s, u"Företag"_s, u"Kundnummer"_s};
        library.importController().sheets().showReviewSheet({pending, {}, {}});
        auto *sheet = library.findChild<QDialog *>(u"contact-import-review"_s);
        if (!sheet)
            throw std::runtime_error("no review sheet");
        if (drive)
            drive(*sheet);
    });
}

const QList<QStringList> reviewDemoRows{
    {u"Ida Ek"_s, u"ida.ek@kund.se"_s, u"Ek & Son"_s, u"1001"_s},
    {u"Ida Ek"_s, u"Ida.Ek@kund.se"_s, QString(), u"1001"_s},
    {u"Ola Berg"_s, u"ola.berg@"_s, u"Berg AB"_s, u"1002"_s},
    {u"Astrid Holm"_s, u"astrid@holm.se"_s, u"Holm HB"_s, QString()},
    {u"Per Lind"_s, u"per@lind.se"_s, u"Lind & Co"_s, u"1004"_s},
    {u"P. Lind"_s, u"per@lind.se"_s, u"Lind & Co"_s, u"1004"_s},
    {u"Per Lindqvist"_s, u"Per@Lind.se"_s, QString(), u"1005"_s},
};

// Used both with and without its first line as headers; in the second case "Namn", "E-post" and
// the rest count as an ordinary row.
const QByteArray mappingDemoFile =
    "Namn;E-post;Företag;Ort;Kundnummer\nIda Ek;ida.ek@kund.se;Ek & Son;Lund;1001\n"
    "Ola Berg;ola@berg.se;Berg AB;Malmö;1002\nAstrid Holm;astrid@holm.se;Holm HB;Ystad;1003\n";

// Semicolons separate the cells, so the commas stay inside them. The second column has a comma in
// all three rows ("Ek, Ida"), while the place column has one in a single row ("Lund, Skåne").
const QByteArray reversedNamesDemoFile =
    "E-post;Efternamn, Förnamn;Fullständigt namn;Ort\nida.ek@kund.se;Ek, Ida;Ida Ek;Lund, Skåne\n"
    "ola@berg.se;Berg, Ola;Ola Berg;Malmö\nastrid@holm.se;Holm, Astrid;Astrid Holm;Ystad\n";

} // namespace

// The driving functions below run when their picture is made, not when this list is put together.
// In the merged picture Ida's two rows fill each other's gaps: one has the company, the other the
// number 1001.
QList<Shot> contactImportShots()
{
    return {
        importShot(u"contact-import-processing"_s, u"Kunder Stockholm"_s,
                   [](ContactLibraryView &library) {
                       // No import is running, so the overlay is shown and placed by hand. Its
                       // place is computed from the library's current size.
                       ContactImportProcessingOverlay *overlay = library.importController().processingOverlay();
                       overlay->show();
                       overlay->placeIn(library.rect());
                   }),
        importShot(u"contact-import-drop-zone"_s, u"Kunder Stockholm"_s,
                   [](ContactLibraryView &library) {
                       // Shown directly as well; no drag event is sent.
                       ContactFileDropZone *zone = library.importController().dropZone();
                       zone->show();
                       zone->placeIn(library.rect());
                   }),
        importShot(
            u"contact-import-banner"_s, u"Kunder Stockholm"_s,
            [](ContactLibraryView &library) {
                // The result goes through the import flow, which is what raises the banner, and
                // the extra argument at the end keeps that banner still.
                library.importController().flow().applyImportResult(demoImportResult());
            },
            true),
        importShot(u"contact-import-error"_s, QString(),
                   [](ContactLibraryView &library) {
                       // Sets the text of a real import error without reading a file: the headers
                       // named are a name and a phone column, with no address among them.
                       library.models().library().setImportError(
                           ContactImportError::missingEmailColumn({u"Namn"_s, u"Telefon"_s}).description());
                   }),
        mappingShot(u"contact-import-mapping"_s, mappingDemoFile),
        mappingShot(u"contact-import-mapping-no-header"_s, mappingDemoFile,
                    [](QDialog &sheet) {
                        sheet.findChild<QAbstractButton *>(u"contact-import-header-row-data"_s)->click();
                        // Fetched after the click, so it is a box that exists once the header
                        // choice has changed. Counted from zero, column 1 of the demo file holds
                        // the addresses.
                        auto *email = sheet.findChild<QComboBox *>(u"contact-import-role-1"_s);
                        email->setCurrentIndex(0);
                        // QComboBox emits activated for a user's choice but not for
                        // setCurrentIndex, so the signal is sent by hand to make the sheet react.
                        emit email->activated(0);
                    }),
        reviewShot(u"contact-import-review"_s,
                   {{u"Ida Ek"_s, u"ida.ek@kund.se"_s, u"Ek & Son"_s, u"1001"_s},
                    {u"Ida Ek"_s, u"IDA.EK@kund.se"_s, QString(), QString()},
                    {u"Ola Berg"_s, u"ola.berg@"_s, u"Berg AB"_s, u"1002"_s}}),
        reviewShot(
            u"contact-import-review-duplicates"_s, reviewDemoRows,
            [](QDialog &sheet) { sheet.findChild<QAbstractButton *>(u"contact-import-filter-duplicates"_s)->click(); }),
        reviewShot(u"contact-import-review-narrow"_s, reviewDemoRows,
                   [](QDialog &sheet) { sheet.resize(sheet.minimumSize()); }),
        reviewShot(
            u"contact-import-review-merged"_s,
            {{u"Ida Ek"_s, u"ida.ek@kund.se"_s, u"Ek & Son"_s, QString()},
             {u"Ida Ek"_s, u"Ida.Ek@kund.se"_s, QString(), u"1001"_s},
             {u"Ola Berg"_s, u"ola.berg@"_s, u"Berg AB"_s, u"1002"_s},
             {u"Astrid Holm"_s, u"astrid@holm.se"_s, u"Holm HB"_s, u"1003"_s}},
            [](QDialog &sheet) { sheet.findChild<QAbstractButton *>(u"contact-import-merge-duplicates"_s)->click(); }),
        reviewShot(u"duplicate-conflict"_s, reviewDemoRows,
                   [](QDialog &sheet) {
                       // click() runs the connected slots before it returns, so the conflict sheet
                       // must already be open as a child of the review sheet when it is looked up.
                       sheet.findChild<QAbstractButton *>(u"contact-import-merge-duplicates"_s)->click();
                       if (!sheet.findChild<QDialog *>(u"duplicate-conflict"_s))
                           throw std::runtime_error("no conflict sheet");
                   }),
        mappingShot(u"contact-import-mapping-name-issue"_s,
                    "E-post;Namn;Ort;ort\nida.ek@kund.se;Ida Ek;Lund;Lund\nola@berg.se;Ola Berg;Malmö;Malmö\n"),
        mappingShot(u"contact-import-mapping-split-suggestion"_s, reversedNamesDemoFile,
                    [](QDialog &sheet) {
                        // The box at the bottom of the middle area is the picture.
                        auto *split = sheet.findChild<QWidget *>(u"contact-import-comma-split"_s);
                        // Scrolls only as far as needed to bring the box into view.
                        if (auto *scroll = sheet.findChild<QScrollArea *>())
                            scroll->ensureWidgetVisible(split);
                    }),
        mappingShot(u"contact-import-mapping-split-applied"_s, reversedNamesDemoFile,
                    [](QDialog &sheet) {
                        sheet.findChild<QAbstractButton *>(u"contact-import-split"_s)->click();
                        // Objects given to deleteLater normally wait for the event loop.
                        // Delivering those deletions now removes what the click replaced before
                        // the scroll area is looked up.
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        // Scrolled once the table's new rows are laid out.
                        if (auto *scroll = sheet.findChild<QScrollArea *>()) {
                            // A zero timer fires when the event loop next runs. The maximum is
                            // read inside the lambda, so it counts the new rows, and with the
                            // scroll area as context the call is dropped if that widget is
                            // destroyed first.
                            QTimer::singleShot(0, scroll, [scroll] {
                                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                            });
                        }
                    }),
        {u"contact-import-full-name-help"_s,
         [](DemoWorld &) -> std::unique_ptr<QWidget> {
             // The popover alone is the picture; the sheet opens it from a full-name column.
             const QString name = u"Ida Maria Ek"_s;
             // The example splits the name with the same function that made its parts, so the text
             // and the parts shown belong together.
             return std::make_unique<FullNamePersonalizationHelpPopover>(
                 FullNameExample{name, ContactNameComponents::fromFullName(name)}, nullptr);
         },
         {},
         QSize(FullNamePersonalizationHelpPopover::popoverWidth, 262)},
        importShot(u"contact-import-guide"_s, u"Kunder Stockholm"_s,
                   [](ContactLibraryView &library) { library.importController().showGuide(); }),
        {u"contact-template-saved-banner"_s,
         [](DemoWorld &) -> std::unique_ptr<QWidget> {
             // The banner alone, at the width it takes over the library.
             auto area = std::make_unique<QWidget>();
             // The area owns the layout and, once added, the banner. Centring it horizontally
             // keeps the banner at its own width instead of stretching it over all 900 pixels.
             auto *layout = new QVBoxLayout(area.get());
             layout->addWidget(
                 new ContactTemplateSavedBanner(u"/home/anna/Skrivbord/Kestrelay kontaktmall.csv"_s, {}, {}, false), 0,
                 Qt::AlignHCenter);
             return area;
         },
         {},
         QSize(900, 110)},
    };
}

} // namespace kestrelay::shots
