/*
 * Tests the menus with commands from a registry the test fills, while outside effects, such as
 * opening a page or creating a campaign, go to callbacks. A change in the registry or in the
 * formatting target reaches the items by itself, but a swapped key window has to be followed by
 * update(). An item's enabled state can thus be older than the registry it reads when triggered,
 * and the tests check both moments. Further tests cover links, mnemonics and the format items over
 * a real editor.
 */
#include "app/MenuCommands.h"
#include "app/CommandRegistry.h"
#include "app/KestrelayWebsite.h"
#include "editor/EditorBus.h"
#include "editor/EditorCommandTarget.h"
#include "editor/MailTextEditorCommandContext.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "platform/Clock.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A formatting target that answers as the test says and records what is posted.
class FakeFormattingTarget : public EditorCommandTarget
{
public:
    // Activity and identifier are held apart from each other, so a test can have an active target
    // with no editor.
    bool hasActiveEditor() const override { return m_active; }
    std::optional<QUuid> commandTargetEditorID() override { return m_editorID; }
    void postTextTraitToggle(const QUuid &editorID, MailTextTrait trait) override { toggles.append({editorID, trait}); }
    void postAdvancedTextFormatting(const QUuid &editorID) override { advanced.append(editorID); }

    // Both values are in place before the signal, because a listener may ask for them while
    // handling it. The signal goes out even when the state is unchanged.
    void setActive(bool active, std::optional<QUuid> editorID)
    {
        m_active = active;
        m_editorID = editorID;
        emit hasActiveEditorChanged(active);
    }

    QList<std::pair<QUuid, MailTextTrait>> toggles;
    QList<QUuid> advanced;

private:
    bool m_active = false;
    std::optional<QUuid> m_editorID;
};

// The menus over a main window whose registry the test fills, with the key window's registry
// chosen by the test (nullptr stands for a key window without one, such as the settings window).
class MenuCommandsTest : public ::testing::Test
{
protected:
    MenuCommandsTest()
    {
        m_registry = new CommandRegistry(&m_window);
        m_key = m_registry;
        m_list = new QListView(&m_window);
        m_list->setObjectName(u"campaign-list"_s);
        m_window.setCentralWidget(m_list);
        // The callbacks capture the fixture and read its members when called, so a test can change
        // m_key afterwards and the menus see the new registry.
        m_menus = std::make_unique<MenuCommands>(
            MenuCommands::Seams{.formatting = m_formatting,
                                .createCampaign = [this] { ++m_campaignsCreated; },
                                .openUrl = [this](const QUrl &url) { m_opened.append(url); },
                                .keyRegistry = [this] { return m_key.data(); },
                                .showAbout = [] {},
                                .showSettings = [] {},
                                .quit = [] {},
                                .languageCode = u"sv"_s});
        m_menus->buildMenuBar(m_window);
    }
    QAction &action(const QString &name)
    {
        QAction *action = m_menus->action(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return *action;
    }
    bool enabled(const QString &name) { return action(name).isEnabled(); }
    // The reason is given for each step, enabled or not, and carries the step's raw value: 2 for
    // review gives "skäl 2".
    void publishWorkflow(QSet<CampaignStep> enabledSteps)
    {
        CampaignWorkflowCommands commands;
        commands.select = [this](CampaignStep step) { m_selectedSteps.append(step); };
        // The set is captured by value, since the published commands outlive this call.
        commands.isEnabled = [enabledSteps](CampaignStep step) { return enabledSteps.contains(step); };
        commands.reason = [](CampaignStep step) { return u"skäl %1"_s.arg(rawValue(step)); };
        m_registry->publishWorkflow(m_publisher, commands);
    }
    void show()
    {
        m_window.show();
        m_window.activateWindow();
        // A failed assertion leaves just this helper, not the calling test. Shortcuts work in the
        // active window, so the key presses of a test need this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_list->setFocus();
    }

    QMainWindow m_window;
    QObject m_publisher;
    CommandRegistry *m_registry = nullptr;
    QPointer<CommandRegistry> m_key;
    QListView *m_list = nullptr;
    FakeFormattingTarget m_formatting;
    int m_campaignsCreated = 0;
    QList<QUrl> m_opened;
    QList<CampaignStep> m_selectedSteps;
    // Declared last and so destroyed first, while the window, the registry and the formatting
    // target it was given are still there.
    std::unique_ptr<MenuCommands> m_menus;
};

TEST_F(MenuCommandsTest, ItemsAreEnabledByTheKeyWindowsValues)
{
    const QString noWorkflow = u"Öppna ett utskick för att använda arbetsflödet"_s;
    // The help texts below are what tells a user why an item is off: every menu shows them.
    for (const QMenu *menu : m_window.menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(menu->toolTipsVisible()) << menu->objectName().toStdString();
    EXPECT_TRUE(enabled(u"command-new-item"_s));
    for (const QString &name : {u"command-step-compose"_s, u"command-step-review"_s, u"command-step-send"_s}) {
        EXPECT_FALSE(enabled(name));
        EXPECT_EQ(action(name).toolTip(), noWorkflow);
    }
    for (const QString &name :
         {u"command-show-campaigns"_s, u"command-show-contacts"_s, u"command-duplicate-campaign"_s,
          u"command-import-contacts"_s, u"command-search-contacts"_s, u"command-edit-contact"_s})
        EXPECT_FALSE(enabled(name)) << name.toStdString();

    // Nothing calls update() here: the menus have to hear of the publication from the registry.
    publishWorkflow({CampaignStep::compose, CampaignStep::send});
    EXPECT_TRUE(enabled(u"command-step-compose"_s));
    EXPECT_FALSE(enabled(u"command-step-review"_s));
    EXPECT_TRUE(enabled(u"command-step-send"_s));
    EXPECT_EQ(action(u"command-step-review"_s).toolTip(), u"skäl 2"_s);
    // An enabled step shows its reason too, in place of the hint to open a campaign.
    EXPECT_EQ(action(u"command-step-compose"_s).toolTip(), u"skäl 1"_s);

    // Publishing again replaces the earlier value: the first round must leave duplicating off and
    // the second turn it on, while the two show commands are on in both.
    for (const bool canDuplicate : {false, true}) {
        SCOPED_TRACE(canDuplicate ? "can duplicate" : "cannot duplicate");
        m_registry->publishNavigation(m_publisher, {[] {}, [] {}, [] {}, canDuplicate});
        EXPECT_TRUE(enabled(u"command-show-campaigns"_s));
        EXPECT_TRUE(enabled(u"command-show-contacts"_s));
        EXPECT_EQ(enabled(u"command-duplicate-campaign"_s), canDuplicate);
    }
    for (const bool canEdit : {false, true}) {
        SCOPED_TRACE(canEdit ? "can edit" : "cannot edit");
        m_registry->publishContacts(m_publisher, {[] {}, [] {}, [] {}, canEdit});
        EXPECT_TRUE(enabled(u"command-import-contacts"_s));
        EXPECT_TRUE(enabled(u"command-search-contacts"_s));
        EXPECT_EQ(enabled(u"command-edit-contact"_s), canEdit);
    }

    // One withdrawal takes back the publisher's workflow, navigation and contacts together.
    m_registry->withdraw(m_publisher);
    EXPECT_FALSE(enabled(u"command-step-compose"_s));
    EXPECT_FALSE(enabled(u"command-show-campaigns"_s));
    EXPECT_FALSE(enabled(u"command-import-contacts"_s));
}

TEST_F(MenuCommandsTest, NewItemTakesTheKeyWindowsTitleAndOtherwiseMakesACampaign)
{
    int contactListsRequested = 0;
    // The published entry brings both title and action, so triggering runs this counter and not
    // the campaign callback.
    m_registry->publishNewItem(m_publisher, {u"Ny kontaktlista"_s, [&] { ++contactListsRequested; }});
    EXPECT_EQ(action(u"command-new-item"_s).text(), u"Ny kontaktlista"_s);
    action(u"command-new-item"_s).trigger();
    EXPECT_EQ(contactListsRequested, 1);
    EXPECT_EQ(m_campaignsCreated, 0);

    // The rows build on each other: the second runs with the registry already emptied by the
    // first.
    const struct
    {
        const char *name;
        std::function<void()> arrange;
    } rows[] = {
        {"an empty registry", [this] { m_registry->withdraw(m_publisher); }},
        {"a key window without a registry", [this] { m_key = nullptr; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        m_campaignsCreated = 0;
        row.arrange();
        // Swapping m_key sends no signal, so the menus are told to read again.
        m_menus->update();
        EXPECT_EQ(action(u"command-new-item"_s).text(), u"Nytt utskick"_s);
        EXPECT_TRUE(enabled(u"command-new-item"_s));
        action(u"command-new-item"_s).trigger();
        EXPECT_EQ(m_campaignsCreated, 1);
    }
    EXPECT_EQ(contactListsRequested, 1);
}

TEST_F(MenuCommandsTest, ShortcutsRunOnlyEnabledStepsAndReadTheValueAgain)
{
    show();
    publishWorkflow({CampaignStep::compose});
    // Ctrl+2 is review, which was not published as enabled; Ctrl+1 is compose, which was.
    QTest::keyClick(m_list, Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(m_selectedSteps.isEmpty());
    QTest::keyClick(m_list, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(m_selectedSteps, QList<CampaignStep>{CampaignStep::compose});

    // The key window's value goes without the menus hearing of it: the item does nothing.
    CommandRegistry empty(&m_window);
    m_key = &empty;
    QTest::keyClick(m_list, Qt::Key_1, Qt::ControlModifier);
    // Still one: the item was enabled earlier, but finds no workflow in the empty registry when it
    // runs.
    EXPECT_EQ(m_selectedSteps.size(), 1);

    int duplicated = 0;
    // The filled registry is back before publishing, so the item becomes enabled; then the key is
    // swapped and the trigger has to find nothing.
    m_key = m_registry;
    m_registry->publishNavigation(m_publisher, {[] {}, [] {}, [&] { ++duplicated; }, true});
    m_key = &empty;
    action(u"command-duplicate-campaign"_s).trigger();
    EXPECT_EQ(duplicated, 0);
    m_key = m_registry;
    QTest::keyClick(m_list, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(duplicated, 1);
}

TEST_F(MenuCommandsTest, FormattingPostsToTheTargetEditorOnlyWithAnIdentifier)
{
    const QStringList formatting{u"command-bold"_s, u"command-italic"_s, u"command-underline"_s,
                                 u"command-advanced-formatting"_s};
    for (const QString &name : formatting)
        EXPECT_FALSE(enabled(name));

    const QUuid editor = QUuid::createUuid();
    m_formatting.setActive(true, editor);
    for (const QString &name : formatting)
        EXPECT_TRUE(enabled(name));
    action(u"command-bold"_s).trigger();
    action(u"command-underline"_s).trigger();
    action(u"command-advanced-formatting"_s).trigger();
    EXPECT_EQ(
        m_formatting.toggles,
        (QList<std::pair<QUuid, MailTextTrait>>{{editor, MailTextTrait::Bold}, {editor, MailTextTrait::Underline}}));
    EXPECT_EQ(m_formatting.advanced, QList<QUuid>{editor});

    // Active, but the editor is no longer the key window's focus: nothing is posted.
    m_formatting.setActive(true, std::nullopt);
    action(u"command-italic"_s).trigger();
    action(u"command-advanced-formatting"_s).trigger();
    EXPECT_EQ(m_formatting.toggles.size(), 2);
    EXPECT_EQ(m_formatting.advanced.size(), 1);

    m_formatting.setActive(false, std::nullopt);
    for (const QString &name : formatting)
        EXPECT_FALSE(enabled(name));
}

TEST(MenuCommandsLinksTest, LinksOpenThePagesInTheInterfaceLanguage)
{
    FakeFormattingTarget formatting;
    for (const QString &language : {u"sv"_s, u"en"_s}) {
        SCOPED_TRACE(language.toStdString());
        QList<QUrl> opened;
        // The seams are given by position here, in the order the fixture names them. The cast
        // gives the lambda a pointer as its return type, which a bare nullptr would not. No menu
        // bar is built, so the actions work without one.
        MenuCommands menus({formatting, [] {}, [&](const QUrl &url) { opened.append(url); },
                            [] { return static_cast<CommandRegistry *>(nullptr); }, [] {}, [] {}, [] {}, language});
        for (const QString &name : {u"command-help"_s, u"command-update"_s, u"command-terms"_s, u"command-privacy"_s})
            menus.action(name)->trigger();
        using KestrelayWebsite::Page;
        EXPECT_EQ(opened,
                  (QList<QUrl>{KestrelayWebsite::pageURL(Page::support, language, LocalizationBundle::main()),
                               KestrelayWebsite::pageURL(Page::download, language, LocalizationBundle::main()),
                               KestrelayWebsite::pageURL(Page::terms, language, LocalizationBundle::main()),
                               KestrelayWebsite::pageURL(Page::privacy, language, LocalizationBundle::main())}));
        const QString base = QString::fromUtf16(KestrelayWebsite::siteBaseAddress);
        // The list above takes its addresses from pageURL; this spells one out. Index 2 is the
        // terms page, checked for Swedish, and index 0 the support page, checked for English.
        EXPECT_EQ(opened.at(language == u"sv"_s ? 2 : 0).toString(),
                  language == u"sv"_s ? base + u"/sv/villkor"_s : base + u"/support"_s);
    }
}

// The Format items over the real editor context: they act on the rich-text editor that has the
// focus of the key window and are disabled while another control has it.
TEST(MenuCommandsEditorTest, FormatItemsActOnTheFocusedRichTextEditor)
{
    // Declared in the order they depend on each other, so the menus are destroyed first and the
    // clock last.
    VirtualClock clock;
    EditorBus bus;
    QWidget window;
    MailTextEditorCommandContext context(bus, [&window] { return &window; });
    auto *editor = new RichTextEditor({clock, bus, &context},
                                      {{}, [](const QByteArray &) {}, QUuid::createUuid(), {}, u"Meddelandetext"_s, 0});
    auto *field = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    // The editor is made without a parent; adding it to the window's layout gives it one, and with
    // that an owner.
    layout->addWidget(editor);
    layout->addWidget(field);
    MenuCommands menus({context, [] {}, [](const QUrl &) {}, [] { return static_cast<CommandRegistry *>(nullptr); },
                        [] {}, [] {}, [] {}, u"sv"_s});
    QAction *bold = menus.action(u"command-bold"_s);
    EXPECT_FALSE(bold->isEnabled());

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    QTest::keyClicks(editor, u"Hej"_s);
    // The text is selected so that bold changes the letters already typed.
    editor->selectAll();
    ASSERT_TRUE(context.hasActiveEditor());
    EXPECT_TRUE(bold->isEnabled());
    bold->trigger();
    QTextCursor cursor(editor->document());
    // A cursor reports the format of the character before it, so position 1 reads the "H".
    cursor.setPosition(1);
    EXPECT_TRUE(cursor.charFormat().fontWeight() >= QFont::Bold);

    field->setFocus();
    EXPECT_FALSE(context.hasActiveEditor());
    EXPECT_FALSE(bold->isEnabled());
    // A disabled action ignores the trigger. Had it run, the toggle would have taken the bold away
    // from the selected text.
    bold->trigger();
    EXPECT_TRUE(cursor.charFormat().fontWeight() >= QFont::Bold);
}

} // namespace

TEST(MenuMnemonicsTest, EachTextGetsALetterNoEarlierTextTook)
{
    struct Case
    {
        const char *name;
        QStringList texts;
        QStringList expected;
    };
    // In the first case "Arkiv" takes A, so "Arbetsflöde" moves on to r. In the second V is gone,
    // and the k that starts "kontakter" is preferred to the i inside "Visa". In the third a and b
    // are both taken, so the last text stays unmarked. An ampersand in the text is doubled so that
    // it is not read as a marker.
    const Case cases[] = {
        {"first letters where free",
         {u"Kestrelay"_s, u"Arkiv"_s, u"Format"_s, u"Arbetsflöde"_s, u"Hjälp"_s},
         {u"&Kestrelay"_s, u"&Arkiv"_s, u"&Format"_s, u"A&rbetsflöde"_s, u"&Hjälp"_s}},
        {"a later word's start before a letter inside",
         {u"Visa utskick"_s, u"Visa kontakter"_s},
         {u"&Visa utskick"_s, u"Visa &kontakter"_s}},
        {"nothing left", {u"ab"_s, u"ba"_s, u"ab"_s}, {u"&ab"_s, u"&ba"_s, u"ab"_s}},
        {"an ampersand of the text still shows", {u"Villkor & policy"_s}, {u"&Villkor && policy"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuCommands::withMnemonics(c.texts), c.expected);
    }
}

TEST_F(MenuCommandsTest, MenusAndTheirFixedItemsCanBeReachedByMnemonics)
{
    QStringList titles;
    for (const QMenu *menu : m_window.menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        titles.append(menu->title());
    // The bar's titles come out as in the first of the mnemonic cases, so the order of the menus
    // decides which of them keeps its first letter.
    EXPECT_EQ(titles, (QStringList{u"&Kestrelay"_s, u"&Arkiv"_s, u"&Format"_s, u"A&rbetsflöde"_s, u"&Hjälp"_s}));
    // F marks the Format menu in the bar as well: letters are shared out within one menu, not
    // between a menu and the bar.
    EXPECT_EQ(action(u"command-bold"_s).text(), u"&Fetstil"_s);
    EXPECT_EQ(action(u"command-new-item"_s).text(), u"Nytt utskick"_s) << "its title follows the window";
}
