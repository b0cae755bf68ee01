/*
 * Splits mailbox text into entries, reads display names out of them and writes a quoted mailbox
 * back. displayNamesByAddress runs splitAddressList, cuts each entry at its last "<" and hands the
 * part before it to parseDisplayName. displayNameFromSenderMenuTitle uses the same path for titles
 * ending in ">" and a plain suffix match for the others. Input that does not fit the form gives an
 * absent or empty result, never a partly read name.
 */
#include "mail/AddressLists.h"

#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

#include <QSet>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The views point into the caller's text, which must outlive them and stay unchanged.
QList<QStringView> graphemes(QStringView text)
{
    QList<QStringView> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), static_cast<int>(text.size()));
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

bool hasControlCharacter(QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Format characters count as well, so a name holding a direction mark such as U+200E is
        // refused.
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

// "Whitespaces" without line ends: Zs and the tab.
bool isBlankSpace(char32_t c)
{
    return c == u'\t' || QChar::category(c) == QChar::Separator_Space;
}

// Unlike trimmed(), leaves line ends at the edges in place. Works on UCS-4, so begin and end count
// whole code points.
QString trimmedOfBlankSpace(QStringView text)
{
    const QList<uint> codePoints = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = codePoints.size();
    while (begin < end && isBlankSpace(codePoints.at(begin)))
        ++begin;
    while (end > begin && isBlankSpace(codePoints.at(end - 1)))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()) + begin, end - begin);
}

bool containsCharacter(const QList<QStringView> &characters, QStringView character)
{
    for (QStringView c : characters) {
        if (c == character)
            return true;
    }
    return false;
}

} // namespace

// A small state machine over grapheme clusters. Quotes and backslashes are copied into the entry,
// because parseDisplayName needs them later. Example: "Sales, North" <x>; y with the quotes
// written gives two entries, since the comma is inside quotes and the semicolon is not.
QStringList splitAddressList(const QString &text)
{
    QStringList entries;
    QString entry;
    bool inQuotes = false;
    bool escaping = false;
    for (QStringView c : graphemes(text)) {
        if (escaping) {
            entry += c;
            escaping = false;
        } else if (inQuotes && c == u"\\") {
            entry += c;
            escaping = true;
        } else if (c == u"\"") {
            entry += c;
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            // A CR LF pair is one cluster equal to none of the four separators tested next, so
            // outside quotes it stays in the entry as well.
            entry += c;
        } else if (c != u"," && c != u";" && c != u"\n" && c != u"\r") {
            entry += c;
        } else {
            entries.append(entry);
            entry.clear();
        }
    }
    // Balanced text gives at least one entry, even when it is empty, so an empty list can only
    // mean an open quote or escape.
    if (escaping || inQuotes)
        return {};
    entries.append(entry);
    return entries;
}

std::optional<QString> parseDisplayName(const QString &text)
{
    const QString t = trimmed(text);
    const QList<QStringView> characters = graphemes(t);
    QString name;
    // The size test keeps a lone quote from serving as both opening and closing quote; it goes to
    // the plain branch, which refuses it.
    if (characters.size() > 1 && characters.first() == u"\"" && characters.last() == u"\"") {
        bool escaping = false;
        for (qsizetype i = 1; i + 1 < characters.size(); ++i) {
            const QStringView c = characters.at(i);
            if (escaping) {
                // A backslash may stand before a quote or another backslash only; anything else
                // makes the whole name invalid.
                if (c != u"\"" && c != u"\\")
                    return std::nullopt;
                name += c;
                escaping = false;
            } else if (c == u"\\") {
                escaping = true;
            } else if (c == u"\"") {
                return std::nullopt;
            } else {
                name += c;
            }
        }
        // The last backslash escaped what looked like the closing quote, so the name was never
        // closed.
        if (escaping)
            return std::nullopt;
        name = trimmed(name);
    } else {
        for (const QStringView forbidden : {u"\"", u"\\", u"<", u">", u"@"}) {
            if (containsCharacter(characters, forbidden))
                return std::nullopt;
        }
        name = t;
    }
    if (name.isEmpty() || hasControlCharacter(name))
        return std::nullopt;
    return name;
}

QHash<QString, QString> displayNamesByAddress(const QString &addressList)
{
    QHash<QString, QSet<QString>> namesByAddress;
    QStringList order; // first appearance, so that the result never depends on hashing
    for (const QString &rawEntry : splitAddressList(addressList)) {
        const QString entry = trimmed(rawEntry);
        const QList<QStringView> characters = graphemes(entry);
        if (characters.isEmpty() || characters.last() != u">")
            continue;
        qsizetype open = -1;
        // Searches from the end because a quoted name may itself hold a "<"; the last one opens
        // the address.
        for (qsizetype i = characters.size() - 1; i >= 0; --i) {
            if (characters.at(i) == u"<") {
                open = i;
                break;
            }
        }
        if (open < 0)
            continue;
        // Grapheme views point into `entry`, so their offsets cut the text.
        const qsizetype openOffset = characters.at(open).data() - entry.constData();
        const qsizetype closeOffset = characters.last().data() - entry.constData();
        // Both brackets matched as single-unit clusters, so plain offsets work: in Sales <x> they
        // stand at 6 and 8, and 8 - 6 - 1 leaves the one character x.
        const QString address = trimmed(QStringView(entry).mid(openOffset + 1, closeOffset - openOffset - 1));
        if (!isValidEmailAddress(address))
            continue;
        const std::optional<QString> name = parseDisplayName(entry.left(openOffset));
        if (!name)
            continue;
        const QString key = address.toLower();
        if (!namesByAddress.contains(key))
            order.append(key);
        namesByAddress[key].insert(*name);
    }
    QHash<QString, QString> result;
    for (const QString &key : order) {
        const QSet<QString> &names = namesByAddress[key];
        // The set merges repeats of one name, so an address is dropped only when its names really
        // differ.
        if (names.size() == 1)
            result.insert(key, *names.begin());
    }
    return result;
}

std::optional<QString> displayNameFromSenderMenuTitle(const QString &title, const QString &address)
{
    if (!isValidEmailAddress(address) || hasControlCharacter(title))
        return std::nullopt;
    const QString v = trimmedOfBlankSpace(title);
    QString name;
    const QList<QStringView> characters = graphemes(v);
    if (!characters.isEmpty() && characters.last() == u">") {
        // Rejects a title with several mailboxes, and one with unbalanced quoting, for which the
        // list is empty.
        if (splitAddressList(v).size() != 1)
            return std::nullopt;
        const QHash<QString, QString> names = displayNamesByAddress(v);
        // The keys are lower-cased, so the address has to be as well.
        const auto found = names.constFind(address.toLower());
        if (found == names.constEnd())
            return std::nullopt;
        name = *found;
    } else {
        // The en dash with its two spaces is part of the match, so a title that is only the
        // address has no name. The comparison ignores case, and the ending is cut off by its
        // length.
        const QString ending = u" \u2013 "_s + address;
        if (!v.endsWith(ending, Qt::CaseInsensitive))
            return std::nullopt;
        name = trimmedOfBlankSpace(QStringView(v).left(v.size() - ending.size()));
    }
    // A shortened name is not the sender's real one, so it must not be passed on.
    if (name.isEmpty() || name.contains(u'\u2026') || name.endsWith(u"..."_s))
        return std::nullopt;
    return name;
}

QString senderMailbox(const QString &address, const std::optional<QString> &displayName)
{
    if (!displayName || !isValidEmailAddress(address) || hasControlCharacter(*displayName))
        return address;
    QString name = trimmedOfBlankSpace(*displayName);
    if (name.isEmpty())
        return address;
    // Backslashes first: the other way round, the ones added before quotes would be doubled and
    // the quote would end the name early.
    name.replace(u"\\"_s, u"\\\\"_s);
    name.replace(u"\""_s, u"\\\""_s);
    return u"\""_s + name + u"\" <"_s + address + u">"_s;
}

} // namespace kestrelay
