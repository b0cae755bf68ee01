#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "views/settings/KestrelaySetupAssistant.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The assistant over the demo's mail client and settings, its stored step set to `step`.
Shot setupShot(const QString &name, int step, QSize size = {1220, 800})
{
    return {name,
            [step](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                services.settings()->setValue(u"kestrelay.setup.step"_s, step);
                return std::make_unique<KestrelaySetupAssistant>(KestrelaySetupAssistant::Inputs{
                    {services.mailService(), services.clock(), services.editorBus(), &services.editorCommandContext()},
                    [](const QString &) {}, [] {}, *services.settings(), u"sv"_s,
                    nullptr, &services.accessibilityPreferences(), {}});
            },
            {},
            size};
}

} // namespace

QList<Shot> setupShots()
{
    return {
        setupShot(u"setup-installed"_s, -1),
        setupShot(u"setup-mail-access"_s, 0),
        setupShot(u"setup-default-sender"_s, 1),
        setupShot(u"setup-signature"_s, 2),
        setupShot(u"setup-test-address"_s, 3),
        setupShot(u"setup-narrow"_s, 2, {560, 700}),
    };
}

} // namespace kestrelay::shots
