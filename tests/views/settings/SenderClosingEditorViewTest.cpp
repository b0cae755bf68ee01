/*
 * Exercises the sheet that edits one sender's closing in one language, from its opening text
 * through saving, removal and dismissal. A case first presets a mail service with makeMail(), then
 * builds the sheet over it with open() and drives it by simulated clicks and keys. Typed text
 * reaches the sheet's model after a pause on a virtual clock, which settle() passes, or at once
 * when a save asks for it. Results are read back from the mail service and from a counter that the
 * sheet's callback raises.
 */
#include "views/settings/SenderClosingEditorView.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "richtext/RichTextConversion.h"
#include "support/PresetMailService.h"
#include "support/SwedishLocale.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const MailSenderProfile anna{u"Arbete"_s, u"Anna Berg"_s, u"anna@work.example"_s, u"KONTO-1"_s};
// The display name is two spaces, not empty: the greeting has to treat blank as missing and fall
// back to the address.
const MailSenderProfile info{u"Arbete"_s, u"  "_s, u"info@work.example"_s, u"KONTO-1"_s};

QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

// A mail service offering Anna's and the shared address, with the closings a case gives, and the
// editor of one of them opened the way the sheets open it.
class SenderClosingEditorViewTest : public ::testing::Test
{
protected:
    // Has to run before open(), which dereferences the service made here. A test may call it again
    // to start over with other closings; saves is not set back by it.
    void makeMail(const QList<SenderLocalizedClosing> &closings)
    {
        // The sheet of a case before goes first: it reads its mail service to the end.
        view.reset();
        mail =
            presetMailService(mailClient, settings,
                              {.senders = QList<MailSenderProfile>{anna, info}, .closings = closings, .trusted = {}});
    }

    // The language defaults to sv-SE while the cases store and read closings under sv, so a
    // closing that is found also shows that the region does not matter to the lookup.
    SenderClosingEditorView *open(const MailSenderProfile &profile, const QString &language = u"sv-SE"_s)
    {
        view = std::make_unique<SenderClosingEditorView>(
            SenderSheetServices{.mailService = *mail, .clock = clock, .editorBus = bus},
            makeClosingEditorRequest(*mail, profile, language, MailTextStyle{u"Georgia"_s, 14, u"#336699"_s},
                                     [this] { ++saves; }));
        view->show();
        return view.get();
    }

    // Moves the cursor to the end first, so the text is appended to what the sheet opened with.
    // The model may still hold the former text on return: call settle() before checking what
    // depends on it. An empty string only sets focus and cursor.
    void type(const QString &text)
    {
        view->editor()->setFocus();
        view->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(view->editor(), text);
    }
    void clearText()
    {
        view->editor()->setFocus();
        view->editor()->selectAll();
        QTest::keyClick(view->editor(), Qt::Key_Delete);
    }
    // The editor's pause passes: what was typed is written back.
    void settle() { clock.advance(SenderClosingEditorView::commitDelaySeconds + 0.01); }

    QString storedText(const QString &address, const QString &language) const
    {
        const std::optional<QByteArray> stored = mail->closingRTF(address, language);
        return stored ? plainTextFromRTF(*stored) : u"<none>"_s;
    }

    SwedishLocale swedish;
    // Members are destroyed from the last to the first, so the view goes before the mail service,
    // and both before what they were given. The folder has to precede settings, whose initializer
    // takes its path.
    QTemporaryDir folder;
    std::shared_ptr<SettingsStore> settings = SettingsStore::atPath(folder.filePath(u"settings.ini"_s));
    AbsentMailClient mailClient;
    VirtualClock clock;
    EditorBus bus;
    std::unique_ptr<MailService> mail;
    std::unique_ptr<SenderClosingEditorView> view;
    int saves = 0;
};

} // namespace

TEST_F(SenderClosingEditorViewTest, StartsFromTheStoredClosingOrTheGreeting)
{
    // removable stands for a visible remove button, savable for an enabled save button. They
    // differ for a greeting: it can be saved, but nothing is stored yet to remove.
    struct Case
    {
        const char *name;
        MailSenderProfile profile;
        QList<SenderLocalizedClosing> closings;
        QString expectedText;
        bool removable;
        bool savable;
    };
    // A stored entry for the language wins over the greeting even when it holds no usable text:
    // spaces and a newline are shown as they are, unreadable bytes as an empty editor, and neither
    // can be saved or removed.
    const Case cases[] = {
        {"no closing: the greeting with the name", anna, {}, u"Vänliga hälsningar,\nAnna Berg"_s, false, true},
        {"blank display name: the address", info, {}, u"Vänliga hälsningar,\ninfo@work.example"_s, false, true},
        {"another language's closing is not this one's",
         anna,
         {{anna.address, u"en"_s, rtf(u"Best, Anna"_s)}},
         u"Vänliga hälsningar,\nAnna Berg"_s,
         false,
         true},
        {"stored closing",
         anna,
         {{anna.address, u"sv"_s, rtf(u"Hälsningar Anna"_s)}},
         u"Hälsningar Anna"_s,
         true,
         true},
        {"blank stored closing", anna, {{anna.address, u"sv"_s, rtf(u" \n "_s)}}, u" \n "_s, false, false},
        {"unreadable stored closing", anna, {{anna.address, u"sv"_s, QByteArray("not rtf")}}, QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeMail(c.closings);
        open(c.profile);
        EXPECT_EQ(view->editor()->toPlainText(), c.expectedText);
        EXPECT_EQ(view->removeButton()->isVisible(), c.removable);
        EXPECT_EQ(view->saveButton()->isEnabled(), c.savable);
        EXPECT_EQ(view->editor()->accessibleName(), u"Signaturtext"_s);
        EXPECT_EQ(view->minimumSize(), QSize(600, 540));
    }
    // A new closing is written in the default style the sheet was given.
    makeMail({});
    open(anna);
    EXPECT_EQ(view->model().body(),
              rtfDataFromPlainText(u"Vänliga hälsningar,\nAnna Berg"_s, MailTextStyle{u"Georgia"_s, 14, u"#336699"_s}));
    // U+2068 and U+2069 isolate the address for bidirectional text; they belong to the label's
    // text and so to the comparison.
    EXPECT_EQ(view->findChild<QLabel *>(u"sender-closing-subtitle"_s)->text(),
              u"\u2068anna@work.example\u2069 · Svenska"_s);
}

// Clicks without settle(), so the virtual clock stands still and the pause cannot have written the
// text: the save itself has to fetch it. The greeting ends in Anna Berg and the typed words are
// appended, which gives Anna Berg och tack.
TEST_F(SenderClosingEditorViewTest, SavingStoresWhatTheUserSeesThenTellsThePresenter)
{
    makeMail({});
    open(anna);
    type(u" och tack"_s);
    // Saved before the editor's pause has passed.
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    EXPECT_EQ(storedText(anna.address, u"sv"_s), u"Vänliga hälsningar,\nAnna Berg och tack"_s);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(SenderClosingEditorViewTest, ReturnInTheEditorStartsANewLineAndSavesNothing)
{
    makeMail({});
    open(anna);
    // Typing nothing gives the editor focus and puts the cursor after Anna Berg; Return pressed
    // elsewhere in the text would split the greeting instead of adding a third line.
    type(QString());
    QTest::keyClick(view->editor(), Qt::Key_Return);
    QTest::keyClicks(view->editor(), u"Nordljus"_s);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(view->editor()->toPlainText(), u"Vänliga hälsningar,\nAnna Berg\nNordljus"_s);
    // Away from the editor, Return is "Spara".
    view->saveButton()->setFocus();
    settle();
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(storedText(anna.address, u"sv"_s), u"Vänliga hälsningar,\nAnna Berg\nNordljus"_s);
}

TEST_F(SenderClosingEditorViewTest, AnEmptiedBodyCannotBeSaved)
{
    makeMail({{anna.address, u"sv"_s, rtf(u"Hälsningar Anna"_s)}});
    open(anna);
    clearText();
    // Clicked before the pause: the emptied text is written first and refused.
    view->save();
    // The call does not go through the button, so the refusal is that of save() itself: the old
    // closing stays, the callback is not run and the sheet remains open.
    EXPECT_EQ(storedText(anna.address, u"sv"_s), u"Hälsningar Anna"_s);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->saveButton()->isEnabled());
    type(u"Ny"_s);
    settle();
    EXPECT_TRUE(view->saveButton()->isEnabled());
}

TEST_F(SenderClosingEditorViewTest, RemovalAfterConfirmationKeepsOtherLanguages)
{
    makeMail({{anna.address, u"sv"_s, rtf(u"Hälsningar Anna"_s)}, {anna.address, u"en"_s, rtf(u"Best, Anna"_s)}});
    open(anna);
    QTest::mouseClick(view->removeButton(), Qt::LeftButton);
    QMessageBox *alert = view->removalAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), u"Ta bort signaturen?"_s);
    EXPECT_EQ(alert->informativeText(),
              u"Signaturen för \u2068anna@work.example\u2069 på svenska tas bort. Andra språk påverkas inte."_s);

    // "Avbryt" in the alert removes nothing.
    alert->findChild<QPushButton *>(u"sender-closing-removal-cancel"_s)->click();
    EXPECT_EQ(storedText(anna.address, u"sv"_s), u"Hälsningar Anna"_s);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(view->isVisible());

    QTest::mouseClick(view->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(view->removalAlert());
    view->removalAlert()->findChild<QPushButton *>(u"sender-closing-removal-confirm"_s)->click();
    EXPECT_EQ(storedText(anna.address, u"sv"_s), u"<none>"_s);
    EXPECT_EQ(storedText(anna.address, u"en"_s), u"Best, Anna"_s);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(SenderClosingEditorViewTest, CancelAndEscapeStoreNothing)
{
    const char *ways[] = {"Avbryt", "Escape"};
    for (const char *way : ways) {
        SCOPED_TRACE(way);
        makeMail({{anna.address, u"sv"_s, rtf(u"Hälsningar Anna"_s)}});
        saves = 0;
        open(anna);
        type(u" och tack"_s);
        // With the pause passed, the new text has already been written back within the sheet.
        // Dismissing it still leaves the stored closing at Hälsningar Anna.
        settle();
        if (QByteArray(way) == "Escape")
            QTest::keyClick(view->editor(), Qt::Key_Escape);
        else
            QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(storedText(anna.address, u"sv"_s), u"Hälsningar Anna"_s);
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(SenderClosingEditorViewTest, FormatButtonsActOnThisSheetsEditorOnly)
{
    makeMail({});
    // Another rich-text editor on the same bus, as the compose step's message editor is.
    RichTextEditor::Setup setup;
    setup.rtfData = rtf(u"Meddelandet"_s);
    setup.write = [](const QByteArray &) {};
    setup.editorID = QUuid::createUuid();
    RichTextEditor other({clock, bus, nullptr}, std::move(setup));
    other.show();
    // Both editors hold a full selection, so a bold command that reached every editor on the bus
    // would show in this one too.
    other.selectAll();

    open(anna);
    view->editor()->selectAll();
    QTest::mouseClick(view->findChild<QWidget *>(u"sender-closing-bold"_s), Qt::LeftButton);
    EXPECT_GE(view->editor()->textCursor().charFormat().fontWeight(), QFont::Bold);
    EXPECT_LT(other.textCursor().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(view->findChild<QWidget *>(u"sender-closing-bold"_s)->accessibleName(), u"Fetstil"_s);
}
