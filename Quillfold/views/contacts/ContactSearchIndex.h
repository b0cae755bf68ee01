#pragma once

#include "contacts/SavedContact.h"
#include "views/contacts/ContactViewProjection.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// The contacts of one projection context made ready for searching and sorting again and again:
// each contact's searchable texts folded once (at the first search, so a rebuild that nobody
// searches costs nothing for them), and its place in the order of each sort field worked out once
// (with collation sort keys, on first use of that field). A search or a sort
// change then only filters and orders positions. A plain value; GUI thread only.

namespace kestrelay {

class ContactSearchIndex
{
public:
    explicit ContactSearchIndex(QList<SavedContact> contacts = {}, const QLocale &locale = QLocale());

    const QList<SavedContact> &contacts() const { return m_contacts; }
    // Positions in contacts() of the matching contacts, in the sort order.
    QList<qsizetype> rows(const QString &searchText, const ContactSortOrder &sortOrder);
    QList<SavedContact> displayedContacts(const QString &searchText, const ContactSortOrder &sortOrder);

    // The form both the texts and the needle are compared in: NFC, case folded.
    static QString searchFolded(QStringView text);

private:
    void prepareSearchTexts();
    bool matches(qsizetype row, const QString &needle) const;
    // Each contact's rank in ascending order of the field; equal texts share a rank.
    const QList<int> &ranks(ContactSortField field);

    QList<SavedContact> m_contacts;
    QLocale m_locale;
    // Per contact, its folded searchable texts joined by a separator no typed text holds.
    QStringList m_searchTexts;
    bool m_searchTextsReady = false;
    std::array<std::optional<QList<int>>, 2> m_ranks;
};

} // namespace kestrelay
