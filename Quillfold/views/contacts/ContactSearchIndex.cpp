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

const QString &sortText(const SavedContact &contact, ContactSortField field)
{
    return field == ContactSortField::email ? contact.email : contact.name;
}

} // namespace

ContactSearchIndex::ContactSearchIndex(QList<SavedContact> contacts, const QLocale &locale)
    : m_contacts(std::move(contacts))
    , m_locale(locale)
{}

void ContactSearchIndex::prepareSearchTexts()
{
    if (m_searchTextsReady)
        return;
    m_searchTextsReady = true;
    m_searchTexts.reserve(m_contacts.size());
    QString joined;
    for (const SavedContact &contact : std::as_const(m_contacts)) {
        joined.clear();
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
        m_searchTexts.append(joined);
    }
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

const QList<int> &ContactSearchIndex::ranks(ContactSortField field)
{
    std::optional<QList<int>> &cached = m_ranks.at(static_cast<size_t>(field));
    if (cached)
        return *cached;
    const QCollator collator = localizedCaseInsensitiveCollator(m_locale);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(m_contacts.size()));
    for (const SavedContact &contact : std::as_const(m_contacts))
        keys.push_back(collator.sortKey(sortText(contact, field)));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QList<int> result(m_contacts.size(), 0);
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[size_t(order[i - 1])].compare(keys[size_t(order[i])]) != 0)
            ++rank;
        result[order[i]] = rank;
    }
    cached = std::move(result);
    return *cached;
}

QList<qsizetype> ContactSearchIndex::rows(const QString &searchText, const ContactSortOrder &sortOrder)
{
    QList<qsizetype> result;
    result.reserve(m_contacts.size());
    if (searchText.isEmpty()) {
        for (qsizetype row = 0; row < m_contacts.size(); ++row)
            result.append(row);
    } else {
        prepareSearchTexts();
        const QString needle = searchFolded(searchText);
        for (qsizetype row = 0; row < m_contacts.size(); ++row) {
            if (matches(row, needle))
                result.append(row);
        }
    }
    if (sortOrder.isEmpty() || result.size() < 2)
        return result;

    struct Key
    {
        const QList<int> *ranks;
        bool ascending;
    };
    QList<Key> keys;
    for (const ContactSortComparator &comparator : sortOrder)
        keys.append({&ranks(comparator.field), comparator.ascending});
    std::stable_sort(result.begin(), result.end(), [&keys](qsizetype a, qsizetype b) {
        for (const Key &key : std::as_const(keys)) {
            const int left = key.ranks->at(a);
            const int right = key.ranks->at(b);
            if (left != right)
                return key.ascending ? left < right : left > right;
        }
        return false;
    });
    return result;
}

QList<SavedContact> ContactSearchIndex::displayedContacts(const QString &searchText, const ContactSortOrder &sortOrder)
{
    const QList<qsizetype> positions = rows(searchText, sortOrder);
    QList<SavedContact> result;
    result.reserve(positions.size());
    for (qsizetype row : positions)
        result.append(m_contacts.at(row));
    return result;
}

} // namespace kestrelay
