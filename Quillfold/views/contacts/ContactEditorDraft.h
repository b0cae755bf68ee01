#pragma once

#include "contacts/SavedContact.h"
#include "foundation/Timestamp.h"

#include <QString>

// The copy of one contact that the contact editor changes, and which part of the contact each of
// its "Övriga uppgifter" rows edits. A row's name is compared by its folded form: any spelling of
// "Företag" edits the company, any spelling of "Avsändare" the preferred sender address, and
// every other name a field value, stored under the contact's key for that field (synonyms of a
// standard field included) or under the name itself. Nothing is trimmed: what is typed is stored.

namespace kestrelay {

enum class ContactEditorFieldRole { company, preferredSender, field };

class ContactEditorDraft
{
public:
    explicit ContactEditorDraft(SavedContact contact);

    static ContactEditorFieldRole roleOf(const QString &fieldName);

    const SavedContact &contact() const { return m_contact; }
    void setName(const QString &name) { m_contact.name = name; }
    void setEmail(const QString &email) { m_contact.email = email; }
    // A non-empty address that fails the address check; saving is never refused for it.
    bool showsEmailWarning() const;

    // The text a row shows: "" for an absent sender address or field.
    QString value(const QString &fieldName) const;
    // An empty sender text removes the address. A field value written stamps the copy with `now`
    // (as a field edit marks the contact changed); a cleared value keeps its key.
    void setValue(const QString &fieldName, const QString &text, Timestamp now);

private:
    SavedContact m_contact;
};

} // namespace kestrelay
