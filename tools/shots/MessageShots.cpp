/*
 * Pictures the message card of the demo's draft campaign, alone in three variants and once within
 * the main window with the drafting sheet open. The three go through messageShot, which lets the
 * shot change the stored campaign and then builds a card on the campaign's document. The fourth
 * presses the real button in the main window, takes a picture of the sheet that opens and lays it
 * over the window as a label. That copy is needed because the sheet is a separate window.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignMessageEdits.h"
#include "store/CampaignStore.h"
#include "views/components/AppCard.h"
#include "views/compose/MailDraftAssistantView.h"
#include "views/compose/MessageCard.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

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
                // Runs before the document is opened below, so the card is built from the campaign
                // as already changed. The plain shot passes no function, and calling an empty one
                // would throw.
                if (prepare)
                    prepare(demo, campaignID);
                auto screen = std::make_unique<QWidget>();
                auto *layout = new QVBoxLayout(screen.get());
                layout->setContentsMargins(20, 20, 20, 20);
                auto *card = new AppCard(false, &services.accessibilityPreferences(), screen.get());
                card->contentLayout()->addWidget(new MessageCard({services.documents().open(campaignID),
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
                // Takes the height the card does not need, so the card stays at the top of the 760
                // pixels instead of being stretched.
                layout->addStretch(1);
                return screen;
            },
            {},
            QSize{820, 760}};
}

// The drafting sheet as the compose step's button opens it over the main window: switched off, as
// users see it here. The sheet is a window of its own, which a picture of the main window leaves
// out: drawn over it where a sheet hangs, below the window's top, centred.
Shot draftingSheetFromCompose()
{
    return {u"compose-drafting-sheet"_s,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                // Selected before the window is made, so the window starts out with the draft as
                // the selected campaign. The next function looks for that campaign's message card.
                demo.services().store().setSelectedCampaignID(demo.campaigns().draft);
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            [](QWidget &screen, DemoWorld &demo) {
                // Both are looked up in the finished window. If either is missing, the window is
                // not showing the compose step, and the shot fails here instead of picturing the
                // wrong screen.
                auto *card = screen.findChild<MessageCard *>();
                auto *button = screen.findChild<QToolButton *>(u"compose-draft-assistant"_s);
                if (!card || !button)
                    throw std::runtime_error("the compose step shows no message card");
                button->click();
                // Lets the work queued by the click run before the sheet is asked for. No time
                // passes on the world's clock.
                demo.settle();
                MailDraftAssistantView *sheet = card->draftAssistant();
                if (!sheet)
                    throw std::runtime_error("the drafting sheet did not open");
                // A plain child widget laid over the whole window to darken it. It is made before
                // the label, and later children lie above earlier ones, so the picture of the
                // sheet is not darkened with the rest.
                auto *dim = new QWidget(&screen);
                dim->setAutoFillBackground(true);
                QPalette shade = dim->palette();
                // Black with an alpha of 40 out of 255, about 16 percent, so the window behind
                // stays readable. The colour is painted only because the background is set to fill
                // itself.
                shade.setColor(QPalette::Window, QColor(0, 0, 0, 40));
                dim->setPalette(shade);
                // Not in a layout: it covers the window at its present size and would not follow a
                // later resize.
                dim->setGeometry(screen.rect());
                // A child made after its parent was shown stays hidden until it is shown itself.
                // The same goes for the label below.
                dim->show();
                auto *picture = new QLabel(&screen);
                // grab copies the pixels, so the label no longer depends on the sheet, which can
                // be closed at the end.
                picture->setPixmap(sheet->grab());
                // Gives the label the size of its pixmap, which the centring on the next line
                // depends on. With a window 1200 wide and a picture 600 wide, the label starts at
                // 300.
                picture->adjustSize();
                picture->move((screen.width() - picture->width()) / 2, 28);
                // Drawn by the label itself, since the grabbed pixels hold only the sheet's own
                // content. The offset moves the shadow 6 pixels down.
                auto *shadow = new QGraphicsDropShadowEffect(picture);
                shadow->setBlurRadius(24);
                shadow->setOffset(0, 6);
                picture->setGraphicsEffect(shadow);
                picture->show();
                // Comes last, after the sheet has been copied, so that no second window stays open
                // beside the screen.
                sheet->close();
            }};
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
                        // DemoWorld::connectMail saves the sender's closing for "sv" only, so
                        // changing the campaign's language is enough to leave it without one.
                        demo.services().store().updateCampaign(campaignID,
                                                               [](Campaign &c) { c.languageCode = u"en"_s; });
                    }),
        draftingSheetFromCompose(),
    };
}

} // namespace kestrelay::shots
