/*
 * Supplies the data side of resending: storing and comparing the rendered message, filtering
 * recipients by status, and describing why a resend could not be prepared. A snapshot goes to JSON
 * and back with its attachments and tokens as ordered lists, and its hash normalises the same
 * texts that equality does. The filter maps each of its cases to a raw text, a title and a test on
 * the recipient's status. The error keeps its kind and a UTF-8 copy of its description.
 */
#include "model/DeliveryRecovery.h"

#include "foundation/Json.h"
#include "foundation/Localization.h"
#include "model/EnumText.h"
#include "model/Recipient.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QJsonObject DeliveryMessageSnapshot::toJson() const
{
    return json::Writer()
        .set(u"senderAddress"_s, senderAddress)
        .set(u"subject"_s, subject)
        .set(u"bodyRTF"_s, bodyRTF)
        .set(u"variantName"_s, variantName)
        .setList(u"attachments"_s, attachments, json::recordValue<AttachmentRecord>)
        .setList(u"unresolvedTokens"_s, unresolvedTokens, json::stringValue);
}

DeliveryMessageSnapshot DeliveryMessageSnapshot::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // Values are assigned by position, so this order must stay the member order of the struct.
    return DeliveryMessageSnapshot{
        reader.requiredString(u"senderAddress"),
        reader.requiredString(u"subject"),
        reader.requiredData(u"bodyRTF"),
        reader.requiredString(u"variantName"),
        reader.requiredList<AttachmentRecord>(u"attachments", json::recordElement(AttachmentRecord::fromJson)),
        reader.requiredList<QString>(u"unresolvedTokens", json::stringElement),
    };
}

bool DeliveryMessageSnapshot::operator==(const DeliveryMessageSnapshot &other) const
{
    // The body is compared byte for byte, so two RTF texts that would look alike but differ in
    // markup are unequal. The lists must match in order as well as content.
    return nfcEqual(senderAddress, other.senderAddress) && nfcEqual(subject, other.subject) && bodyRTF == other.bodyRTF
        && nfcEqual(variantName, other.variantName) && attachments == other.attachments
        && nfcEqual(unresolvedTokens, other.unresolvedTokens);
}

size_t qHash(const DeliveryMessageSnapshot &s, size_t seed)
{
    seed = qHashMulti(seed, nfc(s.senderAddress), nfc(s.subject), s.bodyRTF, nfc(s.variantName), s.attachments.size());
    // Each attachment's hash becomes the seed for the next, so the order of the list affects the
    // result, as it does in equality.
    for (const AttachmentRecord &attachment : s.attachments)
        seed = qHash(attachment, seed);
    return nfcHash(s.unresolvedTokens, seed);
}

QString rawValue(RecipientStatusFilter filter)
{
    switch (filter) {
    case RecipientStatusFilter::all:
        return u"all"_s;
    case RecipientStatusFilter::uncertain:
        return u"uncertain"_s;
    case RecipientStatusFilter::failed:
        return u"failed"_s;
    case RecipientStatusFilter::sent:
        return u"sent"_s;
    }
    return QString();
}

std::optional<RecipientStatusFilter> parseRecipientStatusFilter(QStringView text)
{
    // The search covers only the cases in `allRecipientStatusFilters`; a new filter must be added
    // there as well as to the switches, or its text is never recognised.
    return enumFromRawValue(text, allRecipientStatusFilters);
}

QString title(RecipientStatusFilter filter)
{
    switch (filter) {
    case RecipientStatusFilter::all:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla"));
    case RecipientStatusFilter::uncertain:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Osäker status"));
    case RecipientStatusFilter::failed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Misslyckat"));
    case RecipientStatusFilter::sent:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Överlämnat till Mail"));
    }
    return QString();
}

// A status without a filter of its own, such as `pending` or `duplicate`, is let through only by
// `all`.
bool accepts(RecipientStatusFilter filter, RecipientStatus status)
{
    switch (filter) {
    case RecipientStatusFilter::all:
        return true;
    case RecipientStatusFilter::uncertain:
        return status == RecipientStatus::uncertain;
    case RecipientStatusFilter::failed:
        return status == RecipientStatus::failed;
    case RecipientStatusFilter::sent:
        return status == RecipientStatus::sentViaMail;
    }
    return false;
}

// `m_kind` must be declared before `m_what`, since members are initialised in declaration order
// and `description()` reads the kind. The virtual call is resolved to this class's own version
// during construction.
DeliveryRecoveryError::DeliveryRecoveryError(Kind kind)
    : m_kind(kind)
    , m_what(description().toUtf8())
{}

QString DeliveryRecoveryError::description() const
{
    switch (m_kind) {
    case Kind::unavailable:
        return uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Markeringen kunde inte användas. Kontrollera mottagarna och försök igen."));
    case Kind::missingAttachment:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "En ursprunglig bilaga saknas. Återställ filen innan du förbereder omskicket."));
    }
    return QString();
}

// The text is held in a member because the returned pointer must outlive the call; it stays valid
// while the error object exists unchanged. It keeps the wording from construction, whereas
// `description()` looks its text up on each call.
const char *DeliveryRecoveryError::what() const noexcept
{
    return m_what.constData();
}

} // namespace kestrelay
