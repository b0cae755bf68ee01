/*
 * Builds the pictures of choosing, managing and signing with sender addresses. Each Shot joins a
 * builder, which puts the demo world into the wanted state and returns a window, with an optional
 * driver that then works on that window. The order inside a builder matters: mail accounts are
 * offered and checked first, the draft campaign is changed next, and its document is opened last,
 * so the views start from the finished state. Sheets are opened by drivers, because they need an
 * existing window as parent. A step that cannot reach its state mostly throws, so that no
 * misleading picture is taken.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "views/components/AppCard.h"
#include "views/components/SenderSheetPresenter.h"
#include "views/compose/ComposeCollapsedSenderCard.h"
#include "views/compose/SenderSection.h"
#include "views/compose/SenderSignatureStrip.h"
#include "views/settings/SenderAddressManagerView.h"
#include "views/settings/SenderClosingEditorView.h"
#include "views/settings/SenderSheets.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// Both addresses belong to the company account set up in offerCompanyAddresses. The sheet helpers
// look up the profile of infoAddress and dereference the result, so it has to stay in that
// account's list.
const QString infoAddress = u"info@nordljus.example"_s;
const QString salesAddress = u"forsaljning@nordljus.example"_s;

// The demo's mail client offering, besides Anna's own address, the company's shared addresses.
void offerCompanyAddresses(DemoWorld &demo)
{
    LocalMailAccount own;
    own.identifier = u"DEMO-1"_s;
    own.name = DemoSender::accountName;
    own.fullName = DemoSender::fullName;
    own.emailAddresses = QStringList{DemoSender::address};
    own.enabled = true;
    LocalMailAccount company;
    company.identifier = u"DEMO-2"_s;
    company.name = u"Nordljus"_s;
    company.fullName = u"Nordljus Design"_s;
    company.emailAddresses = QStringList{infoAddress, salesAddress};
    company.enabled = true;
    // The accounts are in place before the check starts, so the check sees them. The task is kept
    // in a local because it is polled while demo time advances, up to a limit of 10.0, and running
    // out of time is an error.
    demo.services().mailClient().setAccounts({own, company});
    auto check = demo.services().mailService().refreshConnection();
    if (!demo.advanceUntil([&] { return check.isReady(); }, 10.0))
        throw std::runtime_error("the mail connection check did not end");
}

// The sender card of the compose step's right column, 340 px wide, on the window's background.
std::unique_ptr<QWidget> inColumn(QWidget *content)
{
    // The margins and the card add up to the picture's width: 20 + 340 + 20 = 380, the default
    // width in senderShot. Change one and the other has to follow.
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(20, 20, 20, 20);
    // The card starts without a parent; adding it to the page's layout hands it to the page, just
    // as `content` goes to the card. The returned page therefore owns the whole tree.
    auto *card = new AppCard(false, nullptr);
    card->setFixedWidth(340);
    card->contentLayout()->addWidget(content);
    layout->addWidget(card, 0, Qt::AlignTop | Qt::AlignLeft);
    // The stretch takes up the spare height, so the card keeps its own height at the top of the
    // page.
    layout->addStretch(1);
    return page;
}

// The sender section of the demo's draft after `prepare` changed it, in `mode`.
Shot senderShot(const QString &name, SenderSelectionMode mode, std::function<void(Campaign &campaign)> prepare,
                bool offersAddresses = true, QSize size = {380, 860})
{
    // The builder runs later than this function, so it captures `mode` and `prepare` by value
    // rather than by reference.
    return {name,
            [mode, prepare = std::move(prepare), offersAddresses](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                if (offersAddresses) {
                    offerCompanyAddresses(demo);
                } else {
                    // The empty account list also needs a fresh check, so that the mail service
                    // has looked at it before the section is built.
                    services.mailClient().setAccounts({});
                    auto check = services.mailService().refreshConnection();
                    demo.advanceUntil([&] { return check.isReady(); }, 10.0);
                }
                // `prepare` may be empty, as in the shot without profiles, and calling an empty
                // std::function would throw. The change goes through the store before the document
                // is opened for the section.
                const QUuid id = demo.campaigns().draft;
                if (prepare)
                    services.store().updateCampaign(id, prepare);
                auto *section = new SenderSection({services.documents().open(id), services.mailService(), nullptr});
                section->setMode(mode);
                section->setCollapseAction([] {});
                return inColumn(section);
            },
            {},
            size};
}

// Makes the plan one entry per address, in the given order, and the first address the campaign's
// sender. With two addresses the plan has two entries and senderAddress is the first; with an
// empty list value(0) gives an empty string instead of failing.
void planOf(Campaign &campaign, const QStringList &senders)
{
    QList<CampaignSender> plan;
    for (const QString &address : senders)
        plan.append({address});
    campaign.senderPlan = plan;
    campaign.senderAddress = senders.value(0);
}

// Every other recipient's sender fixed by the contact file.
void lockRecipients(Campaign &campaign, const QStringList &senders)
{
    // Only even indexes are locked; odd ones keep what they had. i / 2 counts the locked
    // recipients, so the addresses are dealt out in turn: with six senders, index 10 gets the
    // sixth (5 % 6 = 5) and index 12 the first again (6 % 6 = 0). `senders` must not be empty, or
    // the remainder divides by zero.
    for (qsizetype i = 0; i < campaign.recipients.size(); i += 2)
        campaign.recipients[i].preferredSenderAddress = senders.at((i / 2) % senders.size());
}

// Returned by value and used for a single call; the callers then find the opened view through the
// screen, not through this object.
SenderSheets sheetsOf(DemoWorld &demo)
{
    AppServices &services = demo.services();
    return SenderSheets(
        {services.mailService(), services.clock(), services.editorBus(), &services.editorCommandContext()});
}

// A window the sheet comes down over, opened by `drive`.
Shot sheetShot(const QString &name, std::function<void(QWidget &screen, DemoWorld &demo)> drive)
{
    // The window stays empty, since the sheet is the subject. The addresses are offered here,
    // before `drive` runs, because the drivers dereference sender profiles that must exist by
    // then.
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                offerCompanyAddresses(demo);
                auto screen = std::make_unique<QWidget>();
                screen->setAutoFillBackground(true);
                return screen;
            },
            std::move(drive),
            {760, 800}};
}

// The manager in Swedish, with an alias added to the company account.
SenderAddressManagerView &openManager(QWidget &screen, DemoWorld &demo)
{
    MailService &mail = demo.services().mailService();
    // The profile is copied out before the alias is added, so it does not depend on the
    // configuration staying unchanged. The alias comes before the sheet, which thus opens with it
    // in place.
    const MailSenderProfile company = *mail.configuration().senderProfile(infoAddress);
    mail.addSenderAlias(u"kontakt@nordljus.example"_s, u"Nordljus kundtjänst"_s, company);
    sheetsOf(demo).showSenderManager(&screen, {u"sv"_s, {}});
    // The sheet is given `screen` as its parent, so the view can be found among its descendants;
    // finding none means that it did not open.
    auto *manager = screen.findChild<SenderAddressManagerView *>();
    if (!manager)
        throw std::runtime_error("the sender manager did not open");
    return *manager;
}

// `address` must have a profile in the mail configuration, as the lookup is dereferenced
// unchecked. The view is returned so that a shot can carry on from the open editor.
SenderClosingEditorView &openClosingEditor(QWidget &screen, DemoWorld &demo, const QString &address)
{
    MailService &mail = demo.services().mailService();
    sheetsOf(demo).showClosingEditor(
        &screen,
        makeClosingEditorRequest(mail, *mail.configuration().senderProfile(address), u"sv"_s, std::nullopt, {}));
    auto *editor = screen.findChild<SenderClosingEditorView *>();
    if (!editor)
        throw std::runtime_error("the closing editor did not open");
    return *editor;
}

} // namespace

QList<Shot> senderShots()
{
    return {
        senderShot(u"sender-single"_s, SenderSelectionMode::single,
                   [](Campaign &campaign) { planOf(campaign, {DemoSender::address}); }),
        senderShot(u"sender-multiple-hint"_s, SenderSelectionMode::multiple,
                   [](Campaign &campaign) {
                       planOf(campaign, {DemoSender::address, infoAddress});
                   }),
        // Two senders the mail client does not know, five more outside the plan.
        senderShot(u"sender-locked-orange"_s, SenderSelectionMode::multiple,
                   [](Campaign &campaign) {
                       // None of the addresses locked below is in this plan, and only salesAddress
                       // among them is offered by the mail client. The sixth lands on index 10, so
                       // the draft needs at least 11 recipients for all of them to appear.
                       planOf(campaign, {DemoSender::address, u"gammal@nordljus.example"_s});
                       lockRecipients(campaign,
                                      {u"a.berg@partner.example"_s, u"b.ek@partner.example"_s,
                                       u"c.lund@partner.example"_s, u"d.ros@partner.example"_s, salesAddress,
                                       u"e.vik@partner.example"_s});
                   }),
        senderShot(u"sender-locked-green"_s, SenderSelectionMode::multiple,
                   [](Campaign &campaign) {
                       planOf(campaign, {DemoSender::address, infoAddress});
                       // With one address the remainder is always 0, so each locked recipient gets
                       // infoAddress, which is both in the plan and offered by the mail client.
                       lockRecipients(campaign, {infoAddress});
                   }),
        senderShot(u"sender-no-profiles"_s, SenderSelectionMode::single, {}, false, {380, 240}),
        {u"sender-collapsed"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // Laid out by hand with the measures of inColumn, which would put this card inside a
             // second one. The summary is set directly, so no accounts are offered.
             auto page = std::make_unique<QWidget>();
             page->setAutoFillBackground(true);
             auto *layout = new QVBoxLayout(page.get());
             layout->setContentsMargins(20, 20, 20, 20);
             auto *card = new ComposeCollapsedSenderCard(&demo.services().accessibilityPreferences());
             card->setSummary(DemoSender::address);
             card->setFixedWidth(340);
             layout->addWidget(card, 0, Qt::AlignTop | Qt::AlignLeft);
             layout->addStretch(1);
             return page;
         },
         {},
         {380, 160}},
        sheetShot(u"sender-manager"_s, [](QWidget &screen, DemoWorld &demo) { openManager(screen, demo); }),
        sheetShot(u"sender-manager-error"_s,
                  [](QWidget &screen, DemoWorld &demo) {
                      SenderAddressManagerView &manager = openManager(screen, demo);
                      // The company account already has this address, here in capitals. The text
                      // has to be in the field before addAlias() is called.
                      manager.addressField()->setText(salesAddress.toUpper());
                      manager.addAlias();
                  }),
        // The editor for the company address, starting from the greeting.
        sheetShot(u"sender-closing-editor"_s,
                  [](QWidget &screen, DemoWorld &demo) { openClosingEditor(screen, demo, infoAddress); }),
        sheetShot(u"sender-closing-editor-stored"_s,
                  [](QWidget &screen, DemoWorld &demo) { openClosingEditor(screen, demo, DemoSender::address); }),
        sheetShot(u"sender-closing-removal"_s,
                  [](QWidget &screen, DemoWorld &demo) {
                      openClosingEditor(screen, demo, DemoSender::address).confirmRemoval();
                  }),
        // The strip under the message body, on its white card: Anna's signature shown, the
        // company address without one.
        {u"sender-signature-strip"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             offerCompanyAddresses(demo);
             AppServices &services = demo.services();
             const QUuid id = demo.campaigns().draft;
             // The plan is stored before either strip opens the document, so both start from the
             // same two senders.
             services.store().updateCampaign(id, [](Campaign &campaign) {
                 planOf(campaign, {DemoSender::address, infoAddress});
             });
             auto page = std::make_unique<QWidget>();
             page->setAutoFillBackground(true);
             auto *layout = new QVBoxLayout(page.get());
             layout->setContentsMargins(20, 20, 20, 20);
             auto *strip = new SenderSignatureStrip({services.documents().open(id), services.mailService(), nullptr});
             strip->setFixedWidth(560);
             layout->addWidget(strip, 0, Qt::AlignTop | Qt::AlignLeft);
             auto *missing = new SenderSignatureStrip({services.documents().open(id), services.mailService(), nullptr});
             // Only the second strip is pointed at an address; the first keeps its own choice.
             // Both are 560 wide, which with the margins fills the 600 of the picture.
             missing->setPreviewSenderAddress(infoAddress);
             missing->setFixedWidth(560);
             layout->addWidget(missing, 0, Qt::AlignTop | Qt::AlignLeft);
             layout->addStretch(1);
             return page;
         },
         {},
         {600, 420}},
    };
}

} // namespace kestrelay::shots
