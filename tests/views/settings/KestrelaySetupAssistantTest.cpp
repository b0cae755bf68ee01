/*
 * Drives the setup assistant through its real widgets and checks what it shows, stores and
 * reports. Settings held in memory are the shared state: a test writes the step or the default
 * sender there, and the assistant's header, cards, pages and footer follow without being told
 * directly. Clicks and keys go the other way, and their effect is read back from the stored step
 * or from what the two callbacks recorded. A test must call `open` before it looks up a widget,
 * since the lookup goes through the assistant. The last test also checks how card titles are
 * wrapped, which needs no window.
 */
#include "views/settings/KestrelaySetupAssistant.h"
#include "editor/EditorBus.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "support/PresetMailService.h"
#include "views/settings/SetupStepCard.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QtMath>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const MailSenderProfile annaProfile{u"Arbete"_s, u"Anna Berg"_s, u"anna@work.example"_s, u"K1"_s};

// The assistant shown over settings in memory and a connected mail service that is trusted; what
// `finish` and `deferSetup` were called with is recorded.
class KestrelaySetupAssistantTest : public ::testing::Test
{
protected:
    // The mail service is built in the body because it takes the mail client and the settings, and
    // by then both members have been constructed.
    KestrelaySetupAssistantTest()
    {
        mail = test::presetMailService(
            mailClient, settings, {.senders = QList<MailSenderProfile>{annaProfile}, .closings = {}, .trusted = true});
    }

    // Creates and shows the assistant; `child` dereferences it, so nothing can be looked up
    // earlier. The default width of 1100 gives the one-row layout, which the narrow-window test
    // then leaves by resizing.
    KestrelaySetupAssistant &open(int width = 1100)
    {
        // The callbacks capture the fixture and the services are members of it, so the assistant
        // must not outlive the fixture.
        assistant = std::make_unique<KestrelaySetupAssistant>(
            KestrelaySetupAssistant::Inputs{.services = {.mailService = *mail, .clock = clock, .editorBus = bus},
                                            .finish = [this](const QString &address) { finished.append(address); },
                                            .deferSetup = [this] { ++deferrals; },
                                            .settings = *settings,
                                            .languageCode = u"sv"_s});
        assistant->resize(width, 760);
        assistant->show();
        // Layout and focus need a window that is really on screen. This is EXPECT and not ASSERT
        // because ASSERT returns without a value, which a function returning a reference cannot
        // do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(assistant.get()));
        return *assistant;
    }
    // Searches the whole widget tree by type and object name, and gives null when either does not
    // match. Most callers dereference the result at once, so a renamed widget ends in a crash and
    // not in a neat failure.
    template<typename W>
    W *child(const QString &name) const
    {
        return assistant->findChild<W *>(name);
    }
    // The stored step is two behind the number shown: 0 is "Steg 2 av 5" and 3 is the fifth and
    // last step, because step 1, the installation, is already done. A missing value reads as 0.
    qint64 storedStep() const { return settings->integer(u"kestrelay.setup.step"_s).value_or(0); }
    void setStep(qint64 step) { settings->setValue(u"kestrelay.setup.step"_s, step); }

    std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    VirtualClock clock;
    EditorBus bus;
    test::AbsentMailClient mailClient;
    std::unique_ptr<MailService> mail;
    // Declared after the settings, clock, bus and mail service it uses, so it is destroyed before
    // them.
    std::unique_ptr<KestrelaySetupAssistant> assistant;
    QStringList finished;
    int deferrals = 0;
};

TEST_F(KestrelaySetupAssistantTest, TheHeaderCardsAndFooterFollowTheStep)
{
    open();
    EXPECT_EQ(child<QLabel>(u"setup-position"_s)->text(), u"Steg 2 av 5"_s);
    // The bar counts finished steps and the header names the current one, so at stored step 0 they
    // read 1 and 2.
    EXPECT_EQ(child<QProgressBar>(u"setup-progress"_s)->value(), 1);
    EXPECT_EQ(child<QProgressBar>(u"setup-progress"_s)->accessibleDescription(), u"1 av 5 steg klara"_s);
    // `isHidden` reads the widget's own hidden flag, so the answer does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(child<QWidget>(u"setup-back-button"_s)->isHidden());
    // On appear the mail client's only address became the default sender.
    EXPECT_EQ(settings->string(u"kestrelay.defaultSenderAddress"_s), u"anna@work.example"_s);

    // No event processing follows: the assistant has to react to the changed setting before
    // `setValue` returns. Stored step 2 is shown as step 4.
    setStep(2);
    EXPECT_EQ(child<QLabel>(u"setup-position"_s)->text(), u"Steg 4 av 5"_s);
    EXPECT_EQ(child<QPushButton>(u"setup-continue-button"_s)->text(), u"Spara och fortsätt"_s);
    EXPECT_FALSE(child<QWidget>(u"setup-back-button"_s)->isHidden());
    EXPECT_EQ(assistant->currentPage()->objectName(), u"setup-page-4"_s);

    struct Expected
    {
        const char *card;
        QString name;
        QString value;
        QString help;
    };
    // With step 4 current, cards 1 to 3 are done, but card 1 has no tooltip because the
    // installation is not a step to go back to. The tooltip puts the step's title in lower case
    // after "Gå tillbaka till".
    const Expected cards[] = {
        {"setup-step-card-1", u"Steg 1, Kestrelay installerat"_s, u"Klart"_s, u""_s},
        {"setup-step-card-2", u"Steg 2, Anslut Apple Mail"_s, u"Klart"_s, u"Gå tillbaka till anslut apple mail"_s},
        {"setup-step-card-3", u"Steg 3, Standardavsändare"_s, u"Klart"_s, u"Gå tillbaka till standardavsändare"_s},
        {"setup-step-card-4", u"Steg 4, Signatur"_s, u"Aktuellt"_s, u""_s},
        {"setup-step-card-5", u"Steg 5, Testadress"_s, u"Kommande"_s, u""_s},
    };
    for (const Expected &e : cards) {
        SCOPED_TRACE(e.card);
        auto *card = child<SetupStepCard>(QString::fromLatin1(e.card));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->accessibleName(), e.name);
        EXPECT_EQ(card->accessibleDescription(), e.value);
        EXPECT_EQ(card->toolTip(), e.help);
    }
}

TEST_F(KestrelaySetupAssistantTest, OnlyACompletedCardTakesTheUserBack)
{
    open();
    setStep(2);
    // Neither click may move the user: card 5 is still to come, and card 1 is done but has no page
    // to return to.
    QTest::mouseClick(child<SetupStepCard>(u"setup-step-card-5"_s), Qt::LeftButton);
    QTest::mouseClick(child<SetupStepCard>(u"setup-step-card-1"_s), Qt::LeftButton);
    EXPECT_EQ(storedStep(), 2);
    // Card 2 is done and has a page, so its number less two, 0, becomes the stored step and page 2
    // is shown.
    QTest::mouseClick(child<SetupStepCard>(u"setup-step-card-2"_s), Qt::LeftButton);
    EXPECT_EQ(storedStep(), 0);
    EXPECT_EQ(assistant->currentPage()->objectName(), u"setup-page-2"_s);
}

TEST_F(KestrelaySetupAssistantTest, ReturnContinuesOnlyWhileTheStepIsDoneAndNoEditorHasFocus)
{
    open();
    setStep(1);
    // The mail service knows just Anna's address, so this one leaves the sender step undone:
    // continue is disabled and the hint appears.
    settings->setValue(u"kestrelay.defaultSenderAddress"_s, u"nobody@work.example"_s);
    ASSERT_FALSE(child<QPushButton>(u"setup-continue-button"_s)->isEnabled());
    EXPECT_FALSE(child<QWidget>(u"setup-hint"_s)->isHidden());
    QTest::keyClick(assistant.get(), Qt::Key_Return);
    EXPECT_EQ(storedStep(), 1);

    settings->setValue(u"kestrelay.defaultSenderAddress"_s, u"anna@work.example"_s);
    ASSERT_TRUE(child<QPushButton>(u"setup-continue-button"_s)->isEnabled());
    EXPECT_TRUE(child<QWidget>(u"setup-hint"_s)->isHidden());

    // A multi-line editor keeps its Return.
    auto *editor = new QTextEdit(assistant->currentPage());
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden widget cannot take the focus.
    editor->show();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(storedStep(), 1);

    // Takes the focus away from the editor, so that the same key now continues and the step goes
    // from 1 to 2.
    assistant->setFocus();
    QTest::keyClick(assistant.get(), Qt::Key_Return);
    EXPECT_EQ(storedStep(), 2);
}

TEST_F(KestrelaySetupAssistantTest, TheFooterEndsOrPostponesTheSetup)
{
    open();
    QTest::mouseClick(child<QPushButton>(u"setup-defer-button"_s), Qt::LeftButton);
    EXPECT_EQ(deferrals, 1);

    // The leading space is deliberate: an address typed with stray white space still counts as a
    // test address, so continue is enabled below.
    settings->setValue(u"testRecipientEmail"_s, u" test@kund.se"_s);
    setStep(3);
    QTest::mouseClick(child<QPushButton>(u"setup-continue-button"_s), Qt::LeftButton);
    // `finish` is given the default sender, which was chosen when the assistant appeared, and not
    // the test recipient. The stored step stays at 3, since there is no step after the last.
    EXPECT_EQ(finished, QStringList{u"anna@work.example"_s});
    EXPECT_EQ(storedStep(), 3);
}

TEST_F(KestrelaySetupAssistantTest, NarrowWindowsStackTheCardsAndTheFooter)
{
    open(1100);
    // A hint in the footer: no default sender the mail client knows.
    setStep(1);
    settings->setValue(u"kestrelay.defaultSenderAddress"_s, u"nobody@work.example"_s);
    EXPECT_TRUE(assistant->cardsInOneRow());
    EXPECT_TRUE(assistant->footerInOneRow());
    assistant->resize(420, 760);
    // Lets the pending resize and layout work run before positions are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(assistant->cardsInOneRow());
    EXPECT_FALSE(assistant->footerInOneRow());
    auto *first = child<SetupStepCard>(u"setup-step-card-1"_s);
    auto *second = child<SetupStepCard>(u"setup-step-card-2"_s);
    auto *third = child<SetupStepCard>(u"setup-step-card-3"_s);
    // At 420 wide the cards stand two to a row: the first two share a y and the third starts
    // lower. They also grow past `rowWidth`, which is their width in the one-row layout.
    EXPECT_EQ(first->y(), second->y());
    EXPECT_GT(third->y(), first->y());
    EXPECT_GT(first->width(), SetupStepCard::rowWidth);
}

// In the one-row layout a card's title has little room: it wraps onto two lines, a long compound
// broken with a hyphen, rather than being cut.
TEST_F(KestrelaySetupAssistantTest, StepTitlesWrapOntoTwoLinesInsteadOfBeingCut)
{
    const QFontMetrics metrics(QFont(u"DejaVu Sans"_s, 10, QFont::DemiBold));
    // The width is a share of the title's own width, so the cases do not depend on the exact glyph
    // sizes of the font in use.
    struct Case
    {
        const char *name;
        QString title;
        // Of the title's width on one line.
        double width;
        qsizetype lines;
        bool cut;
    };
    const Case cases[] = {
        {"fits on one line", u"Signatur"_s, 1.0, 1, false},
        {"wraps at the space", u"Anslut Apple Mail"_s, 0.8, 2, false},
        {"one long compound", u"Standardavsändare"_s, 0.8, 2, false},
        {"too long for two lines", u"Anslut Apple Mail och allt annat som finns"_s, 0.3, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A title 101 pixels wide at 0.8 gets 81. Rounding up keeps a title given its full width
        // from losing a pixel and wrapping.
        const int width = qCeil(metrics.horizontalAdvance(c.title) * c.width);
        const QStringList lines = SetupStepCard::titleLines(c.title, metrics, width);
        EXPECT_EQ(lines.size(), c.lines);
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        // The ellipsis on the last line is the sign that text was dropped, so it must be there
        // exactly when the title cannot fit on two lines.
        EXPECT_EQ(lines.constLast().endsWith(u'…'), c.cut);
        if (!c.cut) {
            // Puts the title back together to show that nothing was lost. Lines broken at a space
            // join directly; a compound split as "Standard-" and "avsändare" joins to "Standard-
            // avsändare", and removing "- " restores the word.
            QString joined = lines.join(u' ');
            joined.replace(u"- "_s, QString());
            EXPECT_EQ(joined, c.title);
        }
    }

    // The shown card of the third step is tall enough for both lines of its title.
    open(1100);
    ASSERT_TRUE(assistant->cardsInOneRow());
    auto *card = child<SetupStepCard>(u"setup-step-card-3"_s);
    EXPECT_EQ(card->width(), SetupStepCard::rowWidth);
    // `heightForWidth` gives the height that the wrapped title needs at this width, so a smaller
    // height would cut its second line.
    EXPECT_GE(card->height(), card->heightForWidth(card->width()));
}

} // namespace
