/*
 * Makes the data that workflow tests start from: a campaign with everything filled in, and a mail
 * state that becomes a CampaignWorkflowContext. Addresses go through normalizedEmail and languages
 * through CampaignLanguage::normalizedCode both when a closing is stored and when it is looked up,
 * so the two sides must keep using the same functions.
 */
#include "WorkflowTestSupport.h"

#include "foundation/TextRules.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"

using namespace Qt::StringLiterals;

namespace kestrelay::test {

QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

Campaign sendableCampaign(const QStringList &senders)
{
    Campaign campaign;
    campaign.title = u"Vårbrev"_s;
    campaign.step = CampaignStep::compose;
    campaign.languageCode = u"sv"_s;
    campaign.subjectTemplate = u"Hej {{Name}}"_s;
    campaign.bodyRTF = rtf(u"Välkommen till våren."_s);
    QList<CampaignSender> plan;
    QMap<QString, Timestamp> tests;
    for (const QString &address : senders) {
        plan.append({address});
        // Keyed by the normalised address, while the plan above keeps the address as given.
        tests.insert(normalizedEmail(address), Timestamp(500.0));
    }
    campaign.senderPlan = plan;
    // value(0) gives an empty string for an empty list, so a campaign without senders can be built
    // too.
    campaign.senderAddress = senders.value(0);
    campaign.senderTestDates = tests;
    Recipient cecilia;
    cecilia.name = u"Cecilia"_s;
    cecilia.email = u"cecilia@example.org"_s;
    campaign.recipients = {cecilia};
    return campaign;
}

FakeMailState FakeMailState::ready()
{
    FakeMailState state;
    for (const QString &address : state.offeredSenders)
        state.addClosing(address, u"sv"_s, u"Vänliga hälsningar"_s);
    return state;
}

void FakeMailState::addClosing(const QString &address, const QString &language, const QString &text)
{
    // Creates the address's inner map on first use; a second closing for the same address and
    // language replaces the first.
    closings[normalizedEmail(address)][CampaignLanguage::normalizedCode(language)] = rtf(text);
}

CampaignWorkflowContext FakeMailState::context() const
{
    CampaignWorkflowContext context;
    for (const QString &address : offeredSenders)
        context.configuration.senderProfiles.append({u"Konto"_s, QString(), address, u"account-1"_s});
    // The lambda holds its own copy of the closings: it outlives this state, and closings added
    // later do not reach a context already made.
    context.closingRTF = [closings = closings](const QString &address,
                                               const QString &language) -> std::optional<QByteArray> {
        const auto byLanguage = closings.value(normalizedEmail(address));
        const auto found = byLanguage.constFind(CampaignLanguage::normalizedCode(language));
        if (found == byLanguage.constEnd())
            return std::nullopt;
        return *found;
    };
    context.engineRunning = engineRunning;
    context.activeCampaignID = activeCampaignID;
    context.preferredLanguages = preferredLanguages;
    return context;
}

} // namespace kestrelay::test
