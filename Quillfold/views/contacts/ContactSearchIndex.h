#pragma once

#include "contacts/SavedContact.h"
#include "views/contacts/ContactViewProjection.h"

#include <QCollatorSortKey>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The contacts of one projection context made ready for searching and sorting again and again:
// each contact's searchable texts folded once (at the first search, so a context that nobody
// searches costs nothing for them), and for each sort field, at its first use, one collation sort
// key per contact and the contacts in ascending order of it. A search then only filters, and a
// sort walks that order: no key is made, and no contact copied, per keystroke or per sort.
//
// When the register changes by contacts edited or added at the end (an import, the editor), the
// index takes the new context and works out only the changed and the new contacts again, so it
// ends as a new index of that context would. A plain value; GUI thread only.

namespace kestrelay {

class ContactSearchIndex
{
public:
    explicit ContactSearchIndex(ContactRows contacts = {}, const QLocale &locale = QLocale());

    const ContactRows &contacts() const { return m_contacts; }
    // Rows of contacts() that match, in the sort order.
    QList<qsizetype> rows(const QString &searchText, const ContactSortOrder &sortOrder);
    ContactRows displayedContacts(const QString &searchText, const ContactSortOrder &sortOrder);

    // The context after a change: its first rows are the rows of the current context, each the
    // same contact (by id) at the same register position, possibly edited; `editedRows` names
    // those whose values may differ. Rows past the current ones are new.
    void update(ContactRows contacts, const QList<qsizetype> &editedRows);

    // The form both the texts and the needle are compared in: NFC, case folded.
    static QString searchFolded(QStringView text);

private:
    // The contacts in ascending order of one field.
    struct FieldOrder
    {
        std::vector<QCollatorSortKey> keys;
        // Rows, ascending by key; rows with equal keys in row order.
        std::vector<qsizetype> ascending;
        // Per row, its place among the distinct keys: equal keys share a rank.
        std::vector<qsizetype> ranks;
    };

    void prepareSearchTexts();
    QString searchText(const SavedContact &contact) const;
    bool matches(qsizetype row, const QString &needle) const;
    FieldOrder &order(ContactSortField field);
    void rank(FieldOrder &order) const;
    void updateOrder(FieldOrder &order, ContactSortField field, const ContactRows &before,
                     const QList<qsizetype> &editedRows);

    ContactRows m_contacts;
    QLocale m_locale;
    // Per contact, its folded searchable texts joined by a separator no typed text holds.
    QStringList m_searchTexts;
    bool m_searchTextsReady = false;
    std::array<std::optional<FieldOrder>, 2> m_orders;
};

} // namespace kestrelay
