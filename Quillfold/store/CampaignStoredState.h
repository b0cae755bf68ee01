#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"
#include "model/Campaign.h"
#include "model/SuppressionEntry.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

// The stored document: the root object of "campaigns.json", of every automatic backup, of every
// copy of an unreadable data file and of the data file inside a manual backup. A plain value: the
// store hands copies of it to its writer thread, and Qt's implicit sharing makes such a copy cheap
// while keeping it apart from later edits.

namespace kestrelay {

struct CampaignStoredState
{
    QList<Campaign> campaigns;
    std::optional<QUuid> selectedCampaignID;
    // A set kept in the order first met; spellings that are equal in NFC count once.
    QStringList suppressedEmails;
    // Absent only in a document written before entries existed; the store always writes them.
    std::optional<QList<SuppressionEntry>> suppressionEntries;
    bool starterCampaignInstalled = false;
    QList<SavedContact> contacts;
    QList<ContactList> contactLists;

    // Compact UTF-8 JSON with the root keys in their documented order. Throws json::EncodeError
    // on a value JSON cannot hold.
    QByteArray encoded() const;
    // Throws json::DecodeError: not JSON, not an object, `campaigns` or `suppressedEmails`
    // missing or null, or any record that does not decode. Unknown keys are ignored.
    static CampaignStoredState decoded(const QByteArray &bytes);

    bool operator==(const CampaignStoredState &) const = default;
};

} // namespace kestrelay
