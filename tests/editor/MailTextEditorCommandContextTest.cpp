/*
 * Checks how a command context tracks the text editor that formatting commands should act on.
 * Registering an editor makes it active, but the target is given only while that editor still
 * exists and holds the focus of the key window; otherwise the context clears itself. Changes
 * between having and not having an active editor are signalled once. Posted commands go straight
 * to the bus.
 */
#include "editor/MailTextEditorCommandContext.h"

#include "editor/EditorBus.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;

namespace {

// A window holding an editor and a line edit, with the key window chosen by the test.
struct EditorWindow
{
    EditorWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(field);
        window.show();
        otherWindow.show();
        // Recorded as the window's focus widget even if the window system never activates the
        // window, so the tests don't depend on real activation.
        editor->setFocus();
    }

    QWidget window;
    QWidget otherWindow;
    QTextEdit *editor = new QTextEdit;
    QLineEdit *field = new QLineEdit;
    QWidget *keyWindow = &window;
    EditorBus bus;
    // The lambda reads keyWindow at each call, so a test changes the key window by assigning that
    // pointer. It captures this, which ties the context to this object's address.
    MailTextEditorCommandContext context{bus, [this] { return keyWindow; }};
    const QUuid editorID = QUuid::createUuid();
};

class MailTextEditorCommandContextTest : public ::testing::Test, public EditorWindow
{};

} // namespace

TEST_F(MailTextEditorCommandContextTest, TargetsTheEditorThatHasTheFocusOfTheKeyWindow)
{
    // Precondition: without the focus on the editor, the target asked for below would be empty.
    ASSERT_EQ(window.focusWidget(), editor);
    QSignalSpy changes(&context, &EditorCommandTarget::hasActiveEditorChanged);
    context.registerTextView(editor, editorID);

    EXPECT_EQ(context.commandTargetEditorID(), editorID);
    EXPECT_TRUE(context.hasActiveEditor());
    EXPECT_EQ(context.activeTextView(), editor);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0], true);
}

TEST_F(MailTextEditorCommandContextTest, AStaleEditorGivesNoTargetAndClearsTheContext)
{
    struct Case
    {
        const char *name;
        std::function<void(EditorWindow &)> makeStale;
    };
    // Deleting the editor also takes it out of its parent window, so the window's destructor does
    // not delete it again.
    const Case cases[] = {
        {"a line edit has the focus", [](auto &t) { t.field->setFocus(); }},
        {"another window is key", [](auto &t) { t.keyWindow = &t.otherWindow; }},
        {"no window is key", [](auto &t) { t.keyWindow = nullptr; }},
        {"the editor was deleted", [](auto &t) { delete t.editor; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow t;
        t.context.registerTextView(t.editor, t.editorID);
        // Created after the registration, so it counts only the signal for the loss of the editor.
        QSignalSpy changes(&t.context, &EditorCommandTarget::hasActiveEditorChanged);
        c.makeStale(t);

        // Asked before the other accessors, so those show the state left behind once a target has
        // been looked for.
        EXPECT_EQ(t.context.commandTargetEditorID(), std::nullopt);
        EXPECT_FALSE(t.context.hasActiveEditor());
        EXPECT_EQ(t.context.activeTextView(), nullptr);
        EXPECT_EQ(t.context.activeEditorID(), std::nullopt);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes[0][0], false);
        // Asking again finds nothing and publishes nothing more.
        EXPECT_EQ(t.context.commandTargetEditorID(), std::nullopt);
        EXPECT_EQ(changes.size(), 1);
    }
}

TEST_F(MailTextEditorCommandContextTest, RegisteringTheSameEditorTwicePublishesOnce)
{
    QSignalSpy changes(&context, &EditorCommandTarget::hasActiveEditorChanged);
    context.registerTextView(editor, editorID);
    context.registerTextView(editor, editorID);
    EXPECT_EQ(changes.size(), 1);

    // The same view under another identifier (the compose step showed another variant).
    const QUuid variantID = QUuid::createUuid();
    // The target follows the new identifier, but there was an active editor before and after, so
    // hasActiveEditorChanged stays silent.
    context.registerTextView(editor, variantID);
    EXPECT_EQ(context.commandTargetEditorID(), variantID);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(MailTextEditorCommandContextTest, OnlyTheActiveEditorUnregisters)
{
    // Never registered, so unregistering it must not disturb the active editor.
    QTextEdit other;
    context.registerTextView(editor, editorID);
    context.unregisterTextView(&other);
    EXPECT_TRUE(context.hasActiveEditor());
    EXPECT_EQ(context.activeEditorID(), editorID);

    context.unregisterTextView(editor);
    EXPECT_FALSE(context.hasActiveEditor());
    EXPECT_EQ(context.activeTextView(), nullptr);
    EXPECT_EQ(context.activeEditorID(), std::nullopt);
}

TEST_F(MailTextEditorCommandContextTest, PostsReachTheBusBeforeTheyReturn)
{
    QList<MailTextTraitRequest> traits;
    QList<QUuid> advanced;
    QObject::connect(&bus, &EditorBus::textTraitToggleRequested, &bus,
                     [&](const MailTextTraitRequest &request) { traits.append(request); });
    QObject::connect(&bus, &EditorBus::advancedTextFormattingRequested, &bus,
                     [&](const QUuid &id) { advanced.append(id); });

    // The lists are read right after each call with no event loop in between, so a queued delivery
    // would leave them empty and fail the test.
    context.postTextTraitToggle(editorID, MailTextTrait::Underline);
    EXPECT_EQ(traits, (QList<MailTextTraitRequest>{{editorID, MailTextTrait::Underline}}));
    context.postAdvancedTextFormatting(editorID);
    EXPECT_EQ(advanced, QList<QUuid>{editorID});
}
