/*
 * Builds the pictures of the setup assistant and the general settings pane. What a picture should
 * show is mostly written to the demo's settings before the widget is constructed on those same
 * settings; what can only be done on a finished widget, such as moving the focus or opening a
 * picker, is left to a driver that runs afterwards. Callbacks that would lead out of the screen do
 * nothing, so each widget stands alone without a main window.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "views/settings/GeneralSettingsView.h"
#include "views/settings/KestrelaySetupAssistant.h"

#include <QComboBox>
#include <QLineEdit>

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
                // The step is not among the inputs below, so it reaches the assistant through the
                // settings and must be stored before the assistant is constructed.
                services.settings()->setValue(u"kestrelay.setup.step"_s, step);
                // Designated initializers have to follow the order in which the members are
                // declared, so a new input goes in at its declared place. The language is fixed to
                // Swedish, which keeps the pictures independent of the machine's own language.
                return std::make_unique<KestrelaySetupAssistant>(
                    KestrelaySetupAssistant::Inputs{.services = {.mailService = services.mailService(),
                                                                 .clock = services.clock(),
                                                                 .editorBus = services.editorBus(),
                                                                 .commandContext = &services.editorCommandContext()},
                                                    .finish = [](const QString &) {},
                                                    .deferSetup = [] {},
                                                    .settings = *services.settings(),
                                                    .languageCode = u"sv"_s,
                                                    .preferences = &services.accessibilityPreferences()});
            },
            {},
            size};
}

// The general settings pane over the demo's settings, after `prepare`; `drive` acts on it shown.
Shot generalShot(const QString &name, std::function<void(SettingsStore &settings)> prepare,
                 std::function<void(GeneralSettingsView &pane)> drive = {})
{
    return {name,
            [prepare = std::move(prepare)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                // An empty `prepare` leaves the demo's settings as they are. Otherwise it runs
                // before the pane is constructed, so the pane starts from the changed values.
                AppServices &services = demo.services();
                if (prepare)
                    prepare(*services.settings());
                return std::make_unique<GeneralSettingsView>(
                    GeneralSettingsView::Inputs{.mailService = services.mailService(),
                                                .settings = *services.settings(),
                                                .resumeSetup = [] {},
                                                .systemLanguageCode = u"sv"_s});
            },
            [drive = std::move(drive)](QWidget &screen, DemoWorld &) {
                // The cast is unchecked and holds only because the builder above returns the pane
                // itself. If the pane were wrapped in a page, it would have to be looked up as a
                // child instead.
                if (drive)
                    drive(static_cast<GeneralSettingsView &>(screen));
            },
            {620, 620}};
}

} // namespace

QList<Shot> setupShots()
{
    // The narrow picture repeats step 2 at 560 by 700, so it can be compared with the signature
    // picture at the default 1220 by 800.
    return {
        setupShot(u"setup-installed"_s, -1),
        setupShot(u"setup-mail-access"_s, 0),
        setupShot(u"setup-default-sender"_s, 1),
        setupShot(u"setup-signature"_s, 2),
        setupShot(u"setup-test-address"_s, 3),
        setupShot(u"setup-narrow"_s, 2, {560, 700}),
        generalShot(u"settings-general"_s, {}),
        generalShot(
            u"settings-general-style"_s,
            [](SettingsStore &settings) {
                // Each value is stored in its own form: the point size as a double, the colour as
                // text, and the language codes as one string holding a JSON array, not as a string
                // list.
                settings.setValue(u"mailText.defaultFontFamily"_s, u"Georgia"_s);
                settings.setValue(u"mailText.defaultPointSize"_s, 16.0);
                settings.setValue(u"mailText.defaultColor"_s, u"#1F5C99"_s);
                settings.setValue(u"campaign.additionalLanguageCodes"_s, uR"(["de","fr"])"_s);
            },
            [](GeneralSettingsView &pane) {
                // The style group in view.
                pane.fontPicker()->setFocus();
            }),
        generalShot(u"settings-language-picker"_s, {},
                    [](GeneralSettingsView &pane) {
                        // The picker is opened before its search field is filled, so the picture
                        // shows it with a search already entered.
                        pane.showLanguagePicker();
                        pane.languagePicker()->searchField()->setText(u"isl"_s);
                    }),
    };
}

} // namespace kestrelay::shots
