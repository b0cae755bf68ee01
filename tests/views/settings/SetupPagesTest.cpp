/*
 * Drives the setup assistant's sender, signature and test-address steps with simulated clicks and
 * key presses, and checks the widgets together with the state behind them. Each case calls open()
 * first, which builds the assistant over the fixture's settings at a chosen step: 1 is the sender
 * list, 2 the signature, 3 the test address. Widgets are then looked up by object name. What a
 * case chooses or types ends up in the settings, the flow's signature RTF or the mail service, and
 * is read back from there.
 */
#include "views/settings/SetupPages.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"
#include "support/PresetMailService.h"
#include "support/RecordingSenderSheets.h"
#include "views/settings/KestrelaySetupAssistant.h"
#include "views/settings/SetupFlow.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const MailSenderProfile annaProfile{u"Arbete"_s, u"Anna Berg"_s, u"anna@work.example"_s, u"K1"_s};
// The name is one blank, not an empty string, so a page has to treat blanks as no name to fall
// back on the address.
const MailSenderProfile infoProfile{u"Arbete"_s, u" "_s, u"info@work.example"_s, u"K1"_s};

// The assistant over settings in memory and a trusted, connected mail service offering the given
// profiles, shown at the step a case asks for.
class SetupPagesTest : public ::testing::Test
{
protected:
    // The returned reference is good until the next open(), which destroys this assistant.
    // Settings, bus and recorded sheets carry over between calls; the mail service does not.
    KestrelaySetupAssistant &open(const QList<MailSenderProfile> &profiles, qint64 step,
                                  QList<SenderLocalizedClosing> closings = {})
    {
        // The old assistant was built over the old mail service, so it has to go before the
        // assignment below destroys that service.
        assistant.reset();
        mail =
            test::presetMailService(mailClient, settings, {.senders = profiles, .closings = closings, .trusted = true});
        // Written before the assistant is built, since the stored step is the one thing here that
        // tells it where to start.
        settings->setValue(u"kestrelay.setup.step"_s, step);
        assistant = std::make_unique<KestrelaySetupAssistant>(
            KestrelaySetupAssistant::Inputs{.services = {.mailService = *mail, .clock = clock, .editorBus = bus},
                                            .finish = [](const QString &) {},
                                            .deferSetup = [this] { ++deferrals; },
                                            .settings = *settings,
                                            .languageCode = u"sv"_s,
                                            .senderSheets = &sheets});
        assistant->resize(1000, 800);
        assistant->show();
        // Clicks and isVisible() checks need a window that is really on screen. EXPECT is used
        // because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(assistant.get()));
        return *assistant;
    }
    // Searches the whole widget tree, shown pages or not, and gives null when neither name nor
    // type matches; most callers dereference the result at once.
    template<typename W>
    W *child(const QString &name) const
    {
        return assistant->findChild<W *>(name);
    }
    QList<QAbstractButton *> senderRows() const
    {
        // The 3 in the page's object name is not the step value: open() reaches this page with
        // step 1.
        return child<SetupSenderPage>(u"setup-page-3"_s)->findChildren<QAbstractButton *>(u"setup-sender-row"_s);
    }
    RichTextEditor *signatureEditor() const { return child<RichTextEditor>(u"setup-signature-text"_s); }
    // Reads the flow's RTF and not the editor widget, so a case that types calls commitEdits()
    // before it relies on this.
    QString signatureText() const { return plainTextFromRTF(assistant->flow().signatureRTF()); }

    std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    VirtualClock clock;
    EditorBus bus;
    test::AbsentMailClient mailClient;
    std::unique_ptr<MailService> mail;
    test::RecordingSenderSheets sheets;
    // Declared after the settings, clock, bus, mail service and sheets it was given, so it is
    // destroyed before them.
    std::unique_ptr<KestrelaySetupAssistant> assistant;
    int deferrals = 0;
};

TEST_F(SetupPagesTest, TheSenderListMarksTheDefaultAndAClickChoosesAnother)
{
    open({annaProfile, infoProfile}, 1);
    QList<QAbstractButton *> rows = senderRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->accessibleName(), u"Anna Berg – anna@work.example"_s);
    EXPECT_EQ(rows[0]->accessibleDescription(), u"Vald som standard"_s);
    // A blank display name shows the address alone.
    EXPECT_EQ(rows[1]->findChild<QLabel *>(u"setup-sender-row-title"_s)->text(), u"\u2068info@work.example\u2069"_s);
    EXPECT_EQ(rows[1]->accessibleDescription(), u"Inte vald"_s);
    // The label is absent from a row that is not the default, not just hidden, so the lookup gives
    // null.
    EXPECT_FALSE(rows[1]->findChild<QLabel *>(u"setup-sender-row-standard"_s));

    QTest::mouseClick(rows[1], Qt::LeftButton);
    // The click alone stores the default; Continue has not been pressed yet.
    EXPECT_EQ(settings->string(u"kestrelay.defaultSenderAddress"_s), u"info@work.example"_s);
    // Fetched again, so the checks do not depend on the old buttons having survived the change.
    rows = senderRows();
    EXPECT_EQ(rows[1]->accessibleDescription(), u"Vald som standard"_s);

    // Moving on shows the new sender's greeting, by address as the name is blank.
    QTest::mouseClick(child<QPushButton>(u"setup-continue-button"_s), Qt::LeftButton);
    EXPECT_EQ(signatureText(), u"Vänliga hälsningar,\ninfo@work.example"_s);
    // The two escapes are Unicode's first-strong isolate and its closing mark, which keep the
    // address from affecting the direction of text around it. They are part of the label's text,
    // so a comparison without them fails.
    EXPECT_EQ(child<QLabel>(u"setup-signature-address"_s)->text(), u"\u2068info@work.example\u2069"_s);
}

TEST_F(SetupPagesTest, OneSenderHasNoDividerAndNoSendersOfferARefresh)
{
    open({annaProfile}, 1);
    EXPECT_EQ(senderRows().size(), 1);
    EXPECT_TRUE(child<QWidget>(u"setup-sender-list"_s)->findChildren<QFrame *>(u"setup-sender-divider"_s).isEmpty());
    // isHidden() reports whether the widget itself is hidden, whatever its parents' state, so it
    // tests the page's own decision.
    EXPECT_TRUE(child<QWidget>(u"setup-sender-empty"_s)->isHidden());

    open({}, 1);
    EXPECT_TRUE(senderRows().isEmpty());
    EXPECT_FALSE(child<QWidget>(u"setup-sender-empty"_s)->isHidden());
    EXPECT_FALSE(child<QPushButton>(u"setup-continue-button"_s)->isEnabled());
}

// A closing saved in the sender manager (opened from the sender page) becomes the signature being
// written, replacing what was typed: the manager's save is the newer word on that sender.
TEST_F(SetupPagesTest, AClosingSavedInTheManagerIsTheSignatureShownAfterwards)
{
    open({annaProfile}, 1);
    QTest::mouseClick(child<QPushButton>(u"setup-manage-addresses"_s), Qt::LeftButton);
    ASSERT_EQ(sheets.managerRequests.size(), 1);
    EXPECT_EQ(sheets.managerParents.constFirst(), assistant.get());
    EXPECT_EQ(sheets.managerRequests.constFirst().languageCode, u"sv"_s);

    QTest::mouseClick(child<QPushButton>(u"setup-continue-button"_s), Qt::LeftButton);
    ASSERT_TRUE(signatureEditor() && signatureEditor()->isVisible());
    EXPECT_EQ(signatureText(), u"Vänliga hälsningar,\nAnna Berg"_s);
    QTest::keyClicks(signatureEditor(), u"Egen"_s);
    // Puts the typed text into the flow, so that there is something for the manager's closing to
    // replace.
    signatureEditor()->commitEdits();
    const QUuid before = assistant->flow().signatureEditorID();

    // Saved before the callback runs, because the callback carries only the address and not the
    // new closing.
    mail->saveClosing(rtfDataFromPlainText(u"Hälsningar från Anna"_s, MailTextStyle()), u"anna@work.example"_s,
                      u"sv"_s);
    sheets.managerRequests.constFirst().onClosingChanged(u"anna@work.example"_s);
    EXPECT_EQ(signatureText(), u"Hälsningar från Anna"_s);
    // A new ID marks a fresh editor, which is why the editor is looked up again below instead of
    // being kept in a variable.
    EXPECT_NE(assistant->flow().signatureEditorID(), before);
    ASSERT_TRUE(signatureEditor());
    EXPECT_EQ(signatureEditor()->toPlainText(), u"Hälsningar från Anna"_s);
}

TEST_F(SetupPagesTest, TheFormatButtonsReachOnlyTheSignatureEditor)
{
    open({annaProfile}, 2, {{u"anna@work.example"_s, u"sv"_s, rtfDataFromPlainText(u"Mvh Anna"_s, MailTextStyle())}});
    EXPECT_EQ(signatureText(), u"Mvh Anna"_s);
    // This second editor shares the clock and the bus with the assistant, so a format command sent
    // to every editor on the bus would reach it too.
    RichTextEditor other({clock, bus, nullptr},
                         {rtfDataFromPlainText(u"Annan text"_s, MailTextStyle()),
                          {},
                          QUuid::createUuid(),
                          MailTextStyle(),
                          u"Annan"_s,
                          0});
    // With its text selected, a stray bold command would show in the check below.
    other.selectAll();
    RichTextEditor *editor = signatureEditor();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::mouseClick(child<QAbstractButton>(u"setup-signature-bold"_s), Qt::LeftButton);
    editor->commitEdits();
    // For a selection made by selectAll(), charFormat() describes the character before the cursor,
    // here the last one.
    EXPECT_TRUE(editor->textCursor().charFormat().font().bold());
    EXPECT_FALSE(other.textCursor().charFormat().font().bold());
    EXPECT_NE(assistant->flow().signatureRTF(), rtfDataFromPlainText(u"Mvh Anna"_s, MailTextStyle()));

    // Continue saves what the editor shows, typing of the last pause included.
    QTest::keyClicks(editor, u"!"_s);
    QTest::mouseClick(child<QPushButton>(u"setup-continue-button"_s), Qt::LeftButton);
    ASSERT_TRUE(mail->closingRTF(u"anna@work.example"_s, u"sv"_s));
    // The text is still selected from selectAll(), so the typed character replaces "Mvh Anna"
    // instead of following it.
    EXPECT_EQ(plainTextFromRTF(*mail->closingRTF(u"anna@work.example"_s, u"sv"_s)), u"!"_s);
}

TEST_F(SetupPagesTest, TheTestAddressIsStoredAsTypedAndCheckedAsItChanges)
{
    open({annaProfile}, 3);
    auto *field = child<QLineEdit>(u"setup-test-address"_s);
    // Reached empty: the default sender stands in.
    EXPECT_EQ(field->text(), u"anna@work.example"_s);
    // Without this the typed text would be added to the address filled in from the sender.
    field->clear();
    QTest::keyClicks(field, u"a b@c.se"_s);
    // An invalid address is stored as well; validity decides only the error text and the Continue
    // button.
    EXPECT_EQ(settings->string(u"testRecipientEmail"_s), u"a b@c.se"_s);
    EXPECT_FALSE(child<QWidget>(u"setup-test-address-error"_s)->isHidden());
    EXPECT_FALSE(child<QPushButton>(u"setup-continue-button"_s)->isEnabled());
    field->setCursorPosition(2);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), u"b@c.se"_s);
    EXPECT_TRUE(child<QWidget>(u"setup-test-address-error"_s)->isHidden());

    QTest::mouseClick(child<QPushButton>(u"setup-defer-button"_s), Qt::LeftButton);
    EXPECT_EQ(deferrals, 1);
    EXPECT_EQ(settings->string(u"testRecipientEmail"_s), u"b@c.se"_s);
}

} // namespace
