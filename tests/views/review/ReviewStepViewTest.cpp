/*
 * Drives the real review widget together with a campaign store, a mail service and a sending
 * service. The fixture's constructor sets up the services, then open() stores a campaign and
 * builds the view on its document; before that call there is no view to query. Tests find controls
 * by object name, press them and read labels, header rows or the stored campaign. Some change the
 * store or the mail service directly and expect the open view to follow. The last test exercises a
 * blocker card alone, without the fixture.
 */
#include "views/review/ReviewStepView.h"
#include "ReviewTestSupport.h"
#include "editor/RichTextPreview.h"
#include "foundation/SettingsStore.h"
#include "platform/Announcer.h"
#include "support/DocumentFixture.h"
#include "support/RecordingSenderSheets.h"
#include "support/SendingServiceHarness.h"
#include "views/review/ReviewActionsView.h"
#include "views/review/ReviewBlockerCard.h"
#include "views/review/ReviewPreviewModel.h"
#include "views/review/ReviewPreviewPage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// A store on a virtual clock and a mail client that offers Anna's address, connected, with her
// Swedish signature.
class ReviewStepViewTest : public DocumentFixture
{
protected:
    ReviewStepViewTest()
    {
        MailService::Options options;
        // Anna is the one address offered and signed. A test that adds bo as a sender thereby gets
        // an unavailable sender without a signature.
        options.configuration = MailConfiguration{{{u"Konto"_s, u"Anna"_s, anna, u"KONTO-1"_s}}};
        options.senderClosings = QList<SenderLocalizedClosing>{{anna, u"sv"_s, rtf(u"Hälsningar Anna"_s)}};
        m_mail = std::make_unique<MailService>(m_mailClient.seams(), SettingsStore::inMemory(), options);
        // Has to come after m_mail is created, because the harness is given the dereferenced
        // service.
        m_sending = std::make_unique<SendingServiceHarness>(*m_store, *m_mail, m_clock, m_announcer);
    }

    // May be called repeatedly in one test: each call adds another campaign, replaces the view and
    // points m_id at the newest campaign. Pass false for showNow to inspect or alter the view
    // before its first show.
    void open(Campaign campaign, int width = 1000, bool showNow = true)
    {
        // Starting from the review step makes a later change to another step visible in the store.
        campaign.step = CampaignStep::review;
        m_id = addCampaign(campaign);
        // The view works with the fixture's own services, so a test can act on them from outside
        // and watch the view react. The run limit callback merely counts, and the sheets object
        // records requests for the test to inspect.
        view =
            std::make_unique<ReviewStepView>(ReviewStepView::Inputs{.document = document(m_id),
                                                                    .mailService = *m_mail,
                                                                    .announcer = m_announcer,
                                                                    .sending = m_sending->service(),
                                                                    .settings = m_mail->userDefaults(),
                                                                    .changeRunLimit = [this] { ++m_runLimitRequests; },
                                                                    .senderSheets = &m_sheets});
        // The size is set before showing, so the first arrangement is already made for the
        // requested width.
        view->resize(width, 640);
        if (showNow)
            showView();
    }
    void showView()
    {
        view->show();
        // Delivers pending layout requests for all objects at once, so geometry can be read
        // without running the event loop. Other queued events stay queued.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    template<typename T>
    T *find(const QString &name) const
    {
        // ASSERT macros cannot be used in a function that returns a value, so a missing widget is
        // reported by name and null is returned.
        T *found = view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Tells the view's states apart: a page containing review-progress is the spinner, one named
    // empty-state has nobody to preview, and the preview page has no name.
    QWidget *shownPage() const { return view->findChild<QStackedWidget *>()->currentWidget(); }
    // Hidden labels are collected too, since findChildren does not look at visibility. Whether the
    // blocker area is shown has to be checked separately.
    QStringList blockerTitles() const
    {
        QStringList titles;
        for (const QLabel *label :
             find<QWidget>(u"review-blockers"_s)->findChildren<QLabel *>(u"review-blocker-title"_s))
            titles.append(label->text());
        return titles;
    }
    // Returns an empty string both for an absent row and for a row without a value.
    QString headerValue(const QString &label) const
    {
        const QList<ReviewHeaderRow> &rows = find<ReviewPreviewPage>(u"review-page"_s)->rows();
        for (const ReviewHeaderRow &row : rows) {
            if (row.label == label)
                return row.value;
        }
        return QString();
    }
    // Reads the store's first campaign and not the one in m_id, so it suits tests that open a
    // single campaign.
    const Campaign &stored() const { return m_store->campaigns().first(); }

    // Members are destroyed in reverse order of declaration, so the view goes before the services
    // it uses, and the sending harness before the mail service. Keep that order when adding
    // members.
    AbsentMailClient m_mailClient;
    std::unique_ptr<MailService> m_mail;
    RecordingSenderSheets m_sheets;
    Announcer m_announcer;
    std::unique_ptr<SendingServiceHarness> m_sending;
    std::unique_ptr<ReviewStepView> view;
    QUuid m_id;
    int m_runLimitRequests = 0;
};

// The order matters: tests expect Ada first, Bo second and Cy last, both in the header and in
// positions such as "2 av 3".
QList<Recipient> stepPeople()
{
    return {recipient(u"Ada"_s, u"ada@kund.example"_s), recipient(u"Bo"_s, u"bo@kund.example"_s),
            recipient(u"Cy"_s, u"cy@kund.example"_s)};
}

} // namespace

TEST_F(ReviewStepViewTest, ALargeCampaignShowsTheSpinnerUntilItsPreviewIsWorkedOut)
{
    QList<Recipient> many = stepPeople();
    // Starts at the current size, so the list ends with exactly backgroundRecipientCount people,
    // the three named ones included. Using the index in the address keeps the extra recipients
    // distinct.
    for (qsizetype i = many.size(); i < ReviewPreviewModel::backgroundRecipientCount; ++i)
        many.append(recipient(u"Extra"_s, u"extra"_s + QString::number(i) + u"@kund.example"_s));
    open(campaignWith({anna}, many));
    // open() delivers just layout requests, so the spinner is still expected here.
    EXPECT_NE(shownPage()->findChild<QWidget *>(u"review-progress"_s), nullptr);
    // Runs the event loop until the spinner is gone and returns as soon as it is. The 30 seconds
    // are an upper bound, not a fixed delay.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shownPage()->findChild<QWidget *>(u"review-progress"_s); }, 30'000));
    EXPECT_EQ(shownPage()->objectName(), QString());
    EXPECT_EQ(headerValue(u"Till"_s), u"Ada <ada@kund.example>"_s);
}

TEST_F(ReviewStepViewTest, ShowsTheSpinnerUntilFirstShownThenThePreview)
{
    // Left hidden on purpose: the preview is to be prepared on first show, and the spinner page
    // must be in place until then.
    open(campaignWith({anna}, stepPeople()), 1000, false);
    EXPECT_EQ(shownPage()->findChild<QWidget *>(u"review-progress"_s)->accessibleName(), u"Förbereder utskicket"_s);
    showView();
    // With three recipients the preview must be there directly after showing, with no waiting,
    // unlike the large campaign above.
    EXPECT_EQ(shownPage()->objectName(), QString());
    EXPECT_TRUE(find<ReviewPreviewPage>(u"review-page"_s)->isVisible());
    EXPECT_EQ(find<QLabel>(u"review-title"_s)->text(), u"Förhandsgranska"_s);
    EXPECT_EQ(headerValue(u"Till"_s), u"Ada <ada@kund.example>"_s);
    // The closing saved for anna in the fixture's constructor follows the body after a blank line,
    // and the placeholders are already filled in.
    EXPECT_EQ(find<RichTextPreview>(u"review-message"_s)->value().text(), u"Hej Ada på Firma.\n\nHälsningar Anna"_s);
    EXPECT_TRUE(blockerTitles().isEmpty());
}

TEST_F(ReviewStepViewTest, ArrangesSideBySideFrom800AndInOneColumnBelow)
{
    struct Case
    {
        int width;
        bool wide;
    };
    // 800 is the narrowest width with two panes and 799 the widest with one column, so the pair
    // pins the boundary exactly.
    for (const Case c : {Case{800, true}, Case{799, false}, Case{1200, true}}) {
        SCOPED_TRACE(c.width);
        // Builds a fresh view for each width, so this tests the initial arrangement. Changing the
        // width of an open view is the next test's subject.
        open(campaignWith({anna}, stepPeople()), c.width);
        EXPECT_EQ(view->isWide(), c.wide);
        auto *page = find<ReviewPreviewPage>(u"review-page"_s);
        auto *split = find<QSplitter>(u"review-split"_s);
        auto *column = find<QScrollArea>(u"review-column"_s);
        EXPECT_EQ(split->isVisible(), c.wide);
        EXPECT_EQ(column->isVisible(), !c.wide);
        if (c.wide) {
            // In the wide arrangement the page sits directly in the splitter. In the narrow one it
            // lies somewhere inside the scroll area, hence the looser ancestor check there.
            EXPECT_EQ(page->parentWidget(), split);
            const QWidget *side = find<QWidget>(u"review-side"_s);
            EXPECT_GE(side->width(), ReviewStepView::sideMinimumWidth);
            EXPECT_LE(side->width(), ReviewStepView::sideMaximumWidth);
            EXPECT_GE(page->width(), ReviewStepView::pageMinimumWidth);
        } else {
            EXPECT_TRUE(column->isAncestorOf(page));
            EXPECT_GE(page->height(), ReviewStepView::narrowPageMinimumHeight);
        }
    }
}

TEST_F(ReviewStepViewTest, WidthChangesMoveTheSameControlsBetweenArrangements)
{
    open(campaignWith({anna}, stepPeople()), 1000);
    // Moves to the second recipient first. If the controls were rebuilt on a width change instead
    // of moved, the position could fall back to "1 av 3".
    find<QPushButton>(u"review-next"_s)->click();
    view->resize(700, 640);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(view->isWide());
    EXPECT_EQ(find<QLabel>(u"review-position"_s)->text(), u"2 av 3"_s);
    EXPECT_TRUE(find<QScrollArea>(u"review-column"_s)->isAncestorOf(view->actionsArea()));
    // Back above the boundary, the actions area has to return to the side pane, which shows that
    // the move works in both directions.
    view->resize(900, 640);
    EXPECT_TRUE(view->isWide());
    EXPECT_TRUE(find<QWidget>(u"review-side"_s)->isAncestorOf(view->actionsArea()));
}

TEST_F(ReviewStepViewTest, NobodyToPreviewShowsTheEmptyState)
{
    open(campaignWith({anna}, {}));
    EXPECT_EQ(shownPage()->objectName(), u"empty-state"_s);
    EXPECT_TRUE(shownPage()->findChild<QLabel *>() != nullptr);
    // The empty state's labels are not looked up by name, so all their texts are gathered and
    // searched. On failure the joined list shows what was there.
    QStringList texts;
    for (const QLabel *label : shownPage()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Ingen mottagare att förhandsgranska"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Gå tillbaka och importera minst en giltig mottagare."_s));
}

TEST_F(ReviewStepViewTest, NavigationStepsThroughTheRun)
{
    open(campaignWith({anna}, stepPeople()));
    auto *previous = find<QPushButton>(u"review-previous"_s);
    auto *next = find<QPushButton>(u"review-next"_s);
    // Ada is shown first, so there is nothing to go back to. Two presses lead to the third and
    // last recipient, where the two buttons swap their enabled states.
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(find<QLabel>(u"review-position"_s)->text(), u"3 av 3"_s);
    EXPECT_EQ(headerValue(u"Till"_s), u"Cy <cy@kund.example>"_s);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
}

TEST_F(ReviewStepViewTest, GoToComposeWritesTheComposeStep)
{
    // Without senders the missing sender card stands alone, so looking up a card by the shared
    // object name cannot pick the wrong one.
    open(campaignWith({}, stepPeople()));
    ASSERT_EQ(blockerTitles(), QStringList{u"Avsändare saknas"_s});
    auto *card = find<ReviewBlockerCard>(u"review-blocker"_s);
    ASSERT_NE(card->button(), nullptr);
    EXPECT_EQ(card->button()->text(), u"Gå till Skriv"_s);
    card->button()->click();
    // The step is read from the store, which proves that the button changed the campaign and not
    // just the view.
    EXPECT_EQ(stored().step, CampaignStep::compose);
}

TEST_F(ReviewStepViewTest, FixingASignatureOrSenderUpdatesTheBlockersAtOnce)
{
    open(campaignWith({anna, bo}, stepPeople()));
    EXPECT_EQ(blockerTitles(), (QStringList{u"Avsändaren är inte tillgänglig i Apple Mail"_s, u"Signatur saknas"_s}));
    // Saving a closing for bo in Swedish removes his signature card but not the availability card,
    // as the client still does not offer his address. The view is neither reopened nor refreshed
    // by hand.
    m_mail->saveClosing(rtf(u"Hälsningar Bo"_s), bo, u"sv"_s);
    EXPECT_EQ(blockerTitles(), QStringList{u"Avsändaren är inte tillgänglig i Apple Mail"_s});

    // Dropping bo from the plan leaves anna, who is offered and signed, so no card remains and the
    // whole blocker area must hide.
    m_store->updateCampaign(m_id, [](Campaign &c) { c.senderPlan = QList<CampaignSender>{{anna}}; });
    EXPECT_TRUE(blockerTitles().isEmpty());
    EXPECT_FALSE(find<QWidget>(u"review-blockers"_s)->isVisible());
}

TEST_F(ReviewStepViewTest, SenderBlockersOpenTheManagerAndTheClosingEditorForThatSender)
{
    Campaign campaign = campaignWith({anna, bo}, stepPeople());
    // Both senders count as tested at the start, so the later checks can show whose date is
    // dropped.
    campaign.senderTestDates = QMap<QString, Timestamp>{{anna, Timestamp(5)}, {bo, Timestamp(6)}};
    open(campaign);
    // The cards are drawn anew on every change, so each button is looked up when it is pressed.
    const auto blockerButton = [this](const QString &title) -> QPushButton * {
        for (ReviewBlockerCard *card : view->findChildren<ReviewBlockerCard *>(u"review-blocker"_s)) {
            if (card->button() && card->button()->text() == title)
                return card->button();
        }
        return nullptr;
    };
    QPushButton *createSignature = blockerButton(u"Skapa signatur"_s);
    ASSERT_TRUE(createSignature);

    createSignature->click();
    ASSERT_EQ(m_sheets.closingRequests.size(), 1);
    const ClosingEditorRequest &request = m_sheets.closingRequests.first();
    // Bo is unknown to the mail client: the editor opens for a stand-in profile.
    EXPECT_EQ(request.profile, (MailSenderProfile{u"Kestrelay"_s, QString(), bo, QString()}));
    EXPECT_EQ(request.languageCode, u"sv"_s);
    // The editor is opened with the review view itself as its parent.
    EXPECT_EQ(m_sheets.closingParents.first(), view.get());
    // The sheet is merely recorded, so the test calls the callback itself to play a saved
    // signature. Bo's test date must go, as his signature changed, while anna's stays.
    request.onSave();
    EXPECT_EQ(stored().senderTestDates->keys(), QStringList{anna});

    QPushButton *manage = blockerButton(u"Hantera avsändare"_s);
    ASSERT_TRUE(manage);
    manage->click();
    ASSERT_EQ(m_sheets.managerRequests.size(), 1);
    EXPECT_EQ(m_sheets.managerRequests.first().languageCode, u"sv"_s);
    // Here the address comes from the manager and not from a card. Reporting anna removes the last
    // date, leaving an empty map.
    m_sheets.managerRequests.first().onClosingChanged(anna);
    EXPECT_TRUE(stored().senderTestDates->isEmpty());
}

TEST_F(ReviewStepViewTest, VariableWarningShowsTheNextRecipientWithMissingValues)
{
    QList<Recipient> recipients = stepPeople();
    // The message text uses the company, so clearing it for Bo and Cy gives two recipients with a
    // missing value, while Ada stays complete.
    recipients[1].company.clear();
    recipients[2].company.clear();
    open(campaignWith({anna}, recipients));
    auto *warning = find<QWidget>(u"review-variable-warning"_s);
    ASSERT_TRUE(warning->isVisible());
    auto *card = warning->findChild<ReviewBlockerCard *>();
    EXPECT_EQ(card->findChild<QLabel *>(u"review-blocker-title"_s)->text(), u"2 mottagare saknar variabelvärden"_s);
    // The warning counts the whole run, but this notice concerns the recipient on display, and Ada
    // lacks nothing.
    EXPECT_FALSE(find<QWidget>(u"review-address-notice"_s)->isVisible());
    // The search goes forward from Ada, so the first press lands on Bo and not on Cy.
    card->button()->click();
    EXPECT_EQ(headerValue(u"Till"_s), u"Bo <bo@kund.example>"_s);
    auto *notice = find<QWidget>(u"review-address-notice"_s);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->accessibleName(), u"Saknar värde för: \u2068Company\u2069"_s);
}

TEST_F(ReviewStepViewTest, RunLimitSummaryAsksTheWorkspaceToChangeTheLimit)
{
    Campaign campaign = campaignWith({anna}, stepPeople());
    // A limit of two with three waiting recipients makes the summary appear and gives the expected
    // "2 av 3".
    campaign.settings.maximumPerRun = 2;
    open(campaign);
    auto *summary = find<QWidget>(u"review-run-limit-summary"_s);
    ASSERT_TRUE(summary->isVisible());
    EXPECT_EQ(find<QLabel>(u"review-run-limit-included"_s)->text(),
              u"2 av 3 väntande mottagare ingår i denna omgång."_s);
    auto *change = find<QPushButton>(u"review-change-run-limit"_s);
    EXPECT_EQ(change->toolTip(), u"Öppna Tempo och gränser i Skicka"_s);
    change->click();
    // The view does not change the limit itself. One press has to reach the callback passed in by
    // the fixture exactly once.
    EXPECT_EQ(m_runLimitRequests, 1);
}

TEST_F(ReviewStepViewTest, ADarkPaletteKeepsThePageWhite)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    // Opened hidden, so the dark palette is already in force when the page is first shown.
    open(campaignWith({anna}, stepPeople()), 1000, false);
    view->setPalette(dark);
    showView();
    auto *page = find<ReviewPreviewPage>(u"review-page"_s);
    const QImage image = page->grab().toImage();
    // Samples a point just inside the bottom right corner. It is worked out from the image's own
    // size, so it stays inside the picture at any display scale.
    EXPECT_EQ(image.pixelColor(image.width() - 4, image.height() - 4), QColor(Qt::white));
    // Text colour is checked for every label, because one that inherited the dark palette's white
    // would vanish on the white page.
    for (const QLabel *label : page->findChildren<QLabel *>())
        EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), QColor(Qt::black).rgb())
            << label->text().toStdString();
}

TEST(ReviewBlockerCardTest, TheButtonNeedsBothCaptionAndActionAndStandsWhereItFits)
{
    // An empty action gives no button even with a caption, and the next line checks the opposite,
    // an action without a caption.
    EXPECT_EQ(ReviewBlockerCard(u"Titel"_s, u"Text"_s, u"Åtgärd"_s, {}).button(), nullptr);
    EXPECT_EQ(ReviewBlockerCard(u"Titel"_s, u"Text"_s, QString(), [] {}).button(), nullptr);

    int presses = 0;
    ReviewBlockerCard card(u"Signatur saknas"_s, u"Skapa signaturen för anna@work.example på svenska."_s,
                           u"Skapa signatur"_s, [&presses] { ++presses; });
    ASSERT_NE(card.button(), nullptr);
    struct Case
    {
        int width;
        bool beside;
    };
    // The second 900 checks that the button returns beside the text after having been below it, on
    // the same card.
    for (const Case c : {Case{900, true}, Case{260, false}, Case{900, true}}) {
        SCOPED_TRACE(c.width);
        // The height is taken from the card for that width, so wrapped text has the room it needs
        // at 260.
        card.resize(c.width, card.heightForWidth(c.width));
        card.show();
        // The layout has to be applied before the positions are read, or they would still belong
        // to the previous width.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(card.isButtonBesideText(), c.beside);
        const QWidget *text = card.findChild<QWidget *>(u"review-blocker-text"_s);
        if (c.beside)
            EXPECT_GT(card.button()->x(), text->geometry().right());
        else
            EXPECT_GT(card.button()->y(), text->geometry().bottom());
    }
    card.button()->click();
    // After three rearrangements one click must still count once, so moving the button may neither
    // lose its action nor connect it twice.
    EXPECT_EQ(presses, 1);
}
