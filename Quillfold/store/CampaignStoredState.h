#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

// The stored document: the root object of "campaigns.json", of every automatic backup, of every
// copy of an unreadable data file and of the data file inside a manual backup. A plain value: the
// store hands copies of it to its writer thread, and Qt's implicit sharing makes such a copy cheap
// while keeping it apart from later edits.

namespace kestrelay {

// TODO: a campaign, suppression entry, saved contact and contact list are held as their JSON
// objects until their record types exist; reading then checks only that each is an object.
struct StoredRecord
{
    QJsonObject object;

    QJsonObject toJson() const { return object; }
    static StoredRecord fromJson(const QJsonObject &object) { return {object}; }
    bool operator==(const StoredRecord &) const = default;
};
using Campaign = StoredRecord;
using SuppressionEntry = StoredRecord;
using SavedContact = StoredRecord;
using ContactList = StoredRecord;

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
