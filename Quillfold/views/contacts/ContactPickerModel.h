#pragma once

#include "contacts/SavedContact.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QUuid>

// The contacts the picker offers for adding to a list: the register's contacts that are not
// members yet, by display name in the user's order (case ignored, digits by value; equal names
// keep their register order), fixed when the picker opens. A search keeps those whose name,
// address or company holds the whole text (compared as the library's search compares: NFC, case
// folded, accents counting); the preferred sender and custom fields are not searched. Pure.

namespace kestrelay {

class ContactPickerModel
{
public:
    ContactPickerModel(const QList<SavedContact> &contacts, const QSet<QUuid> &excludedIDs,
                       const QLocale &locale = QLocale());

    const QList<SavedContact> &availableContacts() const { return m_available; }
    const QList<SavedContact> &displayedContacts() const { return m_displayed; }
    void filter(const QString &searchText);

    // The second line of a row: company and address, the empty one left out, joined by " · ".
    static QString detailLine(const SavedContact &contact);

private:
    QList<SavedContact> m_available;
    // Per available contact, its folded name, address and company.
    QList<QStringList> m_searchTexts;
    QList<SavedContact> m_displayed;
};

} // namespace kestrelay
