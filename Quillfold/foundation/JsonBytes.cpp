#include "foundation/JsonBytes.h"

#include "foundation/Json.h"
#include "foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kestrelay::json::bytes {

namespace {

char hexDigit(uint value)
{
    return "0123456789abcdef"[value & 0xf];
}

// Bytes appended by copying: QByteArray's own appends of a view go through its general insert,
// which costs more than the copy for the few bytes written at a time here.
void appendBytes(QByteArray &out, const char *data, qsizetype size)
{
    const qsizetype at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, std::size_t(size));
}

} // namespace

void appendString(QByteArray &out, QStringView text)
{
    const qsizetype size = text.size();
    const qsizetype start = out.size();
    // Written in place. A UTF-16 unit takes at most three bytes of UTF-8 (a pair takes four), so
    // there is always room for the units still to come and the closing quote; an escape takes up
    // to six and makes room for itself on top of that. The rest is given back at the end.
    out.resize(start + 3 * size + 2);
    char *d = out.data() + start;
    char *end = out.data() + out.size();
    qsizetype i = 0;
    const auto makeRoom = [&](qsizetype bytes) {
        const qsizetype needed = bytes + 3 * (size - i - 1) + 1;
        if (end - d >= needed)
            return;
        const qsizetype written = d - out.constData();
        out.resize(written + needed + 3 * size);
        d = out.data() + written;
        end = out.data() + out.size();
    };
    const auto escapedUnit = [&](char16_t unit) {
        makeRoom(6);
        *d++ = '\\';
        *d++ = 'u';
        *d++ = hexDigit(unit >> 12);
        *d++ = hexDigit(unit >> 8);
        *d++ = hexDigit(unit >> 4);
        *d++ = hexDigit(unit);
    };
    *d++ = '"';
    for (; i < size; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                *d++ = char(u);
                continue;
            }
            char shortEscape = 0;
            switch (u) {
            case u'"':
                shortEscape = '"';
                break;
            case u'\\':
                shortEscape = '\\';
                break;
            case 0x8:
                shortEscape = 'b';
                break;
            case 0xc:
                shortEscape = 'f';
                break;
            case 0xa:
                shortEscape = 'n';
                break;
            case 0xd:
                shortEscape = 'r';
                break;
            case 0x9:
                shortEscape = 't';
                break;
            default:
                escapedUnit(u);
                continue;
            }
            makeRoom(2);
            *d++ = '\\';
            *d++ = shortEscape;
        } else if (u < 0x800) {
            *d++ = char(0xc0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *d++ = char(0xe0 | (u >> 12));
            *d++ = char(0x80 | ((u >> 6) & 0x3f));
            *d++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
            *d++ = char(0xf0 | (c >> 18));
            *d++ = char(0x80 | ((c >> 12) & 0x3f));
            *d++ = char(0x80 | ((c >> 6) & 0x3f));
            *d++ = char(0x80 | (c & 0x3f));
        } else {
            escapedUnit(u);
        }
    }
    *d++ = '"';
    out.resize(d - out.constData());
}

void appendDouble(QByteArray &out, double value)
{
    if (!std::isfinite(value))
        throw EncodeError(u"a number is not finite"_s);
    // A JSON value keeps a whole number that fits 64 bits as an integer (minus zero as 0), and
    // the document writes it without a fraction or exponent.
    constexpr double twoToThe63 = 9223372036854775808.0;
    if (std::trunc(value) == value && value >= -twoToThe63 && value < twoToThe63) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(value));
        appendBytes(out, digits, result.ptr - digits);
    } else
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendTime(QByteArray &out, Timestamp time)
{
    appendDouble(out, time.secondsSinceReferenceDate());
}

void appendUuid(QByteArray &out, const QUuid &uuid)
{
    // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in quotes, written digit by digit.
    char text[38];
    char *d = text;
    const auto hex = [&d](quint64 value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            *d++ = "0123456789ABCDEF"[(value >> shift) & 0xf];
    };
    *d++ = '"';
    hex(uuid.data1, 8);
    *d++ = '-';
    hex(uuid.data2, 4);
    *d++ = '-';
    hex(uuid.data3, 4);
    *d++ = '-';
    hex(uuid.data4[0], 2);
    hex(uuid.data4[1], 2);
    *d++ = '-';
    for (int i = 2; i < 8; ++i)
        hex(uuid.data4[i], 2);
    *d++ = '"';
    appendBytes(out, text, d - text);
}

void appendStringMap(QByteArray &out, const QMap<QString, QString> &map)
{
    // QJsonObject orders keys by code point and QMap by UTF-16 unit; the two differ only for keys
    // beyond the basic plane, which take the slow way.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (const QChar c : it.key()) {
            if (c.isSurrogate()) {
                appendValue(out, objectFromStringMap(map));
                return;
            }
        }
    }
    out += '{';
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it != map.cbegin())
            out += ',';
        appendString(out, it.key());
        out += ':';
        appendString(out, it.value());
    }
    out += '}';
}

void appendValue(QByteArray &out, const QJsonValue &value)
{
    if (value.isObject()) {
        out += QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    } else if (value.isArray()) {
        out += QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    } else {
        // A single value is written as the one element of an array, without the brackets.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        out += QByteArrayView(wrapped).sliced(1, wrapped.size() - 2);
    }
}

ObjectWriter::ObjectWriter(QByteArray &out)
    : m_out(out)
{
    m_out += '{';
}

ObjectWriter::~ObjectWriter()
{
    m_out += '}';
}

QByteArray &ObjectWriter::key(const char *key)
{
    const qsizetype length = qsizetype(std::strlen(key));
    const qsizetype at = m_out.size();
    const qsizetype comma = m_first ? 0 : 1;
    m_out.resize(at + comma + length + 3);
    char *d = m_out.data() + at;
    if (!m_first)
        *d++ = ',';
    m_first = false;
    *d++ = '"';
    std::memcpy(d, key, std::size_t(length));
    d += length;
    *d++ = '"';
    *d = ':';
    return m_out;
}

} // namespace kestrelay::json::bytes
