/*
 * Builds the pictures of the contact library: lists, searches, empty states, sheets, alerts, menus
 * and the editor. Most open the main window on the demo and then act through the library's models,
 * so the state shown arises without simulated mouse input. Pictures of an emptied register change
 * the store before the window is built, while the others change selection, search or contacts
 * afterwards. The narrow pictures and the campaign bar build the library without a window and
 * select their list on its own model. The small helpers for searching and selecting share the
 * search projection, so their order within a picture decides which contacts are selected.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "store/ContactLibraryDocument.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactLibraryView.h"
#include "views/contacts/ContactTableView.h"

#include <QLineEdit>
#include <QMenu>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window on its contacts tab, with the list named `listName` selected (none: all
// contacts), then driven by `drive`.
Shot libraryShot(const QString &name, const QString &listName,
                 std::function<void(ContactLibraryView &library, DemoWorld &demo)> drive = {}, QSize size = {1220, 800})
{
    // Everything the lambdas need is stored in them, since they run long after this call. The size
    // applies to the whole window, not to the library inside it.
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                // The demo never quits: closing the picture's window ends nothing.
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            [listName, drive = std::move(drive)](QWidget &screen, DemoWorld &demo) {
                // The screen is known to be the MainWindow from the lambda above, so the cast is
                // not checked.
                RootNavigation &navigation = static_cast<MainWindow &>(screen).rootView().navigation();
                navigation.setActiveSidebarTab(SidebarTab::contacts);
                // With an empty name the search is skipped and the selection the window opened
                // with stays.
                if (!listName.isEmpty()) {
                    for (const ContactList &list : demo.services().store().contactRegister().contactLists()) {
                        if (list.name == listName)
                            navigation.setSelectedContactListID(list.id);
                    }
                }
                auto *library = screen.findChild<ContactLibraryView *>();
                if (!library)
                    throw std::runtime_error("no contact library");
                // Several pictures need nothing beyond tab and list and pass no function, which
                // must not be called.
                if (drive)
                    drive(*library, demo);
            },
            size};
}

// The library alone, as a narrow window shows it, on the list named `listName`.
Shot narrowShot(const QString &name, const QString &listName, QSize size)
{
    // There is no main window and so no navigation here. The list is chosen while the library is
    // built, and no driving step is needed.
    return {name,
            [listName](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                // Stays empty if no list has the name, and is passed on that way instead of
                // raising an error.
                std::optional<QUuid> listID;
                for (const ContactList &list : services.store().contactRegister().contactLists()) {
                    if (list.name == listName)
                        listID = list.id;
                }
                // The campaign inputs are left at their defaults; the campaign bar picture further
                // down is the one that sets them.
                auto library = std::make_unique<ContactLibraryView>(
                    ContactLibraryModels::Inputs{.document = services.contactLibrary(),
                                                 .settings = *services.settings(),
                                                 .clock = services.clock(),
                                                 .announcer = services.announcer()});
                library->models().selection().selectList(listID);
                return library;
            },
            {},
            size};
}

// Changes the demo's register before the window opens.
void editRegister(DemoWorld &demo, const std::function<void(CampaignStoredState &state)> &edit)
{
    // The edit works on a state outside the store, which changes in one step at replaceState. If
    // the edit throws, the store is left as it was.
    CampaignStoredState state = demo.services().store().makeStoredState();
    edit(state);
    demo.services().store().replaceState(state);
}

// The main window on its contacts tab over a changed register, then driven by `drive`.
Shot emptyShot(const QString &name, std::function<void(CampaignStoredState &state)> edit,
               std::function<void(QWidget &screen, DemoWorld &demo)> drive)
{
    return {name,
            [edit = std::move(edit)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                // Must come before the window is made, so that the window opens on the changed
                // register and never shows the demo's own contacts.
                editRegister(demo, edit);
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            [drive = std::move(drive)](QWidget &screen, DemoWorld &demo) {
                static_cast<MainWindow &>(screen).rootView().navigation().setActiveSidebarTab(SidebarTab::contacts);
                // Called without a check, unlike in libraryShot, so callers with nothing to do
                // pass a function with an empty body.
                drive(screen, demo);
            }};
}

void selectListNamed(QWidget &screen, DemoWorld &demo, const QString &name)
{
    // Does nothing when the name is not found. It goes through the window's navigation, so the
    // screen has to be the main window.
    for (const ContactList &list : demo.services().store().contactRegister().contactLists()) {
        if (list.name == name)
            static_cast<MainWindow &>(screen).rootView().navigation().setSelectedContactListID(list.id);
    }
}

void search(ContactLibraryView &library, const QString &text)
{
    // The text has to be in the field before the refresh below, which then makes the new rows
    // available to the caller at once.
    library.findChild<QLineEdit *>(u"contact-search"_s)->setText(text);
    // The picture does not wait for the typing pause.
    library.models().search().refreshDisplayedContacts();
}

// The first `count` shown contacts, selected.
void selectFirst(ContactLibraryView &library, int count)
{
    QSet<QUuid> ids;
    const ContactRows &shown = library.models().search().projection().displayedContacts;
    // Stops at whichever comes first, the count or the end of the rows: asking for 3 with 2 shown
    // selects 2, and an empty table gives an empty set.
    for (int row = 0; row < count && row < shown.size(); ++row)
        ids.insert(shown.at(row).id);
    library.models().library().setSelectedContactIDs(ids);
}

// Two shown contacts' addresses on "Skicka inte", and one address made doubtful.
void markSomeAddresses(ContactLibraryView &library, DemoWorld &demo)
{
    // Needs at least four shown contacts, as it reads rows 1, 2 and 3 without checking. Row 0 is
    // left plain for comparison.
    const ContactRows &shown = library.models().search().projection().displayedContacts;
    demo.services().store().suppression().add({shown.at(1).email, shown.at(3).email}, SuppressionReason::manual);
    // A copy that keeps the contact's ID, so the update concerns the same contact. The new address
    // has a domain without a dot, which is what makes it doubtful.
    SavedContact doubtful = shown.at(2);
    doubtful.email = u"frida.hedlund@hedlundlogistik"_s;
    demo.services().store().contactRegister().updateContact(doubtful);
}

} // namespace

// Each entry describes one picture and does no work yet; stores are edited and windows opened when
// its functions are called. Sizes are given where a picture is about the width, such as 1024 or
// 560.
QList<Shot> contactShots()
{
    return {
        libraryShot(u"contact-library-all"_s, QString()),
        libraryShot(u"contact-library-list"_s, u"Kunder Stockholm"_s),
        libraryShot(u"contact-library-search"_s, QString(),
                    [](ContactLibraryView &library, DemoWorld &) { search(library, u"ab"_s); }),
        libraryShot(u"contact-library-1024"_s, u"Kunder Stockholm"_s, {}, {1024, 700}),
        narrowShot(u"contact-library-narrow"_s, u"Leverantörer"_s, {640, 600}),
        narrowShot(u"contact-library-narrowest"_s, u"Leverantörer"_s, {560, 600}),
        {u"contact-library-pick-banner"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             return std::make_unique<MainWindow>(demo.services(), [] {});
         },
         [](QWidget &screen, DemoWorld &demo) {
             // Takes the first list whatever its name, so the demo must have at least one.
             const QUuid listID = demo.services().store().contactRegister().contactLists().constFirst().id;
             // Goes through the root controller instead of setting tab and list by hand, because
             // the banner belongs to this way into the library.
             static_cast<MainWindow &>(screen).rootView().controller().showContactsForCampaign(listID);
         }},
        libraryShot(u"contact-empty-search"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &) { search(library, u"Örebro"_s); }),
        libraryShot(u"contact-empty-list"_s, QString(),
                    [](ContactLibraryView &library, DemoWorld &demo) {
                        // The list is created while the library is already open, and the ID
                        // returned by createList is selected straight away. Being new, the list
                        // has no contacts although the register has plenty.
                        library.models().selection().selectList(
                            demo.services().contactLibrary().createList(u"Mässa"_s));
                    }),
        emptyShot(
            u"contact-empty-list-empty-register"_s,
            [](CampaignStoredState &state) {
                state.contacts.clear();
                // The lists themselves stay, so one can still be selected, but they must not refer
                // to contacts that were just removed.
                for (ContactList &list : state.contactLists)
                    list.contactIDs.clear();
            },
            [](QWidget &screen, DemoWorld &demo) { selectListNamed(screen, demo, u"Nyhetsbrev"_s); }),
        emptyShot(
            u"contact-empty-register"_s, [](CampaignStoredState &state) { state.contacts.clear(); },
            [](QWidget &, DemoWorld &) {}),
        emptyShot(
            u"contact-empty-first-list-campaign"_s,
            [](CampaignStoredState &state) {
                // The selected campaign is left alone here. That is the one difference from the
                // next picture, which has the same empty register.
                state.contacts.clear();
                state.contactLists.clear();
            },
            [](QWidget &, DemoWorld &) {}),
        emptyShot(
            u"contact-empty-first-list"_s,
            [](CampaignStoredState &state) {
                state.contacts.clear();
                state.contactLists.clear();
                // Without a selected campaign the library has none to offer the contacts to, which
                // changes the empty state.
                state.selectedCampaignID.reset();
            },
            [](QWidget &, DemoWorld &) {}),
        libraryShot(u"contact-fields-sheet"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &) {
                        // The sheet is opened by setting its flag in the library model, with no
                        // button pressed.
                        library.models().library().setShown(ContactLibrarySheet::fieldManager, true);
                    }),
        libraryShot(u"contact-picker-sheet"_s, u"Leverantörer"_s,
                    [](ContactLibraryView &library, DemoWorld &) {
                        library.models().library().setShown(ContactLibrarySheet::contactPicker, true);
                    }),
        libraryShot(u"contact-table-badges"_s, QString(),
                    [](ContactLibraryView &library, DemoWorld &demo) {
                        // Marking comes first, so the selection is read from the rows after the
                        // addresses were changed.
                        markSomeAddresses(library, demo);
                        selectFirst(library, 2);
                    }),
        libraryShot(u"contact-table-narrow"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &) { selectFirst(library, 3); }, {1000, 700}),
        libraryShot(u"contact-table-menu"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &) {
                        selectFirst(library, 1);
                        ContactTableView *table = library.table();
                        // The menu is built for the same contacts that are highlighted in the
                        // table.
                        const QSet<QUuid> ids = library.models().library().selectedContactIDs();
                        QMenu *menu = table->makeContextMenu(ids);
                        // popup() returns at once, where exec() would wait for the menu to close
                        // and hold up the picture. The point is the middle of the first row's
                        // second cell, turned from viewport into global coordinates, which popup()
                        // expects.
                        menu->popup(
                            table->viewport()->mapToGlobal(table->visualRect(table->model()->index(0, 1)).center()));
                    }),
        libraryShot(u"contact-undo-banner"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &demo) {
                        // The picture shows where the banner ends up, not its way in.
                        demo.services().accessibilityPreferences().setReducesMotion(true);
                        // Taken as a copy, so it does not change when the removal alters the shown
                        // rows.
                        const ContactRows shown = library.models().search().projection().displayedContacts;
                        // The selected list's ID is dereferenced, so a list must be selected; the
                        // name passed to libraryShot sees to that. Two contacts have to be shown.
                        library.models().removal().removeFromList({shown.at(0).id, shown.at(1).id},
                                                                  *library.models().selection().selectedListID());
                    }),
        libraryShot(u"contact-delete-alert"_s, QString(),
                    [](ContactLibraryView &library, DemoWorld &) {
                        selectFirst(library, 3);
                        // Asks for the deletion with the IDs read back from the model, so the
                        // question concerns exactly the contacts selected, even if fewer than
                        // three were shown.
                        library.models().removal().requestDeletion(library.models().library().selectedContactIDs());
                    }),
        libraryShot(u"contact-allow-alert"_s, QString(),
                    [](ContactLibraryView &library, DemoWorld &) {
                        // The two addresses are given directly and need not belong to contacts in
                        // the demo, so nothing is selected first.
                        library.models().suppression().requestAllowance({u"anna@exempel.se"_s, u"bo@exempel.se"_s});
                    }),
        libraryShot(u"contact-selection-bar-compact"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &) {
                        // Selecting before searching picks the first two contacts of the whole
                        // list; the other way round they would come from the matches for "e".
                        selectFirst(library, 2);
                        search(library, u"e"_s);
                    },
                    {760, 600}),
        {u"contact-campaign-bar"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             AppServices &services = demo.services();
             // The library receives the campaign's document by address, so that document must
             // outlive it. The last campaign in the store is used, and the function for finishing
             // does nothing, since no window is there to return to.
             auto library = std::make_unique<ContactLibraryView>(ContactLibraryModels::Inputs{
                 .document = services.contactLibrary(),
                 .settings = *services.settings(),
                 .clock = services.clock(),
                 .announcer = services.announcer(),
                 .campaign = &services.documents().open(services.store().campaigns().constLast().id),
                 .campaignSelectionMode = true,
                 .done = [] {},
             });
             // The first list is selected on the library's own model; the demo needs at least one
             // list and one campaign for this picture.
             library->models().selection().selectList(services.contactLibrary().lists().constFirst().id);
             return library;
         },
         {},
         {1000, 650}},
        libraryShot(u"contact-editor"_s, u"Kunder Stockholm"_s,
                    [](ContactLibraryView &library, DemoWorld &) {
                        library.models().library().editContact(
                            library.models().search().projection().displayedContacts.first().id);
                        // The editor has to exist as soon as editContact returns, because its
                        // field is used directly.
                        QLineEdit *email = library.editorSheet()->emailField();
                        email->setText(u"astrid.berg@exempel"_s);
                        // QLineEdit emits textEdited for typing but not for setText, so it is sent
                        // by hand to make the editor treat the unfinished address as typed input.
                        emit email->textEdited(email->text());
                    }),
    };
}

} // namespace kestrelay::shots
