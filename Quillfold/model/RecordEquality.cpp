/*
 * Compares and hashes text, optional text, lists and maps by their NFC forms, so composed and
 * decomposed spellings of the same text match. Equality checks presence or size before it
 * normalises anything.
 */
#include "model/RecordEquality.h"

#include "foundation/TextRules.h"

namespace kestrelay {

namespace {

QMap<QString, QString> nfcMap(const QMap<QString, QString> &map)
{
    QMap<QString, QString> normalized;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        normalized.insert(nfc(it.key()), nfc(it.value()));
    return normalized;
}

} // namespace

bool nfcEqual(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Presence already agrees here, so a missing a means both are absent, which counts as equal.
    return !a || nfcEqual(QStringView(*a), QStringView(*b));
}

bool nfcEqual(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!nfcEqual(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

bool nfcEqual(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    if (a.size() != b.size())
        return false;
    // Identical maps are equal in NFC too, which spares building two normalised copies.
    if (a == b)
        return true;
    return nfcMap(a) == nfcMap(b);
}

size_t nfcHash(QStringView text, size_t seed)
{
    return qHash(nfc(text), seed);
}

size_t nfcHash(const std::optional<QString> &text, size_t seed)
{
    // The 1 or 0 marker separates an empty text from an absent one, which nfcEqual also treats as
    // different.
    return text ? qHashMulti(seed, 1, nfc(*text)) : qHashMulti(seed, 0);
}

size_t nfcHash(const QStringList &list, size_t seed)
{
    seed = qHashMulti(seed, list.size());
    // Each hash seeds the next, so order matters, as it does in the list comparison.
    for (const QString &text : list)
        seed = nfcHash(text, seed);
    return seed;
}

size_t nfcHash(const QMap<QString, QString> &map, size_t seed)
{
    // Summing the entry hashes makes the result independent of the entries' order.
    size_t sum = 0;
    // Equal maps can iterate in different orders: a decomposed "é" starts with "e" and sorts
    // before "z", a composed one after it.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        sum += qHashMulti(0, nfc(it.key()), nfc(it.value()));
    return qHashMulti(seed, map.size(), sum);
}

} // namespace kestrelay
