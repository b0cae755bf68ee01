#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignResend.h"
#include "store/CampaignStore.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/CampaignWorkspace.h"
#include "views/workspace/WorkflowRequirementsPopover.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The "Kvar att göra" popup of the destination step, with the rows the workflow gives for the
// campaign as it is in the demo store. The workspace that opens it at its step bar comes later;
// here the popup is the picture.
std::unique_ptr<QWidget> requirementsPopover(DemoWorld &demo, const QUuid &campaignID, CampaignStep destination)
{
    AppServices &services = demo.services();
    auto controller = std::make_unique<CampaignWorkflowController>(
        services.documents().open(campaignID), services.clock(), services.announcer(), [&services] {
            return CampaignWorkflowContext::fromServices(services.mailService(), services.sending().runState(),
                                                         CampaignLanguage::preferredLanguages());
        });
    controller->rebuildSnapshot();
    auto popover =
        std::make_unique<WorkflowRequirementsPopover>(destination == CampaignStep::review ? u"review"_s : u"send"_s,
                                                      controller->requirementRows(destination), nullptr);
    // The rows act on the controller, so it lives as long as the popup.
    controller.release()->setParent(popover.get());
    return popover;
}

// The main window showing the campaign `choose` picks, after `prepare` changed the demo store.
Shot workspaceShot(const QString &name, std::function<QUuid(DemoWorld &demo)> choose,
                   std::function<void(QWidget &screen, DemoWorld &demo)> drive = {}, QSize size = {1220, 800})
{
    return {name,
            [choose = std::move(choose)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                demo.services().store().setSelectedCampaignID(choose(demo));
                // The demo never quits: closing the picture's window ends nothing.
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            std::move(drive), size};
}

// A popup is a window of its own, which a picture of the screen leaves out: drawn over the screen
// above the button that opened it, as it stands on a screen with no room below. (The offscreen
// screen is smaller than the window, so the popup's own place would be wrong.)
void drawPopoverOver(QWidget &screen, const QString &anchorName)
{
    auto *workspace = screen.findChild<CampaignWorkspace *>();
    WorkflowRequirementsPopover *popover = workspace ? workspace->requirementsPopover() : nullptr;
    auto *anchor = screen.findChild<QWidget *>(anchorName);
    if (!popover || !anchor)
        throw std::runtime_error("the requirements popover did not open");
    auto *picture = new QLabel(&screen);
    picture->setPixmap(popover->grab());
    picture->adjustSize();
    const QRect button(anchor->mapTo(&screen, QPoint(0, 0)), anchor->size());
    const int margin = 8;
    const int x =
        std::clamp(button.center().x() - picture->width() / 2, margin, screen.width() - picture->width() - margin);
    picture->move(x, button.top() - picture->height() - 4);
    auto *shadow = new QGraphicsDropShadowEffect(picture);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 3);
    picture->setGraphicsEffect(shadow);
    picture->show();
    picture->raise();
    popover->hide();
}

// The draft with its subject and text cleared: both rows of the main message.
QUuid draftWithoutMessage(DemoWorld &demo)
{
    CampaignStore &store = demo.services().store();
    const QUuid draft = demo.campaigns().draft;
    store.updateSubject(QString(), draft, draft);
    store.updateBody(QByteArray(), draft, draft);
    return draft;
}

// The ready campaign, tested, with twelve pending recipients.
QUuid readyWithTwelve(DemoWorld &demo)
{
    const QUuid ready = demo.campaigns().ready;
    demo.services().store().updateCampaign(ready, [](Campaign &campaign) {
        const QList<Recipient> first = campaign.recipients;
        for (qsizetype i = 0; campaign.recipients.size() < 12; ++i) {
            Recipient extra = first.at(i % first.size());
            extra.id = QUuid::createUuid();
            extra.email = u"kollega%1."_s.arg(i + 1) + extra.email;
            campaign.recipients.append(extra);
        }
    });
    return ready;
}

// A resend of the finished campaign's failed and uncertain recipients, as the recovery view makes it.
QUuid resendOfProblems(DemoWorld &demo)
{
    AppServices &services = demo.services();
    const Campaign completed = services.store().boundCampaign(demo.campaigns().completedWithProblems);
    QSet<QUuid> problems;
    for (const Recipient &recipient : completed.recipients) {
        if (recipient.status == RecipientStatus::failed || recipient.status == RecipientStatus::uncertain)
            problems.insert(recipient.id);
    }
    const QUuid resend = services.store().resend().prepareResend(completed.id, problems, services.mailService());
    // Opened on compose, where the banner stands in for the frozen messages.
    services.store().updateCampaign(resend, [](Campaign &campaign) { campaign.step = CampaignStep::compose; });
    return resend;
}

void pressContinue(QWidget &screen, DemoWorld &demo)
{
    screen.findChild<QPushButton *>(u"workspace-primary"_s)->click();
    demo.settle();
}

} // namespace

QList<Shot> workspaceShots()
{
    return {
        workspaceShot(u"workspace-blocked-popover"_s, draftWithoutMessage,
                      [](QWidget &screen, DemoWorld &demo) {
                          pressContinue(screen, demo);
                          drawPopoverOver(screen, u"workspace-primary"_s);
                      }),
        workspaceShot(u"workspace-review-ready"_s, readyWithTwelve),
        workspaceShot(u"workspace-scheduled"_s, [](DemoWorld &demo) { return demo.campaigns().scheduled; }),
        workspaceShot(u"workspace-resend-banner"_s, resendOfProblems),
        workspaceShot(
            u"workspace-narrow"_s, [](DemoWorld &demo) { return demo.campaigns().draft; }, {}, QSize(880, 620)),
        {u"workspace-column"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The workspace alone, narrower than any window allows, to show its stacked forms.
             AppServices &services = demo.services();
             return std::make_unique<CampaignWorkspace>(
                 CampaignWorkspace::Inputs{.document = services.documents().open(readyWithTwelve(demo)),
                                           .mailService = services.mailService(),
                                           .sending = services.sending(),
                                           .editorBus = services.editorBus(),
                                           .clock = services.clock(),
                                           .announcer = services.announcer(),
                                           .showContacts = [](const std::optional<QUuid> &) {},
                                           .accessibility = &services.accessibilityPreferences(),
                                           .settings = services.settings()});
         },
         {},
         {300, 560}},
        {u"review-requirements-popover"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The draft with its subject and text cleared: both rows of the main message.
             CampaignStore &store = demo.services().store();
             const QUuid draft = demo.campaigns().draft;
             store.updateSubject(QString(), draft, draft);
             store.updateBody(QByteArray(), draft, draft);
             return requirementsPopover(demo, draft, CampaignStep::review);
         },
         {},
         {WorkflowRequirementsPopover::popoverWidth, 160}},
        {u"send-requirements-popover"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The untested draft whose sender's Swedish signature was removed.
             MailService &mail = demo.services().mailService();
             const Campaign draft = demo.services().store().boundCampaign(demo.campaigns().draft);
             for (const CampaignSender &sender : draft.activeSenders())
                 mail.saveClosing(QByteArray(), sender.address, u"sv"_s);
             return requirementsPopover(demo, draft.id, CampaignStep::send);
         },
         {},
         {WorkflowRequirementsPopover::popoverWidth, 160}},
    };
}

} // namespace kestrelay::shots
