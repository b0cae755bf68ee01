/*
 * Converts between JSON values and the program's own value types, refusing input of the wrong type
 * or form. A Reader accessor looks up its key and passes the value to a file-local converter,
 * which throws DecodeError with an empty path; each level the error passes on its way out puts its
 * own key in front, so the outermost caller sees the whole path. In the other direction the value
 * functions build what Writer collects in its object, and a non-finite number throws EncodeError
 * there.
 */
#include "foundation/Json.h"

#include "foundation/Base64.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrelay::json {

// The text for what() is built here because what() returns a pointer into it and may not throw.
// description() reads the path and the reason, so both must stay declared before m_what.
DecodeError::DecodeError(QString path, QString reason)
    : m_path(std::move(path))
    , m_reason(std::move(reason))
    , m_what(description().toUtf8())
{}

QString DecodeError::description() const
{
    return m_path.isEmpty() ? m_reason : m_path + u": "_s + m_reason;
}

DecodeError DecodeError::prefixed(const QString &outerKey) const
{
    if (m_path.isEmpty())
        return DecodeError(outerKey, m_reason);
    // An index follows its list without a dot: "rows" outside "[2].id" gives "rows[2].id", while
    // "rows" outside "id" gives "rows.id".
    const QString separator = m_path.startsWith(u'[') ? QString() : u"."_s;
    return DecodeError(outerKey + separator + m_path, m_reason);
}

EncodeError::EncodeError(QString reason)
    : m_reason(std::move(reason))
    , m_what(m_reason.toUtf8())
{}

namespace {

QString typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return u"a boolean"_s;
    case QJsonValue::Double:
        return u"a number"_s;
    case QJsonValue::String:
        return u"a string"_s;
    case QJsonValue::Array:
        return u"an array"_s;
    case QJsonValue::Object:
        return u"an object"_s;
    case QJsonValue::Undefined:
        return u"missing"_s;
    }
    return u"unknown"_s;
}

QString expected(const QString &what, const QJsonValue &value)
{
    return u"expected "_s + what + u", found "_s + typeName(value);
}

// Throws with an empty path; callers add the key. A "\ud800" escape decodes to a lone surrogate,
// which is repaired here, where text enters from a file.
QString toStringValue(const QJsonValue &value)
{
    if (!value.isString())
        throw DecodeError(QString(), expected(u"a string"_s, value));
    return withUnpairedSurrogatesReplaced(value.toString());
}

bool toBoolValue(const QJsonValue &value)
{
    if (!value.isBool())
        throw DecodeError(QString(), expected(u"a boolean"_s, value));
    return value.toBool();
}

double toDoubleValue(const QJsonValue &value)
{
    if (!value.isDouble())
        throw DecodeError(QString(), expected(u"a number"_s, value));
    const double d = value.toDouble();
    if (!std::isfinite(d))
        throw DecodeError(QString(), u"number is not finite"_s);
    return d;
}

qint64 toIntValue(const QJsonValue &value)
{
    // Refuses non-numbers before the integer is read, and supplies the double that the fallback
    // below examines.
    const double d = toDoubleValue(value);
    // Integers beyond 2^53 are kept exactly by Qt's parser; doubles must be whole and in range.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    // The sentinel comes back when the value has no exact 64-bit integer, but also when it is that
    // very minimum, so the double decides. For 1.5 the truncated value 1 differs and the error is
    // thrown; for -2^63 the double is whole and in range, and the cast returns it. The upper bound
    // is exclusive because 2^63 is one more than qint64 can hold.
    const qint64 i = value.toInteger(sentinel);
    if (i == sentinel) {
        if (d != std::trunc(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            throw DecodeError(QString(), u"expected a whole number"_s);
        return static_cast<qint64>(d);
    }
    return i;
}

QUuid toUuidValue(const QJsonValue &value)
{
    const QString text = toStringValue(value);
    const auto uuid = parseUuid(text);
    if (!uuid)
        throw DecodeError(QString(), u"malformed UUID"_s);
    return *uuid;
}

QByteArray toDataValue(const QJsonValue &value)
{
    const QString text = toStringValue(value);
    const auto data = decodeBase64Strict(text.toLatin1());
    // toLatin1 maps non-Latin-1 to '?', which the strict decoder refuses.
    if (!data)
        throw DecodeError(QString(), u"malformed Base64 data"_s);
    return *data;
}

QJsonObject toObjectValue(const QJsonValue &value)
{
    if (!value.isObject())
        throw DecodeError(QString(), expected(u"an object"_s, value));
    return value.toObject();
}

QJsonArray toArrayValue(const QJsonValue &value)
{
    if (!value.isArray())
        throw DecodeError(QString(), expected(u"an array"_s, value));
    return value.toArray();
}

// Runs a converter and puts the key in front of the path of any DecodeError it throws. Converters
// leave the path empty, so the error then names just this key.
template<typename F>
auto keyed(QStringView key, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const DecodeError &error) {
        throw error.prefixed(key.toString());
    }
}

} // namespace

Reader::Reader(const QJsonObject &object)
    : m_object(object)
{}

Reader Reader::fromValue(const QJsonValue &value, const QString &what)
{
    // Here `what` serves as the error's path; left empty, the message consists of the reason
    // alone.
    if (!value.isObject())
        throw DecodeError(what, expected(u"an object"_s, value));
    return Reader(value.toObject());
}

QJsonValue Reader::value(QStringView key) const
{
    return m_object.value(key);
}

bool Reader::has(QStringView key) const
{
    const QJsonValue v = value(key);
    // Counts null as absent, the same test the optional accessors make, so has() is false exactly
    // when they would return nullopt.
    return !v.isUndefined() && !v.isNull();
}

QJsonValue Reader::requiredValue(QStringView key) const
{
    const QJsonValue v = value(key);
    // Only a missing key is reported here. An explicit null is passed on, and the converter
    // refuses it with a reason such as "expected a string, found null".
    if (v.isUndefined())
        throw DecodeError(key.toString(), u"required key is missing"_s);
    return v;
}

DecodeError Reader::fail(QStringView key, const QString &reason) const
{
    return DecodeError(key.toString(), reason);
}

QString Reader::unknownCaseReason(const QString &name)
{
    return u"unknown case \""_s + name + u'"';
}

// Defines the required and the optional accessor for one type around the same converter, so both
// apply the same checks. They differ only for a missing or null value: the first throws, the
// second returns nullopt. An optional key holding a value of the wrong type still throws.
#define KESTRELAY_JSON_ACCESSORS(Type, Name, convert)                                                                  \
    Type Reader::required##Name(QStringView key) const                                                                 \
    {                                                                                                                  \
        const QJsonValue v = requiredValue(key);                                                                       \
        return keyed(key, [&] { return convert(v); });                                                                 \
    }                                                                                                                  \
    std::optional<Type> Reader::optional##Name(QStringView key) const                                                  \
    {                                                                                                                  \
        const QJsonValue v = value(key);                                                                               \
        if (v.isUndefined() || v.isNull())                                                                             \
            return std::nullopt;                                                                                       \
        return keyed(key, [&] { return convert(v); });                                                                 \
    }

// Each type listed here needs its pair of declarations in Reader. Time goes through the number
// converter, so a timestamp that is read is finite too.
KESTRELAY_JSON_ACCESSORS(QString, String, toStringValue)
KESTRELAY_JSON_ACCESSORS(bool, Bool, toBoolValue)
KESTRELAY_JSON_ACCESSORS(qint64, Int, toIntValue)
KESTRELAY_JSON_ACCESSORS(double, Double, toDoubleValue)
KESTRELAY_JSON_ACCESSORS(Timestamp, Time, [](const QJsonValue &v) { return Timestamp(toDoubleValue(v)); })
KESTRELAY_JSON_ACCESSORS(QUuid, Uuid, toUuidValue)
KESTRELAY_JSON_ACCESSORS(QByteArray, Data, toDataValue)
KESTRELAY_JSON_ACCESSORS(QJsonObject, Object, toObjectValue)
KESTRELAY_JSON_ACCESSORS(QJsonArray, Array, toArrayValue)

#undef KESTRELAY_JSON_ACCESSORS

QString stringElement(const QJsonValue &value)
{
    // The element decoders throw without a path, because only the list loop knows the position. A
    // number as the third entry of "tags" is reported by Reader as "tags[2]: expected a string,
    // found a number".
    return toStringValue(value);
}
qint64 intElement(const QJsonValue &value)
{
    return toIntValue(value);
}
QUuid uuidElement(const QJsonValue &value)
{
    return toUuidValue(value);
}
QJsonObject objectElement(const QJsonValue &value)
{
    return toObjectValue(value);
}

QMap<QString, QString> stringMapFromObject(const QJsonObject &object)
{
    QMap<QString, QString> map;
    for (auto it = object.begin(); it != object.end(); ++it) {
        try {
            // Keys are repaired like the values. Should two keys become equal by that, the one
            // visited later replaces the other.
            map.insert(withUnpairedSurrogatesReplaced(it.key()), toStringValue(it.value()));
        } catch (const DecodeError &error) {
            // Names the key as it stands in the object, before repair.
            throw error.prefixed(it.key());
        }
    }
    return map;
}

QJsonObject objectFromStringMap(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QJsonValue doubleValue(double value)
{
    if (!std::isfinite(value))
        throw EncodeError(u"a number is not finite"_s);
    return QJsonValue(value);
}

QJsonValue timeValue(Timestamp time)
{
    // Going through doubleValue() makes a non-finite time throw instead of being stored. The
    // number is the one the Time accessors hand back to Timestamp.
    return doubleValue(time.secondsSinceReferenceDate());
}

QJsonValue uuidValue(const QUuid &uuid)
{
    return QJsonValue(uuidText(uuid));
}

QJsonValue dataValue(const QByteArray &data)
{
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    return QJsonValue(QString::fromLatin1(base64Text(data)));
}

QJsonValue stringValue(const QString &text)
{
    return QJsonValue(text);
}

Writer &Writer::set(const QString &key, const QJsonValue &value)
{
    // Setting a key again replaces its earlier value, and an undefined value removes the key, as
    // QJsonObject::insert does. The returned reference lets calls be chained.
    m_object.insert(key, value);
    return *this;
}

} // namespace kestrelay::json
