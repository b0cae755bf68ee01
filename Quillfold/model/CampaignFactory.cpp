// The two builders of fresh campaigns.

#include "model/Campaign.h"

#include "foundation/Localization.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// What both builders share: language, style, body, identity, times, step, status and pacing.
// Every other optional field stays absent, so a new campaign requires test mails.
Campaign freshCampaign(const QString &languageCode, const MailTextStyle &textStyle, const QString &body, Timestamp now)
{
    Campaign campaign;
    campaign.languageCode = CampaignLanguage::normalizedCode(languageCode);
    campaign.textStyle = textStyle.normalized();
    campaign.bodyRTF = rtfDataFromPlainText(body, textStyle);
    // Campaign::messageVariants also uses this identifier for the main variant.
    campaign.id = QUuid::createUuid();
    campaign.createdAt = now;
    campaign.updatedAt = campaign.createdAt;
    campaign.step = CampaignStep::compose;
    campaign.status = CampaignStatus::draft;
    campaign.settings = SendingSettings::newCampaignDefaults();
    return campaign;
}

// Looks the text up in the campaign's language, whereas uiText follows the interface language. The
// key is the Swedish source text itself and holds letters outside ASCII, hence the UTF-8
// conversion.
QString inLanguage(const char *key, const QString &languageCode, const LocalizationBundle &bundle)
{
    return localizedString(QString::fromUtf8(key), languageCode, bundle);
}

Recipient sampleRecipient(const QString &name, const QString &firstName, const QString &email, const QString &company,
                          const QString &customerNumber, const QString &languageCode, const LocalizationBundle &bundle)
{
    Recipient recipient;
    recipient.name = name;
    recipient.email = email;
    recipient.company = company;
    // These field names are fixed Swedish text and are not translated with the campaign.
    // Kundnummer must match the entry makeStarterExample puts in customFieldNames, so change both
    // together.
    recipient.fields = {{u"Förnamn"_s, firstName}, {u"Kundnummer"_s, customerNumber}};
    // The methods that choose or count recipients for a run accept only pending ones, so this
    // status keeps samples out of every delivery plan.
    recipient.status = RecipientStatus::sample;
    recipient.statusMessage =
        inLanguage(KESTRELAY_MESSAGE_TEXT("Kestrelay", "Exempelmottagare – ersätt kontaktfilen före utskick"),
                   languageCode, bundle);
    return recipient;
}

} // namespace

// Sets no sender, subject or recipients; only the greeting and the title go beyond the shared
// defaults.
Campaign Campaign::makeNew(qint64 number, const QString &languageCode, const MailTextStyle &textStyle, Timestamp now,
                           const LocalizationBundle &bundle)
{
    // Normalised before the lookup so that the body text and the stored languageCode go by the
    // same code.
    const QString language = CampaignLanguage::normalizedCode(languageCode);
    Campaign campaign =
        freshCampaign(language, textStyle,
                      inLanguage(KESTRELAY_MESSAGE_TEXT("Kestrelay", "Hej {{Name}},\n\nSkriv ditt meddelande här."),
                                 language, bundle),
                      now);
    // The title follows the interface language while the body follows the campaign's, so the two
    // can differ. Number 3 gives "Nytt utskick 3" in Swedish.
    campaign.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nytt utskick %1")).arg(number);
    return campaign;
}

// Here every text, the title included, is looked up in the campaign's language. The sender is set
// through senderAddress alone; with no sender plan, activeSenders falls back to that single
// address.
Campaign Campaign::makeStarterExample(const QString &languageCode, const MailTextStyle &textStyle, Timestamp now,
                                      const LocalizationBundle &bundle)
{
    const QString language = CampaignLanguage::normalizedCode(languageCode);
    Campaign campaign =
        freshCampaign(language, textStyle,
                      inLanguage(KESTRELAY_MESSAGE_TEXT(
                                     "Kestrelay",
                                     "Hej {{Name}},\n\nTack för vårt senaste samtal. Jag ville följa upp och höra hur "
                                     "det går för er på {{Company}}.\n\nDu kan svara direkt på det här mejlet, så "
                                     "hjälper jag dig gärna."),
                                 language, bundle),
                      now);
    campaign.title = inLanguage(KESTRELAY_MESSAGE_TEXT("Kestrelay", "Exempel – Kunduppföljning"), language, bundle);
    // The reserved example domain, so the example can never reach a real mailbox.
    campaign.senderAddress = u"sara.lind@example.com"_s;
    // The doubled braces are stored as literal text, as in the body; nothing here fills them in,
    // so a translation has to keep them unchanged.
    campaign.subjectTemplate =
        inLanguage(KESTRELAY_MESSAGE_TEXT("Kestrelay", "En snabb uppföljning, {{Name}}"), language, bundle);
    campaign.isStarterExample = true;
    campaign.customFieldNames = QStringList{u"Kundnummer"_s};
    // Both entries have the sample status, so recipientsForNextRun returns an empty list until
    // pending recipients are added.
    campaign.recipients = {
        sampleRecipient(u"Erik Johansson"_s, u"Erik"_s, u"erik.johansson@example.com"_s, u"Nordljus AB"_s, u"K-1001"_s,
                        language, bundle),
        sampleRecipient(u"Maria Lindqvist"_s, u"Maria"_s, u"maria.lindqvist@example.com"_s, u"Fjällbo Design"_s,
                        u"K-1002"_s, language, bundle),
    };
    return campaign;
}

} // namespace kestrelay
