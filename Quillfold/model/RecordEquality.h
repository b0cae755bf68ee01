#pragma once

#include "foundation/TextRules.h"
#include "foundation/Timestamp.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Equality and hashing of record fields by canonical equivalence: text from other machines is
// often decomposed (NFD), and a record read from such a file must equal the one typed here.

namespace kestrelay {

// Spelled out so that two QStrings pick the text comparison, not the optional one.
inline bool nfcEqual(const QString &a, const QString &b)
{
    return nfcEqual(QStringView(a), QStringView(b));
}
bool nfcEqual(const std::optional<QString> &a, const std::optional<QString> &b);

// Same length and the same text at each position.
bool nfcEqual(const QStringList &a, const QStringList &b);
// Same key set and the same value per key, keys and values compared by their NFC forms.
bool nfcEqual(const QMap<QString, QString> &a, const QMap<QString, QString> &b);

size_t nfcHash(QStringView text, size_t seed = 0);
inline size_t nfcHash(const QString &text, size_t seed = 0)
{
    return nfcHash(QStringView(text), seed);
}
size_t nfcHash(const std::optional<QString> &text, size_t seed = 0);
size_t nfcHash(const QStringList &list, size_t seed = 0);
// Independent of the map's order and of the keys' normal form.
size_t nfcHash(const QMap<QString, QString> &map, size_t seed = 0);

// Times hash by their exact number of seconds, as they compare.
inline size_t qHash(Timestamp time, size_t seed = 0)
{
    return ::qHash(time.secondsSinceReferenceDate(), seed);
}

// A presence marker, then the value when present.
template<typename T>
size_t optionalHash(const std::optional<T> &value, size_t seed = 0)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

} // namespace kestrelay
