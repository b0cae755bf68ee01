#pragma once

#include "model/CampaignStatus.h"
#include "views/components/StatusTone.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

// What one campaign's row in the sidebar says: its title, a coloured status dot and one status line
// ("Schemalagd · Svenska · tis 11:00 · 3 skickade"), and the texts of its delete button. Worked
// out from a copy of the campaign and the counts of its recipients, so the row widget only lays
// the texts out. Widget-free.

namespace kestrelay {

struct Campaign;
struct CampaignSchedule;

struct CampaignSidebarRowContent
{
    // What the texts depend on besides the campaign; current() reads them from the system.
    struct Surroundings
    {
        // Most preferred first; a campaign without a language code shows the first one's name.
        QStringList preferredLanguages;
        QLocale locale;
        // Stands in for a schedule's time zone that names no zone the system knows.
        QTimeZone systemTimeZone;

        static Surroundings current();
    };

    // The recipients' figures a row shows: the sidebar keeps them beside a copy of the campaign
    // that leaves its recipients out.
    struct Counts
    {
        qint64 sent = 0;
        qint64 problems = 0; // failed or uncertain

        static Counts of(const Campaign &campaign);
        bool operator==(const Counts &) const = default;
    };

    QString title;
    StatusTone dotTone = StatusTone::secondary;
    // The items of the status line, in order: label, language, then the start time or
    // "Kontroll krävs" when scheduled, then "%n skickade" when anything was sent.
    QStringList statusItems;
    QString deleteToolTip;
    QString deleteAccessibleName;

    // The items joined by " · ".
    QString statusLine() const;

    static CampaignSidebarRowContent make(const Campaign &campaign, const Counts &counts, bool deletionDisabled,
                                          const Surroundings &surroundings);
    static StatusTone toneOf(CampaignStatus displayStatus);
    // The abbreviated weekday and the locale's short time, in the schedule's own time zone.
    static QString scheduledStart(const CampaignSchedule &schedule, const Surroundings &surroundings);
};

} // namespace kestrelay
