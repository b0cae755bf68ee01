#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "store/CampaignMessageEdits.h"
#include "store/CampaignStore.h"
#include "views/components/AppCard.h"
#include "views/workspace/MessageCard.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The message card of the demo's draft campaign on its card, as the compose step's wide layout
// shows it, after `prepare` changed the campaign.
Shot messageShot(const QString &name, std::function<void(DemoWorld &demo, const QUuid &campaignID)> prepare)
{
    return {name,
            [prepare = std::move(prepare)](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                const QUuid campaignID = demo.campaigns().draft;
                if (prepare)
                    prepare(demo, campaignID);
                auto screen = std::make_unique<QWidget>();
                auto *layout = new QVBoxLayout(screen.get());
                layout->setContentsMargins(20, 20, 20, 20);
                auto *card = new AppCard(false, &services.accessibilityPreferences(), screen.get());
                card->contentLayout()->addWidget(new MessageCard({campaignID,
                                                                  services.store(),
                                                                  services.mailService(),
                                                                  services.editorBus(),
                                                                  services.clock(),
                                                                  services.announcer(),
                                                                  services.settings(),
                                                                  &services.editorCommandContext(),
                                                                  {u"sv-SE"_s},
                                                                  {}},
                                                                 card));
                layout->addWidget(card);
                layout->addStretch(1);
                return screen;
            },
            {},
            QSize{820, 760}};
}

} // namespace

QList<Shot> messageShots()
{
    return {
        messageShot(u"message-card"_s, {}),
        messageShot(u"message-card-variants"_s,
                    [](DemoWorld &demo, const QUuid &campaignID) {
                        demo.services().store().updateCampaign(campaignID, [](Campaign &c) { addVariant(c); });
                    }),
        // In English the demo sender has no closing: the strip asks for one in orange.
        messageShot(u"message-card-no-closing"_s,
                    [](DemoWorld &demo, const QUuid &campaignID) {
                        demo.services().store().updateCampaign(campaignID,
                                                               [](Campaign &c) { c.languageCode = u"en"_s; });
                    }),
    };
}

} // namespace kestrelay::shots
