/*
 * Pictures the list of addresses not to be mailed, in three states, and the data and privacy pane
 * after a backup. The list shots share suppressionShot: its first function brings the stored list
 * into a known state and returns an empty window, its second opens the sheet over that window and
 * lets the shot act on it. The pane's shot instead does its work while building, so the finished
 * export is already there when the pane is returned.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "store/CampaignStore.h"
#include "views/settings/DataAndPrivacySettingsView.h"
#include "views/settings/SuppressionListPresenter.h"
#include "views/settings/SuppressionListSheet.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// A window the "Skicka inte" sheet comes down over, with the demo's list as it stands after
// `prepare`; `drive` acts on the open sheet.
Shot suppressionShot(const QString &name, std::function<void(CampaignStore &store)> prepare,
                     std::function<void(SuppressionListSheet &sheet)> drive = {})
{
    return {name,
            [prepare = std::move(prepare)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                CampaignStore &store = demo.services().store();
                // Empties the list first, so the sheet shows just what `prepare` adds, whatever
                // the demo store held before.
                store.suppression().remove(store.suppression().addresses());
                // Calling an empty std::function throws, so the shot of the empty list, which
                // passes none, is let through here. The same holds for `drive` below.
                if (prepare)
                    prepare(store);
                auto screen = std::make_unique<QWidget>();
                screen->setAutoFillBackground(true);
                return screen;
            },
            [drive = std::move(drive)](QWidget &screen, DemoWorld &demo) {
                // Opened only in this second step because the sheet needs the finished window to
                // come down over.
                SuppressionListSheet *sheet =
                    showSuppressionList(&screen, demo.services().contactLibrary(), demo.services().announcer());
                if (drive)
                    drive(*sheet);
            },
            {720, 560}};
}

// Leaves three entries. The shots below depend on these addresses: one types the third in mixed
// case, another asks about the second.
void listAddresses(CampaignStore &store)
{
    store.suppression().add({u"avregistrerad@kund.example"_s, u"studsar@partner.example"_s}, SuppressionReason::manual);
    store.suppression().add({u"nej.tack@foretag.example"_s}, SuppressionReason::manual);
}

} // namespace

QList<Shot> localDataShots()
{
    return {
        suppressionShot(u"suppression-empty"_s, {}),
        suppressionShot(
            u"suppression-entries"_s, listAddresses,
            [](SuppressionListSheet &sheet) { sheet.addressField()->setText(u"Nej.Tack@Foretag.example"_s); }),
        suppressionShot(u"suppression-allow-alert"_s, listAddresses,
                        [](SuppressionListSheet &sheet) {
                            // Opens the question directly instead of pressing a row's button. The
                            // address has to be one that listAddresses added.
                            sheet.confirmAllowance({u"studsar@partner.example"_s, SuppressionReason::manual, {}});
                        }),
        // The pane after a backup was written to a folder outside the demo's data.
        {u"settings-data-privacy"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // Static, so the folder outlives this function and stays until the program exits.
             // That also lets the folder chooser below use it without a capture; it answers at
             // once and opens no dialog.
             static QTemporaryDir target;
             AppServices &services = demo.services();
             auto pane = std::make_unique<DataAndPrivacySettingsView>(DataAndPrivacySettingsView::Inputs{
                 .health = services.storeHealth(),
                 .library = services.contactLibrary(),
                 .revealer = services.fileRevealer(),
                 .clock = services.clock(),
                 .chooseFolder = [](QWidget *, const DataAndPrivacySettingsView::FolderRequest &)
                     -> std::optional<QString> { return target.path(); }});
             // Waits by running the event loop, which does not move the world's clock: the export
             // must not depend on virtual time passing.
             QCoro::waitFor(pane->exportBackup());
             // The pane's message is what the picture is about, so without one the shot fails
             // instead of showing an ordinary pane.
             if (pane->operationMessage().isEmpty())
                 throw std::runtime_error("the demo backup was not written");
             return pane;
         },
         {},
         {620, 760}},
    };
}

} // namespace kestrelay::shots
