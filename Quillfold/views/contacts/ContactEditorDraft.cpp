/*
 * Maps a row's field name to the part of the contact it edits, so reading and writing go through
 * the same choice of role and cannot disagree about where a text lives.
 */
#include "views/contacts/ContactEditorDraft.h"

#include "model/ContactFieldNames.h"
#include "model/EmailAddress.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactEditorDraft::ContactEditorDraft(SavedContact contact)
    : m_contact(std::move(contact))
{}

ContactEditorFieldRole ContactEditorDraft::roleOf(const QString &fieldName)
{
    // Folded once, on the first call; both sides of the comparison must go through foldedName().
    static const QString company = foldedName(u"Företag");
    static const QString sender = foldedName(u"Avsändare");
    const QString folded = foldedName(fieldName);
    if (folded == company)
        return ContactEditorFieldRole::company;
    if (folded == sender)
        return ContactEditorFieldRole::preferredSender;
    return ContactEditorFieldRole::field;
}

bool ContactEditorDraft::showsEmailWarning() const
{
    return !m_contact.email.isEmpty() && !isValidEmailAddress(m_contact.email);
}

QString ContactEditorDraft::value(const QString &fieldName) const
{
    switch (roleOf(fieldName)) {
    case ContactEditorFieldRole::company:
        return m_contact.company;
    case ContactEditorFieldRole::preferredSender:
        return m_contact.preferredSenderAddress.value_or(QString());
    case ContactEditorFieldRole::field:
        break;
    }
    return m_contact.fieldValue(fieldName);
}

void ContactEditorDraft::setValue(const QString &fieldName, const QString &text, Timestamp now)
{
    switch (roleOf(fieldName)) {
    case ContactEditorFieldRole::company:
        // Returns before the stamp below: only field values change updatedAt.
        m_contact.company = text;
        return;
    case ContactEditorFieldRole::preferredSender:
        m_contact.preferredSenderAddress = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        return;
    case ContactEditorFieldRole::field:
        break;
    }
    // A key the contact already has for this field is reused, so an edit replaces that value
    // instead of adding a second entry; with no match the row's own name becomes the key.
    const QString key = matchingFieldName(fieldName, m_contact.fields, true).value_or(fieldName);
    m_contact.fields.insert(key, text);
    m_contact.updatedAt = now;
}

} // namespace kestrelay
