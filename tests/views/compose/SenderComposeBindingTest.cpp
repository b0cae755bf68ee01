/*
 * Opens a compose step with a sender section as its sender body and checks that the two follow
 * each other. The fixture stores a campaign, builds the view on the shared services and hands the
 * section to it. A test then acts from one side, through a click, a model setter or a store call,
 * and reads the result on the other. open() must run before view, section or plan() is used.
 */
#include "ComposeTestSupport.h"
#include "mail/MailService.h"
#include "store/CampaignStore.h"
#include "support/RecordingSenderSheets.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/SenderCard.h"
#include "views/compose/SenderSection.h"
#include "views/compose/SenderSignatureStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The compose step with the sender section as its sender body, wide unless told otherwise.
class SenderComposeBindingTest : public ComposeFixture
{
protected:
    // The campaign is stored first, because document() needs the id that add() returns. The fatal
    // assertion at the end leaves this helper, not the test that called it.
    void open(const Campaign &campaign, QSize size = {1000, 900})
    {
        m_id = add(campaign);
        view = std::make_unique<ComposeStepView>(
            ComposeStepView::Inputs{.document = document(m_id),
                                    .mailService = services->mailService(),
                                    .clock = m_clock,
                                    .editorBus = services->editorBus(),
                                    .announcer = services->announcer(),
                                    .settings = m_settings,
                                    .accessibility = &services->accessibilityPreferences(),
                                    .showContacts = [](const std::optional<QUuid> &) {},
                                    .preferredLanguages = {u"sv-SE"_s},
                                    .senderSheets = &sheets});
        section = SenderSection::forComposeStep(*view);
        view->setSectionBody(ComposeSection::sender, section);
        view->resize(size);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Reads the stored campaign afresh on every call, so a change made in the widgets shows here
    // once it has reached the store.
    QStringList plan() const
    {
        QStringList addresses;
        for (const CampaignSender &sender : stored(m_id).activeSenders())
            addresses.append(sender.address);
        return addresses;
    }
    template<typename Widget>
    Widget *find(const QString &name) const
    {
        auto *widget = section->findChild<Widget *>(name);
        // Not a fatal check: it reports the missing name, and the caller still receives the null
        // pointer.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Declared before the view, which is given a pointer to it, so that it is destroyed after the
    // view.
    RecordingSenderSheets sheets;
    std::unique_ptr<ComposeStepView> view;
    SenderSection *section = nullptr;
    QUuid m_id;
};

} // namespace

TEST_F(SenderComposeBindingTest, TheSectionCollapsesTheWideCardOnlyWhileItMay)
{
    open(composeCampaign({anna}));
    ASSERT_TRUE(view->model().isWideSenderCollapsed());
    // The step starts with the wide card collapsed, so it has to be expanded before the section
    // can be seen and its collapse button clicked.
    view->model().setWideSenderExpanded(true);
    ASSERT_TRUE(section->isVisible());
    // The name the card showed before its body came is gone at once, not only once deleted.
    const QWidget *placeholder = view->findChild<QWidget *>(u"compose-placeholder-sender"_s);
    EXPECT_TRUE(!placeholder || !placeholder->isVisible());
    auto *collapse = find<QToolButton>(u"sender-collapse"_s);
    ASSERT_TRUE(collapse->isVisible());
    QTest::mouseClick(collapse, Qt::LeftButton);
    EXPECT_TRUE(view->model().isWideSenderCollapsed());

    // One column: the section is a disclosure section without the collapse button.
    view->resize(800, 900);
    EXPECT_FALSE(view->isWide());
    EXPECT_FALSE(collapse->isVisible());
    view->model().setCompactExpanded(ComposeSection::sender, true);
    EXPECT_TRUE(section->isVisible());
    EXPECT_FALSE(collapse->isVisible());
}

TEST_F(SenderComposeBindingTest, ThePickerSetsTheStepsModeWhoseSwitchToOneKeepsTheFirstSender)
{
    open(composeCampaign({bertil, anna}));
    EXPECT_EQ(view->model().senderSelectionMode(), SenderSelectionMode::multiple);
    EXPECT_EQ(section->mode(), SenderSelectionMode::multiple);
    EXPECT_TRUE(find<QToolButton>(u"sender-mode-multiple"_s)->isChecked());

    QTest::mouseClick(find<QToolButton>(u"sender-mode-single"_s), Qt::LeftButton);
    EXPECT_EQ(view->model().senderSelectionMode(), SenderSelectionMode::single);
    // Bertil stays because the plan lists him first. Anna has left the stored campaign, not just
    // the display.
    EXPECT_EQ(plan(), QStringList{bertil});
    EXPECT_EQ(section->mode(), SenderSelectionMode::single);

    // A second sender chosen elsewhere turns the step, and so the section, to several senders.
    services->store().setSenderSelected(m_id, carl, true);
    // Carl was added in the store alone, so this holds only if the change travels through the
    // step's model to the section without a click.
    EXPECT_EQ(section->mode(), SenderSelectionMode::multiple);
}

TEST_F(SenderComposeBindingTest, SheetsOpenThroughTheStepsPresenterAndTheStripFollowsThePreviewedSender)
{
    open(composeCampaign({anna, bertil}));
    SenderCard *bertilCard = nullptr;
    for (SenderCard *card : section->cards()) {
        // Cards are searched by address because their order follows the mail profiles, not the
        // campaign's plan.
        if (card->state().profile.address == bertil)
            bertilCard = card;
    }
    // An unselected card has no signature button, so the pointer is checked along with the card.
    ASSERT_TRUE(bertilCard && bertilCard->signatureButton());
    QTest::mouseClick(bertilCard->signatureButton(), Qt::LeftButton);
    ASSERT_EQ(sheets.closingRequests.size(), 1);
    EXPECT_EQ(sheets.closingRequests.first().profile.address, bertil);

    std::unique_ptr<SenderSignatureStrip> strip(SenderSignatureStrip::forComposeStep(*view));
    EXPECT_EQ(strip->previewSenderAddress(), view->model().previewSenderAddress());
    auto *switcher = strip->findChild<QComboBox *>(u"signature-sender-switcher"_s);
    ASSERT_TRUE(switcher);
    switcher->setCurrentIndex(1);
    // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the test emits
    // it by hand after moving the index.
    emit switcher->activated(1);
    EXPECT_EQ(view->model().previewSenderAddress(), bertil);
    // The other direction: the strip was changed through its switcher above, and now it has to
    // follow the model.
    view->model().setPreviewSenderAddress(anna);
    EXPECT_EQ(strip->previewSenderAddress(), anna);
}
