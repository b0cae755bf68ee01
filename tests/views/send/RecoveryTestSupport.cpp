/*
 * Builds the records and services that the recovery tests run on. The constructor joins a mail
 * service and a sending service to the fixture's store, while the other functions make recipients
 * and campaigns in the state a run leaves them in. A campaign is finished in memory, given its
 * kept messages if needed, and only then stored by the test.
 */
#include "RecoveryTestSupport.h"

#include "foundation/UuidText.h"
#include "richtext/RichTextConversion.h"
#include "support/RecordBuilders.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

} // namespace

Recipient runRecipient(const QString &name, const QString &email, RecipientStatus status)
{
    Recipient r = recipient(email, status, name);
    // Statuses without a delivery outcome, such as pending, keep both times unset.
    if (hasDeliveryOutcome(status)) {
        r.attemptedAt = Timestamp(786000000);
        r.handedToMailAt = Timestamp(786000010);
    }
    if (status == RecipientStatus::failed)
        r.statusMessage = u"Mail avvisade meddelandet."_s;
    if (status == RecipientStatus::uncertain)
        r.statusMessage = u"Mail bekräftade inte i tid."_s;
    return r;
}

RecoveryStoreFixture::RecoveryStoreFixture()
{
    m_clock.advance(100);
    MailService::Options options;
    // Address and language are the ones finishedCampaign() sets, so change them together.
    options.senderClosings = QList<SenderLocalizedClosing>{{sender, u"sv"_s, rtf(u"Hälsningar Anna"_s)}};
    m_mail = std::make_unique<MailService>(m_mailClient.seams(), SettingsStore::inMemory(), options);
    // Comes last because it takes a reference to the mail service made just above.
    m_sending = std::make_unique<SendingServiceHarness>(*m_store, *m_mail, m_clock, m_announcer);
}

Campaign RecoveryStoreFixture::finishedCampaign(const QList<Recipient> &recipients)
{
    Campaign c = titledCampaign(u"Vårkampanj"_s);
    c.status = CampaignStatus::completed;
    c.step = CampaignStep::send;
    c.languageCode = u"sv"_s;
    c.senderAddress = sender;
    c.subjectTemplate = u"Hej {{Förnamn}}"_s;
    c.bodyRTF = rtf(u"Välkommen"_s);
    c.recipients = recipients;
    return c;
}

void RecoveryStoreFixture::keepMessage(Campaign &campaign, const Recipient &recipient, bool withMissingAttachment) const
{
    // The text differs from the campaign's current body.
    DeliveryMessageSnapshot snapshot{sender, u"Hej"_s, rtf(u"Sparad text"_s), u"Variant A"_s, {}, {}};
    // The file is only named, not created.
    if (withMissingAttachment)
        snapshot.attachments.append(attachment(QDir(m_store->paths().attachmentsDirectory).filePath(u"borta.pdf"_s)));
    if (!campaign.deliveryMessages)
        campaign.deliveryMessages.emplace();
    // A second call for the same recipient replaces the first snapshot.
    campaign.deliveryMessages->insert(uuidText(recipient.id), snapshot);
}

const Campaign &RecoveryStoreFixture::storedCampaign(const QUuid &id) const
{
    for (const Campaign &c : m_store->campaigns()) {
        if (c.id == id)
            return c;
    }
    // The fallback below needs at least one stored campaign.
    ADD_FAILURE() << "no campaign with the id";
    return m_store->campaigns().first();
}

} // namespace kestrelay::test
