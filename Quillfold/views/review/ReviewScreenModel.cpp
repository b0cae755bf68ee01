/*
 * Turns one campaign, one mail context and the recipient on show into plain structs of texts and
 * flags. The constructor takes both inputs by value and the const members read those copies, so
 * the results of one instance describe the same moment. The side column's sender line and the
 * page's sender row both go through resolvedSenderAddress(), which keeps them in agreement. The
 * static members depend on their arguments alone and need no instance.
 */
#include "views/review/ReviewScreenModel.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"
#include "mail/SenderClosingList.h"
#include "model/CampaignLanguage.h"
#include "model/EmailAddress.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Stands in the sender texts where the campaign resolves no address for the recipient.
const QString enDash = u"–"_s;

// The name the page and the accessible label give a recipient: the trimmed name, else the
// address as stored.
QString shownName(const Recipient &recipient)
{
    const QString name = trimmed(recipient.name);
    return name.isEmpty() ? recipient.email : name;
}

} // namespace

ReviewMailContext ReviewMailContext::fromService(const MailService &service, const QString &languageCode)
{
    // Copies what the checks need in one go, so later changes in the service do not reach a model
    // already built. The closings are taken unfiltered; hasUsableClosing() narrows them by address
    // and language.
    ReviewMailContext context;
    context.connection = service.connectionState().kind;
    context.configuration = service.configuration();
    context.closings = service.senderClosings();
    context.languageCode = languageCode;
    return context;
}

ReviewScreenModel::ReviewScreenModel(Campaign campaign, ReviewMailContext mail)
    : m_campaign(std::move(campaign))
    , m_mail(std::move(mail))
{}

std::optional<ReviewRunLimitTexts> ReviewScreenModel::runLimit(
    const std::optional<ReviewRunLimitSummary> &summary) const
{
    if (!summary)
        return std::nullopt;
    // With 50 included of 120 eligible the first text starts "50 av 120". The remaining count is
    // taken from the summary as given, not worked out here from the other two.
    return ReviewRunLimitTexts{
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld av %lld väntande mottagare ingår i denna omgång."),
                 {summary->includedCount, summary->eligibleCount}),
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld återstår till senare omgångar. Gräns per avsändare: %lld."),
                 {summary->remainingCount, summary->limitPerSender}),
    };
}

ReviewRecipientDetails ReviewScreenModel::details(const Recipient &recipient) const
{
    QStringList parts;
    // Trims before testing, so a company of nothing but spaces drops out and the address stands
    // alone without a separator. The picker's detailLine() tests the fields as stored instead.
    for (const QString &part : {trimmed(recipient.company), trimmed(recipient.email)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString joined = parts.join(u" · "_s);
    return ReviewRecipientDetails{
        joined.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagaruppgifter saknas")) : joined,
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare: %@, %@"), {shownName(recipient), joined}),
    };
}

std::optional<ReviewSenderLine> ReviewScreenModel::senderLine(const Recipient &recipient) const
{
    const std::optional<QString> resolved = m_campaign.resolvedSenderAddress(recipient);
    // Tested before the number of senders, so a recipient with a preferred sender gets the locked
    // line even when the campaign has a single active one. The address the campaign resolves is
    // shown first; the normalized preference fills in when nothing resolves.
    if (const std::optional<QString> preferred = recipient.normalizedPreferredSenderAddress()) {
        return ReviewSenderLine{
            ReviewSenderLine::Kind::locked,
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Låst till %@"), {outsideText(resolved.value_or(*preferred))})};
    }
    // With two or more senders the reader can't tell which one a recipient gets, so the line names
    // it.
    if (m_campaign.activeSenders().size() >= 2) {
        return ReviewSenderLine{
            ReviewSenderLine::Kind::routed,
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Skickas från %@"), {outsideText(resolved.value_or(enDash))})};
    }
    return std::nullopt;
}

QList<ReviewBlocker> ReviewScreenModel::blockers() const
{
    using Kind = ReviewBlocker::Kind;
    const QList<CampaignSender> senders = m_campaign.activeSenders();
    // Has to come first: with no senders both loops below would run zero times and return an empty
    // list, which reads as nothing blocking.
    if (senders.isEmpty()) {
        return {{Kind::missingSender, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare saknas")),
                 uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj minst en avsändare innan du testar utskicket.")),
                 uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gå till Skriv")), QString()}};
    }
    // Anything but connected stops here, including the unchecked state a context starts with. The
    // sender and signature checks further down are then not reached, so their cards don't appear
    // beside this one.
    if (m_mail.connection != MailService::ConnectionState::Kind::connected) {
        return {
            {Kind::notConnected, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail är inte anslutet")),
             uiText(QT_TRANSLATE_NOOP(
                 "Kestrelay", "Anslut Apple Mail längst ned i sidofältet innan du skapar utkast eller skickar test.")),
             QString(), QString()}};
    }
    // The two loops are independent, so one sender can get two cards. If A is unknown and has no
    // closing while B just lacks a closing, the list is A unavailable, A signature, B signature.
    // The last field carries the address back to the view when the card's button is pressed.
    QList<ReviewBlocker> cards;
    for (const CampaignSender &sender : senders) {
        if (isKnownSender(sender.address))
            continue;
        cards.append(
            {Kind::unavailableSender,
             uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändaren är inte tillgänglig i Apple Mail")),
             uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera %@ innan du skapar utkast eller skickar test."),
                      {sender.address}),
             uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hantera avsändare")), sender.address});
    }
    const QString languageName = CampaignLanguage::localizedName(m_mail.languageCode, QLocale());
    for (const CampaignSender &sender : senders) {
        if (hasUsableClosing(sender.address))
            continue;
        cards.append(
            {Kind::missingSignature, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signatur saknas")),
             uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Skapa signaturen för %@ på %@."), {sender.address, languageName}),
             uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa signatur")), sender.address});
    }
    return cards;
}

std::optional<ReviewBlocker> ReviewScreenModel::variableWarning(qsizetype issueCount)
{
    // A count of zero or below gives no card. One has its own sentence, without a number to fill
    // in; from two on the plural format is used.
    if (issueCount <= 0)
        return std::nullopt;
    const QString title = issueCount == 1
        ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 mottagare saknar variabelvärden"))
        : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld mottagare saknar variabelvärden"), {qint64(issueCount)});
    return ReviewBlocker{ReviewBlocker::Kind::missingVariables, title,
                         uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                  "Saknade värden blir tom text i mejlet. Kontrollera mottagarna eller "
                                                  "fortsätt först efter att du har sett varningen.")),
                         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa nästa problem")), QString()};
}

ReviewNavigation ReviewScreenModel::navigation(qsizetype index, qsizetype count)
{
    // The index counts from zero and the text from one. With a count of 3, index 0 gives "1 av 3"
    // and forward only, index 2 gives "3 av 3" and back only; a count of 1 turns both off.
    return ReviewNavigation{
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld av %lld"), {qint64(index + 1), qint64(count)}), index > 0,
        index < count - 1};
}

QStringList ReviewScreenModel::addressNotice(const Recipient &recipient, const RenderedMessage &message)
{
    QStringList lines;
    const QString address = trimmed(recipient.email);
    // Missing and invalid exclude each other, so the address adds at most one line. The token
    // check below is separate, which makes two lines the maximum.
    if (address.isEmpty())
        lines.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadress saknas")));
    else if (!isValidEmailAddress(address))
        lines.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadressen är ogiltig")));
    if (!message.unresolvedTokens.isEmpty()) {
        // The tokens are written into the message by hand or pasted from elsewhere: each is shown
        // isolated, nothing in it hidden.
        QStringList tokens;
        for (const QString &token : message.unresolvedTokens)
            tokens.append(outsideText(token));
        lines.append(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Saknar värde för: %@"), {tokens.join(u", "_s)}));
    }
    return lines;
}

QList<ReviewHeaderRow> ReviewScreenModel::headerRows(const Recipient &recipient, const MessageVariant &variant,
                                                     const RenderedMessage &message) const
{
    QList<ReviewHeaderRow> rows;
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Från")),
                 m_campaign.resolvedSenderAddress(recipient).value_or(enDash), false});
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Till")),
                 shownName(recipient) + u" <"_s + recipient.email + u'>', false});
    rows.append(
        {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Språk")), CampaignLanguage::displayName(m_mail.languageCode), false});
    // The variant row appears when there is a choice of variants, so the header has four rows or
    // five. The subject stays last and is the one emphasized row.
    if (m_campaign.messageVariants().size() >= 2)
        rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variant")), variant.name, false});
    rows.append({uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ämne")), message.subject, true});
    return rows;
}

bool ReviewScreenModel::hasUsableClosing(const QString &senderAddress) const
{
    if (m_campaign.isResend())
        return true;
    return hasReadableClosing(m_mail.closings, senderAddress, m_mail.languageCode);
}

bool ReviewScreenModel::isKnownSender(const QString &senderAddress) const
{
    return m_mail.configuration.senderProfile(senderAddress).has_value();
}

MailSenderProfile ReviewScreenModel::closingProfile(const QString &senderAddress) const
{
    // blockers() also makes signature cards for senders the mail client doesn't know, so the
    // lookup can fail here. The fallback keeps the address as passed, which lets the editor open
    // for that sender all the same.
    if (const std::optional<MailSenderProfile> profile = m_mail.configuration.senderProfile(senderAddress))
        return *profile;
    return MailSenderProfile{u"Kestrelay"_s, QString(), senderAddress, QString()};
}

} // namespace kestrelay
