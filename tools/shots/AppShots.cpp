#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SettingsWindow.h"
#include "app/SetupSettings.h"
#include "foundation/SettingsStore.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window over the demo world, its settings first changed by `prepare`.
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

void setSetting(DemoWorld &demo, const char16_t *key, const QVariant &value)
{
    demo.services().settings()->setValue(QString::fromUtf16(key), value);
}

} // namespace

QList<Shot> appShots()
{
    return {
        {u"main-window"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The demo never quits: closing the picture's window ends nothing.
             return std::make_unique<MainWindow>(demo.services(), [] {});
         },
         {}},
        mainWindowShot(u"root-terms"_s,
                       [](DemoWorld &demo) { setSetting(demo, SetupSettings::termsAcceptedVersionKey, u"1.3"_s); }),
        mainWindowShot(u"root-setup"_s, [](DemoWorld &demo) { setSetting(demo, SetupSettings::requestedKey, true); }),
        mainWindowShot(u"root-empty-state"_s,
                       [](DemoWorld &demo) {
                           CampaignStoredState state = demo.services().store().makeStoredState();
                           state.selectedCampaignID.reset();
                           demo.services().store().replaceState(state);
                       }),
        mainWindowShot(
            u"root-contact-library"_s, [](DemoWorld &) {},
            [](QWidget &screen, DemoWorld &) {
                static_cast<MainWindow &>(screen).rootView().controller().showContactsForCampaign(std::nullopt);
            }),
        {u"settings-window"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> { return std::make_unique<SettingsWindow>(demo.services()); },
         {}},
    };
}

} // namespace kestrelay::shots
