/*
 * Builds pictures of single components, stacked in a column: a page with step bar, cards and empty
 * state, the demo's campaigns as sidebar rows, and the mail connection footer in five states.
 * Gallery lays out the column and takes over the components it is given, so the builders can
 * create them without a parent. FooterGallery also owns mail services that its footers refer to,
 * which makes its order of construction and teardown matter. componentShots hands the builders
 * over, none of them with a drive step.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/CampaignSidebarRow.h"
#include "app/MailConnectionFooter.h"
#include "foundation/AsyncEvent.h"
#include "foundation/Localization.h"
#include "mail/MailServiceError.h"
#include "platform/LocalMailClient.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/AppCard.h"
#include "views/components/EmptyStateView.h"
#include "views/components/FirstUseHint.h"
#include "views/components/StepBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// A column of components on the window background, each under a caption naming its state, or
// none where the component names itself.
class Gallery : public QWidget
{
public:
    Gallery()
    {
        setAutoFillBackground(true);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(20, 20, 20, 20);
        m_layout->setSpacing(8);
    }

    // Without a caption the component stands alone; a stretch gives it the height left over.
    void add(const QString &caption, QWidget *component, int stretch = 0)
    {
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption, this);
            label->setForegroundRole(QPalette::PlaceholderText);
            m_layout->addWidget(label);
        }
        // Gives the gallery ownership, so the component is deleted together with it.
        component->setParent(this);
        m_layout->addWidget(component, stretch);
    }
    // The stretch at the end takes the spare height and keeps the components together at the top.
    // buildComponents does without it, since its last card is added with a stretch of its own.
    void finish() { m_layout->addStretch(1); }

private:
    QVBoxLayout *m_layout;
};

StepBarRules demoStepRules()
{
    StepBarRules rules;
    // True for every step but send. The two rules below give the same answer whatever step they
    // are asked about.
    rules.canSelect = [](CampaignStep step) { return step != CampaignStep::send; };
    rules.canAttemptUnavailableSelection = [](CampaignStep) { return false; };
    rules.unavailableReason = [](CampaignStep) { return u"Skicka ett testmejl först"_s; };
    return rules;
}

std::unique_ptr<QWidget> buildComponents(DemoWorld &demo)
{
    auto page = std::make_unique<Gallery>();
    auto *bar = new StepBar;
    bar->setRules(demoStepRules());
    bar->setSelection(CampaignStep::review);
    page->add(u"Stegrad: Granska aktuellt, Skicka låst"_s, bar);

    auto *cards = new QWidget;
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // This card gets no preferences object, while the contrast card below gets the demo's, where
    // increased contrast is switched on just before that card is made.
    auto *card = new AppCard(false, nullptr);
    card->contentLayout()->addWidget(FirstUseHint::titleAndMessage(
        uiText("Avsändare"), u"Välj vilken adress i Apple Mail som utskicket skickas från."_s));
    row->addWidget(card, 1, Qt::AlignTop);
    // The second card is drawn as with increased contrast.
    demo.services().accessibilityPreferences().setIncreasesContrast(true);
    auto *contrastCard = new AppCard(false, &demo.services().accessibilityPreferences());
    contrastCard->contentLayout()->addWidget(FirstUseHint::titleAndMessage(
        u"Ökad kontrast"_s, u"Kortets kant ritas kraftigare när ökad kontrast är påslagen."_s));
    row->addWidget(contrastCard, 1, Qt::AlignTop);
    page->add(u"Kort med tipstext, vanligt och med ökad kontrast"_s, cards);

    auto *emptyCard = new AppCard(true, nullptr);
    emptyCard->contentLayout()->addWidget(new EmptyStateView({u"paperplane"_s,
                                                              u"Inget utskick valt"_s,
                                                              u"Välj ett utskick i listan eller skapa ett nytt. "
                                                              u"Mottagarna hämtas från dina kontaktlistor."_s,
                                                              {uiText("Nytt utskick"), [] {}},
                                                              {uiText("Importera kontakter"), [] {}},
                                                              {u"Visa exemplet"_s, [] {}}}));
    page->add(u"Tomt läge med tre åtgärder, i ett kort som fyller höjden"_s, emptyCard, 1);
    return page;
}

std::unique_ptr<QWidget> buildCampaignRows(DemoWorld &demo)
{
    auto page = std::make_unique<Gallery>();
    // An empty optional equals no id, so without an active run no row is disabled.
    const std::optional<QUuid> running = demo.services().sending().runState().activeCampaignID;
    for (const Campaign &campaign : demo.services().store().campaigns()) {
        const bool disabled = running == campaign.id;
        page->add(campaign.title,
                  new CampaignSidebarRow(
                      campaign, [] {}, disabled));
    }
    page->finish();
    return page;
}

// The footer in each connection state, each over a mail service of its own that stands in the
// state (the connected one is the demo's own).
class FooterGallery : public Gallery
{
public:
    explicit FooterGallery(DemoWorld &demo)
        : m_demo(demo)
    {
        AppServices &services = demo.services();
        // One client object fills four of the seams, and the pasteboard and clock are the demo's
        // too. The services made here thus differ from one another only in their configuration
        // output.
        const MailClientSeams seams{.scripts = services.mailClient(),
                                    .accessibility = services.mailClient(),
                                    .workspace = services.mailClient(),
                                    .events = services.mailClient(),
                                    .pasteboard = services.pasteboard(),
                                    .clock = services.clock()};
        // Returns a plain pointer while m_services keeps ownership. As the vector holds
        // unique_ptrs, a service stays at its address when the vector grows, and footers made
        // earlier keep a valid reference.
        const auto serviceAnswering = [&](std::function<QCoro::Task<QString>()> provider) {
            MailService::Options options;
            options.configurationOutputProvider = std::move(provider);
            m_services.push_back(std::make_unique<MailService>(seams, services.settings(), std::move(options)));
            return m_services.back().get();
        };

        // Has an empty provider and is never refreshed here, which leaves it in its initial state.
        add(u"Inte kontrollerat"_s, new MailConnectionFooter(*serviceAnswering({})));

        // Waits on the gate, which is set only in the destructor, so this check stays under way
        // for as long as the gallery exists.
        MailService *checking = serviceAnswering([gate = m_gate]() -> QCoro::Task<QString> {
            co_await *gate;
            co_return QString();
        });
        // Dropping a QCoro task does not end its coroutine: the check goes on waiting after
        // `check` leaves scope with the constructor, and the destructor has to let it finish.
        QCoro::Task<> check = checking->refreshConnection();
        add(u"Kontrollerar"_s, new MailConnectionFooter(*checking));

        add(u"Ansluten"_s, new MailConnectionFooter(services.mailService()));

        // The provider throws only when a check asks it, so nothing has failed yet when the footer
        // is built.
        MailService *denied =
            serviceAnswering([]() -> QCoro::Task<QString> { throw MailServiceError::automationDenied(); });
        add(uiText("Behörighet saknas"), new MailConnectionFooter(*denied));
        MailService *failed = serviceAnswering([]() -> QCoro::Task<QString> { throw MailServiceError::timedOut(); });
        add(u"Misslyckades"_s, new MailConnectionFooter(*failed));
        finish();
        // The two failing checks start once all footers are in place. settle() runs within the
        // loop, so the first service's check is worked off before the second one's begins.
        for (MailService *service : {denied, failed}) {
            QCoro::Task<> done = service->refreshConnection();
            demo.settle();
        }
    }

    // C++ destroys the members before the QWidget base deletes its children. Left to that order,
    // the footers would outlive the services they refer to, so they are deleted by hand first.
    ~FooterGallery() override
    {
        // The footers go before their services, and the held check ends while its service exists.
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        // Opening the gate lets the held provider return its empty string, and settle() gives the
        // waiting check its turn while m_services is still alive.
        m_gate->set();
        m_demo.settle();
    }

private:
    DemoWorld &m_demo;
    std::shared_ptr<AsyncEvent> m_gate = std::make_shared<AsyncEvent>();
    std::vector<std::unique_ptr<MailService>> m_services;
};

} // namespace

// The two narrow columns bring a size of their own, 320 wide; the components page names none.
QList<Shot> componentShots()
{
    return {
        {u"components"_s, &buildComponents, {}},
        {u"campaign-rows"_s, &buildCampaignRows, {}, QSize(320, 720)},
        {u"mail-connection"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> { return std::make_unique<FooterGallery>(demo); },
         {},
         QSize(320, 420)},
    };
}

} // namespace kestrelay::shots
