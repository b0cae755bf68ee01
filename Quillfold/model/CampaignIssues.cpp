/*
 * Builds the values that say what holds a campaign back and turns each into an identifier and a
 * text for the interface. The constructors that take a kind are private, so issues are made
 * through the static factories, which pair each kind with its payload. A send issue of kind review
 * wraps a review issue and passes id and message on to it; the other kinds answer for themselves.
 * Equality and hashing have to change together, since issues can serve as hash keys.
 */
#include "model/CampaignIssues.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

// The identifier ends up in id() and the name in message(), so renaming a variant changes the text
// but not the issue's identifier.
CampaignReviewIssue CampaignReviewIssue::missingSubject(const QUuid &variantID, const QString &variantName)
{
    CampaignReviewIssue issue(Kind::missingSubject);
    issue.m_variantID = variantID;
    issue.m_variantName = variantName;
    return issue;
}

CampaignReviewIssue CampaignReviewIssue::missingMessage(const QUuid &variantID, const QString &variantName)
{
    CampaignReviewIssue issue(Kind::missingMessage);
    issue.m_variantID = variantID;
    issue.m_variantName = variantName;
    return issue;
}

CampaignReviewIssue CampaignReviewIssue::missingSender()
{
    return CampaignReviewIssue(Kind::missingSender);
}

// The count takes part in equality but not in id(): issues with counts 3 and 5 are unequal, yet
// both are identified as "preferred-senders".
CampaignReviewIssue CampaignReviewIssue::unresolvedPreferredSenders(qint64 count)
{
    CampaignReviewIssue issue(Kind::unresolvedPreferredSenders);
    issue.m_count = count;
    return issue;
}

CampaignReviewIssue CampaignReviewIssue::missingRecipients()
{
    return CampaignReviewIssue(Kind::missingRecipients);
}

QString CampaignReviewIssue::id() const
{
    switch (m_kind) {
    case Kind::missingSubject:
        return u"subject-"_s + uuidText(m_variantID);
    case Kind::missingMessage:
        return u"message-"_s + uuidText(m_variantID);
    case Kind::missingSender:
        return u"sender"_s;
    case Kind::unresolvedPreferredSenders:
        return u"preferred-senders"_s;
    case Kind::missingRecipients:
        return u"recipients"_s;
    }
    // The switch names every kind and has no default, so a compiler can warn when a new kind is
    // left out. This line is reached only by a value outside the enumeration.
    return QString();
}

QString CampaignReviewIssue::message(bool showingVariantName) const
{
    switch (m_kind) {
    case Kind::missingSubject:
        // The name is inserted as it stands, so an empty variant name leaves the sentence without
        // its ending.
        return showingVariantName
            ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till en ämnesrad i %1")).arg(m_variantName)
            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till en ämnesrad"));
    case Kind::missingMessage:
        return showingVariantName
            ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv ett meddelande i %1")).arg(m_variantName)
            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv ett meddelande"));
    case Kind::missingSender:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en avsändare"));
    case Kind::unresolvedPreferredSenders:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera mottagarnas avsändare (%1)")).arg(m_count);
    case Kind::missingRecipients:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till en giltig mottagare"));
    }
    return QString();
}

// Names are compared in Unicode normal form C: an "é" stored as one code point equals an "e"
// followed by a combining accent.
bool CampaignReviewIssue::operator==(const CampaignReviewIssue &other) const
{
    return m_kind == other.m_kind && m_variantID == other.m_variantID && nfcEqual(m_variantName, other.m_variantName)
        && m_count == other.m_count;
}

// Hashes the normalised name because equality ignores the difference in form. Hashing the raw name
// could give two equal issues different hashes and break lookups in sets.
size_t qHash(const CampaignReviewIssue &issue, size_t seed)
{
    return qHashMulti(seed, static_cast<int>(issue.kind()), issue.variantID(), nfc(issue.variantName()), issue.count());
}

// The one factory that fills m_review. id() and message() dereference it without a check when the
// kind is review, so that kind must never be created without its payload.
CampaignSendIssue CampaignSendIssue::review(const CampaignReviewIssue &issue)
{
    CampaignSendIssue sendIssue(Kind::review);
    sendIssue.m_review = issue;
    return sendIssue;
}

CampaignSendIssue CampaignSendIssue::unavailableSenders()
{
    return CampaignSendIssue(Kind::unavailableSenders);
}

CampaignSendIssue CampaignSendIssue::missingSignatures()
{
    return CampaignSendIssue(Kind::missingSignatures);
}

CampaignSendIssue CampaignSendIssue::missingRequiredTests()
{
    return CampaignSendIssue(Kind::missingRequiredTests);
}

QString CampaignSendIssue::id() const
{
    switch (m_kind) {
    case Kind::review:
        return m_review->id();
    case Kind::unavailableSenders:
        return u"available-senders"_s;
    case Kind::missingSignatures:
        return u"signatures"_s;
    case Kind::missingRequiredTests:
        return u"tests"_s;
    }
    return QString();
}

QString CampaignSendIssue::message(bool showingVariantName) const
{
    switch (m_kind) {
    case Kind::review:
        return m_review->message(showingVariantName);
    case Kind::unavailableSenders:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera valda avsändare"));
    case Kind::missingSignatures:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till signaturer"));
    case Kind::missingRequiredTests:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testa varje avsändare"));
    }
    return QString();
}

// Mixes in the wrapped issue through its own qHash, which keeps this in step with the defaulted
// equality: equal review issues inside give equal hashes outside.
size_t qHash(const CampaignSendIssue &issue, size_t seed)
{
    if (issue.reviewIssue())
        return qHashMulti(seed, static_cast<int>(issue.kind()), *issue.reviewIssue());
    return qHashMulti(seed, static_cast<int>(issue.kind()));
}

} // namespace kestrelay
