#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppLanguage.h"
#include "app/AppServices.h"
#include "app/LegalScreens.h"
#include "app/MainWindow.h"
#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "store/CampaignBackupError.h"
#include "store/CampaignStore.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window over the demo world, after `prepare` changed the world, then driven by `drive`.
Shot mainWindowShot(const QString &name, std::function<void(DemoWorld &demo)> prepare,
                    std::function<void(QWidget &screen, DemoWorld &demo)> drive = {})
{
    return {name,
            [prepare = std::move(prepare)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                prepare(demo);
                // The demo never quits: closing the picture's window ends nothing.
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            std::move(drive)};
}

// The data file damaged and read again, as at a start over that file; with `backup`, the data
// as it was is an automatic backup first.
void startOverDamagedFile(DemoWorld &demo, bool backup)
{
    CampaignStore &store = demo.services().store();
    if (backup)
        store.backups().backUpCurrentData();
    else
        QDir(store.paths().backupsDirectory).removeRecursively();
    QFile file(store.paths().dataFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("{\"campaigns\": [") < 0)
        throw std::runtime_error("the demo data file cannot be damaged");
    file.close();
    store.load();
    if (!store.persistenceIssue())
        throw std::runtime_error("the damaged data file loaded");
}

} // namespace

QList<Shot> settingsShots()
{
    return {
        // The terms of use as a new user meets them, with nothing to accept when none ship.
        {u"terms-fallback"_s,
         [](DemoWorld &) -> std::unique_ptr<QWidget> {
             const LocalizationBundle &bundle = LocalizationBundle::main();
             LicenseAgreementView::Inputs inputs = LegalScreens::termsInputs(
                 currentAppLanguageCode(QLocale().uiLanguages(), bundle), bundle, [](const QUrl &) {}, [] {}, [] {});
             inputs.termsText.reset();
             return std::make_unique<LicenseAgreementView>(std::move(inputs));
         },
         {},
         {970, 800}},
        mainWindowShot(u"alert-storage-load"_s, [](DemoWorld &demo) { startOverDamagedFile(demo, true); }),
        mainWindowShot(u"alert-storage-load-no-backup"_s, [](DemoWorld &demo) { startOverDamagedFile(demo, false); }),
        mainWindowShot(
            u"alert-storage-save"_s, [](DemoWorld &) {},
            [](QWidget &, DemoWorld &demo) {
                // A folder where the data file should be: the next save fails.
                CampaignStore &store = demo.services().store();
                QFile::remove(store.paths().dataFile);
                QDir().mkpath(store.paths().dataFile);
                store.createCampaign();
                store.finishPendingWrites();
            }),
        mainWindowShot(u"alert-storage-restored"_s,
                       [](DemoWorld &demo) {
                           CampaignStore &store = demo.services().store();
                           store.backups().backUpCurrentData();
                           QCoro::waitFor(store.backups().restoreNewestAutomaticBackup());
                       }),
        mainWindowShot(u"alert-storage-restore-failed"_s,
                       [](DemoWorld &demo) {
                           demo.services().store().reportRestoreFailure(
                               CampaignBackupError(CampaignBackupError::Kind::noAutomaticBackup).description());
                       }),
    };
}

} // namespace kestrelay::shots
