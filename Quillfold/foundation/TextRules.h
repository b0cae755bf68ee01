#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The text rules every subsystem shares, so that "trimmed", "equal", "sorted" and "folded" mean
// the same thing everywhere and give the same answer on every machine and in every locale.

namespace kestrelay {

// The "white space and new lines" set: Unicode Z* (space, line and paragraph separators),
// U+0009–U+000D and U+0085.
bool isTrimmable(char32_t codePoint);
// A line break as the platform's text counts one: U+000A–U+000D, U+0085, U+2028 and U+2029.
bool isLineBreak(QChar c);
QString trimmed(QStringView text);
bool isBlank(QStringView text);
bool isAscii(QStringView text);

// Strict UTF-8: nothing when the bytes are not well-formed UTF-8 (QString::fromUtf8 would put
// replacement characters in their place).
std::optional<QString> decodeUtf8(QByteArrayView bytes);

// A UTF-16 surrogate without its partner (a damaged \u escape, an edited file) is no character:
// text that holds one fails every Unicode-aware search, the token pattern's included. Text that
// comes in is repaired with U+FFFD in its place, one unit for one, so positions stay valid.
// The position of the first unpaired surrogate at or after `from`, or -1.
qsizetype unpairedSurrogateAt(QStringView text, qsizetype from = 0);
QString withUnpairedSurrogatesReplaced(QString text);

// Text from other machines is often decomposed (NFD); equality, hashing and exact-key lookups
// compare NFC forms. Stored text is never rewritten.
QString nfc(QStringView text);
bool nfcEqual(QStringView a, QStringView b);

// "Sorted" without a locale: code-point order of the NFC form. QString's own operator< compares
// UTF-16 units, which orders non-BMP characters before U+E000–U+FFFF.
int compareCodePoints(QStringView a, QStringView b);
bool codePointLess(QStringView a, QStringView b);
// The same order for texts already in NFC (keys normalised once before a long sort).
int compareNfcCodePoints(QStringView a, QStringView b);
void sortByCodePoints(QStringList &list);

// Case and diacritics ignored, trimmed: NFD, non-spacing marks dropped, NFC, case folded,
// lower-cased. Independent of the locale on purpose: a Turkish UI must fold "TITEL" as "titel".
QString fold(QStringView text);

// Characters as a person counts them (grapheme clusters).
qsizetype graphemeCount(QStringView text);
// The first `count` grapheme clusters of the text.
QString graphemePrefix(QStringView text, qsizetype count);

// Addresses are compared trimmed and lower-cased.
QString normalizedEmail(QStringView address);
// The same for an optional address; absent when absent or blank.
std::optional<QString> normalizedOptionalEmail(const std::optional<QString> &address);

} // namespace kestrelay
