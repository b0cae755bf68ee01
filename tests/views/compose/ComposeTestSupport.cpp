/*
 * Builds the application's services over a temporary folder for the compose tests and supplies the
 * campaigns, recipients and contact lists they work on. The fixture's constructor connects the
 * mail account first and then stops the clock from advancing by itself. Its helpers change the
 * store by taking a whole state, editing it and putting it back, so a test adds its data first and
 * then opens a document or model on the returned id.
 */
#include "ComposeTestSupport.h"

#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"

#include <QCoroTask>
#include <QDir>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

const QString ComposeFixture::anna = u"anna@example.com"_s;
const QString ComposeFixture::bertil = u"bertil@example.com"_s;
const QString ComposeFixture::carl = u"carl@example.com"_s;
const QString ComposeFixture::unknownSender = u"okand@example.com"_s;

ComposeFixture::ComposeFixture()
{
    m_settings = SettingsStore::atPath(QDir(m_dir.path()).filePath(u"settings.ini"_s));
    // Settings and data live under m_dir, which is removed with the fixture. The services are
    // declared last, so they are destroyed before the folder and clock they were given.
    services = std::make_unique<AppServices>(QDir(m_dir.path()).filePath(u"Kestrelay"_s), m_settings, m_clock);
    LocalMailAccount account;
    account.identifier = u"KONTO-1"_s;
    account.name = u"Konto"_s;
    account.fullName = u"Anna Andersson"_s;
    account.emailAddresses = QStringList{anna, bertil, carl};
    account.enabled = true;
    services->mailClient().setAccounts({account});
    QCoro::waitFor(services->mailService().refreshConnection());
    // Goes off only after the wait above, so connecting runs in the clock's initial mode.
    m_clock.setAutoAdvance(false);
}

ComposeFixture::~ComposeFixture() = default;

QUuid ComposeFixture::add(const Campaign &campaign)
{
    CampaignStoredState state = store().makeStoredState();
    state.campaigns.prepend(campaign);
    state.selectedCampaignID = campaign.id;
    store().replaceState(state);
    return campaign.id;
}

ContactList ComposeFixture::addList(const QString &name, const QStringList &emails, const QStringList &lockedSenders)
{
    CampaignStoredState state = store().makeStoredState();
    ContactList list;
    list.name = name;
    // Pairs by position: with two addresses and one locked sender, contact 0 gets the lock and
    // contact 1 keeps none. Surplus locked senders are ignored.
    for (qsizetype i = 0; i < emails.size(); ++i) {
        SavedContact contact;
        contact.name = emails[i].section(u'@', 0, 0);
        contact.email = emails[i];
        if (i < lockedSenders.size())
            contact.preferredSenderAddress = lockedSenders[i];
        state.contacts.append(contact);
        list.contactIDs.append(contact.id);
    }
    state.contactLists.append(list);
    store().replaceState(state);
    return list;
}

ComposeModel::Inputs ComposeFixture::modelInputs(const QUuid &campaignID)
{
    return {document(campaignID), services->mailService(), m_clock, {u"sv-SE"_s}};
}

CampaignDocument &ComposeFixture::document(const QUuid &campaignID) const
{
    return services->documents().open(campaignID);
}

CampaignStore &ComposeFixture::store() const
{
    return services->store();
}

Campaign ComposeFixture::stored(const QUuid &id) const
{
    return store().boundCampaign(id);
}

Recipient composeRecipient(const QString &email, RecipientStatus status, const std::optional<QString> &lockedSender)
{
    Recipient result;
    result.name = email.section(u'@', 0, 0);
    result.email = email;
    result.status = status;
    result.preferredSenderAddress = lockedSender;
    return result;
}

Campaign composeCampaign(const QStringList &senders, int pendingRecipients)
{
    Campaign campaign;
    campaign.title = u"Vårbrev"_s;
    campaign.step = CampaignStep::compose;
    campaign.languageCode = u"sv"_s;
    campaign.subjectTemplate = u"Hej {{Name}}"_s;
    QList<CampaignSender> plan;
    for (const QString &address : senders)
        plan.append({address});
    campaign.senderPlan = plan;
    // value(0) yields an empty address when there are no senders, where indexing would be out of
    // range.
    campaign.senderAddress = senders.value(0);
    for (int i = 0; i < pendingRecipients; ++i)
        campaign.recipients.append(composeRecipient(u"kund%1@kund.se"_s.arg(i + 1)));
    return campaign;
}

} // namespace kestrelay::test
