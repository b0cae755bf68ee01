#include "store/CampaignStoredState.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

#include "store/RecordListCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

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
    recordlist::append(out, campaigns);
    if (selectedCampaignID) {
        out += ",\"selectedCampaignID\":\"";
        out += uuidText(*selectedCampaignID).toLatin1();
        out += '"';
    }
    out += ",\"suppressedEmails\":";
    out += QJsonDocument(QJsonArray::fromStringList(suppressedEmails)).toJson(QJsonDocument::Compact);
    out += ",\"suppressionEntries\":";
    recordlist::append(out, suppressionEntries.value_or(QList<SuppressionEntry>()));
    out += ",\"starterCampaignInstalled\":";
    out += starterCampaignInstalled ? "true" : "false";
    out += ",\"contacts\":";
    recordlist::append(out, contacts);
    out += ",\"contactLists\":";
    recordlist::append(out, contactLists);
    out += '}';
    return out;
}

CampaignStoredState CampaignStoredState::decoded(const QByteArray &bytes)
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
    state.campaigns = recordlist::decode<Campaign>(reader.requiredArray(u"campaigns"), u"campaigns"_s);
    state.selectedCampaignID = reader.optionalUuid(u"selectedCampaignID");
    state.suppressedEmails = withoutDuplicates(reader.requiredList<QString>(u"suppressedEmails", json::stringElement));
    if (const auto entries = reader.optionalArray(u"suppressionEntries"))
        state.suppressionEntries = recordlist::decode<SuppressionEntry>(*entries, u"suppressionEntries"_s);
    state.starterCampaignInstalled = reader.optionalBool(u"starterCampaignInstalled").value_or(false);
    if (const auto contacts = reader.optionalArray(u"contacts"))
        state.contacts = recordlist::decode<SavedContact>(*contacts, u"contacts"_s);
    if (const auto lists = reader.optionalArray(u"contactLists"))
        state.contactLists = recordlist::decode<ContactList>(*lists, u"contactLists"_s);
    return state;
}

} // namespace kestrelay
