#include "store/CampaignStoredState.h"

#include "model/Json.h"
#include "model/TextRules.h"
#include "model/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

template<typename Record>
void appendRecordRange(QByteArray &out, const QList<Record> &records, qsizetype begin, qsizetype end)
{
    for (qsizetype i = begin; i < end; ++i) {
        if (i > 0)
            out += ',';
        out += QJsonDocument(records.at(i).toJson()).toJson(QJsonDocument::Compact);
    }
}

// Each record is encoded on its own and appended: gathering them into one QJsonArray first costs
// more than the encoding itself. Long lists (a register of tens of thousands of contacts, a
// campaign's recipients) are encoded in slices on the shared thread pool and joined in order;
// the records are values, read by every slice without being changed.
template<typename Record>
void appendRecords(QByteArray &out, const QList<Record> &records)
{
    constexpr qsizetype sliceSize = 2048;
    out += '[';
    if (records.size() <= sliceSize) {
        appendRecordRange(out, records, 0, records.size());
    } else {
        QList<qsizetype> slices;
        for (qsizetype begin = 0; begin < records.size(); begin += sliceSize)
            slices.append(begin);
        // An EncodeError cannot cross the pool's threads as itself; it is carried back as text.
        struct Slice
        {
            QByteArray bytes;
            std::optional<QString> error;
        };
        const QList<Slice> encoded = QtConcurrent::blockingMapped<QList<Slice>>(slices, [&records](qsizetype begin) {
            Slice slice;
            try {
                appendRecordRange(slice.bytes, records, begin, std::min(begin + sliceSize, records.size()));
            } catch (const json::EncodeError &error) {
                slice.error = error.reason();
            }
            return slice;
        });
        for (const Slice &slice : encoded) {
            if (slice.error)
                throw json::EncodeError(*slice.error);
            out += slice.bytes;
        }
    }
    out += ']';
}

template<typename Record>
Record decodeRecord(const QJsonValue &value)
{
    return Record::fromJson(json::objectElement(value));
}

QStringList withoutDuplicates(const QStringList &addresses)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &address : addresses) {
        if (!seen.contains(nfc(address))) {
            seen.insert(nfc(address));
            kept.append(address);
        }
    }
    return kept;
}

} // namespace

// QJsonObject orders its keys by name; the root is put together by hand so that the document
// keeps the order other installations write, with each value encoded by QJsonDocument.
QByteArray CampaignStoredState::encoded() const
{
    QByteArray out;
    out += "{\"campaigns\":";
    appendRecords(out, campaigns);
    if (selectedCampaignID) {
        out += ",\"selectedCampaignID\":\"";
        out += uuidText(*selectedCampaignID).toLatin1();
        out += '"';
    }
    out += ",\"suppressedEmails\":";
    out += QJsonDocument(QJsonArray::fromStringList(suppressedEmails)).toJson(QJsonDocument::Compact);
    out += ",\"suppressionEntries\":";
    appendRecords(out, suppressionEntries.value_or(QList<SuppressionEntry>()));
    out += ",\"starterCampaignInstalled\":";
    out += starterCampaignInstalled ? "true" : "false";
    out += ",\"contacts\":";
    appendRecords(out, contacts);
    out += ",\"contactLists\":";
    appendRecords(out, contactLists);
    out += '}';
    return out;
}

CampaignStoredState CampaignStoredState::decoded(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw json::DecodeError(QString(), parseError.errorString() + u" at offset "_s
                                               + QString::number(parseError.offset));
    if (!document.isObject())
        throw json::DecodeError(QString(), u"expected an object"_s);

    const json::Reader reader(document.object());
    CampaignStoredState state;
    state.campaigns = reader.requiredList<Campaign>(u"campaigns", decodeRecord<Campaign>);
    state.selectedCampaignID = reader.optionalUuid(u"selectedCampaignID");
    state.suppressedEmails = withoutDuplicates(reader.requiredList<QString>(u"suppressedEmails", json::stringElement));
    state.suppressionEntries = reader.optionalList<SuppressionEntry>(u"suppressionEntries", decodeRecord<SuppressionEntry>);
    state.starterCampaignInstalled = reader.optionalBool(u"starterCampaignInstalled").value_or(false);
    state.contacts = reader.optionalList<SavedContact>(u"contacts", decodeRecord<SavedContact>).value_or(QList<SavedContact>());
    state.contactLists = reader.optionalList<ContactList>(u"contactLists", decodeRecord<ContactList>).value_or(QList<ContactList>());
    return state;
}

} // namespace kestrelay
