#pragma once

#include "model/MailSenderProfile.h"
#include "views/settings/KestrelaySetupStep.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

// What the setup assistant does, without its widgets: the current step (read from the stored
// setting each time, a value out of range acting as the mail step without being rewritten), the
// readiness the step is judged on, the texts of the footer, the moves between steps and the
// signature being written on the signature step.
//
// It follows the settings and the mail service while it lives: a new mail configuration picks a
// default sender and prepares the step, a new default sender reloads the signature on the
// signature step, a new step is prepared. `changed` says that something the assistant shows may
// have moved. GUI thread only; the settings and the mail service outlive it.

namespace kestrelay {

class MailService;
class SettingsStore;

class SetupFlow : public QObject
{
    Q_OBJECT

public:
    enum class CardState { completed, current, upcoming };

    static constexpr int stepCount = 5;

    SetupFlow(SettingsStore &settings, MailService &mailService, QString languageCode, QObject *parent = nullptr);

    // The stored step, or the mail step when the stored value names none.
    KestrelaySetupStep currentStep() const;
    CardState cardState(KestrelaySetupStep step) const;

    KestrelaySetupReadiness readiness() const;
    bool canContinue() const;
    // "Steg %lld av %lld" shows this position; the progress bar the completed count.
    int position() const { return SetupStep::position(currentStep()); }
    int completedCount() const;
    bool showsBack() const;
    QString statusText() const;
    QString continueTitle() const;

    // The continue button: the current step's work, then the next step (nothing while incomplete).
    void advance();
    void goBack();
    // A completed card: that step becomes current; nothing is saved.
    void selectStep(KestrelaySetupStep step);

    // Reads the mail service's accessibility trust again.
    void refreshAccessibility();
    bool accessibilityAllowed() const { return m_accessibilityAllowed; }
    // A default sender among the mail client's profiles, as the profile writes it: the stored one
    // when it matches, else the first. Nothing without profiles.
    void syncDefaultSender();
    // The signature step loads its signature; the test step takes the default sender as test
    // address while none is stored.
    void prepareCurrentStep();
    // The default sender's closing in the assistant's language (or the default greeting) becomes
    // the signature, unless it is already that sender's (and `force` is false).
    void loadSignature(bool force);
    // What the assistant runs when it comes on screen.
    void appear();

    // The mail client's profile of the stored default sender.
    std::optional<MailSenderProfile> defaultSenderProfile() const;
    QString storedDefaultSender() const;
    QString testRecipientEmail() const;
    void setDefaultSender(const QString &address);
    void setTestRecipientEmail(const QString &address);

    const QString &languageCode() const { return m_languageCode; }
    const QByteArray &signatureRTF() const { return m_signatureRTF; }
    // The editor writes back what the user typed.
    void setSignatureRTF(const QByteArray &rtf);
    const QString &signatureSenderAddress() const { return m_signatureSenderAddress; }
    // Made anew by every load, so that the editor starts over with the loaded text.
    const QUuid &signatureEditorID() const { return m_signatureEditorID; }

    SettingsStore &settings() const { return m_settings; }
    MailService &mailService() const { return m_mailService; }

signals:
    void changed();
    // A new signature was loaded (with a new editor id).
    void signatureLoaded();
    // The last step's continue: the stored default sender, untrimmed.
    void finishRequested(const QString &defaultSenderAddress);

private:
    void storeStep(KestrelaySetupStep step);
    void settingChanged(const QString &key);

    SettingsStore &m_settings;
    MailService &m_mailService;
    const QString m_languageCode;
    bool m_accessibilityAllowed = false;
    QByteArray m_signatureRTF;
    QString m_signatureSenderAddress;
    QUuid m_signatureEditorID = QUuid::createUuid();
    // The default sender as last seen, so that a rewrite with the same text is no change.
    QString m_seenDefaultSender;
    std::optional<qint64> m_seenStep;
};

} // namespace kestrelay
