#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "store/CampaignStore.h"
#include "views/contacts/ContactImportController.h"
#include "views/contacts/ContactImportOverlays.h"
#include "views/contacts/ContactLibraryView.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window on its contacts tab, on the list named `listName` (none: all contacts), then
// driven by `drive`.
Shot importShot(const QString &name, const QString &listName, std::function<void(ContactLibraryView &library)> drive)
{
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            [listName, drive = std::move(drive)](QWidget &screen, DemoWorld &demo) {
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                navigation.setActiveSidebarTab(SidebarTab::contacts);
                for (const ContactList &list : demo.services().store().contactRegister().contactLists()) {
                    if (list.name == listName)
                        navigation.setSelectedContactListID(list.id);
                }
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
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Mässan 2026.csv"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("no demo file");
    file.write("Namn;E-post;Företag\nIda Ek;ida.ek@kund.se;Ek & Son\nOla Berg;ola@berg.se;Berg AB\n"
               "Astrid Berg;astrid.berg@exempel.se;Berg AB\n");
    file.close();
    const ContactFilePreview preview = readContactFile(path);
    return makeContactImportResult(
        preview, suggestedColumnMapping(preview.headers, preview.rows, preview.firstRowContainsHeaders));
}

} // namespace

QList<Shot> contactImportShots()
{
    return {
        importShot(u"contact-import-processing"_s, u"Kunder Stockholm"_s,
                   [](ContactLibraryView &library) {
                       ContactImportProcessingOverlay *overlay = library.importController().processingOverlay();
                       overlay->show();
                       overlay->placeIn(library.rect());
                   }),
        importShot(u"contact-import-drop-zone"_s, u"Kunder Stockholm"_s,
                   [](ContactLibraryView &library) {
                       ContactFileDropZone *zone = library.importController().dropZone();
                       zone->show();
                       zone->placeIn(library.rect());
                   }),
        importShot(u"contact-import-banner"_s, u"Kunder Stockholm"_s,
                   [](ContactLibraryView &library) {
                       library.importController().flow().applyImportResult(demoImportResult());
                   }),
        importShot(u"contact-import-error"_s, QString(),
                   [](ContactLibraryView &library) {
                       library.model().setImportError(
                           ContactImportError::missingEmailColumn({u"Namn"_s, u"Telefon"_s}).description());
                   }),
    };
}

} // namespace kestrelay::shots
