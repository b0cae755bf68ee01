/*
 * Makes the actions of the menu bar, wires them to the screens of the active window and keeps
 * their titles and states current. The constructor makes the actions first; buildMenuBar() then
 * places them in menus, and addActionsTo() lends them to a further window. The key window's
 * registry is used in two ways: update() reads its command values to enable or retitle items, and
 * a chosen workflow, navigation, contact or new-item command reads them afresh before acting.
 * followKeyWindow() moves the change signal from one registry to the next. The formatting items go
 * by an editor's ID instead.
 */
#include "app/MenuCommands.h"

#include "app/CommandRegistry.h"
#include "editor/EditorCommandTarget.h"
#include "foundation/Localization.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The names serve as keys into m_actions, so makeActions(), buildMenuBar() and update() have to
// agree on them. The recipients step breaks out to the last return, which also answers a value
// outside the enumeration.
QString stepActionName(CampaignStep step)
{
    switch (step) {
    case CampaignStep::recipients:
        break;
    case CampaignStep::compose:
        return u"command-step-compose"_s;
    case CampaignStep::review:
        return u"command-step-review"_s;
    case CampaignStep::send:
        return u"command-step-send"_s;
    }
    return u"command-step-recipients"_s;
}

// The recipients step has no menu item. A step added here also needs a key in stepKeys, a higher
// loop bound in makeActions() and its name in the workflow list of buildMenuBar().
constexpr CampaignStep menuSteps[] = {CampaignStep::compose, CampaignStep::review, CampaignStep::send};

} // namespace

MenuCommands::MenuCommands(Seams seams, QObject *parent)
    : QObject(parent)
    , m_seams(std::move(seams))
{
    // Has to come before followKeyWindow(), whose update() uses the actions without a null check.
    makeActions();
    // Queued: the application names its new active window after telling of the focus.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MenuCommands::followKeyWindow, Qt::QueuedConnection);
    connect(&m_seams.formatting, &EditorCommandTarget::hasActiveEditorChanged, this, &MenuCommands::update);
    followKeyWindow();
}

// The name is also the key in m_actions, so it has to be unique: a second action of that name
// would take the first one's place in the table. The action is a child of this object. Its
// shortcut works only once buildMenuBar() or addActionsTo() has added it to a widget.
QAction *MenuCommands::addAction(const QString &name, const QString &title, const QKeySequence &shortcut,
                                 std::function<void()> run)
{
    auto *action = new QAction(title, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_actions.insert(name, action);
    return action;
}

void MenuCommands::makeActions()
{
    using Page = KestrelayWebsite::Page;
    QAction *about = addAction(u"command-about"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Om Kestrelay")), {},
                               [this] { m_seams.showAbout(); });
    about->setMenuRole(QAction::AboutRole);
    addAction(u"command-update"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Uppdatera Kestrelay…")), {},
              [this] { openPage(Page::download); });
    addAction(u"command-settings"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inställningar…")),
              QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] { m_seams.showSettings(); })
        ->setMenuRole(QAction::PreferencesRole);
    addAction(u"command-quit"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsluta Kestrelay")),
              QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { m_seams.quit(); })
        ->setMenuRole(QAction::QuitRole);

    addAction(u"command-new-item"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nytt utskick")),
              QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
                  CommandRegistry *registry = m_seams.keyRegistry();
                  // The optional is a copy held for the length of the call, so it stays valid if
                  // the action makes the window publish another value. No registry, no published
                  // value and a value without an action all end in createCampaign().
                  const std::optional<NewMailMergeItemCommand> command = registry ? registry->newItem() : std::nullopt;
                  if (command && command->action)
                      command->action();
                  else
                      m_seams.createCampaign();
              });

    addAction(u"command-bold"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fetstil")), QKeySequence(Qt::CTRL | Qt::Key_B),
              [this] { toggleTrait(MailTextTrait::Bold); });
    addAction(u"command-italic"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kursiv")), QKeySequence(Qt::CTRL | Qt::Key_I),
              [this] { toggleTrait(MailTextTrait::Italic); });
    addAction(u"command-underline"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Understruken")),
              QKeySequence(Qt::CTRL | Qt::Key_U), [this] { toggleTrait(MailTextTrait::Underline); });
    addAction(u"command-advanced-formatting"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avancerad formatering…")), {},
              [this] { showAdvancedFormatting(); });

    // Paired with menuSteps by position: index 1 gives the review step and Ctrl+2.
    const Qt::Key stepKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (int i = 0; i < 3; ++i) {
        const CampaignStep step = menuSteps[i];
        addAction(stepActionName(step), title(step), QKeySequence(Qt::CTRL | stepKeys[i]),
                  [this, step] { runStep(step); });
    }
    // Wraps a callback so that it gets the navigation values as they are at the click, and is not
    // called when there are none. A published value may still lack a function, so the callbacks
    // test the one they need.
    const auto navigation = [this](std::function<void(const KestrelayNavigationCommands &)> run) {
        return [this, run = std::move(run)] {
            CommandRegistry *registry = m_seams.keyRegistry();
            if (const std::optional<KestrelayNavigationCommands> commands =
                    registry ? registry->navigation() : std::nullopt)
                run(*commands);
        };
    };
    addAction(u"command-show-campaigns"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa utskick")),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1), navigation([](const KestrelayNavigationCommands &c) {
                  if (c.showCampaigns)
                      c.showCampaigns();
              }));
    addAction(u"command-show-contacts"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa kontakter")),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2), navigation([](const KestrelayNavigationCommands &c) {
                  if (c.showContacts)
                      c.showContacts();
              }));
    addAction(u"command-duplicate-campaign"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Duplicera valt utskick")),
              QKeySequence(Qt::CTRL | Qt::Key_D), navigation([](const KestrelayNavigationCommands &c) {
                  if (c.canDuplicateSelectedCampaign && c.duplicateSelectedCampaign)
                      c.duplicateSelectedCampaign();
              }));

    const auto contacts = [this](std::function<void(const ContactLibraryCommands &)> run) {
        return [this, run = std::move(run)] {
            CommandRegistry *registry = m_seams.keyRegistry();
            if (const std::optional<ContactLibraryCommands> commands = registry ? registry->contacts() : std::nullopt)
                run(*commands);
        };
    };
    addAction(u"command-import-contacts"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontaktfil…")),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), contacts([](const ContactLibraryCommands &c) {
                  if (c.importContacts)
                      c.importContacts();
              }));
    addAction(u"command-search-contacts"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök kontakter")),
              QKeySequence(Qt::CTRL | Qt::Key_F), contacts([](const ContactLibraryCommands &c) {
                  if (c.focusSearch)
                      c.focusSearch();
              }));
    addAction(u"command-edit-contact"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera vald kontakt…")), {},
              contacts([](const ContactLibraryCommands &c) {
                  if (c.canEditSelectedContact && c.editSelectedContact)
                      c.editSelectedContact();
              }));

    addAction(u"command-help"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay-hjälp")), {},
              [this] { openPage(Page::support); });
    addAction(u"command-terms"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Licensvillkor")), {},
              [this] { openPage(Page::terms); });
    addAction(u"command-privacy"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Integritetspolicy")), {},
              [this] { openPage(Page::privacy); });
}

// Goes through the texts in order, so an earlier one has first choice, and compares letters in
// lower case. From "Visa utskick" and "Visa kontakter" the first takes V; the second finds V taken
// and becomes "Visa &kontakter". The set of taken letters starts empty at each call, so two menus
// may use the same letter.
QStringList MenuCommands::withMnemonics(const QStringList &texts)
{
    QSet<QChar> taken;
    QStringList marked;
    for (const QString &text : texts) {
        qsizetype chosen = -1;
        // Word starts first, then any letter.
        for (const bool wordStartsOnly : {true, false}) {
            for (qsizetype i = 0; i < text.size() && chosen < 0; ++i) {
                const QChar c = text.at(i);
                const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
                if (c.isLetterOrNumber() && (wordStart || !wordStartsOnly) && !taken.contains(c.toLower()))
                    chosen = i;
            }
        }
        QString result;
        // The mark goes in before the chosen letter, and a literal "&" is written twice because Qt
        // would read a single one as a mark: "A&B" becomes "&A&&B".
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i == chosen)
                result += u'&';
            result += text.at(i);
            if (text.at(i) == u'&')
                result += u'&';
        }
        if (chosen >= 0)
            taken.insert(text.at(chosen).toLower());
        marked.append(result);
    }
    return marked;
}

// To be called once, after the actions exist: a second call would add the menus again and double
// the "&" marks already in the titles.
void MenuCommands::buildMenuBar(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    const auto menu = [&](const QString &name, const QString &title, const QStringList &actions) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(name);
        // The items' help texts say why an item is off (no campaign open, a step not yet
        // reachable): a menu shows them only when asked to.
        menu->setToolTipsVisible(true);
        // The new-item command changes its title with the window; every other item keeps its own.
        QStringList fixed;
        for (const QString &action : actions) {
            if (!action.isEmpty() && action != u"command-new-item"_s)
                fixed.append(action);
        }
        QStringList titles;
        // A name in the list has to match one from makeActions(): value() gives nullptr for an
        // unknown name, and the result is used unchecked.
        for (const QString &action : std::as_const(fixed))
            titles.append(m_actions.value(action)->text());
        titles = withMnemonics(titles);
        for (qsizetype i = 0; i < fixed.size(); ++i)
            m_actions.value(fixed.at(i))->setText(titles.at(i));
        for (const QString &action : actions) {
            if (action.isEmpty())
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(action));
        }
        connect(menu, &QMenu::aboutToShow, this, &MenuCommands::update);
        m_menus.append(menu);
    };
    menu(u"menu-app"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay")),
         {u"command-about"_s, u"command-update"_s, QString(), u"command-settings"_s, QString(), u"command-quit"_s});
    menu(u"menu-file"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Arkiv")), {u"command-new-item"_s});
    menu(u"menu-format"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Format")),
         {u"command-bold"_s, u"command-italic"_s, u"command-underline"_s, QString(), u"command-advanced-formatting"_s});
    menu(u"menu-workflow"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Arbetsflöde")),
         {u"command-step-compose"_s, u"command-step-review"_s, u"command-step-send"_s, QString(),
          u"command-show-campaigns"_s, u"command-show-contacts"_s, QString(), u"command-duplicate-campaign"_s,
          QString(), u"command-import-contacts"_s, u"command-search-contacts"_s, u"command-edit-contact"_s});
    menu(u"menu-help"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hjälp")),
         {u"command-help"_s, QString(), u"command-terms"_s, u"command-privacy"_s});
    // Done once all titles are known, since letters have to differ across the whole bar. With the
    // Swedish titles K, A and F go to the first three, so "Arbetsflöde" finds no free word start
    // and becomes "A&rbetsflöde".
    QStringList titles;
    for (const QMenu *menu : std::as_const(m_menus))
        titles.append(menu->title());
    titles = withMnemonics(titles);
    for (qsizetype i = 0; i < m_menus.size(); ++i)
        m_menus.at(i)->setTitle(titles.at(i));
    update();
}

// The widget does not come to own the actions: the windows share them, with one title and one
// enabled state for both.
void MenuCommands::addActionsTo(QWidget &window)
{
    for (QAction *action : std::as_const(m_actions))
        window.addAction(action);
}

// Reads each group of commands once and sets the items from these copies. A missing group turns
// its items off, while the new-item command falls back to its own title.
void MenuCommands::update()
{
    CommandRegistry *registry = m_seams.keyRegistry();
    // The active window can change before the queued focus signal is handled. followKeyWindow()
    // then takes over the new registry and calls update() again, which finds both equal and goes
    // on.
    if (registry != m_followedRegistry) {
        followKeyWindow();
        return;
    }
    const std::optional<NewMailMergeItemCommand> newItem = registry ? registry->newItem() : std::nullopt;
    const std::optional<KestrelayNavigationCommands> navigation = registry ? registry->navigation() : std::nullopt;
    const std::optional<ContactLibraryCommands> contacts = registry ? registry->contacts() : std::nullopt;
    const std::optional<CampaignWorkflowCommands> workflow = registry ? registry->workflow() : std::nullopt;

    // Never disabled.
    m_actions.value(u"command-new-item"_s)
        ->setText(newItem ? newItem->title : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nytt utskick")));

    for (const CampaignStep step : menuSteps) {
        QAction *action = m_actions.value(stepActionName(step));
        // Off when no workflow is published, when it has no isEnabled function, or when that
        // function refuses the step. The tooltip is chosen apart from this, so an item that is on
        // gets the published reason text too.
        action->setEnabled(workflow && workflow->isEnabled && workflow->isEnabled(step));
        action->setToolTip(
            workflow && workflow->reason
                ? workflow->reason(step)
                : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna ett utskick för att använda arbetsflödet")));
    }
    m_actions.value(u"command-show-campaigns"_s)->setEnabled(navigation.has_value());
    m_actions.value(u"command-show-contacts"_s)->setEnabled(navigation.has_value());
    m_actions.value(u"command-duplicate-campaign"_s)
        ->setEnabled(navigation && navigation->canDuplicateSelectedCampaign);
    m_actions.value(u"command-import-contacts"_s)->setEnabled(contacts && contacts->canImportContacts);
    m_actions.value(u"command-search-contacts"_s)->setEnabled(contacts.has_value());
    m_actions.value(u"command-edit-contact"_s)->setEnabled(contacts && contacts->canEditSelectedContact);

    const bool editor = m_seams.formatting.hasActiveEditor();
    for (const QString &name :
         {u"command-bold"_s, u"command-italic"_s, u"command-underline"_s, u"command-advanced-formatting"_s})
        m_actions.value(name)->setEnabled(editor);
}

void MenuCommands::followKeyWindow()
{
    CommandRegistry *registry = m_seams.keyRegistry();
    // m_followedRegistry is a QPointer and goes null with its registry, so a new registry is
    // noticed even at the old address.
    if (registry != m_followedRegistry) {
        disconnect(m_registryConnection);
        // Recorded before update() runs; otherwise the two methods would call each other without
        // end.
        m_followedRegistry = registry;
        if (registry)
            m_registryConnection = connect(registry, &CommandRegistry::changed, this, &MenuCommands::update);
    }
    update();
}

// Asks isEnabled again because the state may have changed since the item was enabled; select() is
// reached only when the step is still open.
void MenuCommands::runStep(CampaignStep step)
{
    CommandRegistry *registry = m_seams.keyRegistry();
    const std::optional<CampaignWorkflowCommands> workflow = registry ? registry->workflow() : std::nullopt;
    if (workflow && workflow->isEnabled && workflow->select && workflow->isEnabled(step))
        workflow->select(step);
}

void MenuCommands::toggleTrait(MailTextTrait trait)
{
    // Asking may find the editor no longer focused; then nothing is posted.
    if (const std::optional<QUuid> editorID = m_seams.formatting.commandTargetEditorID())
        m_seams.formatting.postTextTraitToggle(*editorID, trait);
}

void MenuCommands::showAdvancedFormatting()
{
    if (const std::optional<QUuid> editorID = m_seams.formatting.commandTargetEditorID())
        m_seams.formatting.postAdvancedTextFormatting(*editorID);
}

// The language code was taken when the seams were filled, so links keep that language as long as
// this object lives.
void MenuCommands::openPage(KestrelayWebsite::Page page)
{
    m_seams.openUrl(KestrelayWebsite::pageURL(page, m_seams.languageCode, LocalizationBundle::main()));
}

} // namespace kestrelay
