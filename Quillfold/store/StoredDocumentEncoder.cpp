#include "store/StoredDocumentEncoder.h"

#include "foundation/Json.h"
#include "foundation/JsonBytes.h"
#include "foundation/UuidText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// --- The same in every stored bit ---------------------------------------------------------------
// Exact comparisons: the records' own == compares texts by their NFC forms, which the bytes do
// not. QString, QMap and QList compare code unit by code unit and take shared storage as equal at
// once. The size checks stop a new field from slipping past: it must be compared here.

bool same(Timestamp a, Timestamp b)
{
    return std::bit_cast<quint64>(a.secondsSinceReferenceDate())
        == std::bit_cast<quint64>(b.secondsSinceReferenceDate());
}

bool same(const std::optional<Timestamp> &a, const std::optional<Timestamp> &b)
{
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

bool sameStoredForm(const Recipient &a, const Recipient &b)
{
    static_assert(sizeof(Recipient) == 200, "compare every stored field of Recipient here");
    return a.id == b.id && a.name == b.name && a.email == b.email && a.company == b.company && a.fields == b.fields
        && a.preferredSenderAddress == b.preferredSenderAddress && a.status == b.status
        && a.statusMessage == b.statusMessage && same(a.attemptedAt, b.attemptedAt)
        && same(a.handedToMailAt, b.handedToMailAt);
}

bool sameStoredForm(const SavedContact &a, const SavedContact &b)
{
    static_assert(sizeof(SavedContact) == 144, "compare every stored field of SavedContact here");
    return a.id == b.id && a.name == b.name && a.email == b.email && a.company == b.company && a.fields == b.fields
        && a.preferredSenderAddress == b.preferredSenderAddress && same(a.createdAt, b.createdAt)
        && same(a.updatedAt, b.updatedAt);
}

bool sameStoredForm(const ContactList &a, const ContactList &b)
{
    static_assert(sizeof(ContactList) == 136, "compare every stored field of ContactList here");
    return a.id == b.id && a.name == b.name && a.contactIDs == b.contactIDs && a.customFieldNames == b.customFieldNames
        && a.visibleOptionalColumnNames == b.visibleOptionalColumnNames && same(a.createdAt, b.createdAt)
        && same(a.updatedAt, b.updatedAt);
}

bool sameStoredForm(const SuppressionEntry &a, const SuppressionEntry &b)
{
    static_assert(sizeof(SuppressionEntry) == 40, "compare every stored field of SuppressionEntry here");
    return a.email == b.email && a.reason == b.reason && same(a.createdAt, b.createdAt);
}

bool sameStoredForm(const DeliveryLogEntry &a, const DeliveryLogEntry &b)
{
    static_assert(sizeof(DeliveryLogEntry) == 208, "compare every stored field of DeliveryLogEntry here");
    return a.id == b.id && same(a.date, b.date) && a.recipientName == b.recipientName
        && a.recipientEmail == b.recipientEmail && a.senderAddress == b.senderAddress && a.subject == b.subject
        && a.variantName == b.variantName && a.status == b.status && a.message == b.message
        && a.recipientID == b.recipientID;
}

bool sameStoredForm(const AttachmentRecord &a, const AttachmentRecord &b)
{
    static_assert(sizeof(AttachmentRecord) == 72, "compare every stored field of AttachmentRecord here");
    return a.id == b.id && a.displayName == b.displayName && a.storedPath == b.storedPath && a.byteCount == b.byteCount;
}

bool sameStoredForm(const DeliveryMessageSnapshot &a, const DeliveryMessageSnapshot &b)
{
    static_assert(sizeof(DeliveryMessageSnapshot) == 144, "compare every stored field of DeliveryMessageSnapshot here");
    return a.senderAddress == b.senderAddress && a.subject == b.subject && a.bodyRTF == b.bodyRTF
        && a.variantName == b.variantName
        && std::equal(a.attachments.cbegin(), a.attachments.cend(), b.attachments.cbegin(), b.attachments.cend(),
                      [](const AttachmentRecord &x, const AttachmentRecord &y) { return sameStoredForm(x, y); })
        && a.unresolvedTokens == b.unresolvedTokens;
}

template<typename Record>
void appendRecord(QByteArray &out, const Record &record)
{
    if constexpr (requires { record.appendJson(out); })
        record.appendJson(out);
    else
        out += QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact);
}

// One record list as last encoded: the records, and their JSON array with where each ends.
template<typename Record>
struct EncodedList
{
    QList<Record> records;
    QByteArray bytes;
    QList<qsizetype> ends;

    QByteArrayView element(qsizetype i) const
    {
        const qsizetype begin = i == 0 ? 1 : ends.at(i - 1) + 1;
        return QByteArrayView(bytes).sliced(begin, ends.at(i) - begin);
    }
};

// For each record, the index of a kept record it can take its bytes from, or -1. The same position
// first, then the same identifier, for lists where records come and go in the middle.
template<typename Record>
QList<qsizetype> keptSources(const QList<Record> &records, const EncodedList<Record> &kept)
{
    QList<qsizetype> sources(records.size(), -1);
    std::optional<QHash<QUuid, qsizetype>> byId;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Record &record = records.at(i);
        if (i < kept.records.size() && sameStoredForm(record, kept.records.at(i))) {
            sources[i] = i;
            continue;
        }
        if constexpr (requires { record.id; }) {
            if (!byId) {
                byId.emplace();
                byId->reserve(kept.records.size());
                for (qsizetype k = kept.records.size() - 1; k >= 0; --k)
                    byId->insert(kept.records.at(k).id, k);
            }
            const auto found = byId->constFind(record.id);
            if (found != byId->cend() && sameStoredForm(record, kept.records.at(*found)))
                sources[i] = *found;
        }
    }
    return sources;
}

// The bytes of the records without a kept source, written into one buffer per slice of the list
// (in slices on the thread pool when there are many), and where each record's bytes lie.
struct FreshBytes
{
    static constexpr qsizetype sliceSize = 512;
    std::vector<QByteArray> slices;
    QList<qsizetype> begins;
    QList<qsizetype> ends;

    QByteArrayView of(qsizetype i) const
    {
        return QByteArrayView(slices[size_t(i / sliceSize)]).sliced(begins.at(i), ends.at(i) - begins.at(i));
    }
};

template<typename Record>
FreshBytes freshBytes(const QList<Record> &records, const QList<qsizetype> &sources)
{
    FreshBytes fresh;
    const qsizetype sliceCount = (records.size() + FreshBytes::sliceSize - 1) / FreshBytes::sliceSize;
    fresh.slices.resize(size_t(sliceCount));
    fresh.begins.resize(records.size());
    fresh.ends.resize(records.size());
    // Each slice writes its own elements; the pointers are taken once, so that no thread detaches.
    qsizetype *const begins = fresh.begins.data();
    qsizetype *const ends = fresh.ends.data();
    const auto encodeSlice = [&](qsizetype slice) {
        QByteArray &bytes = fresh.slices[size_t(slice)];
        const qsizetype end = std::min((slice + 1) * FreshBytes::sliceSize, records.size());
        for (qsizetype i = slice * FreshBytes::sliceSize; i < end; ++i) {
            if (sources.at(i) >= 0)
                continue;
            begins[i] = bytes.size();
            appendRecord(bytes, records.at(i));
            ends[i] = bytes.size();
        }
    };
    const qsizetype missing = std::count(sources.cbegin(), sources.cend(), qsizetype(-1));
    if (missing < 2 * FreshBytes::sliceSize) {
        for (qsizetype slice = 0; slice < sliceCount; ++slice)
            encodeSlice(slice);
        return fresh;
    }
    // Errors cannot cross the pool's threads as themselves; they come back as values.
    QList<qsizetype> slices(sliceCount);
    std::iota(slices.begin(), slices.end(), qsizetype(0));
    std::vector<std::optional<json::EncodeError>> errors(static_cast<size_t>(sliceCount));
    QtConcurrent::blockingMap(slices, [&](qsizetype slice) {
        try {
            encodeSlice(slice);
        } catch (const json::EncodeError &error) {
            errors[size_t(slice)] = error;
        }
    });
    for (const auto &error : errors) {
        if (error)
            throw *error;
    }
    return fresh;
}

template<typename Record>
EncodedList<Record> encodeList(const QList<Record> &records, const EncodedList<Record> &kept,
                               StoredDocumentEncoder::Counts &counts)
{
    // The very list encoded last time: kept storage cannot have been reused for another.
    if (records.isSharedWith(kept.records) && records.size() == kept.records.size()
        && records.constData() == kept.records.constData() && !kept.bytes.isEmpty()) {
        counts.reused += records.size();
        return kept;
    }
    const QList<qsizetype> sources = keptSources(records, kept);
    const FreshBytes fresh = freshBytes(records, sources);
    EncodedList<Record> list;
    list.records = records;
    qsizetype size = 2 + records.size();
    for (qsizetype i = 0; i < records.size(); ++i)
        size += sources.at(i) < 0 ? fresh.of(i).size() : kept.element(sources.at(i)).size();
    list.bytes.reserve(size);
    list.ends.reserve(records.size());
    list.bytes += '[';
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            list.bytes += ',';
        if (sources.at(i) < 0) {
            list.bytes.append(fresh.of(i));
            ++counts.encoded;
        } else {
            list.bytes.append(kept.element(sources.at(i)));
            ++counts.reused;
        }
        list.ends.append(list.bytes.size());
    }
    list.bytes += ']';
    return list;
}

// The message snapshots of a campaign, as last encoded: the map, and its JSON object with where
// each value lies.
struct EncodedMessages
{
    QMap<QString, DeliveryMessageSnapshot> messages;
    QByteArray bytes;
    QHash<QString, std::pair<qsizetype, qsizetype>> values; // key → first byte, size

    QByteArrayView value(const std::pair<qsizetype, qsizetype> &span) const
    {
        return QByteArrayView(bytes).sliced(span.first, span.second);
    }
};

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

EncodedMessages encodeMessages(const QMap<QString, DeliveryMessageSnapshot> &messages, const EncodedMessages &kept,
                               StoredDocumentEncoder::Counts &counts)
{
    if (messages.isSharedWith(kept.messages) && !kept.bytes.isEmpty()) {
        counts.reused += messages.size();
        return kept;
    }
    EncodedMessages encoded;
    encoded.messages = messages;
    // Keys are recipient identifiers, so ASCII: then the map's order is the order QJsonObject
    // writes. Any other key sends the whole object through QJsonDocument.
    if (!std::all_of(messages.keyBegin(), messages.keyEnd(), isAscii)) {
        json::bytes::appendValue(encoded.bytes,
                                 json::objectFromMap(messages, json::recordValue<DeliveryMessageSnapshot>));
        counts.encoded += messages.size();
        return encoded;
    }
    encoded.values.reserve(messages.size());
    encoded.bytes.reserve(kept.bytes.size() + 4096);
    encoded.bytes += '{';
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        if (it != messages.cbegin())
            encoded.bytes += ',';
        json::bytes::appendString(encoded.bytes, it.key());
        encoded.bytes += ':';
        const qsizetype begin = encoded.bytes.size();
        const auto keptMessage = kept.messages.constFind(it.key());
        const auto keptSpan = kept.values.constFind(it.key());
        if (keptMessage != kept.messages.cend() && keptSpan != kept.values.cend()
            && sameStoredForm(*keptMessage, it.value())) {
            encoded.bytes.append(kept.value(*keptSpan));
            ++counts.reused;
        } else {
            appendRecord(encoded.bytes, it.value());
            ++counts.encoded;
        }
        encoded.values.insert(it.key(), {begin, encoded.bytes.size() - begin});
    }
    encoded.bytes += '}';
    return encoded;
}

// What is kept of one campaign: its long members.
struct EncodedCampaign
{
    EncodedList<Recipient> recipients;
    // The recipients were written as they were read: `recipients` holds their bytes but none of
    // the records, so it is no base to compare a later list with.
    bool recipientsAsRead = false;
    EncodedList<DeliveryLogEntry> deliveryLog;
    EncodedMessages deliveryMessages;
};

EncodedCampaign encodeCampaign(const Campaign &campaign, const EncodedCampaign &kept,
                               StoredDocumentEncoder::Counts &counts)
{
    EncodedCampaign encoded;
    if (const std::shared_ptr<const EncodedRecipients> &asRead = campaign.recipients.encoded()) {
        // Never changed since they were read: written as they were read, decoded or not. Nothing
        // is kept to compare with, so a later change encodes the list afresh once.
        encoded.recipients.bytes = asRead->storedForm();
        encoded.recipientsAsRead = true;
        counts.reused += asRead->size();
    } else {
        encoded.recipients = encodeList(campaign.recipients.list(),
                                        kept.recipientsAsRead ? EncodedList<Recipient>() : kept.recipients, counts);
    }
    if (campaign.deliveryLog)
        encoded.deliveryLog = encodeList(*campaign.deliveryLog, kept.deliveryLog, counts);
    if (campaign.deliveryMessages)
        encoded.deliveryMessages = encodeMessages(*campaign.deliveryMessages, kept.deliveryMessages, counts);
    return encoded;
}

// The document being put together: short parts are written into the current piece, long ones
// kept as pieces of their own, their bytes shared.
class DocumentPieces
{
public:
    DocumentPieces() { m_current.reserve(currentCapacity); }
    QByteArray &current() { return m_current; }
    void share(const QByteArray &bytes)
    {
        if (bytes.size() < currentCapacity / 4) {
            m_current += bytes;
            return;
        }
        endCurrent();
        m_pieces.append(bytes);
    }
    QList<QByteArray> finish()
    {
        endCurrent();
        return std::move(m_pieces);
    }

private:
    static constexpr qsizetype currentCapacity = 64 * 1024;
    void endCurrent()
    {
        if (m_current.isEmpty())
            return;
        m_pieces.append(m_current);
        // A new buffer: the one handed over stays as it is. Writers hold a reference to this object.
        m_current = QByteArray();
        m_current.reserve(currentCapacity);
    }
    QList<QByteArray> m_pieces;
    QByteArray m_current;
};

// The campaign as Campaign::appendJson writes it, with its long members from `encoded`: the other
// members go through QJsonDocument, and the long ones are merged in where they belong in the key
// order of the object.
void appendCampaign(DocumentPieces &out, const Campaign &campaign, const EncodedCampaign &encoded)
{
    Campaign rest = campaign;
    // Let go rather than cleared: clearing a shared list allocates one of the same capacity.
    rest.recipients = {};
    rest.deliveryLog.reset();
    rest.deliveryMessages.reset();
    const QJsonObject object = rest.toJsonWithoutRecipients();
    QList<std::pair<QString, const QByteArray *>> longMembers;
    if (campaign.deliveryLog)
        longMembers.append({u"deliveryLog"_s, &encoded.deliveryLog.bytes});
    if (campaign.deliveryMessages)
        longMembers.append({u"deliveryMessages"_s, &encoded.deliveryMessages.bytes});
    longMembers.append({u"recipients"_s, &encoded.recipients.bytes});

    json::bytes::ObjectWriter writer(out.current());
    qsizetype next = 0;
    const auto writeLongMembersBefore = [&](const QString *key) {
        for (; next < longMembers.size() && (!key || longMembers.at(next).first < *key); ++next) {
            writer.key(longMembers.at(next).first.toLatin1().constData());
            out.share(*longMembers.at(next).second);
        }
    };
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        writeLongMembersBefore(&key);
        json::bytes::appendValue(writer.key(key.toLatin1().constData()), it.value());
    }
    writeLongMembersBefore(nullptr);
}

} // namespace

struct StoredDocumentEncoder::Kept
{
    // By campaign identifier.
    QHash<QUuid, EncodedCampaign> campaigns;
    EncodedList<SavedContact> contacts;
    EncodedList<ContactList> contactLists;
    EncodedList<SuppressionEntry> suppressionEntries;
};

StoredDocumentEncoder::StoredDocumentEncoder()
    : m_kept(std::make_unique<Kept>())
{}

StoredDocumentEncoder::~StoredDocumentEncoder() = default;

QByteArray StoredDocumentEncoder::encoded(const CampaignStoredState &state)
{
    const QList<QByteArray> pieces = encodedPieces(state);
    qsizetype size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    QByteArray out;
    out.reserve(size);
    for (const QByteArray &piece : pieces)
        out += piece;
    return out;
}

// The root is put together by hand so that the document keeps the order other installations
// write; the suppressed addresses are encoded by QJsonDocument.
QList<QByteArray> StoredDocumentEncoder::encodedPieces(const CampaignStoredState &state)
{
    Counts counts;
    auto kept = std::make_unique<Kept>();
    // By position: any kept list is a sound base to compare with, so a campaign listed twice
    // under one identifier is still written as it is.
    QList<EncodedCampaign> campaigns;
    campaigns.reserve(state.campaigns.size());
    for (const Campaign &campaign : state.campaigns) {
        campaigns.append(encodeCampaign(campaign, m_kept->campaigns.value(campaign.id), counts));
        if (!kept->campaigns.contains(campaign.id))
            kept->campaigns.insert(campaign.id, campaigns.constLast());
    }
    kept->contacts = encodeList(state.contacts, m_kept->contacts, counts);
    kept->contactLists = encodeList(state.contactLists, m_kept->contactLists, counts);
    kept->suppressionEntries =
        encodeList(state.suppressionEntries.value_or(QList<SuppressionEntry>()), m_kept->suppressionEntries, counts);

    DocumentPieces out;
    out.current() += "{\"campaigns\":[";
    for (qsizetype i = 0; i < state.campaigns.size(); ++i) {
        if (i > 0)
            out.current() += ',';
        appendCampaign(out, state.campaigns.at(i), campaigns.at(i));
    }
    out.current() += ']';
    if (state.selectedCampaignID) {
        out.current() += ",\"selectedCampaignID\":\"";
        out.current() += uuidText(*state.selectedCampaignID).toLatin1();
        out.current() += '"';
    }
    out.current() += ",\"suppressedEmails\":";
    out.current() += QJsonDocument(QJsonArray::fromStringList(state.suppressedEmails)).toJson(QJsonDocument::Compact);
    out.current() += ",\"suppressionEntries\":";
    out.share(kept->suppressionEntries.bytes);
    out.current() += ",\"starterCampaignInstalled\":";
    out.current() += state.starterCampaignInstalled ? "true" : "false";
    out.current() += ",\"contacts\":";
    out.share(kept->contacts.bytes);
    out.current() += ",\"contactLists\":";
    out.share(kept->contactLists.bytes);
    out.current() += '}';

    m_kept = std::move(kept);
    m_counts = counts;
    return out.finish();
}

} // namespace kestrelay
