#pragma once

#include "foundation/RandomUuid.h"
#include "foundation/Timestamp.h"
#include "model/ContactFieldNames.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace kestrelay {

// One contact of the user's register. A plain value: only the campaign store changes the
// register, and it replaces contacts as wholes.
//
// Stored as one JSON object whose keys are the field names; "preferredSenderAddress" is written
// only when present, and every other key is required. Values are taken as stored: reading trims,
// normalises and re-checks nothing.
struct SavedContact
{
    QUuid id = newRandomUuid(); // unique within the register; list membership refers to it
    QString name;
    QString email; // as entered or imported; imports match on its trimmed, lower-cased form
    QString company;
    ContactFields fields; // standard and custom field names; values may be empty
    std::optional<QString> preferredSenderAddress;
    // Set by whoever makes the contact (the store dates it by its clock); read back as stored.
    Timestamp createdAt;
    Timestamp updatedAt;

    // How the contact views name the contact: the trimmed name, else the address exactly as
    // stored, else "Namnlös kontakt" in the interface language.
    QString displayName() const;
    // Trimmed and lower-cased; absent when absent or blank.
    std::optional<QString> normalizedPreferredSenderAddress() const;
    // The value of the field that `name` stands for (any spelling, any title of a standard
    // field); empty when the contact has no such field.
    QString fieldValue(const QString &name) const;

    QJsonObject toJson() const;
    // Throws json::DecodeError when a required key is missing or null, or a value has the wrong
    // type or form.
    static SavedContact fromJson(const QJsonObject &object);
    // The compact bytes of toJson(), written without building the object. Throws
    // json::EncodeError like toJson.
    void appendJson(QByteArray &out) const;

    // All eight fields; texts compared by their NFC forms, `fields` as a map.
    bool operator==(const SavedContact &other) const;
};

// Contacts are identified by `id`; equal contacts have equal identifiers.
size_t qHash(const SavedContact &contact, size_t seed = 0);

} // namespace kestrelay
