#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The first-run setup assistant ("setup-assistant"). For now a stand-in with its two ways out:
// "Slutför inställningen" calls `finish` with the stored default sender address, "Gör senare"
// calls `deferSetup`. The assistant keeps its step under the stored setup step.
namespace kestrelay {

class MailService;
class ScenePhaseTracker;
class SettingsStore;

class KestrelaySetupAssistant : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The window's phase.
        ScenePhaseTracker &scenePhase;
        MailService &mailService;
        std::function<void(const QString &defaultSenderAddress)> finish;
        std::function<void()> deferSetup;
        // Holds the step ("kestrelay.setup.step"), "kestrelay.defaultSenderAddress" and
        // "testRecipientEmail".
        SettingsStore &settings;
        QString languageCode;
    };

    // The stored default sender address, empty by default.
    static constexpr char16_t defaultSenderAddressKey[] = u"kestrelay.defaultSenderAddress";
    static constexpr char16_t testRecipientEmailKey[] = u"testRecipientEmail";

    explicit KestrelaySetupAssistant(Inputs inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }

private:
    Inputs m_inputs;
};

} // namespace kestrelay
