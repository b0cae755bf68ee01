#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "store/CampaignStore.h"
#include "views/contacts/ContactLibraryView.h"

#include <QLineEdit>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window on its contacts tab, with the list named `listName` selected (none: all
// contacts), then driven by `drive`.
Shot libraryShot(const QString &name, const QString &listName,
                 std::function<void(ContactLibraryView &library, DemoWorld &demo)> drive = {}, QSize size = {1220, 800})
{
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                // The demo never quits: closing the picture's window ends nothing.
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            [listName, drive = std::move(drive)](QWidget &screen, DemoWorld &demo) {
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                navigation.setActiveSidebarTab(SidebarTab::contacts);
                if (!listName.isEmpty()) {
                    for (const ContactList &list : demo.services().store().contactRegister().contactLists()) {
                        if (list.name == listName)
                            navigation.setSelectedContactListID(list.id);
                    }
                }
                auto *library = screen.findChild<ContactLibraryView *>();
                if (!library)
                    throw std::runtime_error("no contact library");
                if (drive)
                    drive(*library, demo);
            },
            size};
}

void search(ContactLibraryView &library, const QString &text)
{
    library.findChild<QLineEdit *>(u"contact-search"_s)->setText(text);
    // The picture does not wait for the typing pause.
    library.model().refreshDisplayedContacts();
}

} // namespace

QList<Shot> contactShots()
{
    return {
        libraryShot(u"contact-library-all"_s, QString()),
        libraryShot(u"contact-library-list"_s, u"Kunder Stockholm"_s),
        libraryShot(u"contact-library-search"_s, QString(),
                    [](ContactLibraryView &library, DemoWorld &) { search(library, u"ab"_s); }),
    };
}

} // namespace kestrelay::shots
