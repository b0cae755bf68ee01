#include "views/contacts/ContactSearchIndex.h"

#include "contacts/LocalizedSort.h"
#include "foundation/TextRules.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A noncharacter: typed or pasted text does not hold it, so a needle cannot match across two
// joined texts. A needle that does hold it is compared text by text.
constexpr QChar searchSeparator(u'\xFFFF');

const QString &sortText(const SavedContact &contact, ContactSortField field)
{
    return field == ContactSortField::email ? contact.email : contact.name;
}

} // namespace

ContactSearchIndex::ContactSearchIndex(ContactRows contacts, const QLocale &locale)
    : m_contacts(std::move(contacts))
    , m_locale(locale)
{}

QString ContactSearchIndex::searchText(const SavedContact &contact) const
{
    QString joined;
    joined += searchFolded(contact.name);
    joined += searchSeparator;
    joined += searchFolded(contact.email);
    joined += searchSeparator;
    joined += searchFolded(contact.company);
    if (contact.preferredSenderAddress) {
        joined += searchSeparator;
        joined += searchFolded(*contact.preferredSenderAddress);
    }
    for (auto value = contact.fields.cbegin(); value != contact.fields.cend(); ++value) {
        joined += searchSeparator;
        joined += searchFolded(value.value());
    }
    return joined;
}

void ContactSearchIndex::prepareSearchTexts()
{
    if (m_searchTextsReady)
        return;
    m_searchTextsReady = true;
    m_searchTexts.reserve(m_contacts.size());
    for (const SavedContact &contact : m_contacts)
        m_searchTexts.append(searchText(contact));
}

QString ContactSearchIndex::searchFolded(QStringView text)
{
    // Most contact data is ASCII, where NFC changes nothing and folding is lower-casing.
    if (isAscii(text))
        return text.toString().toLower();
    return nfc(text).toCaseFolded();
}

bool ContactSearchIndex::matches(qsizetype row, const QString &needle) const
{
    const QString &haystack = m_searchTexts.at(row);
    if (!needle.contains(searchSeparator))
        return haystack.contains(needle);
    const QStringList texts = haystack.split(searchSeparator);
    return std::any_of(texts.cbegin(), texts.cend(), [&needle](const QString &text) { return text.contains(needle); });
}

void ContactSearchIndex::rank(FieldOrder &order) const
{
    order.ranks.assign(order.ascending.size(), 0);
    qsizetype rank = 0;
    for (size_t i = 0; i < order.ascending.size(); ++i) {
        const auto row = size_t(order.ascending[i]);
        if (i > 0 && order.keys[size_t(order.ascending[i - 1])].compare(order.keys[row]) != 0)
            ++rank;
        order.ranks[row] = rank;
    }
}

ContactSearchIndex::FieldOrder &ContactSearchIndex::order(ContactSortField field)
{
    std::optional<FieldOrder> &cached = m_orders.at(static_cast<size_t>(field));
    if (cached)
        return *cached;
    FieldOrder &made = cached.emplace();
    const QCollator collator = localizedCaseInsensitiveCollator(m_locale);
    made.keys.reserve(size_t(m_contacts.size()));
    for (const SavedContact &contact : m_contacts)
        made.keys.push_back(collator.sortKey(sortText(contact, field)));
    made.ascending.resize(made.keys.size());
    std::iota(made.ascending.begin(), made.ascending.end(), qsizetype(0));
    const std::vector<QCollatorSortKey> &keys = made.keys;
    std::stable_sort(made.ascending.begin(), made.ascending.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    rank(made);
    return made;
}

void ContactSearchIndex::updateOrder(FieldOrder &order, ContactSortField field, const ContactRows &before,
                                     const QList<qsizetype> &editedRows)
{
    const QCollator collator = localizedCaseInsensitiveCollator(m_locale);
    const qsizetype size = m_contacts.size();
    // Rows whose key is new: edited rows whose text changed, and the added rows. Only these are
    // placed again; the rest keep their order.
    std::vector<char> moved(size_t(size), 0);
    std::vector<qsizetype> placed;
    for (const qsizetype row : editedRows) {
        const QString &text = sortText(m_contacts.at(row), field);
        if (moved[size_t(row)] || text == sortText(before.at(row), field))
            continue;
        moved[size_t(row)] = 1;
        order.keys[size_t(row)] = collator.sortKey(text);
        placed.push_back(row);
    }
    order.keys.reserve(size_t(size));
    for (qsizetype row = before.size(); row < size; ++row) {
        order.keys.push_back(collator.sortKey(sortText(m_contacts.at(row), field)));
        placed.push_back(row);
    }
    if (placed.empty())
        return;
    // Ascending by key, equal keys in row order: what a stable sort of the rows gives.
    const std::vector<QCollatorSortKey> &keys = order.keys;
    const auto before_ = [&keys](qsizetype a, qsizetype b) {
        const int compared = keys[size_t(a)].compare(keys[size_t(b)]);
        return compared < 0 || (compared == 0 && a < b);
    };
    std::sort(placed.begin(), placed.end(), before_);
    std::vector<qsizetype> kept;
    kept.reserve(size_t(size));
    for (const qsizetype row : order.ascending) {
        if (!moved[size_t(row)])
            kept.push_back(row);
    }
    order.ascending.resize(size_t(size));
    std::merge(kept.cbegin(), kept.cend(), placed.cbegin(), placed.cend(), order.ascending.begin(), before_);
    rank(order);
}

void ContactSearchIndex::update(ContactRows contacts, const QList<qsizetype> &editedRows)
{
    const ContactRows before = std::exchange(m_contacts, std::move(contacts));
    if (m_searchTextsReady) {
        m_searchTexts.resize(m_contacts.size());
        for (const qsizetype row : editedRows)
            m_searchTexts[row] = searchText(m_contacts.at(row));
        for (qsizetype row = before.size(); row < m_contacts.size(); ++row)
            m_searchTexts[row] = searchText(m_contacts.at(row));
    }
    for (size_t field = 0; field < m_orders.size(); ++field) {
        if (m_orders.at(field))
            updateOrder(*m_orders.at(field), ContactSortField(field), before, editedRows);
    }
}

QList<qsizetype> ContactSearchIndex::rows(const QString &searchText, const ContactSortOrder &sortOrder)
{
    const qsizetype size = m_contacts.size();
    const bool filtering = !searchText.isEmpty();
    std::vector<char> matched;
    qsizetype matchCount = size;
    if (filtering) {
        prepareSearchTexts();
        const QString needle = searchFolded(searchText);
        matched.resize(size_t(size));
        matchCount = 0;
        for (qsizetype row = 0; row < size; ++row) {
            matched[size_t(row)] = matches(row, needle);
            matchCount += matched[size_t(row)];
        }
    }
    QList<qsizetype> result;
    result.reserve(matchCount);
    const auto take = [&](qsizetype row) {
        if (!filtering || matched[size_t(row)])
            result.append(row);
    };
    if (sortOrder.isEmpty() || matchCount < 2) {
        for (qsizetype row = 0; row < size; ++row)
            take(row);
        return result;
    }

    const ContactSortComparator &primary = sortOrder.constFirst();
    const FieldOrder &first = order(primary.field);
    if (primary.ascending) {
        for (const qsizetype row : first.ascending)
            take(row);
    } else {
        // Equal keys keep their row order, as a stable sort leaves them: the groups of equal keys
        // from the last, each in row order.
        size_t end = first.ascending.size();
        while (end > 0) {
            size_t begin = end - 1;
            const qsizetype rank = first.ranks[size_t(first.ascending[begin])];
            while (begin > 0 && first.ranks[size_t(first.ascending[begin - 1])] == rank)
                --begin;
            for (size_t i = begin; i < end; ++i)
                take(first.ascending[i]);
            end = begin;
        }
    }
    if (sortOrder.size() < 2)
        return result;

    // A later comparator only breaks the first one's ties: sort each run of equal first keys.
    struct Tiebreak
    {
        const std::vector<qsizetype> *ranks;
        bool ascending;
    };
    QList<Tiebreak> tiebreaks;
    for (qsizetype i = 1; i < sortOrder.size(); ++i)
        tiebreaks.append({&order(sortOrder.at(i).field).ranks, sortOrder.at(i).ascending});
    const auto less = [&tiebreaks](qsizetype a, qsizetype b) {
        for (const Tiebreak &tiebreak : std::as_const(tiebreaks)) {
            const qsizetype left = (*tiebreak.ranks)[size_t(a)];
            const qsizetype right = (*tiebreak.ranks)[size_t(b)];
            if (left != right)
                return tiebreak.ascending ? left < right : left > right;
        }
        return false;
    };
    const std::vector<qsizetype> &firstRanks = first.ranks;
    for (auto run = result.begin(); run != result.end();) {
        const qsizetype rank = firstRanks[size_t(*run)];
        const auto end =
            std::find_if(run, result.end(), [&](qsizetype row) { return firstRanks[size_t(row)] != rank; });
        std::stable_sort(run, end, less);
        run = end;
    }
    return result;
}

ContactRows ContactSearchIndex::displayedContacts(const QString &searchText, const ContactSortOrder &sortOrder)
{
    const QList<qsizetype> found = rows(searchText, sortOrder);
    QList<qsizetype> positions;
    positions.reserve(found.size());
    for (const qsizetype row : found)
        positions.append(m_contacts.positionAt(row));
    return {m_contacts.source(), std::move(positions)};
}

} // namespace kestrelay
