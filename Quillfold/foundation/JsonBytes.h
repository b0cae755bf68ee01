#pragma once

#include "foundation/Timestamp.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QUuid>

// Compact JSON written straight to bytes, byte for byte as QJsonDocument::toJson(Compact) writes
// the same values: for the long record lists of the stored document, where building a
// QJsonObject per record and then a document of it costs more than the writing itself.
//
// Objects must be written with their keys in the order QJsonObject keeps them (sorted); the
// callers write fixed keys in that order, and the tests hold the bytes against QJsonDocument's.

namespace kestrelay::json::bytes {

// `text` as a quoted JSON string: `"` and `\` escaped, control characters as \b \f \n \r \t or
// \u00XX, the rest as UTF-8; a lone surrogate as \uXXXX.
void appendString(QByteArray &out, QStringView text);
// A finite number: a whole number within 64 bits as an integer, any other in the shortest form
// that reads back the same. Throws EncodeError when the
// number is not finite, as json::doubleValue does.
void appendDouble(QByteArray &out, double value);
void appendTime(QByteArray &out, Timestamp time);
// The stored text form: upper case, no braces.
void appendUuid(QByteArray &out, const QUuid &uuid);
// A map of texts as an object, in the key order QJsonObject would give it.
void appendStringMap(QByteArray &out, const QMap<QString, QString> &map);
// Any value, through QJsonDocument: for the rare or small members.
void appendValue(QByteArray &out, const QJsonValue &value);

// Writes the members of one object: `"key":` before each value, commas between.
class ObjectWriter
{
public:
    explicit ObjectWriter(QByteArray &out);
    ~ObjectWriter();
    ObjectWriter(const ObjectWriter &) = delete;
    ObjectWriter &operator=(const ObjectWriter &) = delete;

    // Writes the key; the caller appends the value. `key` is plain ASCII needing no escape.
    QByteArray &key(const char *key);

    void set(const char *name, QStringView text) { appendString(key(name), text); }
    void set(const char *name, const QUuid &uuid) { appendUuid(key(name), uuid); }
    void set(const char *name, Timestamp time) { appendTime(key(name), time); }
    template<typename T>
    void setOptional(const char *name, const std::optional<T> &value)
    {
        if (value)
            set(name, *value);
    }

private:
    QByteArray &m_out;
    bool m_first = true;
};

} // namespace kestrelay::json::bytes
