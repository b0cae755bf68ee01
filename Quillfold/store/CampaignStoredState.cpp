/*
 * Turns the stored document into bytes and back. Writing is left to StoredDocumentEncoder. Reading
 * tries StoredDocumentReader first and, if that gives no state, decodes the same bytes again with
 * the strict decoder, whose exceptions reach the caller.
 */
#include "store/CampaignStoredState.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

#include "store/RecordListCoding.h"
#include "store/StoredDocumentEncoder.h"
#include "store/StoredDocumentReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The strict decoder over QJsonDocument, which settles every form the quick reader leaves to it
// and names the fault of a document that does not decode.
CampaignStoredState decodedStrictly(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw json::DecodeError(QString(),
                                parseError.errorString() + u" at offset "_s + QString::number(parseError.offset));
    // An array at the root is valid JSON and passes the parse check, so it has to be refused
    // separately.
    if (!document.isObject())
        throw json::DecodeError(QString(), u"expected an object"_s);

    const json::Reader reader(document.object());
    CampaignStoredState state;
    state.campaigns = recordlist::decode<Campaign>(reader.requiredArray(u"campaigns"), u"campaigns"_s);
    state.selectedCampaignID = reader.optionalUuid(u"selectedCampaignID");
    state.suppressedEmails = distinctInNfc(reader.requiredList<QString>(u"suppressedEmails", json::stringElement));
    // A missing key leaves the optional unset, which stays distinct from an empty list; missing
    // contacts or contactLists simply become empty lists.
    if (const auto entries = reader.optionalArray(u"suppressionEntries"))
        state.suppressionEntries = recordlist::decode<SuppressionEntry>(*entries, u"suppressionEntries"_s);
    state.starterCampaignInstalled = reader.optionalBool(u"starterCampaignInstalled").value_or(false);
    if (const auto contacts = reader.optionalArray(u"contacts"))
        state.contacts = recordlist::decode<SavedContact>(*contacts, u"contacts"_s);
    if (const auto lists = reader.optionalArray(u"contactLists"))
        state.contactLists = recordlist::decode<ContactList>(*lists, u"contactLists"_s);
    return state;
}

} // namespace

QByteArray CampaignStoredState::encoded() const
{
    return StoredDocumentEncoder().encoded(*this);
}

CampaignStoredState CampaignStoredState::decoded(const QByteArray &bytes)
{
    // No state from the quick reader is not yet an error: the strict decoder may still accept the
    // document, and only it decides that the bytes are unreadable.
    if (std::optional<CampaignStoredState> state = StoredDocumentReader::read(bytes))
        return std::move(*state);
    return decodedStrictly(bytes);
}

} // namespace kestrelay
