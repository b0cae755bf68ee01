/*
 * Turns a snapshot of the send step into rows of finished, translated text, with nothing kept
 * between calls. rows() puts the senders first and then six fixed rows, and asks SendReadiness
 * about signatures and whether test mails are required, so both use the same rules. The run time
 * comes from ScheduleSheetRules in seconds and passes through durationText(), which splits it for
 * hoursText() and minutesText().
 */
#include "views/send/SendChecklist.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "model/CampaignLanguage.h"
#include "views/send/ScheduleSheetRules.h"
#include "views/send/SendReadiness.h"
#include "views/send/SendStepSnapshot.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay::SendChecklist {

namespace {

// One has a text of its own because the format holds only the plural noun.
QString minutesText(qint64 minutes)
{
    return minutes == 1 ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 minut"))
                        : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld minuter"), {minutes});
}

QString hoursText(qint64 hours)
{
    return hours == 1 ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 timme"))
                      : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld timmar"), {hours});
}

// Test mails block only while the campaign requires them: with two of three senders tested the
// value reads "2 av 3 avsändare testade" and the tone is blocking. Where they are optional, a
// campaign not fully tested gets the secondary tone instead.
SendChecklistRow testMailRow(const SendStepSnapshot &snapshot)
{
    const Campaign &campaign = snapshot.campaign;
    const QString label = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testmejl"));
    const bool allTested = campaign.hasTestedAllSenders();
    if (SendReadiness::requiresTestMail(snapshot)) {
        const QList<CampaignSender> senders = campaign.activeSenders();
        const qint64 tested = std::count_if(senders.cbegin(), senders.cend(), [&](const CampaignSender &sender) {
            return campaign.hasTestEmailForSender(sender.address);
        });
        return {
            label,
            // "of 1 sender": the noun goes with the number of senders.
            uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%lld av %n avsändare testade"), senders.size(), {tested}),
            QString(), allTested ? SendChecklistRow::Tone::normal : SendChecklistRow::Tone::blocking};
    }
    if (allTested)
        return {label, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Genomfört – valfritt")), QString(),
                SendChecklistRow::Tone::normal};
    return {label, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Valfritt – inte genomfört")), QString(),
            SendChecklistRow::Tone::secondary};
}

} // namespace

// 5,400 s gives 90 whole minutes, split into 1 and 30 for "1 timme, 30 minuter"; 7,200 s leaves no
// minutes over and gives "2 timmar". An estimate of 20 s is raised to 60 and shows as "1 minut".
QString durationText(qint64 queued, double estimateSeconds)
{
    if (queued <= 0)
        return u"–"_s;
    if (queued == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mindre än en minut"));
    // Whole minutes, as a formatter that drops the seconds shows them.
    const qint64 totalMinutes = qint64(std::floor(std::max(estimateSeconds, 60.0) / 60.0));
    // 3,599 s floors to 59 minutes and ends here, while 3,600 s becomes 60 and goes on as one
    // hour, so the hours below are at least 1.
    if (std::max(estimateSeconds, 60.0) < 3600)
        return minutesText(totalMinutes);
    const qint64 hours = totalMinutes / 60;
    const qint64 minutes = totalMinutes % 60;
    if (minutes == 0)
        return hoursText(hours);
    return hoursText(hours) + u", "_s + minutesText(minutes);
}

// Two active senders give eight rows; none gives just the six fixed ones.
QList<SendChecklistRow> rows(const SendStepSnapshot &snapshot)
{
    using Tone = SendChecklistRow::Tone;
    const Campaign &campaign = snapshot.campaign;
    const QList<CampaignSender> senders = campaign.activeSenders();
    const qint64 queued = snapshot.derived.queuedRecipients.size();
    QList<SendChecklistRow> rows;
    // Each sender's whole share of the campaign, whatever each recipient's status: the round
    // itself is the recipients row below, so a finished campaign still shows who mailed whom.
    for (const CampaignSender &sender : senders) {
        rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")), sender.address,
                     uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n mottagare"),
                                  campaign.recipientCountForSender(sender.address)),
                     Tone::normal});
    }
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare")),
                 uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld i denna omgång"), {queued}), QString(), Tone::normal});
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Språk")), CampaignLanguage::displayName(snapshot.languageCode),
                 QString(), Tone::normal});
    // A resend counts all its senders as ready. Otherwise a campaign without active senders is
    // marked as blocking, since signaturesReady() wants at least one.
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturer")),
                 uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld av %lld klara"),
                          {SendReadiness::readySenderCount(snapshot), qint64(senders.size())}),
                 QString(), SendReadiness::signaturesReady(snapshot) ? Tone::normal : Tone::blocking});
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Varianter")),
                 uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld, fördelas i ordning"),
                          {qint64(campaign.messageVariants().size())}),
                 QString(), Tone::normal});
    // The estimate and the wording use the same queue length, so an empty queue shows a dash
    // whatever the settings.
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Beräknad tid")),
                 durationText(queued, ScheduleSheetRules::estimatedRunDuration(queued, campaign.settings)), QString(),
                 Tone::normal});
    rows.append(testMailRow(snapshot));
    return rows;
}

} // namespace kestrelay::SendChecklist
