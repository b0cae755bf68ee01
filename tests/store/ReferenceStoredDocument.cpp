// The stored document's plain decoder and encoder: QJsonDocument for the whole file, each record
// through its own fromJson, and each record's bytes written afresh, the lists in one go rather
// than in slices on the thread pool.

#include "ReferenceStoredDocument.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay::reference {

namespace {

// Whether a record writes straight into the buffer or goes through toJson and a compact
// QJsonDocument is settled at compile time, by whether its type has a usable appendJson. Both ways
// add no spaces, and an empty list still gives [].
template<typename Record>
void appendList(QByteArray &out, const QList<Record> &records)
{
    out += '[';
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out += ',';
        if constexpr (requires { records.at(i).appendJson(out); })
            records.at(i).appendJson(out);
        else
            out += QJsonDocument(records.at(i).toJson()).toJson(QJsonDocument::Compact);
    }
    out += ']';
}

// Keeps the order of the array. The first element that fails ends the whole list, and its error is
// rethrown with the key and zero-based index in front, so a fault in the third campaign is
// reported under campaigns[2].
template<typename Record>
QList<Record> decodeList(const QJsonArray &array, const QString &key)
{
    QList<Record> records;
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            records.append(Record::fromJson(json::objectElement(array.at(i))));
        } catch (const json::DecodeError &error) {
            throw error.prefixed(key + u'[' + QString::number(i) + u']');
        }
    }
    return records;
}

// Addresses are compared by what nfc returns, but the string kept is the original one. Of several
// spellings with the same nfc form the first stays, in its own place, and the later ones are
// dropped.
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

// The order of these appends is the order of the keys in the file; a QJsonObject would have sorted
// them by name instead.
QByteArray encoded(const CampaignStoredState &state)
{
    QByteArray out;
    out += "{\"campaigns\":";
    appendList(out, state.campaigns);
    // With no selection the key is left out altogether rather than written as null.
    if (state.selectedCampaignID) {
        out += ",\"selectedCampaignID\":\"";
        out += uuidText(*state.selectedCampaignID).toLatin1();
        out += '"';
    }
    out += ",\"suppressedEmails\":";
    out += QJsonDocument(QJsonArray::fromStringList(state.suppressedEmails)).toJson(QJsonDocument::Compact);
    out += ",\"suppressionEntries\":";
    // An absent list is written as [], exactly like an empty one, so the bytes cannot tell the two
    // apart.
    appendList(out, state.suppressionEntries.value_or(QList<SuppressionEntry>()));
    out += ",\"starterCampaignInstalled\":";
    out += state.starterCampaignInstalled ? "true" : "false";
    out += ",\"contacts\":";
    appendList(out, state.contacts);
    out += ",\"contactLists\":";
    appendList(out, state.contactLists);
    out += '}';
    return out;
}

// Only campaigns and suppressedEmails must be present. A missing key among the others leaves the
// member as CampaignStoredState constructs it, or false for the starter flag. Reading stops at the
// first fault, so a document with several reports just one.
CampaignStoredState decoded(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw json::DecodeError(QString(),
                                parseError.errorString() + u" at offset "_s + QString::number(parseError.offset));
    if (!document.isObject())
        throw json::DecodeError(QString(), u"expected an object"_s);

    const json::Reader reader(document.object());
    CampaignStoredState state;
    state.campaigns = decodeList<Campaign>(reader.requiredArray(u"campaigns"), u"campaigns"_s);
    state.selectedCampaignID = reader.optionalUuid(u"selectedCampaignID");
    state.suppressedEmails = withoutDuplicates(reader.requiredList<QString>(u"suppressedEmails", json::stringElement));
    if (const auto entries = reader.optionalArray(u"suppressionEntries"))
        state.suppressionEntries = decodeList<SuppressionEntry>(*entries, u"suppressionEntries"_s);
    state.starterCampaignInstalled = reader.optionalBool(u"starterCampaignInstalled").value_or(false);
    if (const auto contacts = reader.optionalArray(u"contacts"))
        state.contacts = decodeList<SavedContact>(*contacts, u"contacts"_s);
    if (const auto lists = reader.optionalArray(u"contactLists"))
        state.contactLists = decodeList<ContactList>(*lists, u"contactLists"_s);
    return state;
}

} // namespace kestrelay::reference
