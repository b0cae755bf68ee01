/*
 * Answers which contacts match a search and in what order, as row numbers into the contacts it
 * holds. rows() filters through the folded texts and walks a cached order per sort field, making
 * whichever is lacking; missing(), makeParts() and adopt() let a caller prepare them ahead.
 * update() swaps the contacts and carries the cached parts over, so texts and orders must describe
 * m_contacts row by row at all times. The last needle and its matches are shared state too,
 * cleared whenever texts or contacts are replaced.
 */
#include "views/contacts/ContactSearchIndex.h"

#include "contacts/LocalizedSort.h"
#include "foundation/TextRules.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A noncharacter: typed or pasted text does not hold it, so a needle cannot match across two
// joined texts. A needle that does hold it is compared text by text.
constexpr QChar searchSeparator(u'\xFFFF');

// Every field other than email sorts by name, so a new sort field needs its own case here.
const QString &sortText(const SavedContact &contact, ContactSortField field)
{
    return field == ContactSortField::email ? contact.email : contact.name;
}

} // namespace

ContactSearchIndex::ContactSearchIndex(ContactRows contacts, const QLocale &locale)
    : m_contacts(std::move(contacts))
    , m_locale(locale)
{}

QString ContactSearchIndex::searchText(const SavedContact &contact)
{
    QString joined;
    joined += contact.name;
    joined += searchSeparator;
    joined += contact.email;
    joined += searchSeparator;
    joined += contact.company;
    if (contact.preferredSenderAddress) {
        joined += searchSeparator;
        joined += *contact.preferredSenderAddress;
    }
    // Only the values of these fields are searched, not their keys.
    for (auto value = contact.fields.cbegin(); value != contact.fields.cend(); ++value) {
        joined += searchSeparator;
        joined += value.value();
    }
    // Folded as one text: the separator neither composes nor folds, so each text between two
    // of them comes out as it would alone.
    const bool ascii =
        std::all_of(joined.cbegin(), joined.cend(), [](QChar c) { return c.unicode() < 0x80 || c == searchSeparator; });
    // The ASCII test lets the separator through, as every joined text holds at least two and none
    // would otherwise take the short path. Lower-casing leaves it as it is, so both branches keep
    // the texts apart.
    return ascii ? joined.toLower() : nfc(joined).toCaseFolded();
}

QString ContactSearchIndex::searchFolded(QStringView text)
{
    // Most contact data is ASCII, where NFC changes nothing and folding is lower-casing.
    if (isAscii(text))
        return text.toString().toLower();
    // Must give the same form as searchText: an E followed by a combining acute accent becomes the
    // single character é here, as it does in the stored text, so the two match.
    return nfc(text).toCaseFolded();
}

bool ContactSearchIndex::matches(qsizetype row, const QString &needle, const QStringMatcher &matcher) const
{
    // Reads m_searchTexts unchecked, so rows() makes the texts before it calls this.
    const QString &haystack = m_searchTexts->at(row);
    if (!needle.contains(searchSeparator))
        return matcher.indexIn(haystack) >= 0;
    const QStringList texts = haystack.split(searchSeparator);
    return std::any_of(texts.cbegin(), texts.cend(), [&needle](const QString &text) { return text.contains(needle); });
}

ContactSearchIndex::FieldOrder ContactSearchIndex::makeOrder(const ContactRows &contacts, const QLocale &locale,
                                                             ContactSortField field)
{
    // One sort key per contact, dropped once the order stands: comparing keys is far cheaper than
    // collating texts, and the order is all that is kept.
    const QCollator collator = localizedCaseInsensitiveCollator(locale);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(contacts.size()));
    for (const SavedContact &contact : contacts)
        keys.push_back(collator.sortKey(sortText(contact, field)));
    FieldOrder made;
    made.ascending.resize(keys.size());
    // Starting from 0, 1, 2 and so on, the stable sort leaves contacts with equal keys in row
    // order. rows() and placeAgain both rely on that.
    std::iota(made.ascending.begin(), made.ascending.end(), qsizetype(0));
    std::stable_sort(made.ascending.begin(), made.ascending.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    // Entry 0 has no predecessor and stays 0. For the names Bo, Al, bo, with a collator that takes
    // Bo and bo as equal, the ascending rows are 1, 0, 2 and the flags 0, 0, 1.
    made.equalToPrevious.resize(keys.size(), 0);
    for (size_t i = 1; i < keys.size(); ++i) {
        made.equalToPrevious[i] = keys[size_t(made.ascending[i - 1])].compare(keys[size_t(made.ascending[i])]) == 0;
    }
    return made;
}

ContactSearchIndex::Parts ContactSearchIndex::makeParts(const ContactRows &contacts, const QLocale &locale,
                                                        const Needs &needs)
{
    // A part that is not asked for stays empty, which is how adopt tells it from one that was
    // made.
    Parts parts;
    if (needs.searchTexts) {
        QStringList &texts = parts.searchTexts.emplace();
        texts.reserve(contacts.size());
        for (const SavedContact &contact : contacts)
            texts.append(searchText(contact));
    }
    // The array index is the numeric value of ContactSortField, as in missing() and order(), so
    // the enum's values must stay within the array.
    for (size_t field = 0; field < needs.orders.size(); ++field) {
        if (needs.orders.at(field))
            parts.orders.at(field) = makeOrder(contacts, locale, ContactSortField(field));
    }
    return parts;
}

void ContactSearchIndex::adopt(Parts parts)
{
    if (parts.searchTexts) {
        m_searchTexts = std::move(parts.searchTexts);
        // The remembered matches belong to the texts just replaced. With the needle empty, the
        // next search tests every row.
        m_lastNeedle.clear();
        m_lastMatched.clear();
    }
    // A field without a new order keeps the one it has.
    for (size_t field = 0; field < parts.orders.size(); ++field) {
        if (parts.orders.at(field))
            m_orders.at(field) = std::move(parts.orders.at(field));
    }
}

ContactSearchIndex::Needs ContactSearchIndex::missing(const QString &searchText,
                                                      const ContactSortOrder &sortOrder) const
{
    Needs needs;
    needs.searchTexts = !searchText.isEmpty() && !m_searchTexts;
    for (const ContactSortComparator &comparator : sortOrder) {
        const auto field = static_cast<size_t>(comparator.field);
        // Tie-breaking fields are asked for as well. rows() skips the orders when fewer than two
        // contacts match, but that is not known before the search has run.
        needs.orders.at(field) = !m_orders.at(field);
    }
    return needs;
}

ContactSearchIndex::FieldOrder &ContactSearchIndex::order(ContactSortField field)
{
    // The order is made at first use and kept. The returned reference points into m_orders, so a
    // later update() or adopt() can change or empty what it refers to.
    std::optional<FieldOrder> &cached = m_orders.at(static_cast<size_t>(field));
    if (!cached)
        cached = makeOrder(m_contacts, m_locale, field);
    return *cached;
}

std::vector<qsizetype> ContactSearchIndex::ranks(const FieldOrder &order)
{
    // The result is indexed by row, not by place in the order. Ascending rows 1, 2, 0 with flags
    // 0, 1, 0 give rows 1 and 2 rank 0 and row 0 rank 1, so the result is 1, 0, 0.
    std::vector<qsizetype> result(order.ascending.size(), 0);
    qsizetype rank = 0;
    for (size_t i = 0; i < order.ascending.size(); ++i) {
        if (i > 0 && !order.equalToPrevious[i])
            ++rank;
        result[size_t(order.ascending[i])] = rank;
    }
    return result;
}

// Brings one order up to date after m_contacts was replaced: takes the changed rows out, finds
// each one's place by binary search and merges them back in one pass. The order must cover exactly
// the rows of `before`, and each edited row must exist in both contexts, since its old and new
// texts are compared.
void ContactSearchIndex::placeAgain(FieldOrder &order, ContactSortField field, const ContactRows &before,
                                    const QList<qsizetype> &editedRows)
{
    const qsizetype size = m_contacts.size();
    std::vector<char> moved(size_t(size), 0);
    std::vector<qsizetype> placed;
    for (const qsizetype row : editedRows) {
        // A row named twice is placed once, and a row whose text for this field did not change
        // keeps its place.
        if (moved[size_t(row)] || sortText(m_contacts.at(row), field) == sortText(before.at(row), field))
            continue;
        moved[size_t(row)] = 1;
        placed.push_back(row);
    }
    for (qsizetype row = before.size(); row < size; ++row)
        placed.push_back(row);
    if (placed.empty())
        return;

    // The rows that stay, in their order; a row after removed ones equals its new predecessor
    // only if it equalled every row between them.
    std::vector<qsizetype> kept;
    std::vector<char> keptEqual;
    kept.reserve(size_t(size));
    keptEqual.reserve(size_t(size));
    // True while every row since the last kept one equalled its predecessor. If rows 4, 7, 9 share
    // a key and 7 is taken out, the chain holds across 7 and 9 is marked equal to 4. The old flags
    // still serve here, because the kept rows' texts have not changed.
    bool chain = true;
    for (size_t i = 0; i < order.ascending.size(); ++i) {
        chain = chain && order.equalToPrevious[i];
        if (moved[size_t(order.ascending[i])])
            continue;
        // The first kept row has no predecessor, whatever was taken out before it.
        keptEqual.push_back(!kept.empty() && chain);
        kept.push_back(order.ascending[i]);
        chain = true;
    }

    // Each placed row goes where a stable sort puts it: after the rows that collate before it or
    // equal to it with a lower row.
    const QCollator collator = localizedCaseInsensitiveCollator(m_locale);
    const auto compare = [&](qsizetype a, qsizetype b) {
        return collator.compare(sortText(m_contacts.at(a), field), sortText(m_contacts.at(b), field));
    };
    // Ties go by row number, so two different rows never count as equal and each has one exact
    // place: with kept rows 1 and 5 of the same key, row 3 goes to index 1, between them.
    const auto less = [&](qsizetype a, qsizetype b) {
        const int compared = compare(a, b);
        return compared < 0 || (compared == 0 && a < b);
    };
    // Each pair holds the index in `kept` before which the row goes, and the row; an index of
    // kept.size() means the end.
    std::vector<std::pair<size_t, qsizetype>> inserts;
    inserts.reserve(placed.size());
    for (const qsizetype row : placed)
        inserts.emplace_back(size_t(std::lower_bound(kept.cbegin(), kept.cend(), row, less) - kept.cbegin()), row);
    // lower_bound placed each row against the kept ones alone, so rows bound for the same index
    // are put in order among themselves here.
    std::sort(inserts.begin(), inserts.end(), [&](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : less(a.second, b.second);
    });

    FieldOrder merged;
    merged.ascending.reserve(size_t(size));
    merged.equalToPrevious.reserve(size_t(size));
    bool afterInserted = false;
    // Without a value for `equal`, the flag is found by collating the row with the one appended
    // last. A known flag saves that comparison.
    const auto append = [&](qsizetype row, std::optional<bool> equal) {
        if (!equal)
            equal = !merged.ascending.empty() && compare(merged.ascending.back(), row) == 0;
        merged.ascending.push_back(row);
        merged.equalToPrevious.push_back(*equal);
    };
    auto next = inserts.cbegin();
    // Runs one step past the last kept row, so that inserts at the end are appended too.
    for (size_t i = 0; i <= kept.size(); ++i) {
        for (; next != inserts.cend() && next->first == i; ++next) {
            append(next->second, std::nullopt);
            afterInserted = true;
        }
        if (i == kept.size())
            break;
        // Only a kept row directly after an insert has a new predecessor; the others keep the flag
        // worked out above.
        append(kept[i], afterInserted ? std::nullopt : std::optional<bool>(keptEqual[i]));
        afterInserted = false;
    }
    order = std::move(merged);
}

void ContactSearchIndex::update(ContactRows contacts, const QList<qsizetype> &editedRows, qsizetype placeLimit)
{
    // The old contacts live on in `before`, because placeAgain needs each edited row's former
    // text.
    const ContactRows before = std::exchange(m_contacts, std::move(contacts));
    const qsizetype added = m_contacts.size() - before.size();
    // Cleared on every path: a row ruled out by the last search may match after its edit, and
    // narrowing would skip it.
    m_lastNeedle.clear();
    m_lastMatched.clear();
    // Edited and added rows count together: with a limit of 100, 60 edited and 41 added drop the
    // texts and both orders, and each is made again when next needed.
    if (editedRows.size() + added > placeLimit) {
        m_searchTexts.reset();
        m_orders = {};
        return;
    }
    if (m_searchTexts) {
        // The added rows get empty strings here, which the second loop fills.
        m_searchTexts->resize(m_contacts.size());
        for (const qsizetype row : editedRows)
            (*m_searchTexts)[row] = searchText(m_contacts.at(row));
        for (qsizetype row = before.size(); row < m_contacts.size(); ++row)
            (*m_searchTexts)[row] = searchText(m_contacts.at(row));
    }
    for (size_t field = 0; field < m_orders.size(); ++field) {
        // A field without an order is left so; order() makes it from the new contacts when asked.
        if (m_orders.at(field))
            placeAgain(*m_orders.at(field), ContactSortField(field), before, editedRows);
    }
}

QList<qsizetype> ContactSearchIndex::rows(const QString &searchText, const ContactSortOrder &sortOrder)
{
    const qsizetype size = m_contacts.size();
    const bool filtering = !searchText.isEmpty();
    std::vector<char> matched;
    qsizetype matchCount = size;
    if (filtering) {
        if (!m_searchTexts)
            adopt(makeParts(m_contacts, m_locale, {.searchTexts = true}));
        const QString needle = searchFolded(searchText);
        const QStringMatcher matcher(needle);
        // Typing on narrows the last search: only its matches can match the longer needle.
        const bool narrowing =
            !m_lastNeedle.isEmpty() && needle.contains(m_lastNeedle) && m_lastMatched.size() == size_t(size);
        // After a search for "ann", the needle "anna" skips each row that "ann" ruled out, while
        // "an" does not contain "ann" and is tested against every row.
        matched.resize(size_t(size));
        matchCount = 0;
        for (qsizetype row = 0; row < size; ++row) {
            matched[size_t(row)] = (!narrowing || m_lastMatched[size_t(row)]) && matches(row, needle, matcher);
            matchCount += matched[size_t(row)];
        }
        // Stored only after the loop, which still reads the previous matches. `matched` is copied
        // because the steps below use it.
        m_lastNeedle = needle;
        m_lastMatched = matched;
    }
    QList<qsizetype> result;
    result.reserve(matchCount);
    const auto take = [&](qsizetype row) {
        if (!filtering || matched[size_t(row)])
            result.append(row);
    };
    // Fewer than two matches need no sorting, so no order is made for them.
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
        // With ascending rows 3, 1, 4, where 1 and 4 have equal keys, this takes 1, 4 and then 3.
        // A plain reversal would give 4, 1, 3.
        while (end > 0) {
            size_t begin = end - 1;
            while (begin > 0 && first.equalToPrevious[begin])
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
        std::vector<qsizetype> ranks;
        bool ascending;
    };
    QList<Tiebreak> tiebreaks;
    // Ranks cover every row, not just the matches, so the comparison below can index them by row
    // number.
    for (qsizetype i = 1; i < sortOrder.size(); ++i)
        tiebreaks.append({ranks(order(sortOrder.at(i).field)), sortOrder.at(i).ascending});
    const auto less = [&tiebreaks](qsizetype a, qsizetype b) {
        for (const Tiebreak &tiebreak : std::as_const(tiebreaks)) {
            const qsizetype left = tiebreak.ranks[size_t(a)];
            const qsizetype right = tiebreak.ranks[size_t(b)];
            if (left != right)
                return tiebreak.ascending ? left < right : left > right;
        }
        // Rows that tie under every comparator count as equal, and the stable sort leaves them in
        // the row order the walk above gave them.
        return false;
    };
    const std::vector<qsizetype> firstRanks = ranks(order(primary.field));
    // The walk left rows of equal first rank side by side, so a run ends at the first row of
    // another rank, and sorting inside it cannot upset the primary order.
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
    // Rows count within m_contacts, but the result refers to its source, so each row is turned
    // into its position there.
    for (const qsizetype row : found)
        positions.append(m_contacts.positionAt(row));
    return {m_contacts.source(), std::move(positions)};
}

} // namespace kestrelay
