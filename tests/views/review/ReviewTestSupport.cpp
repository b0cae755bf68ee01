/*
 * Builds small campaigns and recipients for the preview tests and reads the preview model back as
 * plain lists that compare easily. The fixture ties one campaign, a mail service over an absent
 * mail client and the model together. The model is handed a callback that returns the fixture's
 * campaign, so a test changes its input by editing that member, then reads names or variants from
 * the plan.
 */
#include "ReviewTestSupport.h"

#include "foundation/SettingsStore.h"
#include "platform/Announcer.h"
#include "richtext/RichTextConversion.h"

using namespace Qt::StringLiterals;

namespace kestrelay::test {

QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

Recipient recipient(const QString &name, const QString &email, RecipientStatus status)
{
    Recipient r;
    r.name = name;
    r.email = email;
    // Every recipient gets the same company, so {{Company}} in the body from campaignWith has a
    // value to fill in.
    r.company = u"Firma"_s;
    r.status = status;
    return r;
}

Campaign campaignWith(const QStringList &senders, const QList<Recipient> &recipients)
{
    Campaign c;
    c.languageCode = u"sv"_s;
    c.subjectTemplate = u"Hej {{Name}}"_s;
    c.bodyRTF = rtf(u"Hej {{Name}} på {{Company}}."_s);
    c.recipients = recipients;
    QList<CampaignSender> plan;
    for (const QString &address : senders)
        plan.append({address});
    c.senderPlan = plan;
    // With no senders, value(0) yields an empty string where an index would fail.
    c.senderAddress = senders.value(0);
    c.recipientSenderAssignments = Campaign::preferredSenderAssignments(recipients, plan, {}, false);
    return c;
}

QString plainBody(const RenderedMessage &message)
{
    return message.body.text();
}

MailService::Options closingsOnly()
{
    MailService::Options options;
    options.configuration = MailConfiguration();
    options.senderClosings = QList<SenderLocalizedClosing>();
    return options;
}

ReviewPreviewFixture::ReviewPreviewFixture()
    : mail(mailClient.seams(), SettingsStore::inMemory(), closingsOnly())
    , model([this] { return campaign; }, mail, announcer)
{}

QStringList ReviewPreviewFixture::planNames() const
{
    QStringList names;
    for (const Recipient &r : model.planRecipients())
        names.append(r.name);
    return names;
}

QString ReviewPreviewFixture::selectedName() const
{
    // With nothing selected the name comes back empty, so a test can compare it without unwrapping
    // an optional.
    const auto item = model.selectedPlanItem();
    return item ? item->recipient.name : QString();
}

QList<qint64> ReviewPreviewFixture::planVariants() const
{
    QList<qint64> variants;
    for (const CampaignDeliveryPlanItem &item : model.previewState().plan)
        variants.append(item.variantIndex);
    return variants;
}

} // namespace kestrelay::test
