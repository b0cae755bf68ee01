#pragma once

#include "foundation/Timestamp.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// The time zones a scheduled start can be given, in the order the time-zone picker lists them,
// and the labels that name them: "Stockholm" (the city), "GMT+01:00" (the offset at a date),
// "centraleuropeisk normaltid · GMT+01:00" (the detail under the city) and "Stockholm · GMT+01:00"
// (the short label of the schedule sheet's button).
//
// The order puts the current zone first and the rest by city name in the locale's order (numbers
// by value, case ignored), zones of equal city keeping the order they were given in. It is made
// once, so the list stays the same for the life of the catalog whatever later happens to the
// current zone or the locale; system() is the one catalog of the process.
//
// Widget-free. The generic zone names come from the locale data and take about a second for
// every zone together the first time, so system() starts reading them on a worker thread at once
// and the first label waits for that work; everything else runs on the thread that uses the
// catalog, which is the GUI thread.

namespace kestrelay {

// One zone as a list of zones for one reference date shows it.
struct TimeZoneEntry
{
    QString identifier;
    QString city;
    // The generic name and the offset, or the identifier alone for a zone the system lacks.
    QString detail;
    // The city and the offset, what assistive technology reads for the row.
    QString label;
    // What a search looks in: the identifier, the city and the detail, joined by spaces.
    QString searchText;
};

class TimeZoneCatalog
{
public:
    // `identifiers` in the system's order; `currentIdentifier` the zone the user is in, listed
    // first when it is among them (and never added when it is not); `locale` orders the cities
    // and names the zones.
    TimeZoneCatalog(QStringList identifiers, QString currentIdentifier, QLocale locale = QLocale());
    ~TimeZoneCatalog();
    TimeZoneCatalog(const TimeZoneCatalog &) = delete;
    TimeZoneCatalog &operator=(const TimeZoneCatalog &) = delete;

    // Made on first use from the system's zones, the zone the system is in and the default
    // locale, then kept for the process.
    static const TimeZoneCatalog &system();

    // "UTC" and "GMT" as they stand; otherwise the last non-empty piece between "/" with "_"
    // read as a space, or the identifier whole when it has no such piece.
    static QString cityName(const QString &identifier);
    // "GMT+hh:mm" from the zone's offset at `at`, daylight saving included; a negative offset is
    // written with the minus sign U+2212, never a hyphen.
    static QString gmtOffsetLabel(const QTimeZone &zone, Timestamp at);
    // Whether the identifier names a zone the system knows.
    static bool namesZone(const QString &identifier);
    // The city, " · " and the offset at `at`; the identifier alone when it names no zone.
    static QString timeZoneLabel(const QString &identifier, Timestamp at);

    // The zone's generic name in the catalog's locale (the identifier when the locale data has
    // none), " · " and the offset at `at`; the identifier alone when it names no zone.
    QString detailLabel(const QString &identifier, Timestamp at) const;

    const QStringList &allIdentifiers() const { return m_identifiers; }
    const QString &currentIdentifier() const { return m_currentIdentifier; }
    // The zone the identifier names, or the current zone when it names none.
    QTimeZone zoneOrCurrent(const QString &identifier) const;

    // Every zone in list order with its labels at `at`: what one opening of the picker shows and
    // searches, made once so that a keystroke only compares texts.
    QList<TimeZoneEntry> entries(Timestamp at) const;
    // The identifiers whose search text holds the query, trimmed, ignoring case; every
    // identifier when the trimmed query is empty. In list order.
    QStringList filtered(const QString &query, Timestamp at) const;
    static QStringList filtered(const QString &query, const QList<TimeZoneEntry> &entries);

private:
    QString genericName(const QString &identifier, const QTimeZone &zone) const;
    // Starts reading the generic names of every listed zone on a worker thread.
    void prepareNames();

    QStringList m_identifiers;
    QString m_currentIdentifier;
    QLocale m_locale;
    QFuture<QHash<QString, QString>> m_preparedNames;
    mutable QHash<QString, QString> m_names;
    mutable bool m_namesRead = false;
};

} // namespace kestrelay
