/*
 * Moves the user through the setup steps and decides when each one is complete. The step, default
 * sender and test address live in the settings store, while accessibility trust and the signature
 * being written stay in members here. Moving between steps only writes the step setting: the
 * notifier's signal returns through settingChanged(), which prepares the new step and emits
 * changed(), so a write made elsewhere takes the same path. Accessibility counts as not allowed
 * until appear() or refreshAccessibility() has asked the mail service.
 */
#include "views/settings/SetupFlow.h"

#include "foundation/Localization.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "model/EmailAddress.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"
#include "store/DefaultSenderSetting.h"
#include "views/components/SenderSheetPresenter.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// These strings are the stored format: under a different key, a value already saved would be read
// as missing.
const QString setupStepKey = u"kestrelay.setup.step"_s;
const QString setupTestRecipientKey = u"testRecipientEmail"_s;

QString setupDefaultSenderKey()
{
    return QString::fromUtf16(DefaultSenderSetting::key);
}

} // namespace

// The last-seen sender and step start from the store, so a first notification that merely repeats
// them is not taken for a change. storedDefaultSender() may run in the initialiser list because
// m_settings is declared ahead of m_seenDefaultSender.
SetupFlow::SetupFlow(SettingsStore &settings, MailService &mailService, QString languageCode, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_mailService(mailService)
    , m_languageCode(std::move(languageCode))
    , m_seenDefaultSender(storedDefaultSender())
    , m_seenStep(settings.integer(setupStepKey))
{
    connect(&settings.notifier(), &SettingsNotifier::changed, this, &SetupFlow::settingChanged);
    // The sender is settled before the step is prepared, since preparing loads that sender's
    // signature or copies its address into the test address.
    connect(&mailService, &MailService::configurationChanged, this, [this] {
        syncDefaultSender();
        prepareCurrentStep();
        emit changed();
    });
    connect(&mailService, &MailService::connectionStateChanged, this, &SetupFlow::changed);
    connect(&mailService, &MailService::senderClosingsChanged, this, &SetupFlow::changed);
}

KestrelaySetupStep SetupFlow::currentStep() const
{
    // Two fallbacks: a missing setting is read as 0, and a number that names no step becomes the
    // mail step.
    return SetupStep::fromInt(m_settings.integer(setupStepKey).value_or(0)).value_or(KestrelaySetupStep::mailAccess);
}

// The installed step is completed whatever is stored. The others are compared by raw value, so
// those values must rise in the order the steps are taken.
SetupFlow::CardState SetupFlow::cardState(KestrelaySetupStep step) const
{
    if (step == KestrelaySetupStep::installed)
        return CardState::completed;
    const int current = SetupStep::rawValue(currentStep());
    if (SetupStep::rawValue(step) < current)
        return CardState::completed;
    return SetupStep::rawValue(step) == current ? CardState::current : CardState::upcoming;
}

QString SetupFlow::storedDefaultSender() const
{
    return m_settings.string(setupDefaultSenderKey()).value_or(QString());
}

QString SetupFlow::testRecipientEmail() const
{
    return m_settings.string(setupTestRecipientKey).value_or(QString());
}

void SetupFlow::setDefaultSender(const QString &address)
{
    m_settings.setValue(setupDefaultSenderKey(), address);
}

void SetupFlow::setTestRecipientEmail(const QString &address)
{
    m_settings.setValue(setupTestRecipientKey, address);
}

std::optional<MailSenderProfile> SetupFlow::defaultSenderProfile() const
{
    return m_mailService.configuration().senderProfile(storedDefaultSender());
}

// Built afresh on each call from the mail service, the settings and the signature in memory, so
// nothing here can go stale. The sender address is filled in only when the stored sender matches a
// profile; a stored address without a profile does not count.
KestrelaySetupReadiness SetupFlow::readiness() const
{
    KestrelaySetupReadiness readiness;
    readiness.mailConnected = m_mailService.connectionState().kind == MailService::ConnectionState::Kind::connected;
    readiness.accessibilityAllowed = m_accessibilityAllowed;
    if (const std::optional<MailSenderProfile> profile = defaultSenderProfile())
        readiness.defaultSenderAddress = profile->address;
    readiness.signatureHasContent = !isBlank(plainTextFromRTF(m_signatureRTF));
    readiness.testRecipientEmail = testRecipientEmail();
    // While access is not allowed this flag is true, so that false means one thing only: allowed
    // now, but not when the program was launched. canContinue() still stops the mail step through
    // accessibilityAllowed.
    readiness.accessibilityActivatedForCurrentLaunch =
        m_accessibilityAllowed ? m_mailService.accessibilityAuthorizedAtLaunch() : true;
    return readiness;
}

bool SetupFlow::canContinue() const
{
    const KestrelaySetupReadiness ready = readiness();
    switch (currentStep()) {
    case KestrelaySetupStep::installed:
        return true;
    case KestrelaySetupStep::mailAccess:
        return ready.mailConnected && ready.accessibilityAllowed && ready.accessibilityActivatedForCurrentLaunch;
    case KestrelaySetupStep::defaultSender:
        return isValidEmailAddress(ready.defaultSenderAddress);
    case KestrelaySetupStep::signature:
        // Without the default sender's profile there is no address to save the signature for.
        return ready.signatureHasContent && !ready.defaultSenderAddress.isEmpty();
    case KestrelaySetupStep::testRecipient:
        return isValidEmailAddress(ready.testRecipientEmail);
    }
    return false;
}

int SetupFlow::completedCount() const
{
    // The current step is not counted: position 4 gives 3 completed. The installed step is the
    // exception and counts itself.
    return currentStep() == KestrelaySetupStep::installed ? 1 : position() - 1;
}

bool SetupFlow::showsBack() const
{
    const KestrelaySetupStep step = currentStep();
    return step == KestrelaySetupStep::defaultSender || step == KestrelaySetupStep::signature
        || step == KestrelaySetupStep::testRecipient;
}

QString SetupFlow::statusText() const
{
    const KestrelaySetupStep step = currentStep();
    if (canContinue()) {
        if (step == KestrelaySetupStep::testRecipient)
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara inställningen och öppna Kestrelay"));
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gå till nästa steg"));
    }
    // Reached only while the step is incomplete. The installed step can always continue, so its
    // label here just completes the switch.
    switch (step) {
    case KestrelaySetupStep::installed:
    case KestrelaySetupStep::mailAccess:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt Hjälpmedel och anslut sedan Apple Mail"));
    case KestrelaySetupStep::defaultSender:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en avsändaradress först"));
    case KestrelaySetupStep::signature:
        // A missing sender is named before an empty signature, because writing text would not
        // unlock the step without a sender.
        if (!defaultSenderProfile())
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en avsändaradress först"));
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv en signatur först"));
    case KestrelaySetupStep::testRecipient:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv en giltig e-postadress först"));
    }
    return {};
}

QString SetupFlow::continueTitle() const
{
    switch (currentStep()) {
    case KestrelaySetupStep::signature:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara och fortsätt"));
    case KestrelaySetupStep::testRecipient:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Slutför inställningen"));
    default:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt"));
    }
}

void SetupFlow::storeStep(KestrelaySetupStep step)
{
    m_settings.setValue(setupStepKey, SetupStep::rawValue(step));
}

// Checks readiness itself, so a call made while the button should be disabled does nothing.
void SetupFlow::advance()
{
    if (!canContinue())
        return;
    switch (currentStep()) {
    case KestrelaySetupStep::installed:
        storeStep(KestrelaySetupStep::mailAccess);
        return;
    case KestrelaySetupStep::mailAccess:
        storeStep(KestrelaySetupStep::defaultSender);
        return;
    case KestrelaySetupStep::defaultSender:
        storeStep(KestrelaySetupStep::signature);
        return;
    case KestrelaySetupStep::signature: {
        const std::optional<MailSenderProfile> profile = defaultSenderProfile();
        if (!profile)
            return;
        // The closing is saved before the step moves on, under the address as the profile writes
        // it rather than the stored text.
        m_mailService.saveClosing(m_signatureRTF, profile->address, m_languageCode);
        storeStep(KestrelaySetupStep::testRecipient);
        return;
    }
    case KestrelaySetupStep::testRecipient:
        // The step setting stays on the test step; completing the setup is left to whoever
        // receives the signal.
        emit finishRequested(storedDefaultSender());
        return;
    }
}

void SetupFlow::goBack()
{
    switch (currentStep()) {
    case KestrelaySetupStep::signature:
        storeStep(KestrelaySetupStep::defaultSender);
        return;
    case KestrelaySetupStep::testRecipient:
        storeStep(KestrelaySetupStep::signature);
        return;
    // Covers the sender step, which goes back to the mail step, and also the two steps without a
    // back button, which end up on the mail step.
    default:
        storeStep(KestrelaySetupStep::mailAccess);
        return;
    }
}

void SetupFlow::selectStep(KestrelaySetupStep step)
{
    storeStep(step);
}

void SetupFlow::refreshAccessibility()
{
    const bool allowed = m_mailService.isAccessibilityTrusted();
    if (allowed == m_accessibilityAllowed)
        return;
    m_accessibilityAllowed = allowed;
    emit changed();
}

// An empty profile list leaves the stored sender alone, so the choice survives a time without
// accounts. The comparison with the stored text is exact: a match spelled differently is rewritten
// in the profile's spelling, and an equal one causes no write.
void SetupFlow::syncDefaultSender()
{
    const QList<MailSenderProfile> &profiles = m_mailService.configuration().senderProfiles;
    if (profiles.isEmpty())
        return;
    const std::optional<MailSenderProfile> match = defaultSenderProfile();
    const QString address = match ? match->address : profiles.first().address;
    if (address != storedDefaultSender())
        setDefaultSender(address);
}

void SetupFlow::prepareCurrentStep()
{
    switch (currentStep()) {
    case KestrelaySetupStep::signature:
        loadSignature(false);
        return;
    case KestrelaySetupStep::testRecipient:
        // Runs when the step is prepared, not when the address changes, so a user who clears the
        // field does not have it refilled while typing.
        if (testRecipientEmail().isEmpty())
            setTestRecipientEmail(storedDefaultSender());
        return;
    default:
        return;
    }
}

void SetupFlow::loadSignature(bool force)
{
    const std::optional<MailSenderProfile> profile = defaultSenderProfile();
    if (!profile)
        return;
    // Keeps the user's unsaved text when the step is prepared again for the same sender, for
    // example after going back one step and returning, or when the mail configuration changes.
    // Letter case makes no difference.
    if (!force && m_signatureSenderAddress.toLower() == profile->address.toLower())
        return;
    m_signatureSenderAddress = profile->address;
    // The id, address and text are all replaced before signatureLoaded(), because the signature
    // page reads them from the flow while handling that signal.
    m_signatureEditorID = QUuid::createUuid();
    m_signatureRTF =
        makeClosingEditorRequest(m_mailService, *profile, m_languageCode, MailTextStyle::defaultStyle(m_settings), {})
            .bodyRTF;
    emit signatureLoaded();
    emit changed();
}

void SetupFlow::setSignatureRTF(const QByteArray &rtf)
{
    // A commit of unchanged text ends here, without making the pages refresh.
    if (rtf == m_signatureRTF)
        return;
    m_signatureRTF = rtf;
    emit changed();
}

// Follows the same order as a configuration change, sender before step, with the trust read first.
// The final signal is sent even if nothing moved, so the views start from current values.
void SetupFlow::appear()
{
    refreshAccessibility();
    syncDefaultSender();
    prepareCurrentStep();
    emit changed();
}

void SetupFlow::settingChanged(const QString &key)
{
    if (key == setupDefaultSenderKey()) {
        const QString sender = storedDefaultSender();
        if (sender != m_seenDefaultSender) {
            m_seenDefaultSender = sender;
            // Forgetting whose signature is loaded makes the next loadSignature(false) load again.
            // On the signature step that happens at once; on other steps it waits until the
            // signature step is prepared.
            m_signatureSenderAddress.clear();
            if (currentStep() == KestrelaySetupStep::signature)
                loadSignature(false);
        }
    } else if (key == setupStepKey) {
        // Compared as an optional, so a missing setting and a stored 0 are different values.
        const std::optional<qint64> step = m_settings.integer(setupStepKey);
        if (step != m_seenStep) {
            m_seenStep = step;
            prepareCurrentStep();
        }
    } else if (key != setupTestRecipientKey) {
        // Other keys are ignored. The three setup keys fall through to changed(), even when the
        // value was the same as before.
        return;
    }
    emit changed();
}

} // namespace kestrelay
