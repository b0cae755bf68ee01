#include "store/CampaignStoredState.h"

#include "model/Json.h"
#include "model/TextRules.h"
#include "model/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

template<typename Record>
QByteArray recordsJson(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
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
    out += "{\"campaigns\":" + recordsJson(campaigns);
    if (selectedCampaignID)
        out += ",\"selectedCampaignID\":\"" + uuidText(*selectedCampaignID).toLatin1() + '"';
    out += ",\"suppressedEmails\":"
        + QJsonDocument(QJsonArray::fromStringList(suppressedEmails)).toJson(QJsonDocument::Compact);
    out += ",\"suppressionEntries\":" + recordsJson(suppressionEntries.value_or(QList<SuppressionEntry>()));
    out += ",\"starterCampaignInstalled\":" + QByteArray(starterCampaignInstalled ? "true" : "false");
    out += ",\"contacts\":" + recordsJson(contacts);
    out += ",\"contactLists\":" + recordsJson(contactLists);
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
