/*
 * Answers whether a test or a draft may go ahead, and turns a failed action into what the user
 * sees. The two block reasons run their checks in order and return the text for the first one that
 * fails, so the user is told one thing to fix at a time. The static functions depend on their
 * arguments alone and change nothing; storing a new status or asking for a permission is left to
 * the caller.
 */
#include "views/review/ReviewActionRules.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "mail/MailServiceError.h"
#include "model/EmailAddress.h"

namespace kestrelay {

// Only a reference to the screen model is kept, so the model must live as long as this object; a
// temporary passed here would be gone after the statement.
ReviewActionRules::ReviewActionRules(const ReviewScreenModel &screen, QString testRecipientEmail)
    : m_screen(screen)
    , m_testRecipientEmail(std::move(testRecipientEmail))
{}

bool ReviewActionRules::hasSignature(const QString &senderAddress) const
{
    return m_screen.hasUsableClosing(senderAddress);
}

// The order matters, as each check needs the one before: a sender must be resolved before it can
// be looked up, and only a known one is asked for its signature. The test address plays no part in
// a draft.
std::optional<QString> ReviewActionRules::draftBlockReason(const Recipient &recipient) const
{
    const std::optional<QString> sender = m_screen.campaign().resolvedSenderAddress(recipient);
    if (!sender)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en avsändare i Skriv först."));
    if (!m_screen.isKnownSender(*sender))
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ är inte tillgänglig i Apple Mail."), {*sender});
    if (!hasSignature(*sender))
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Skapa signaturen för %@ först."), {*sender});
    return std::nullopt;
}

std::optional<QString> ReviewActionRules::testBlockReason(const QString &senderAddress) const
{
    // Blanks around the address are ignored here, so a caller that sends must trim it as well.
    if (!isValidEmailAddress(trimmed(m_testRecipientEmail)))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ange en giltig testadress."));
    if (!m_screen.isKnownSender(senderAddress))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändaren finns inte tillgänglig i Apple Mail."));
    if (!hasSignature(senderAddress))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa avsändarens signatur först."));
    return std::nullopt;
}

bool ReviewActionRules::showsTestAddressHint() const
{
    // Emptiness is asked of the untrimmed text, so a field holding only blanks does not count as
    // empty.
    return !m_testRecipientEmail.isEmpty() && !isValidEmailAddress(trimmed(m_testRecipientEmail));
}

OutgoingMail ReviewActionRules::testMail(const Recipient &recipient, const RenderedMessage &message,
                                         const QString &testedSender, const QString &testAddress,
                                         const QList<QUrl> &attachments)
{
    const QString name = trimmed(recipient.name);
    OutgoingMail mail;
    // Taken as given: trimming is up to the caller.
    mail.recipientEmail = testAddress;
    mail.recipientName =
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Test – %@"), {name.isEmpty() ? recipient.email : name});
    mail.senderAddress = testedSender;
    mail.subject = message.subject;
    mail.body = message.body;
    mail.attachments = attachments;
    return mail;
}

CampaignStatus ReviewActionRules::statusAfterTestRequirement(const Campaign &campaign)
{
    // A scheduled, running or finished campaign keeps its status: the toggle is about readiness.
    if (campaign.status != CampaignStatus::draft && campaign.status != CampaignStatus::ready)
        return campaign.status;
    // A campaign without a stored choice counts as requiring the test. If it has two senders and
    // one is untested, it becomes a draft even if it was ready.
    if (campaign.requiresTestEmailBeforeSending.value_or(true) && !campaign.hasTestedAllSenders())
        return CampaignStatus::draft;
    if (campaign.reviewIssues().isEmpty())
        return CampaignStatus::ready;
    // Reached when the test requirement is met but review issues remain: a ready campaign stays
    // ready and a draft stays a draft.
    return campaign.status;
}

ReviewActionRules::Failure ReviewActionRules::failure(const std::exception_ptr &error, bool trusted,
                                                      bool hasRequestedPrompt,
                                                      MailService::ConnectionState::Kind connection)
{
    Failure result;
    // Rethrowing is how the type behind the pointer is found. The pointer must hold an exception,
    // since rethrowing a null one is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const MailServiceError &mailError) {
        if (mailError.kind() == MailServiceError::Kind::accessibilityRequired) {
            // Returns past the fallback text and the connection check below, so this result has
            // neither message nor button.
            if (!trusted && !hasRequestedPrompt)
                return Failure{Failure::Kind::promptOnly, QString(), Failure::Button::none};
            result.button = Failure::Button::accessibilitySettings;
        }
        result.message = mailError.description();
    } catch (const Error &other) {
        result.message = other.description();
    } catch (...) {
        // Anything else has no text meant for people: "Okänt fel" below.
    }
    if (result.message.isEmpty())
        result.message = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel"));
    // The accessibility button set above wins; a denied connection adds its own button only when
    // none is chosen.
    if (result.button == Failure::Button::none && connection == MailService::ConnectionState::Kind::denied)
        result.button = Failure::Button::automationSettings;
    return result;
}

} // namespace kestrelay
