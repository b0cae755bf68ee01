#pragma once

#include "store/CampaignStoredState.h"

#include <QByteArray>
#include <QList>

#include <memory>

// Encodes the stored document and keeps each record's bytes for the next time: a recipient,
// delivery log entry, message snapshot, contact, contact list or suppression entry that is the
// same in every stored bit as the one encoded last time is written as the bytes kept for it, so a
// save after a change encodes only what changed. Records to encode are encoded in slices on the
// shared thread pool when there are many. The rest of each campaign is written afresh each time. The bytes are those of a fresh
// encoding: compact UTF-8 JSON with the root keys in their documented order, but for the recipients
// of a campaign that nothing changed since they were read (RecipientList), which are written as the
// bytes they were read from: the same value, in the form the file held.
//
// The records kept to compare with share their storage with the lists they came from (implicit
// sharing), so keeping them costs memory only for what has changed since. One thread at a time.

namespace kestrelay {

class StoredDocumentEncoder
{
public:
    // Records of the last encoding: encoded, and written from the bytes kept for them.
    struct Counts
    {
        qsizetype encoded = 0;
        qsizetype reused = 0;
        bool operator==(const Counts &) const = default;
    };

    StoredDocumentEncoder();
    ~StoredDocumentEncoder();
    StoredDocumentEncoder(const StoredDocumentEncoder &) = delete;
    StoredDocumentEncoder &operator=(const StoredDocumentEncoder &) = delete;

    // Throws json::EncodeError on a value JSON cannot hold; what was kept stays as it was.
    QByteArray encoded(const CampaignStoredState &state);
    // The same document as pieces to be written one after the other: the long lists are the bytes
    // kept for them, shared rather than copied into one buffer, so that a save after a small
    // change neither copies nor allocates the whole document again.
    QList<QByteArray> encodedPieces(const CampaignStoredState &state);
    Counts lastCounts() const { return m_counts; }

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    Counts m_counts;
};

} // namespace kestrelay
