/*
 * Judges from a snapshot whether a campaign can be sent and words the answer for the user. Small
 * tests on senders, signatures, test mails and delivery checks feed isReadyToSend(), a plain yes
 * or no, and readinessRow(), which names the first matching situation; the two are worked out
 * apart from each other. icon() combines both with hasSendWarnings(), whose warnings colour the
 * answer but do not make isReadyToSend() false.
 */
#include "views/send/SendReadiness.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "model/CampaignLanguage.h"
#include "views/send/SendStepSnapshot.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kestrelay::SendReadiness {

// No active sender counts as unavailable, so an empty plan cannot pass for a complete one. One
// address without a profile in the configuration is enough to fail.
bool allSendersAvailable(const SendStepSnapshot &snapshot)
{
    const QList<CampaignSender> senders = snapshot.campaign.activeSenders();
    if (senders.isEmpty())
        return false;
    for (const CampaignSender &sender : senders) {
        if (!snapshot.configuration.senderProfile(sender.address))
            return false;
    }
    return true;
}

// Both parts are needed: a complete check made for another context is outdated, and one for this
// context may not be finished.
bool isPreflightCurrent(const SendStepSnapshot &snapshot)
{
    return snapshot.preflightKey == snapshot.contextKey
        && snapshot.preflightState.kind() == DeliveryPreflightService::State::Kind::complete;
}

// Empty until a complete check matches the present context, so callers cannot take an older report
// for a current one.
std::optional<DeliveryPreflightReport> currentPreflightReport(const SendStepSnapshot &snapshot)
{
    if (!isPreflightCurrent(snapshot))
        return std::nullopt;
    return snapshot.preflightState.report();
}

bool hasSendWarnings(const SendStepSnapshot &snapshot)
{
    if (!snapshot.derived.variableIssues.isEmpty())
        return true;
    const std::optional<DeliveryPreflightReport> report = currentPreflightReport(snapshot);
    return report && !report->nonPassingChecks().isEmpty();
}

// A campaign with no stored choice requires test mails.
bool requiresTestMail(const SendStepSnapshot &snapshot)
{
    return snapshot.campaign.requiresTestEmailBeforeSending.value_or(true);
}

// A resend counts all its active senders without looking at the texts. Otherwise absent and blank
// texts are left out: one filled, one blank and one absent give 1.
qint64 readySenderCount(const SendStepSnapshot &snapshot)
{
    if (snapshot.campaign.isResend())
        return snapshot.campaign.activeSenders().size();
    qint64 ready = 0;
    for (const std::optional<QString> &text : snapshot.closingTexts) {
        if (text && !isBlank(*text))
            ++ready;
    }
    return ready;
}

bool signaturesReady(const SendStepSnapshot &snapshot)
{
    if (snapshot.campaign.isResend())
        return true;
    // The counts must be equal, so closingTexts has to hold one entry for each active sender. Zero
    // senders would match zero texts, hence the first test.
    const qsizetype senders = snapshot.campaign.activeSenders().size();
    return senders > 0 && readySenderCount(snapshot) == senders;
}

// The derived queue counts only while the preparation is current, and a running engine rules out
// another start.
bool isReadyToSend(const SendStepSnapshot &snapshot)
{
    const Campaign &campaign = snapshot.campaign;
    return snapshot.isPreparationCurrent && (!requiresTestMail(snapshot) || campaign.hasTestedAllSenders())
        && campaign.reviewIssues().isEmpty() && allSendersAvailable(snapshot) && signaturesReady(snapshot)
        && !snapshot.derived.queuedRecipients.isEmpty() && isPreflightCurrent(snapshot) && !snapshot.engineRunning;
}

// The first match wins, so the order is a ranking: rows 1 to 7 ask the user to act or wait, 8 to
// 10 are notes on a campaign past those tests, and 11 is what remains.
SendReadinessRow readinessRow(const SendStepSnapshot &snapshot)
{
    const Campaign &campaign = snapshot.campaign;
    const qint64 queued = snapshot.derived.queuedRecipients.size();
    // Has to precede row 6, which an empty queue would also match. With problems but 5 recipients
    // still queued, the search goes on.
    if (campaign.problemCount() >= 1 && queued == 0) {
        return {1, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behöver kontroll")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Några mejl kunde inte bekräftas. Kontrollera mottagarstatus, "
                                         "Skickat och Utkorgen innan du gör ett omskick."))};
    }
    if (!campaign.hasSenderForEveryPendingRecipient()) {
        return {2, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera importerade avsändare")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Gå till Skriv och matcha alla avsändaradresser från "
                                         "kontaktlistan mot aktiva adresser i Apple Mail."))};
    }
    if (!allSendersAvailable(snapshot)) {
        return {3, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera valda avsändare")),
                uiText(QT_TRANSLATE_NOOP(
                    "Kestrelay", "Gå till Skriv, anslut Apple Mail och kontrollera alla adresser i avsändarplanen."))};
    }
    if (!signaturesReady(snapshot)) {
        // At least one sender is active here, as row 3 took the empty plan. Three senders with one
        // text ready leave 2.
        const qint64 lacking = campaign.activeSenders().size() - readySenderCount(snapshot);
        // Inside a sentence: the plain name, not capitalised.
        const QString language = CampaignLanguage::localizedName(snapshot.languageCode, QLocale());
        return {4, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturer saknas")),
                uiPluralFormat(
                    QT_TRANSLATE_N_NOOP("Kestrelay", "Gå till Skriv och skapa en signatur på %@ för %n avsändare."),
                    lacking, {language})};
    }
    if (requiresTestMail(snapshot) && !campaign.hasTestedAllSenders()) {
        qint64 untested = 0;
        for (const CampaignSender &sender : campaign.activeSenders()) {
            if (!campaign.hasTestEmailForSender(sender.address))
                ++untested;
        }
        return {5, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testa varje avsändare först")),
                uiPluralText(
                    QT_TRANSLATE_N_NOOP("Kestrelay", "Gå till Granska och skicka test från %n återstående avsändare."),
                    untested)};
    }
    if (queued == 0) {
        return {6, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga mottagare väntar")),
                snapshot.derived.sentCount > 0
                    ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla köade mottagare har behandlats."))
                    : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera mottagarlistan."))};
    }
    // Past this point the check is complete, so the report read below belongs to the present
    // context.
    if (!isPreflightCurrent(snapshot)) {
        return {7, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar leveransskydd")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Vänta medan SPF, DMARC, dygnsvolym och listan Skicka inte kontrolleras."))};
    }
    const qsizetype issues = snapshot.derived.variableIssues.size();
    if (issues > 0) {
        return {8,
                issues == 1 ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 mottagare saknar variabelvärden"))
                            : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld mottagare saknar variabelvärden"),
                                       {qint64(issues)}),
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Saknade variabelvärden blir tom text. Du kan fortsätta först "
                                         "efter att du uttryckligen har bekräftat detta."))};
    }
    const std::optional<DeliveryPreflightReport> report = currentPreflightReport(snapshot);
    // Checks without an answer outrank warnings: a report with both shows row 9.
    if (report && !report->unknownChecks().isEmpty()) {
        return {9, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontroller kunde inte genomföras")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "En eller flera DNS-kontroller kunde inte genomföras. Läs "
                                         "detaljerna och bekräfta innan du fortsätter."))};
    }
    if (report && !report->warningChecks().isEmpty()) {
        return {
            10, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redo med rekommendationer")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Se rekommendationerna i Kontroll. De blockerar inte utskicket."))};
    }
    return {11, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är redo")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                     "Kontrollera sammanfattningen en sista gång och starta sedan utskicket."))};
}

SendReadinessIcon icon(const SendStepSnapshot &snapshot)
{
    // Everyone queued was handled: nothing is left to do, and nothing is wrong.
    const SendReadinessRow row = readinessRow(snapshot);
    // Must come before the test of isReadyToSend(), which is false for an empty queue and would
    // turn a finished campaign orange. It relies on the number given in readinessRow(), so
    // renumbering the rows has to include this line.
    if (row.number == 6 && snapshot.derived.sentCount > 0)
        return {u"checkmark.circle.fill"_s, StatusTone::green};
    if (!isReadyToSend(snapshot) || hasSendWarnings(snapshot))
        return {u"exclamationmark.triangle.fill"_s, StatusTone::orange};
    return {u"checkmark.seal.fill"_s, StatusTone::green};
}

} // namespace kestrelay::SendReadiness
