/*
 * Drives a real message card over the application's services, with a temporary folder for files
 * and a virtual clock for the pause between typing and saving. A test builds a campaign, hands it
 * to open(), acts through named widgets or card methods, and compares three places: what the
 * fields show, what the card's model holds, and what the store has saved. Typed text reaches the
 * store only after a pause or when an action forces it, so many tests act before the pause ends
 * and then advance the clock to catch a late write. Drafting and reduced motion are read when the
 * card is built, so they must be set before open().
 */
#include "views/compose/MessageCard.h"
#include "app/AppServices.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "editor/RichTextPreview.h"
#include "editor/SubjectTextField.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "support/FakeLanguageModel.h"
#include "text/MailMergeTokenCatalog.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/Motion.h"
#include "views/compose/MailDraftAssistant.h"
#include "views/compose/MessageCardModel.h"
#include "views/compose/SenderSignatureStrip.h"
#include "views/settings/FormatButton.h"
#include "views/workspace/WorkflowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The card over the application's services (a temporary folder, a virtual clock), in a window of
// its own that the test makes the key window.
class MessageCardTest : public ::testing::Test
{
protected:
    // Sets up one enabled account with both test senders and a Swedish closing for Anna, which the
    // signature strip test depends on. The connection refresh is awaited before the clock's
    // auto-advance is turned off; after that, virtual time moves only when a test calls advance().
    MessageCardTest()
    {
        services = std::make_unique<AppServices>(QDir(m_dir.path()).filePath(u"Kestrelay"_s), m_settings, m_clock);
        LocalMailAccount account;
        account.identifier = u"KONTO-1"_s;
        account.name = u"Konto"_s;
        account.fullName = u"Anna"_s;
        account.emailAddresses = QStringList{annaSender, bertilSender};
        account.enabled = true;
        services->mailClient().setAccounts({account});
        services->mailService().saveClosing(rtf(u"Vänliga hälsningar, Anna"_s), annaSender, u"sv"_s);
        QCoro::waitFor(services->mailService().refreshConnection());
        m_clock.setAutoAdvance(false);
    }

    // The card sits in the window's layout, which makes the window its parent. Destroying the card
    // first removes it from that parent, so the window does not delete it a second time. Both go
    // before any member is destroyed, while the services, clock and announcer the card was given
    // still exist.
    ~MessageCardTest() override
    {
        card.reset();
        window.reset();
    }

    // The main message and variants B and C.
    static Campaign threeVariants(QStringList senders = {annaSender})
    {
        // In the variant menu and in messageVariants() the main message is index 0, B is 1 and C
        // is 2. In additionalVariants, which leaves out the main message, B is 0 and C is 1. The
        // letter in each subject and body shows which variant a text came from.
        Campaign campaign = sendableCampaign(senders);
        campaign.subjectTemplate = u"Ämne A"_s;
        campaign.bodyRTF = rtf(u"Text A"_s);
        QList<MessageVariant> variants;
        for (const QString &letter : {u"B"_s, u"C"_s}) {
            MessageVariant variant;
            variant.name = u"Variant "_s + letter;
            variant.subjectTemplate = u"Ämne "_s + letter;
            variant.bodyRTF = rtf(u"Text "_s + letter);
            variants.append(variant);
        }
        campaign.additionalVariants = variants;
        return campaign;
    }

    // Puts the campaign in the store before opening its document, since the card is built on that
    // document. The ASSERT at the end leaves only this helper: if the window never becomes active
    // the test is marked failed but its body still runs on.
    void open(const Campaign &campaign)
    {
        CampaignStoredState state = store().makeStoredState();
        state.campaigns.prepend(campaign);
        store().replaceState(state);
        m_id = campaign.id;
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        card = std::make_unique<MessageCard>(MessageCard::Inputs{.document = document(m_id),
                                                                 .mailService = services->mailService(),
                                                                 .bus = services->editorBus(),
                                                                 .clock = m_clock,
                                                                 .announcer = m_announcer,
                                                                 .settings = m_settings,
                                                                 .commandContext = &services->editorCommandContext(),
                                                                 .preferredLanguages = {u"sv-SE"_s},
                                                                 .keyWindow = [this] { return window.get(); },
                                                                 .senderSheets = nullptr,
                                                                 .drafting = m_drafting,
                                                                 .accessibility = m_accessibility});
        layout->addWidget(card.get());
        window->resize(760, 900);
        window->show();
        // Focus checks through QApplication::focusWidget() mean something only in an active
        // window, so the test waits for the activation instead of assuming it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    CampaignStore &store() const { return services->store(); }
    CampaignDocument &document(const QUuid &id) const { return services->documents().open(id); }
    // Returns a fresh snapshot by value. Call it again after each action to see new state, and
    // copy out what must outlive the statement, since a reference into the temporary would dangle.
    Campaign stored() const { return store().boundCampaign(m_id); }
    MessageCardModel &model() const { return card->model(); }
    template<typename Widget>
    Widget *find(const QString &name) const
    {
        // A missing widget is recorded as a failure but null is still returned, so a caller that
        // dereferences the result at once will crash after the message.
        auto *widget = card->findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QComboBox *variantMenu() const { return find<QComboBox>(u"compose-variant"_s); }
    // Emits the signal a user's choice would send; setCurrentIndex() would not emit activated().
    // The combo box's own index is not changed by this, so any change in it comes from the card.
    void showVariant(int index) const { emit variantMenu()->activated(index); }
    QAction *variableAction(const QString &title) const
    {
        // Sends aboutToShow by hand because the menu is never popped up, so the entries are read
        // as they stand when a user opens it. The comparison uses the raw action text, in which a
        // literal "&" is written "&&".
        card->variableMenu()->aboutToShow();
        for (QAction *action : card->variableMenu()->actions()) {
            if (action->text() == title)
                return action;
        }
        ADD_FAILURE() << "no variable " << title.toStdString();
        return nullptr;
    }
    QString bodyText(int variantIndex) const
    {
        // Converts the saved RTF to plain text, so it tells what has reached the store and not
        // what the editor shows. Index 0 is the main message.
        return plainTextFromRTF(stored().messageVariants().at(variantIndex).bodyRTF);
    }

    // Declaration order matters: the settings path is built from m_dir in its initializer, and the
    // services are handed the folder, settings and clock. Members are destroyed in reverse, so the
    // services go before the things they were given.
    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::atPath(QDir(m_dir.path()).filePath(u"settings.ini"_s));
    Announcer m_announcer;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<MessageCard> card;
    QUuid m_id;
    DraftingSetup m_drafting;
    const AccessibilityPreferences *m_accessibility = nullptr;
};

TEST_F(MessageCardTest, AVariableReplacesTheSubjectsSelectionWhileTheSubjectHasTheFocus)
{
    open(threeVariants());
    SubjectTextField *subject = card->subjectField();
    subject->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), subject);
    // Covers three of the six characters in "Ämne A", so replacing them leaves "e A" after the
    // inserted token.
    subject->setSelection(0, 3); // "Ämn"

    variableAction(u"Förnamn"_s)->trigger();

    EXPECT_EQ(subject->text(), u"{{Förnamn}}e A"_s);
    EXPECT_EQ(QApplication::focusWidget(), subject);
    EXPECT_EQ(plainTextFromRTF(stored().bodyRTF), u"Text A"_s);
    // The field changes at once, while the store follows after the typing pause. Half a second of
    // virtual time is enough to end it.
    m_clock.advance(0.5);
    EXPECT_EQ(stored().subjectTemplate, u"{{Förnamn}}e A"_s);
}

TEST_F(MessageCardTest, OtherwiseAVariableGoesToTheBodysLastSelectionAndTheBodyTakesTheFocus)
{
    open(threeVariants());
    RichTextEditor *body = card->bodyEditor();
    body->setFocus();
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    QTextCursor cursor = body->textCursor();
    cursor.setPosition(4); // after "Text"
    body->setTextCursor(cursor);
    // The user leaves both fields.
    find<QComboBox>(u"compose-language"_s)->setFocus();
    ASSERT_NE(QApplication::focusWidget(), body);

    variableAction(u"Företag"_s)->trigger();

    EXPECT_EQ(QApplication::focusWidget(), body);
    // Position 4 lies between "Text" and the space, so the token lands there although the body had
    // lost the focus. The editor keeps its cursor while another widget is focused, and the
    // insertion relies on that.
    EXPECT_EQ(body->toPlainText(), u"Text{{Company}} A"_s);
    EXPECT_EQ(card->subjectField()->text(), u"Ämne A"_s);
}

// A custom field's name comes from a contact file: its item shows it as plain text, an "&" as
// itself rather than the mark of a mnemonic.
TEST_F(MessageCardTest, ACustomFieldIsTheLastVariableUnderItsOwnName)
{
    Campaign campaign = threeVariants();
    campaign.customFieldNames = QStringList{u"Avdelning & ort"_s};
    open(campaign);
    card->variableMenu()->aboutToShow();
    const QList<QAction *> actions = card->variableMenu()->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(actions.first()->text(), u"Fullständigt namn"_s);
    // The name is wrapped in U+2068 and U+2069, the Unicode isolate marks, so that its writing
    // direction cannot affect the text around it. The action's data holds the token with the plain
    // name, free of marks and doubled "&", and is what a message needs.
    EXPECT_EQ(actions.last()->text(), u"\u2068Avdelning && ort\u2069"_s);
    EXPECT_EQ(actions.last()->data().toString(), u"{{Avdelning & ort}}"_s);
    EXPECT_EQ(find<QToolButton>(u"compose-insert-variable"_s)->text(), u"Variabel"_s);
}

TEST_F(MessageCardTest, TextTypedInOneVariantStaysThereWhenAnotherIsShownWithinThePause)
{
    open(threeVariants());
    showVariant(1);
    // Menu index 1 matches additionalVariants index 0, because the menu counts the main message
    // first.
    ASSERT_EQ(model().displayedVariantID(), stored().additionalVariants->at(0).id);
    RichTextEditor *bodyB = card->bodyEditor();
    bodyB->setFocus();
    bodyB->moveCursor(QTextCursor::End);
    QTest::keyClicks(bodyB, u" mer"_s);
    ASSERT_TRUE(bodyB->hasPendingTextChange());

    // Still inside the pause, so the typed " mer" is pending when the variant changes. The switch
    // itself has to save it, and to B, not to the variant about to be shown.
    m_clock.advance(0.3);
    showVariant(0);

    EXPECT_NE(card->bodyEditor(), nullptr);
    // The main message's editor is identified by the campaign's own id, so this proves that the
    // shown editor now belongs to A.
    EXPECT_EQ(card->bodyEditor()->editorID(), m_id);
    EXPECT_EQ(bodyText(1), u"Text B mer"_s);
    EXPECT_EQ(bodyText(0), u"Text A"_s);
    EXPECT_EQ(card->bodyEditor()->toPlainText(), u"Text A"_s);
    // Goes well past the pause. A write left over from B's editor would now land, and if it were
    // aimed at the shown variant it would replace "Text A".
    m_clock.advance(1.0);
    EXPECT_EQ(bodyText(0), u"Text A"_s);
    EXPECT_EQ(bodyText(1), u"Text B mer"_s);
}

TEST_F(MessageCardTest, AddingWhileCIsShownCopiesCWithTheSubjectTypedJustBefore)
{
    open(threeVariants());
    showVariant(2);
    SubjectTextField *subject = card->subjectField();
    subject->setFocus();
    // Moves the caret to the end without selecting, so the keys append to the subject instead of
    // replacing it.
    subject->end(false);
    QTest::keyClicks(subject, u" nu"_s);
    // The subject typed so far is only buffered at this point. The new variant must therefore be
    // copied from C after the buffer is taken in, or it would carry "Ämne C" without " nu".
    m_clock.advance(0.2);

    QTest::mouseClick(find<QToolButton>(u"compose-add-variant"_s), Qt::LeftButton);

    ASSERT_EQ(stored().additionalVariants->size(), 3);
    // Copied out of the snapshot because stored() returns a temporary. The new variant is appended
    // after B and C, at index 2, and takes the next letter, D.
    const MessageVariant added = stored().additionalVariants->at(2);
    EXPECT_EQ(added.name, u"Variant D"_s);
    EXPECT_EQ(added.subjectTemplate, u"Ämne C nu"_s);
    EXPECT_EQ(plainTextFromRTF(added.bodyRTF), u"Text C"_s);
    EXPECT_EQ(model().displayedVariantID(), added.id);
    EXPECT_EQ(variantMenu()->currentText(), u"\u2068Variant D\u2069"_s);
    EXPECT_EQ(card->subjectField()->text(), u"Ämne C nu"_s);
}

TEST_F(MessageCardTest, RemovingTheShownVariantDropsItsBufferedSubjectAndShowsTheMainMessage)
{
    open(threeVariants());
    showVariant(1);
    const QUuid variantB = model().displayedVariantID();
    // The clock is not advanced, so "x" stays in the buffer under B's id. Removing B must clear
    // that entry too, or text would remain for a variant that no longer exists.
    QTest::keyClicks(card->subjectField(), u"x"_s);
    ASSERT_TRUE(model().subjectDraftBuffer().value(variantB).has_value());
    auto *remove = find<QToolButton>(u"compose-remove-variant"_s);
    ASSERT_TRUE(remove->isVisible());

    QTest::mouseClick(remove, Qt::LeftButton);

    EXPECT_EQ(stored().additionalVariants->size(), 1);
    EXPECT_FALSE(model().subjectDraftBuffer().value(variantB).has_value());
    EXPECT_EQ(model().displayedVariantID(), m_id);
    EXPECT_EQ(card->subjectField()->text(), u"Ämne A"_s);
    // A and C are left, so the menu has two entries while additionalVariants has one.
    EXPECT_EQ(variantMenu()->count(), 2);
}

TEST_F(MessageCardTest, AOneMessageCampaignHasNoTrashHintOrVariantFootnote)
{
    Campaign campaign = sendableCampaign();
    campaign.subjectTemplate = u"Ämne A"_s;
    open(campaign);
    ASSERT_EQ(variantMenu()->count(), 1);
    EXPECT_EQ(variantMenu()->itemText(0), u"\u2068Variant A\u2069"_s);
    auto *remove = find<QToolButton>(u"compose-remove-variant"_s);
    // Out of sight, of the Tab order and of assistive technology, yet keeping its place.
    EXPECT_FALSE(remove->isVisible());
    // Keeps the button's space in the layout while it is hidden, so its neighbours do not shift
    // when a second variant appears.
    EXPECT_TRUE(remove->sizePolicy().retainSizeWhenHidden());
    QWidget *focus = find<QToolButton>(u"compose-add-variant"_s);
    // Hidden widgets stay in Qt's focus chain, so meeting the button there is allowed; it must
    // just not be visible. Twenty steps bound the walk, as the chain is circular and has no end to
    // stop at.
    for (int i = 0; i < 20; ++i) {
        focus = focus->nextInFocusChain();
        EXPECT_FALSE(focus == remove && focus->isVisible());
    }
    EXPECT_FALSE(find<QWidget>(u"compose-variant-hint"_s)->isVisible());
    EXPECT_TRUE(find<QLabel>(u"compose-footnote-signature"_s)->isVisible());
    EXPECT_FALSE(find<QLabel>(u"compose-footnote-variants"_s)->isVisible());
}

TEST_F(MessageCardTest, TheVariantHintClosesForEveryCampaign)
{
    open(threeVariants());
    auto *hint = find<QWidget>(u"compose-variant-hint"_s);
    ASSERT_TRUE(hint->isVisible());
    // The first picture shows the hint as it is.
    EXPECT_EQ(Motion::fadeOf(*hint), nullptr);
    EXPECT_EQ(Motion::heightMotionOf(*hint), nullptr);
    EXPECT_TRUE(find<QLabel>(u"compose-footnote-variants"_s)->isVisible());
    auto *close = hint->findChild<QToolButton *>(u"hint-close"_s);
    EXPECT_EQ(close->accessibleName(), u"Stäng förklaringen om Meddelandevarianter"_s);
    // Measured before the click, since the fold has to start from the height the hint had when
    // fully shown.
    const int height = hint->height();

    QTest::mouseClick(close, Qt::LeftButton);
    // The dismissal is saved as soon as the button is clicked, without waiting for the animation,
    // and under one settings key that carries no campaign id.
    EXPECT_TRUE(m_settings->boolean(QString::fromUtf16(MessageCardModel::variantHintDismissedKey)));

    // It fades while it folds up towards the top edge, and the content below moves up with it.
    QPropertyAnimation *fade = Motion::fadeOf(*hint);
    QPropertyAnimation *fold = Motion::heightMotionOf(*hint);
    ASSERT_TRUE(fade && fold);
    // Equal length and curve keep the fade and the fold in step, so neither finishes visibly
    // before the other.
    for (const QPropertyAnimation *motion : {fade, fold}) {
        EXPECT_EQ(motion->duration(), 160);
        EXPECT_EQ(motion->easingCurve().type(), QEasingCurve::InOutQuad);
    }
    EXPECT_DOUBLE_EQ(fade->startValue().toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(fade->endValue().toDouble(), 0.0);
    EXPECT_EQ(fold->startValue().toInt(), height);
    EXPECT_EQ(fold->endValue().toInt(), 0);
    // Property animations run on Qt's own timer, which the virtual clock does not drive. Jumping
    // to the full duration ends them without real waiting, and hiding the hint depends on that end
    // being reached.
    fold->setCurrentTime(fold->duration());
    fade->setCurrentTime(fade->duration());
    EXPECT_FALSE(hint->isVisible());
    // Folding limits the widget's height. Once hidden, the limit is back at Qt's default, so it
    // would not keep the hint at zero height if shown again.
    EXPECT_EQ(hint->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(MessageCardTest, WithReducedMotionTheVariantHintGoesAtOnce)
{
    // Set before open(), which hands the pointer to the card. Closing then creates neither
    // animation, so the hint is hidden by the time the click returns, with nothing to run to its
    // end.
    services->accessibilityPreferences().setReducesMotion(true);
    m_accessibility = &services->accessibilityPreferences();
    open(threeVariants());
    auto *hint = find<QWidget>(u"compose-variant-hint"_s);
    ASSERT_TRUE(hint->isVisible());
    QTest::mouseClick(hint->findChild<QToolButton *>(u"hint-close"_s), Qt::LeftButton);
    EXPECT_EQ(Motion::fadeOf(*hint), nullptr);
    EXPECT_EQ(Motion::heightMotionOf(*hint), nullptr);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(MessageCardTest, TheListButtonNeedsTheBodysFocusWhileBoldGivesTheBodyTheFocus)
{
    open(threeVariants());
    RichTextEditor *body = card->bodyEditor();
    auto *list = find<QToolButton>(u"compose-bullet-list"_s);
    card->subjectField()->setFocus();

    // The subject has the focus, so this click must leave the body as it was. The bold button
    // below then moves the focus to the body, and the same list click takes effect.
    QTest::mouseClick(list, Qt::LeftButton);
    EXPECT_EQ(body->toPlainText(), u"Text A"_s);

    QTest::mouseClick(find<FormatButton>(u"compose-bold"_s), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), body);

    QTest::mouseClick(list, Qt::LeftButton);
    EXPECT_TRUE(body->toPlainText().startsWith(u"•"_s)) << body->toPlainText().toStdString();
}

TEST_F(MessageCardTest, TheToolbarHelpSpellsTheShortcutsAsThePlatformDoes)
{
    open(threeVariants());
    EXPECT_EQ(find<FormatButton>(u"compose-bold"_s)->toolTip(), u"Fetstil (Ctrl+B)"_s);
    EXPECT_EQ(find<FormatButton>(u"compose-italic"_s)->toolTip(), u"Kursiv (Ctrl+I)"_s);
    EXPECT_EQ(find<FormatButton>(u"compose-underline"_s)->toolTip(), u"Understruken (Ctrl+U)"_s);
    // Reached by Tab; a click leaves the focus in the editor.
    for (const char16_t *name :
         {u"compose-bold", u"compose-bullet-list", u"compose-insert-variable", u"compose-draft-assistant"})
        EXPECT_EQ(find<QToolButton>(QString::fromUtf16(name))->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(card->bodyEditor()->accessibleName(), u"Meddelandetext"_s);
    // open() makes the window 760 wide, and at that width the card uses its wide body height.
    EXPECT_EQ(card->bodyEditor()->height(), MessageCard::wideBodyHeight);
}

TEST_F(MessageCardTest, AnAppliedDraftRecordsTheTypedSubjectAndUndoBringsItBack)
{
    open(threeVariants());
    SubjectTextField *subject = card->subjectField();
    subject->setFocus();
    subject->end(false);
    QTest::keyClicks(subject, u" skrivet"_s);
    // Kept as the raw RTF, so undo is checked to bring back the exact bytes and not merely the
    // same visible text.
    const QByteArray bodyBefore = stored().bodyRTF;
    auto *undo = find<QToolButton>(u"compose-undo-draft"_s);
    EXPECT_FALSE(undo->isVisible());

    // No time has passed since the typing, so " skrivet" is still unsaved. Applying must include
    // it in the record for undo; reading only the store would give "Ämne A" and lose what the user
    // wrote.
    card->applyDraft({u"Inbjudan"_s, u"Välkommen!"_s});

    ASSERT_TRUE(model().lastAppliedDraft().has_value());
    EXPECT_EQ(model().lastAppliedDraft()->variantID, m_id);
    EXPECT_EQ(model().lastAppliedDraft()->subject, u"Ämne A skrivet"_s);
    EXPECT_EQ(model().lastAppliedDraft()->bodyRTF, bodyBefore);
    EXPECT_EQ(card->subjectField()->text(), u"Inbjudan"_s);
    EXPECT_EQ(card->bodyEditor()->toPlainText(), u"Välkommen!"_s);
    EXPECT_TRUE(undo->isVisible());
    // Long enough for a pending save of the typed subject to fire, had applying the draft left one
    // behind.
    m_clock.advance(2.0);
    EXPECT_EQ(stored().subjectTemplate, u"Inbjudan"_s) << "no older text written over the draft";

    QTest::mouseClick(undo, Qt::LeftButton);

    EXPECT_EQ(stored().subjectTemplate, u"Ämne A skrivet"_s);
    EXPECT_EQ(stored().bodyRTF, bodyBefore);
    EXPECT_EQ(card->subjectField()->text(), u"Ämne A skrivet"_s);
    EXPECT_EQ(card->bodyEditor()->toPlainText(), u"Text A"_s);
    EXPECT_FALSE(undo->isVisible());
}

TEST_F(MessageCardTest, TheSignatureStripFollowsTheBodyOnlyWhileSomeoneSends)
{
    open(threeVariants({annaSender, bertilSender}));
    SenderSignatureStrip *strip = card->signatureStrip();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FALSE(strip->isEmpty());
    // Needs the closing that the fixture saved for Anna in Swedish; without a closing there would
    // be no such text to preview.
    EXPECT_TRUE(strip->preview()->isVisible()) << "Anna's Swedish closing";

    // The strip is checked after both senders are deselected, so the test covers having no sender
    // at all. Neither change needs the clock to move.
    store().setSenderSelected(m_id, annaSender, false);
    store().setSenderSelected(m_id, bertilSender, false);
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(MessageCardTest, TheDraftingSheetOpensSwitchedOffForTheCampaignsLanguageAndVariables)
{
    Campaign campaign = threeVariants();
    campaign.languageCode = u"en"_s;
    campaign.customFieldNames = QStringList{u"Avdelning"_s};
    open(campaign);
    // A full copy of the campaign, compared at the end to prove that opening and cancelling the
    // sheet saves nothing.
    const Campaign before = stored();

    QTest::mouseClick(find<QToolButton>(u"compose-draft-assistant"_s), Qt::LeftButton);

    MailDraftAssistantView *sheet = card->draftAssistant();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), window.get());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // The fixture's default drafting setup is in use here, and it leaves drafting off. The sheet
    // still opens, but shows an explanation and a disabled generate button.
    EXPECT_FALSE(sheet->draftingEnabled());
    EXPECT_EQ(sheet->assistant().languageCode(), u"en"_s);
    // The campaign's custom field is passed in, so the assistant may use it as a token along with
    // the catalogue's own.
    EXPECT_EQ(sheet->assistant().allowedTokens(), MailMergeTokenCatalog::insertableTokens({u"Avdelning"_s}));
    EXPECT_EQ(sheet->findChild<QLabel *>(u"empty-state-title"_s)->text(),
              u"Apple Intelligence är tillfälligt avstängt"_s);
    auto *generate = sheet->findChild<QPushButton *>(u"draft-generate"_s);
    ASSERT_NE(generate, nullptr);
    EXPECT_FALSE(generate->isEnabled());

    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "Return does nothing";
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Accepts both a sheet that is gone and one that is merely hidden, so the test does not fix
    // when the card lets go of it.
    EXPECT_FALSE(card->draftAssistant() && card->draftAssistant()->isVisible());
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(find<QToolButton>(u"compose-undo-draft"_s)->isVisible());
}

TEST_F(MessageCardTest, ADraftAppliedFromTheSheetFillsTheShownVariantAndAngraUtkastRestoresIt)
{
    auto model = std::make_shared<FakeLanguageModel>();
    // The fake answers with a fixed subject and body, including tokens and a line break, so the
    // expected texts below can be exact.
    model->answerWith(u"Välkommen, {{Förnamn}}"_s, u"Hej {{Förnamn}}!\nVi ses."_s);
    m_drafting = DraftingSetup{true, model};
    open(threeVariants());
    showVariant(1);
    // Taken before the draft is applied, so that undo can be compared with the whole variant and
    // not only its subject and body.
    const MessageVariant variantB = stored().additionalVariants->at(0);

    card->openDraftAssistant();
    MailDraftAssistantView *sheet = card->draftAssistant();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->assistant().languageCode(), u"sv"_s);
    sheet->findChild<QPlainTextEdit *>(u"draft-brief"_s)->setPlainText(u"Välkomstmejl"_s);
    auto *generate = sheet->findChild<QPushButton *>(u"draft-generate"_s);
    ASSERT_TRUE(generate->isEnabled());
    // Nothing waits between the clicks: the fake's answer must already have arrived for the apply
    // button to be visible on the next lines.
    generate->click();
    auto *apply = sheet->findChild<QPushButton *>(u"draft-apply"_s);
    ASSERT_TRUE(apply->isVisible());
    apply->click();

    EXPECT_FALSE(card->draftAssistant() && card->draftAssistant()->isVisible());
    EXPECT_EQ(stored().additionalVariants->at(0).subjectTemplate, u"Välkommen, {{Förnamn}}"_s);
    // The line break survives the conversion to RTF and back, and the tokens stay as literal text
    // to be filled in later.
    EXPECT_EQ(plainTextFromRTF(stored().additionalVariants->at(0).bodyRTF), u"Hej {{Förnamn}}!\nVi ses."_s);
    EXPECT_EQ(stored().subjectTemplate, u"Ämne A"_s) << "only the shown variant";
    EXPECT_EQ(card->subjectField()->text(), u"Välkommen, {{Förnamn}}"_s);
    auto *undo = find<QToolButton>(u"compose-undo-draft"_s);
    ASSERT_TRUE(undo->isVisible());
    EXPECT_EQ(undo->text(), u"Ångra utkast"_s);
    EXPECT_EQ(m_announcer.history().constLast().text,
              u"Mejlförslaget har lagts in. Det kan ångras med knappen Ångra utkast."_s);

    QTest::mouseClick(undo, Qt::LeftButton);

    EXPECT_EQ(stored().additionalVariants->at(0), variantB);
    EXPECT_EQ(card->subjectField()->text(), u"Ämne B"_s);
    EXPECT_FALSE(undo->isVisible());
}

} // namespace
