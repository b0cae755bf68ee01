#pragma once

#include "foundation/Timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace kestrelay {

struct Recipient;
struct SavedContact;

// A saved list of contacts of the register, from which campaigns take their recipients.
//
// Stored as one JSON object whose keys are the field names; "visibleOptionalColumnNames" is
// written only when present, and every other key is required. Values are taken as stored.
struct ContactList
{
    QUuid id = QUuid::createUuid();
    QString name;
    // Members in list order, each at most once. An identifier without a contact in the register
    // is skipped wherever members are resolved.
    QList<QUuid> contactIDs;
    // The list's own columns beyond the standard ones; no two share a folded name.
    QStringList customFieldNames;
    // The optional columns the list's table shows, in order. Absent: the default set for the
    // custom field names. Present and empty: none. A new list made by the store has it present
    // and empty, which the first merge into the list reads as "fresh".
    std::optional<QStringList> visibleOptionalColumnNames;
    // Set by whoever makes the list (the store dates it by its clock); read back as stored.
    Timestamp createdAt;
    Timestamp updatedAt;

    // The members found in `contacts` as new campaign recipients, in list order: each with a
    // fresh identifier, status pending, and the contact's name, e-mail, company, fields and
    // preferred sender unchanged. When two contacts of `contacts` share an identifier the first
    // one is used. Linear in the sizes of the list and the register.
    QList<Recipient> recipients(const QList<SavedContact> &contacts) const;

    QJsonObject toJson() const;
    // Throws json::DecodeError when a required key is missing or null, or a value has the wrong
    // type or form.
    static ContactList fromJson(const QJsonObject &object);

    // All seven fields, lists in order; texts compared by their NFC forms.
    bool operator==(const ContactList &other) const;
};

// Lists are identified by `id`; equal lists have equal identifiers.
size_t qHash(const ContactList &list, size_t seed = 0);

// Sorts by name as the user's locale orders words, ignoring letter case; lists whose names compare
// equal keep their order. The order of every list picker and of the sidebar.
void sortContactListsByName(QList<ContactList> &lists, const QLocale &locale = QLocale());

} // namespace kestrelay
