/*
 * Decides whether a stored campaign may be sent and, if so, returns what the run works from. The
 * checks go from the stored campaign to the assembled run: lookup, review issues, test mails and
 * closings come first, then unresolved variables and an empty plan are judged on the very values
 * the run will receive. Closings come either from the locked map or from the mail service, never
 * from a mix of both. Nothing here changes the store, so a refused start leaves no trace.
 */
#include "sending/SendStart.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"

namespace kestrelay {

namespace {

// The result points into the caller's list, so it is valid only as long as that list is unchanged.
const Campaign *findCampaign(const QList<Campaign> &campaigns, const QUuid &campaignID)
{
    for (const Campaign &campaign : campaigns) {
        if (campaign.id == campaignID)
            return &campaign;
    }
    return nullptr;
}

std::optional<QByteArray> closingOf(const CampaignSender &sender, const QString &languageCode,
                                    const MailService &mailService,
                                    const std::optional<ClosingsBySender> &lockedClosings)
{
    // Once locked closings are given, the mail service is not asked, even for a sender the map
    // lacks; that sender then has no closing and the start is refused.
    if (!lockedClosings)
        return mailService.closingRTF(sender.address, languageCode);
    // The map is keyed by normalised address, so the lookup has to normalise the same way or a
    // differently typed address would miss its entry.
    const auto found = lockedClosings->constFind(normalizedEmail(sender.address));
    if (found == lockedClosings->constEnd())
        return std::nullopt;
    return *found;
}

bool everySenderHasAClosing(const Campaign &campaign, const QString &languageCode, const MailService &mailService,
                            const std::optional<ClosingsBySender> &lockedClosings)
{
    for (const CampaignSender &sender : campaign.activeSenders()) {
        const std::optional<QByteArray> closing = closingOf(sender, languageCode, mailService, lockedClosings);
        // The RTF is reduced to plain text first: a closing made of formatting alone has bytes but
        // no text, and counts as missing.
        if (!closing || isBlank(plainTextFromRTF(*closing)))
            return false;
    }
    // Also reached with no active senders, so this check alone does not prove that anyone can
    // send.
    return true;
}

// A later sender with the same address but no closing takes the earlier one's away, so two spellings
// of one address never disagree about its closing.
ClosingsBySender closingsFromMailService(const Campaign &campaign, const QString &languageCode,
                                         const MailService &mailService)
{
    ClosingsBySender closings;
    for (const CampaignSender &sender : campaign.activeSenders()) {
        const QString key = normalizedEmail(sender.address);
        if (const std::optional<QByteArray> closing = mailService.closingRTF(sender.address, languageCode))
            closings.insert(key, *closing);
        else
            closings.remove(key);
    }
    return closings;
}

} // namespace

QString sendStartRefusalText(SendStartRefusal refusal)
{
    switch (refusal) {
    case SendStartRefusal::unknownCampaign:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket kunde inte hittas."));
    case SendStartRefusal::reviewIssues:
    case SendStartRefusal::testMailsMissing:
    case SendStartRefusal::emptyPlan:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Utskicket är inte redo. Kontrollera mottagare, avsändare, signaturer och valet för testmejl."));
    case SendStartRefusal::closingMissing:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa avsändarens signatur först."));
    case SendStartRefusal::unresolvedVariables:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bekräfta de saknade variabelvärdena innan utskicket startas."));
    case SendStartRefusal::runActive:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett utskick pågår redan. Vänta tills det är klart."));
    case SendStartRefusal::savesUnavailable:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Ändringarna kan inte sparas, så utskicket startades inte. Åtgärda lagringsfelet och försök igen."));
    }
    // Every enumerator returns above; this serves only a value outside the enum, and keeps the
    // function from ending without a result.
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel"));
}

QString sendingLanguageCode(const Campaign &campaign)
{
    // The fallback covers only an unset code, and both sources pass through the same
    // normalisation.
    return CampaignLanguage::normalizedCode(
        campaign.languageCode.value_or(CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages())));
}

SendStartDecision prepareSendRun(const QList<Campaign> &campaigns, const QUuid &campaignID,
                                 const MailService &mailService, const std::optional<ClosingsBySender> &lockedClosings,
                                 bool allowsUnresolvedVariables)
{
    const Campaign *campaign = findCampaign(campaigns, campaignID);
    if (!campaign)
        return SendStartRefusal::unknownCampaign;
    if (!campaign->reviewIssues().isEmpty())
        return SendStartRefusal::reviewIssues;
    // An unset choice counts as requiring test mails.
    if (campaign->requiresTestEmailBeforeSending.value_or(true) && !campaign->hasTestedAllSenders())
        return SendStartRefusal::testMailsMissing;
    const QString languageCode = sendingLanguageCode(*campaign);
    if (!campaign->isResend() && !everySenderHasAClosing(*campaign, languageCode, mailService, lockedClosings))
        return SendStartRefusal::closingMissing;

    // The campaign is copied, so later edits in the store do not reach the run. For a resend the
    // closings may lack some senders, because the check above was skipped.
    PreparedSendRun run{*campaign, campaign->deliveryPlan(),
                        lockedClosings ? *lockedClosings
                                       : closingsFromMailService(*campaign, languageCode, mailService)};
    // Approval skips the scan altogether. Otherwise it reads the assembled run, so what is checked
    // is what will be sent.
    if (!allowsUnresolvedVariables && !deliveryVariableIssues(run.campaign, run.plan, run.closingsBySender).isEmpty())
        return SendStartRefusal::unresolvedVariables;
    if (run.plan.isEmpty())
        return SendStartRefusal::emptyPlan;
    return run;
}

} // namespace kestrelay
