#pragma once

#include "foundation/Error.h"
#include "foundation/Timestamp.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// Strict reading and writing of the stored JSON forms. The rules are those of the files other
// installations write: a required key missing or of the wrong type fails the record, an optional
// key that is missing or null is absent, integers are whole numbers, numbers are finite, UUIDs
// are strict upper/lower-case text, data is strict Base64, enumerations are case names.
// Decoding failures are exceptions so that a failure deep inside a nested record fails the whole
// document; the error names the key path.

namespace kestrelay::json {

class DecodeError : public Error
{
public:
    DecodeError(QString path, QString reason);
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }
    // "key.path: reason", in English: a decoder's finding, shown inside the store's own texts.
    QString description() const override;
    const char *what() const noexcept override { return m_what.constData(); }

    // The same error one level further out ("campaigns[3]" + "name" → "campaigns[3].name").
    DecodeError prefixed(const QString &outerKey) const;

private:
    QString m_path;
    QString m_reason;
    QByteArray m_what;
};

// Encoding fails only on a value the format cannot hold (a non-finite number); writing `null`
// instead would silently lose it.
class EncodeError : public Error
{
public:
    explicit EncodeError(QString reason);
    const QString &reason() const { return m_reason; }
    // The reason, in English, like a decoder's finding.
    QString description() const override { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_reason;
    QByteArray m_what;
};

// Reads one JSON object. Every accessor throws DecodeError naming the key.
class Reader
{
public:
    explicit Reader(const QJsonObject &object);
    // Reads a value that must be an object.
    static Reader fromValue(const QJsonValue &value, const QString &what = QString());

    const QJsonObject &object() const { return m_object; }
    bool has(QStringView key) const; // present and not null

    QString requiredString(QStringView key) const;
    std::optional<QString> optionalString(QStringView key) const;
    bool requiredBool(QStringView key) const;
    std::optional<bool> optionalBool(QStringView key) const;
    qint64 requiredInt(QStringView key) const;
    std::optional<qint64> optionalInt(QStringView key) const;
    double requiredDouble(QStringView key) const;
    std::optional<double> optionalDouble(QStringView key) const;
    Timestamp requiredTime(QStringView key) const;
    std::optional<Timestamp> optionalTime(QStringView key) const;
    QUuid requiredUuid(QStringView key) const;
    std::optional<QUuid> optionalUuid(QStringView key) const;
    QByteArray requiredData(QStringView key) const;
    std::optional<QByteArray> optionalData(QStringView key) const;
    QJsonObject requiredObject(QStringView key) const;
    std::optional<QJsonObject> optionalObject(QStringView key) const;
    QJsonArray requiredArray(QStringView key) const;
    std::optional<QJsonArray> optionalArray(QStringView key) const;

    // Enumerations by case name; `parse` returns nullopt for an unknown name.
    template<typename E>
    E requiredEnum(QStringView key, std::optional<E> (*parse)(QStringView)) const
    {
        const QString name = requiredString(key);
        if (auto value = parse(name))
            return *value;
        throw fail(key, unknownCaseReason(name));
    }
    template<typename E>
    std::optional<E> optionalEnum(QStringView key, std::optional<E> (*parse)(QStringView)) const
    {
        const auto name = optionalString(key);
        if (!name)
            return std::nullopt;
        if (auto value = parse(*name))
            return value;
        throw fail(key, unknownCaseReason(*name));
    }

    // Nested records and lists: an error inside gets the key (and index) as prefix.
    template<typename T, typename F>
    T requiredRecord(QStringView key, F &&decode) const
    {
        const QJsonObject inner = requiredObject(key);
        return nested(key, [&] { return decode(inner); });
    }
    template<typename T, typename F>
    std::optional<T> optionalRecord(QStringView key, F &&decode) const
    {
        const auto inner = optionalObject(key);
        if (!inner)
            return std::nullopt;
        return nested(key, [&] { return decode(*inner); });
    }
    template<typename T, typename F>
    QList<T> requiredList(QStringView key, F &&decodeElement) const
    {
        return decodeList<T>(key, requiredArray(key), decodeElement);
    }
    template<typename T, typename F>
    std::optional<QList<T>> optionalList(QStringView key, F &&decodeElement) const
    {
        const auto array = optionalArray(key);
        if (!array)
            return std::nullopt;
        return decodeList<T>(key, *array, decodeElement);
    }

    DecodeError fail(QStringView key, const QString &reason) const;

private:
    static QString unknownCaseReason(const QString &name);
    QJsonValue value(QStringView key) const;
    QJsonValue requiredValue(QStringView key) const;

    template<typename F>
    auto nested(QStringView key, F &&f) const -> decltype(f())
    {
        try {
            return f();
        } catch (const DecodeError &error) {
            throw error.prefixed(key.toString());
        }
    }
    template<typename T, typename F>
    QList<T> decodeList(QStringView key, const QJsonArray &array, F &&decodeElement) const
    {
        QList<T> result;
        result.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            try {
                result.append(decodeElement(array.at(i)));
            } catch (const DecodeError &error) {
                throw error.prefixed(key.toString() + u'[' + QString::number(i) + u']');
            }
        }
        return result;
    }

    QJsonObject m_object;
};

// Element decoders for lists of plain values.
QString stringElement(const QJsonValue &value);
qint64 intElement(const QJsonValue &value);
QUuid uuidElement(const QJsonValue &value);
QJsonObject objectElement(const QJsonValue &value);

// The element decoder for a list of records: `recordElement(Record::fromJson)`.
template<typename F>
auto recordElement(F decode)
{
    return [decode](const QJsonValue &value) { return decode(objectElement(value)); };
}

// Objects whose members are all strings, such as the field maps of contacts and recipients. A
// member that is not a string fails with its key named.
QMap<QString, QString> stringMapFromObject(const QJsonObject &object);
QJsonObject objectFromStringMap(const QMap<QString, QString> &map);

// Maps with text keys of any value type: each value converted by `toJson`, or read back by
// `decode(reader, key)` (a Reader accessor such as &Reader::requiredData will do) so that an
// error names its key.
template<typename V, typename F>
QJsonObject objectFromMap(const QMap<QString, V> &map, F &&toJson)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return object;
}
template<typename V, typename F>
QMap<QString, V> mapFromObject(const QJsonObject &object, F &&decode)
{
    const Reader reader(object);
    QMap<QString, V> map;
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), std::invoke(decode, reader, it.key()));
    return map;
}

// Value conversions used by the writer side.
QJsonValue timeValue(Timestamp time); // throws EncodeError when not finite
QJsonValue doubleValue(double value); // throws EncodeError when not finite
QJsonValue uuidValue(const QUuid &uuid);
QJsonValue dataValue(const QByteArray &data);
QJsonValue stringValue(const QString &text);
// The element encoder for a list of records.
template<typename Record>
QJsonValue recordValue(const Record &record)
{
    return record.toJson();
}

// Builds one JSON object. Optional setters leave the key out when the value is absent.
class Writer
{
public:
    Writer &set(const QString &key, const QJsonValue &value);
    Writer &set(const QString &key, const QString &value) { return set(key, QJsonValue(value)); }
    Writer &set(const QString &key, const char16_t *value) { return set(key, QJsonValue(QString::fromUtf16(value))); }
    Writer &set(const QString &key, bool value) { return set(key, QJsonValue(value)); }
    Writer &set(const QString &key, qint64 value) { return set(key, QJsonValue(value)); }
    Writer &set(const QString &key, int value) { return set(key, QJsonValue(qint64(value))); }
    Writer &set(const QString &key, double value) { return set(key, doubleValue(value)); }
    Writer &set(const QString &key, Timestamp value) { return set(key, timeValue(value)); }
    Writer &set(const QString &key, const QUuid &value) { return set(key, uuidValue(value)); }
    Writer &set(const QString &key, const QByteArray &value) { return set(key, dataValue(value)); }
    Writer &set(const QString &key, const QJsonObject &value) { return set(key, QJsonValue(value)); }
    Writer &set(const QString &key, const QJsonArray &value) { return set(key, QJsonValue(value)); }

    template<typename T>
    Writer &setOptional(const QString &key, const std::optional<T> &value)
    {
        if (value)
            set(key, *value);
        return *this;
    }

    // A list of values converted one by one with `toJson`.
    template<typename List, typename F>
    Writer &setList(const QString &key, const List &list, F &&toJson)
    {
        QJsonArray array;
        for (const auto &element : list)
            array.append(toJson(element));
        return set(key, array);
    }
    template<typename List, typename F>
    Writer &setOptionalList(const QString &key, const std::optional<List> &list, F &&toJson)
    {
        if (list)
            setList(key, *list, toJson);
        return *this;
    }

    const QJsonObject &object() const { return m_object; }
    operator QJsonObject() const { return m_object; }

private:
    QJsonObject m_object;
};

} // namespace kestrelay::json
