/*
 * Sorts a list of zone identifiers once, then derives cities, offsets and generic names from them
 * on request. Labels take a reference time because a zone's offset can change over the year.
 * Generic names are the slow part: prepareNames() reads them on a worker, genericName() collects
 * that result on its first call and caches whatever it has to read itself. The picker's path is
 * entries() once, then the static filtered() for each query.
 */
#include "views/send/TimeZoneCatalog.h"

#include "foundation/TextRules.h"

#include <QCollator>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString labelSeparator = u" · "_s;

QString readGenericName(const QTimeZone &zone, const QLocale &locale)
{
    return zone.displayName(QTimeZone::GenericTime, QTimeZone::LongName, locale);
}

// The current zone first, then by city in the locale's order; a stable sort keeps zones of
// equal city in the order given. (Putting the current zone before itself would be no strict weak
// ordering, which std::stable_sort needs.)
QStringList ordered(QStringList identifiers, const QString &current, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The cities are worked out once per identifier, since the sort compares each of them many
    // times.
    QHash<QString, QString> cities;
    for (const QString &identifier : identifiers)
        cities.insert(identifier, TimeZoneCatalog::cityName(identifier));
    std::stable_sort(identifiers.begin(), identifiers.end(), [&](const QString &a, const QString &b) {
        // Compares identifiers, not cities, so another zone with the same city name is not pulled
        // to the top. When both are the current zone the answer is false, as a strict ordering
        // demands.
        if (a == current)
            return b != current;
        if (b == current)
            return false;
        return collator.compare(cities.value(a), cities.value(b)) < 0;
    });
    return identifiers;
}

} // namespace

// Members are initialised in the order they are declared, so ordered() reads currentIdentifier and
// locale before the next two lines move from them. Declaring m_identifiers later in the class
// would sort with emptied values.
TimeZoneCatalog::TimeZoneCatalog(QStringList identifiers, QString currentIdentifier, QLocale locale)
    : m_identifiers(ordered(std::move(identifiers), currentIdentifier, locale))
    , m_currentIdentifier(std::move(currentIdentifier))
    , m_locale(std::move(locale))
{}

TimeZoneCatalog::~TimeZoneCatalog()
{
    // Blocks until a running worker is done; without prepareNames() there is nothing to wait for.
    m_preparedNames.waitForFinished();
}

const TimeZoneCatalog &TimeZoneCatalog::system()
{
    static TimeZoneCatalog *const catalog = [] {
        QStringList identifiers;
        for (const QByteArray &identifier : QTimeZone::availableTimeZoneIds())
            identifiers.append(QString::fromUtf8(identifier));
        // Kept for the process on purpose: a worker may still be reading names at exit.
        auto *made = new TimeZoneCatalog(identifiers, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        made->prepareNames();
        return made;
    }();
    return *catalog;
}

// "America/Argentina/Buenos_Aires" gives "Buenos Aires"; "/" has no non-empty piece and comes back
// whole.
QString TimeZoneCatalog::cityName(const QString &identifier)
{
    if (identifier == u"UTC"_s || identifier == u"GMT"_s)
        return identifier;
    const QStringList pieces = identifier.split(u'/', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return identifier;
    QString city = pieces.last();
    city.replace(u'_', u' ');
    return city;
}

QString TimeZoneCatalog::gmtOffsetLabel(const QTimeZone &zone, Timestamp at)
{
    int seconds = zone.offsetFromUtc(at.toDateTime());
    // The sign is taken before abs() removes it, so that hours and minutes are both split from a
    // positive number. For -12600 seconds, 12600 / 3600 is 3 and 1800 / 60 is 30, which gives
    // "GMT−03:30".
    const QChar sign = seconds < 0 ? QChar(0x2212) : QChar(u'+');
    seconds = std::abs(seconds);
    return u"GMT%1%2:%3"_s.arg(sign)
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds % 3600 / 60, 2, 10, QChar(u'0'));
}

bool TimeZoneCatalog::namesZone(const QString &identifier)
{
    return !identifier.isEmpty() && QTimeZone(identifier.toUtf8()).isValid();
}

QString TimeZoneCatalog::timeZoneLabel(const QString &identifier, Timestamp at)
{
    const QTimeZone zone(identifier.toUtf8());
    if (identifier.isEmpty() || !zone.isValid())
        return identifier;
    return cityName(identifier) + labelSeparator + gmtOffsetLabel(zone, at);
}

QString TimeZoneCatalog::detailLabel(const QString &identifier, Timestamp at) const
{
    const QTimeZone zone(identifier.toUtf8());
    if (identifier.isEmpty() || !zone.isValid())
        return identifier;
    return genericName(identifier, zone) + labelSeparator + gmtOffsetLabel(zone, at);
}

// Falls back in two steps, as the current identifier given to the constructor may itself name no
// zone; the system's zone is the last resort.
QTimeZone TimeZoneCatalog::zoneOrCurrent(const QString &identifier) const
{
    if (namesZone(identifier))
        return QTimeZone(identifier.toUtf8());
    if (namesZone(m_currentIdentifier))
        return QTimeZone(m_currentIdentifier.toUtf8());
    return QTimeZone::systemTimeZone();
}

// The first call may block in genericName() until the worker has finished. A zone the system lacks
// still gets an entry, so the result matches m_identifiers position by position.
QList<TimeZoneEntry> TimeZoneCatalog::entries(Timestamp at) const
{
    QList<TimeZoneEntry> entries;
    entries.reserve(m_identifiers.size());
    for (const QString &identifier : m_identifiers) {
        TimeZoneEntry entry;
        entry.identifier = identifier;
        entry.city = cityName(identifier);
        const QTimeZone zone(identifier.toUtf8());
        if (zone.isValid()) {
            const QString offset = gmtOffsetLabel(zone, at);
            entry.detail = genericName(identifier, zone) + labelSeparator + offset;
            entry.label = entry.city + labelSeparator + offset;
        } else {
            entry.detail = identifier;
            entry.label = identifier;
        }
        entry.searchText = identifier + u' ' + entry.city + u' ' + entry.detail;
        entries.append(entry);
    }
    return entries;
}

QStringList TimeZoneCatalog::filtered(const QString &query, Timestamp at) const
{
    // A blank query is answered before entries() is built, so it neither reads nor waits for
    // generic names.
    if (trimmed(query).isEmpty())
        return m_identifiers;
    return filtered(query, entries(at));
}

QStringList TimeZoneCatalog::filtered(const QString &query, const QList<TimeZoneEntry> &entries)
{
    const QString needle = trimmed(query);
    QStringList kept;
    for (const TimeZoneEntry &entry : entries) {
        // The search text holds both the identifier and the city, so "buenos_aires" and "buenos
        // aires" find the same zone.
        if (needle.isEmpty() || entry.searchText.contains(needle, Qt::CaseInsensitive))
            kept.append(entry.identifier);
    }
    return kept;
}

QString TimeZoneCatalog::genericName(const QString &identifier, const QTimeZone &zone) const
{
    // isValid() is false when prepareNames() was never called, and names are then read one at a
    // time below. Otherwise result() waits for the worker, and m_namesRead keeps its table from
    // being copied over the cache again. The cache has no lock, so calls must stay on one thread.
    if (!m_namesRead && m_preparedNames.isValid()) {
        m_names = m_preparedNames.result();
        m_namesRead = true;
    }
    auto known = m_names.constFind(identifier);
    if (known != m_names.cend())
        return *known;
    QString name = readGenericName(zone, m_locale);
    if (name.isEmpty())
        name = identifier;
    m_names.insert(identifier, name);
    return name;
}

void TimeZoneCatalog::prepareNames()
{
    // The worker captures copies of the list and the locale and returns its own table, so it
    // shares no member with the catalog's thread.
    m_preparedNames = QtConcurrent::run([identifiers = m_identifiers, locale = m_locale] {
        QHash<QString, QString> names;
        for (const QString &identifier : identifiers) {
            // Zones of its own: a zone reads its names lazily and is not safe to share while it does.
            const QTimeZone zone(identifier.toUtf8());
            if (!zone.isValid())
                continue;
            const QString name = readGenericName(zone, locale);
            // Same fallback as in genericName(), so a prepared name and one read on demand agree.
            names.insert(identifier, name.isEmpty() ? identifier : name);
        }
        return names;
    });
}

} // namespace kestrelay
