#include "foundation/JsonBytes.h"

#include "foundation/Json.h"
#include "foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay::json::bytes {

namespace {

char hexDigit(uint value)
{
    return "0123456789abcdef"[value & 0xf];
}

void appendEscapedUnit(QByteArray &out, char16_t unit)
{
    out += "\\u";
    out += hexDigit(unit >> 12);
    out += hexDigit(unit >> 8);
    out += hexDigit(unit >> 4);
    out += hexDigit(unit);
}

} // namespace

void appendString(QByteArray &out, QStringView text)
{
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                out += char(u);
                continue;
            }
            out += '\\';
            switch (u) {
            case u'"':
                out += '"';
                break;
            case u'\\':
                out += '\\';
                break;
            case 0x8:
                out += 'b';
                break;
            case 0xc:
                out += 'f';
                break;
            case 0xa:
                out += 'n';
                break;
            case 0xd:
                out += 'r';
                break;
            case 0x9:
                out += 't';
                break;
            default:
                out += "u00";
                out += hexDigit(u >> 4);
                out += hexDigit(u);
            }
        } else if (u < 0x800) {
            out += char(0xc0 | (u >> 6));
            out += char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            out += char(0xe0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3f));
            out += char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
            out += char(0xf0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else {
            appendEscapedUnit(out, u);
        }
    }
    out += '"';
}

void appendDouble(QByteArray &out, double value)
{
    if (!std::isfinite(value))
        throw EncodeError(u"a number is not finite"_s);
    // A JSON value keeps a whole number that fits 64 bits as an integer (minus zero as 0), and
    // the document writes it without a fraction or exponent.
    constexpr double twoToThe63 = 9223372036854775808.0;
    if (std::trunc(value) == value && value >= -twoToThe63 && value < twoToThe63)
        out += QByteArray::number(static_cast<qint64>(value));
    else
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendTime(QByteArray &out, Timestamp time)
{
    appendDouble(out, time.secondsSinceReferenceDate());
}

void appendUuid(QByteArray &out, const QUuid &uuid)
{
    out += '"';
    out += uuid.toByteArray(QUuid::WithoutBraces).toUpper();
    out += '"';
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
    if (!m_first)
        m_out += ',';
    m_first = false;
    m_out += '"';
    m_out += key;
    m_out += "\":";
    return m_out;
}

} // namespace kestrelay::json::bytes
