/*
 * Answers the send step's small questions from the values passed in and keeps no state, so the
 * same input gives the same answer. The check key and the closings map both read the active
 * senders and normalise addresses alike. The other functions pick the state column's card, the
 * retry figures shown and whether the recipient list opens.
 */
#include "views/send/SendStepRules.h"

#include "foundation/TextRules.h"
#include "mail/SenderClosingList.h"
#include "model/CampaignLanguage.h"
#include "views/send/SendStepDerivedData.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString preflightContextKey(const Campaign &campaign, const SendStepDerivedData &derived)
{
    QStringList senders;
    for (const CampaignSender &sender : campaign.activeSenders())
        senders.append(trimmed(sender.address).toLower());
    // Senders keep the campaign's order, so reordering them alone gives a different key.
    return senders.join(u',') + u'|' + QString::number(derived.queuedRecipients.size()) + u'|'
        + QString::number(derived.sentLast24Hours);
}

ClosingsBySender sendStepClosings(const Campaign &campaign, const QList<SenderLocalizedClosing> &closings,
                                  const QStringList &preferredLanguages)
{
    const QString language = campaign.languageCode ? CampaignLanguage::normalizedCode(*campaign.languageCode)
                                                   : CampaignLanguage::defaultCode(preferredLanguages);
    ClosingsBySender result;
    for (const CampaignSender &sender : campaign.activeSenders()) {
        const QString key = trimmed(sender.address).toLower();
        if (const std::optional<QByteArray> rtf = findClosingRTF(closings, sender.address, language))
            result.insert(key, *rtf);
        else
            result.remove(key);
    }
    return result;
}

SendLeftCard leftCardKind(bool runningThisCampaign, bool scheduled, bool engineRunning)
{
    if (runningThisCampaign)
        return SendLeftCard::progress;
    if (scheduled)
        return SendLeftCard::scheduled;
    if (!engineRunning)
        return SendLeftCard::readiness;
    // Reached only while the engine runs without this campaign being the one sent.
    return SendLeftCard::anotherRun;
}

qint64 shownRetryAttempts(const SendingSettings &settings)
{
    return settings.attemptCount();
}

qint64 shownRetryWaitSeconds(const SendingSettings &settings)
{
    return settings.retryWaitSeconds();
}

bool opensRecipientStatus(bool engineRunning, const Campaign &campaign)
{
    return !engineRunning && campaign.problemCount() >= 1;
}

} // namespace kestrelay
