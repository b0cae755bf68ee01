/*
 * Turns a campaign, its recipient counts and the surroundings into the texts and dot tone of a
 * sidebar row. make() does the assembly, calling toneOf() for the dot and scheduledStart() for a
 * schedule's start, and statusLine() joins the collected items afterwards. Language, locale and
 * time zone arrive as Surroundings, so only current() reads them from the system.
 */
#include "app/CampaignSidebarRowContent.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "model/Campaign.h"
#include "model/CampaignLanguage.h"
#include "model/CampaignSchedule.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignSidebarRowContent::Surroundings CampaignSidebarRowContent::Surroundings::current()
{
    // Aggregate initialisation: the order must match the fields of Surroundings.
    return {CampaignLanguage::preferredLanguages(), QLocale(), QTimeZone::systemTimeZone()};
}

QString CampaignSidebarRowContent::statusLine() const
{
    return statusItems.join(u" · "_s);
}

CampaignSidebarRowContent::Counts CampaignSidebarRowContent::Counts::of(const Campaign &campaign)
{
    return {campaign.sentCount(), campaign.problemCount()};
}

CampaignSidebarRowContent CampaignSidebarRowContent::make(const Campaign &campaign, const Counts &counts,
                                                          bool deletionDisabled, const Surroundings &surroundings)
{
    CampaignSidebarRowContent content;
    content.title = campaign.title;
    content.dotTone = toneOf(campaign.displayStatus());

    // A code of the campaign's own wins over the one derived from the preferred languages; either
    // is normalised before its display name is looked up.
    const QString languageCode = CampaignLanguage::normalizedCode(
        campaign.languageCode.value_or(CampaignLanguage::defaultCode(surroundings.preferredLanguages)));
    // The label gets the counts passed in, because the campaign may be a copy without recipients
    // to count.
    content.statusItems = {campaign.statusLabel(counts.sent, counts.problems),
                           CampaignLanguage::displayName(languageCode)};
    // A schedule that needs attention shows the notice in place of its start, never both.
    if (campaign.schedule) {
        content.statusItems.append(campaign.schedule->state == CampaignScheduleState::needsAttention
                                       ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontroll krävs"))
                                       : scheduledStart(*campaign.schedule, surroundings));
    }
    // Shown whatever the status, so a cancelled campaign names its count twice (once in its label).
    if (counts.sent >= 1)
        content.statusItems.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n skickade"), counts.sent));

    content.deleteToolTip = deletionDisabled
        ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket kan inte raderas medan det körs"))
        : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera utskicket"));
    content.deleteAccessibleName = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Radera utskicket %@"), {campaign.title});
    return content;
}

// The switch has no default, so a compiler can warn when a new status is left out; the return
// after it covers values outside the enumerators.
StatusTone CampaignSidebarRowContent::toneOf(CampaignStatus displayStatus)
{
    switch (displayStatus) {
    case CampaignStatus::draft:
    case CampaignStatus::ready:
        return StatusTone::secondary;
    case CampaignStatus::scheduled:
        return StatusTone::purple;
    case CampaignStatus::running:
        return StatusTone::blue;
    case CampaignStatus::paused:
        return StatusTone::orange;
    case CampaignStatus::completed:
        return StatusTone::green;
    case CampaignStatus::cancelled:
        return StatusTone::red;
    }
    return StatusTone::secondary;
}

// Converts the instant to the schedule's zone before formatting, so weekday and time both belong
// there. For example, 10:00 UTC on a winter Tuesday with Europe/Stockholm and a Swedish locale
// gives "tis 11:00".
QString CampaignSidebarRowContent::scheduledStart(const CampaignSchedule &schedule, const Surroundings &surroundings)
{
    QTimeZone zone(schedule.timeZoneIdentifier.toUtf8());
    if (!zone.isValid())
        zone = surroundings.systemTimeZone;
    const QDateTime start = schedule.scheduledAt.toDateTime().toTimeZone(zone);
    // Weekday, hour and minute only: the row names the start within the coming week.
    return surroundings.locale.toString(start, u"ddd"_s) + u' '
        + surroundings.locale.toString(start.time(), QLocale::ShortFormat);
}

} // namespace kestrelay
