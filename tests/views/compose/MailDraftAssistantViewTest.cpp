/*
 * Drives the draft assistant sheet through its widgets, with a fake language model in place of a
 * real one. A test scripts the model's answer or failure, opens a sheet, types a brief and clicks
 * or presses keys, then checks the assistant's state, the labels and what came back through the
 * apply callback. Holding the answers keeps a request in its loading state until the test releases
 * them. Two further tests leave the sheet out: one has the assistant replace a running request,
 * the other derives its language and tokens from a campaign.
 */
#include "views/compose/MailDraftAssistantView.h"

#include "model/Campaign.h"
#include "support/FakeLanguageModel.h"
#include "text/MailMergeTokenCatalog.h"
#include "views/compose/DraftAssistantInputs.h"
#include "views/compose/MailDraftAssistant.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The sheets of one test share m_model and report to m_applied. A test can therefore close one
// sheet, open another and still see every request and every suggestion handed back.
class MailDraftAssistantViewTest : public ::testing::Test
{
protected:
    // A sheet as the compose step opens it, shown; `enabled` turns drafting on for it.
    std::unique_ptr<MailDraftAssistantView> open(bool enabled)
    {
        auto sheet = std::make_unique<MailDraftAssistantView>(
            u"sv"_s, QStringList{u"{{Förnamn}}"_s, u"{{Företag}}"_s},
            [this](const MailDraftSuggestion &suggestion) { m_applied.append(suggestion); }, nullptr,
            DraftingSetup{enabled, m_model});
        // The sheet has to be shown, since isVisible() on a child widget is false as long as its
        // window is hidden.
        sheet->show();
        return sheet;
    }

    static QPushButton *button(const QWidget &sheet, const QString &name)
    {
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. The name in the message tells which button was missing.
        auto *found = sheet.findChild<QPushButton *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    static QString labelText(const QWidget &sheet, const QString &name)
    {
        auto *label = sheet.findChild<QLabel *>(name);
        EXPECT_TRUE(label) << name.toStdString();
        return label ? label->text() : QString();
    }

    static void typeBrief(const QWidget &sheet, const QString &brief)
    {
        auto *editor = sheet.findChild<QPlainTextEdit *>(u"draft-brief"_s);
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(editor);
        editor->setPlainText(brief);
    }

    std::shared_ptr<FakeLanguageModel> m_model = std::make_shared<FakeLanguageModel>();
    QList<MailDraftSuggestion> m_applied;
};

TEST_F(MailDraftAssistantViewTest, SwitchedOffItShowsTheNoticeAndAsksForNothing)
{
    // Takes the constant isDraftingEnabled rather than a literal false, so the expectations below
    // hold only as long as that constant is off.
    const auto sheet = open(isDraftingEnabled);

    EXPECT_EQ(sheet->objectName(), u"mail-draft-assistant"_s);
    EXPECT_EQ(sheet->size(), QSize(680, 660));
    EXPECT_EQ(labelText(*sheet, u"mail-draft-title"_s), u"Skapa mejlutkast"_s);
    EXPECT_EQ(labelText(*sheet, u"mail-draft-subtitle"_s),
              u"Beskriv syftet. Du granskar förslaget innan något ändras."_s);
    EXPECT_EQ(labelText(*sheet, u"empty-state-title"_s), u"Apple Intelligence är tillfälligt avstängt"_s);
    EXPECT_EQ(labelText(*sheet, u"empty-state-message"_s),
              u"Apple Intelligence-funktionerna är tillfälligt avstängda i Kestrelay."_s);
    EXPECT_FALSE(sheet->findChild<QWidget *>(u"empty-state-primary"_s)) << "the notice has no actions";
    EXPECT_FALSE(sheet->findChild<QWidget *>(u"mail-draft-form"_s));

    QPushButton *generate = button(*sheet, u"draft-generate"_s);
    EXPECT_EQ(generate->text(), u"Skapa utkast"_s);
    EXPECT_TRUE(generate->isVisible());
    EXPECT_FALSE(generate->isEnabled());
    EXPECT_TRUE(generate->isDefault());
    EXPECT_EQ(button(*sheet, u"draft-cancel"_s)->text(), u"Avbryt"_s);
    EXPECT_FALSE(button(*sheet, u"draft-regenerate"_s)->isVisible());
    EXPECT_FALSE(button(*sheet, u"draft-apply"_s)->isVisible());

    // Return in a dialog goes to the default button. That is Generate, which is disabled, so the
    // key neither sends a request nor closes the sheet.
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "Return does nothing";
    EXPECT_EQ(sheet->assistant().requestID(), 0);
    EXPECT_EQ(m_model->requests().size(), 0);

    // Escape takes QDialog's own reject path, which hides the sheet and sets the result.
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_TRUE(m_applied.isEmpty());
}

TEST_F(MailDraftAssistantViewTest, CancelClosesWithoutHandingAnythingBack)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    const auto sheet = open(true);
    typeBrief(*sheet, u"Inbjudan"_s);
    button(*sheet, u"draft-generate"_s)->click();
    // With answers not held, the draft is ready as soon as the click returns. Cancelling is
    // therefore tested with a finished suggestion that could have been applied.
    ASSERT_EQ(sheet->assistant().state().kind, DraftAssistantState::Kind::ready);

    button(*sheet, u"draft-cancel"_s)->click();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(m_applied.isEmpty());
}

TEST_F(MailDraftAssistantViewTest, OnlyAUsableBriefEnablesTheRequest)
{
    const auto sheet = open(true);
    ASSERT_TRUE(sheet->findChild<QWidget *>(u"mail-draft-form"_s));
    QPushButton *generate = button(*sheet, u"draft-generate"_s);
    struct Case
    {
        const char *name;
        QString brief;
        bool enabled;
    };
    // The limit is 2000 characters inclusive. Blank text counts as empty, but white space still
    // counts towards the length: 2000 letters and a line break make 2001 and disable the button,
    // although trimming would bring them back to 2000.
    const Case cases[] = {
        {"empty", u""_s, false},
        {"only spaces and line breaks", u"  \n "_s, false},
        {"a word", u"Inbjudan till frukostmöte"_s, true},
        {"2000 characters", QString(2000, u'a'), true},
        {"2001 characters", QString(2001, u'a'), false},
        {"2000 characters and a line break, counted as typed", QString(2000, u'a') + u'\n', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeBrief(*sheet, c.brief);
        EXPECT_EQ(generate->isEnabled(), c.enabled);
    }
    // Counted as typed, as the button counts it.
    EXPECT_EQ(labelText(*sheet, u"draft-brief-count"_s), QLocale().toString(2001) + u"/"_s + QLocale().toString(2000));
}

TEST_F(MailDraftAssistantViewTest, ALoadingRequestLocksTheButtonsAndAReadyDraftIsOfferedAndApplied)
{
    m_model->answerWith(u"Välkommen"_s, u"Hej {{Förnamn}}!\nVi ses.\nMed vänlig hälsning\nAnna"_s);
    // Held before the request is made, otherwise the sheet would go straight to the ready state
    // and the loading checks would have nothing to look at.
    m_model->holdAnswers();
    const auto sheet = open(true);
    typeBrief(*sheet, u"Välkomstmejl"_s);
    QPushButton *generate = button(*sheet, u"draft-generate"_s);
    QPushButton *regenerate = button(*sheet, u"draft-regenerate"_s);
    QPushButton *apply = button(*sheet, u"draft-apply"_s);

    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_EQ(sheet->assistant().state().kind, DraftAssistantState::Kind::loading);
    EXPECT_EQ(sheet->assistant().requestID(), 1);
    EXPECT_TRUE(sheet->findChild<QWidget *>(u"draft-loading"_s)->isVisible());
    EXPECT_TRUE(generate->isVisible());
    EXPECT_FALSE(generate->isEnabled());
    EXPECT_FALSE(regenerate->isVisible());
    // Generate is still the default button but now disabled, so a second Return is swallowed and
    // the model has seen one request.
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_EQ(m_model->requests().size(), 1) << "no second request while one is under way";

    m_model->releaseAnswers();
    // The model's answer ends with a greeting and a name, and the suggestion comes without those
    // two lines: four body lines go in and two come out.
    const MailDraftSuggestion expected{u"Välkommen"_s, u"Hej {{Förnamn}}!\nVi ses."_s};
    EXPECT_EQ(sheet->assistant().state(), DraftAssistantState::ready(expected));
    EXPECT_FALSE(generate->isVisible());
    EXPECT_TRUE(regenerate->isVisible());
    EXPECT_EQ(regenerate->text(), u"Skapa nytt förslag"_s);
    EXPECT_TRUE(regenerate->isEnabled());
    EXPECT_TRUE(apply->isVisible());
    EXPECT_EQ(apply->text(), u"Använd förslaget"_s);
    EXPECT_TRUE(apply->isDefault());
    EXPECT_FALSE(sheet->findChild<QWidget *>(u"draft-loading"_s)->isVisible());
    EXPECT_EQ(labelText(*sheet, u"draft-suggestion-subject"_s), expected.subject);
    EXPECT_EQ(labelText(*sheet, u"draft-suggestion-body"_s), expected.body);

    // Apply has taken over as the default button, so the key that asked for the draft now accepts
    // it and closes the sheet.
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_EQ(m_applied, QList<MailDraftSuggestion>{expected});
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

TEST_F(MailDraftAssistantViewTest, AFailedRequestShowsItsTextAndCanBeTriedAgain)
{
    // The exception's own text must not reach the user; the label below shows a fixed Swedish
    // sentence instead.
    m_model->failWith(std::make_exception_ptr(std::runtime_error("context exceeded")));
    const auto sheet = open(true);
    typeBrief(*sheet, u"Inbjudan"_s);
    button(*sheet, u"draft-generate"_s)->click();

    EXPECT_EQ(sheet->assistant().state().kind, DraftAssistantState::Kind::failed);
    EXPECT_TRUE(sheet->findChild<QWidget *>(u"draft-failure"_s)->isVisible());
    EXPECT_EQ(labelText(*sheet, u"draft-failure-text"_s),
              u"Apple Intelligence kunde inte skapa ett förslag. Försök igen."_s);
    // Generate stays available after a failure, which is what makes the second attempt below
    // possible. Its success also has to hide the failure notice.
    EXPECT_TRUE(button(*sheet, u"draft-generate"_s)->isEnabled());

    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    button(*sheet, u"draft-generate"_s)->click();
    EXPECT_EQ(sheet->assistant().state(), DraftAssistantState::ready({u"Ämne"_s, u"Text"_s}));
    EXPECT_FALSE(sheet->findChild<QWidget *>(u"draft-failure"_s)->isVisible());
}

TEST_F(MailDraftAssistantViewTest, TheToneAndLengthPickedAreAskedFor)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    const auto sheet = open(true);
    typeBrief(*sheet, u"Inbjudan"_s);
    auto *tone = sheet->findChild<QComboBox *>(u"draft-tone"_s);
    auto *length = sheet->findChild<QComboBox *>(u"draft-length"_s);
    ASSERT_TRUE(tone && length);
    EXPECT_EQ(tone->currentText(), u"Varm och professionell"_s);
    EXPECT_EQ(length->currentText(), u"Mellan"_s);
    // findText gives -1 for a missing choice, which would clear the selection, so a renamed option
    // shows up as a wrong instruction line below.
    tone->setCurrentIndex(tone->findText(u"Formell"_s));
    length->setCurrentIndex(length->findText(u"Utförlig"_s));
    button(*sheet, u"draft-generate"_s)->click();

    ASSERT_EQ(m_model->requests().size(), 1);
    // Tone and length share the second line of the instructions, with the picked labels in lower
    // case: Formell becomes formell.
    EXPECT_EQ(m_model->requests().constFirst().instructions.split(u'\n').at(1),
              u"Tonen ska vara formell och brödtexten ska vara utförlig."_s);
}

TEST_F(MailDraftAssistantViewTest, AnAnswerArrivingAfterTheSheetClosedIsDropped)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    m_model->holdAnswers();
    auto sheet = open(true);
    typeBrief(*sheet, u"Inbjudan"_s);
    button(*sheet, u"draft-generate"_s)->click();

    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    m_model->releaseAnswers();
    // The closed sheet still exists and its assistant keeps its loading state, which shows that
    // the late answer was ignored rather than stored.
    EXPECT_EQ(sheet->assistant().state().kind, DraftAssistantState::Kind::loading);

    // Gone altogether before its answer comes: nothing touches it.
    m_model->holdAnswers();
    sheet = open(true);
    typeBrief(*sheet, u"Inbjudan"_s);
    button(*sheet, u"draft-generate"_s)->click();
    // Destroys the sheet and its assistant while the request is still open, so the release below
    // delivers to a receiver that no longer exists.
    sheet.reset();
    m_model->releaseAnswers();
    EXPECT_TRUE(m_applied.isEmpty());
}

TEST(MailDraftAssistantTest, ANewerRequestReplacesTheOneUnderWay)
{
    const auto model = std::make_shared<FakeLanguageModel>();
    MailDraftAssistant assistant(u"sv"_s, {}, model);
    assistant.setBrief(u"Inbjudan"_s);
    model->holdAnswers();
    model->answerWith(u"Första"_s, u"Text"_s);
    assistant.requestDraft();
    model->answerWith(u"Andra"_s, u"Text"_s);
    assistant.requestDraft();
    EXPECT_EQ(assistant.requestID(), 2);

    // Connected after both requests, so the list leaves out their loading states and holds only
    // what the release brings. A single entry with the second subject proves that the first answer
    // was discarded.
    QList<DraftAssistantState> seen;
    QObject::connect(&assistant, &MailDraftAssistant::stateChanged, &assistant,
                     [&] { seen.append(assistant.state()); });
    model->releaseAnswers();
    EXPECT_EQ(seen, QList<DraftAssistantState>{DraftAssistantState::ready({u"Andra"_s, u"Text"_s})});
}

} // namespace

TEST(DraftAssistantInputsTest, TheCampaignsLanguageOrTheUsersAndItsInsertableTokens)
{
    Campaign campaign;
    campaign.customFieldNames = QStringList{u"Ort"_s, u"  "_s, u"Förnamn"_s};
    // Built from Ort alone although the campaign has three field names: the blank one and Förnamn
    // must add nothing to the list. The check that follows makes sure custom fields reach the
    // catalogue at all.
    const QStringList tokens = MailMergeTokenCatalog::insertableTokens({u"Ort"_s});
    ASSERT_TRUE(tokens.contains(u"{{Ort}}"_s));

    struct Case
    {
        const char *name;
        std::optional<QString> campaignLanguage;
        QStringList preferred;
        QString expected;
    };
    // The campaign's language wins over the user's, and regions are dropped: en_GB gives en and
    // sv-SE gives sv. Chinese keeps its script, so zh-Hant-TW becomes zh-Hant.
    const Case cases[] = {
        {"the campaign's language", u"de"_s, {u"sv-SE"_s}, u"de"_s},
        {"the campaign's language normalised", u"en_GB"_s, {u"sv-SE"_s}, u"en"_s},
        {"none: the user's first preferred language", std::nullopt, {u"sv-SE"_s, u"en"_s}, u"sv"_s},
        {"none and Chinese preferred: its script form", std::nullopt, {u"zh-Hant-TW"_s}, u"zh-Hant"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        campaign.languageCode = c.campaignLanguage;
        EXPECT_EQ(DraftAssistantInputs::of(campaign, c.preferred), (DraftAssistantInputs{c.expected, tokens}));
    }
}
