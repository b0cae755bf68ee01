/*
 * Shows the selection text, a count and a button for each action on offer, with a menu of the same
 * actions for when the buttons do not fit. setContent stores the content, and rebuild makes every
 * widget anew from it under one FirstFitStack. That stack is given two arrangements over the same
 * widgets, a wide one with the buttons and a compact one with the menu. Buttons and menu entries
 * alike pass their action to m_trigger, so the bar itself carries none of them out.
 */
#include "views/contacts/ContactSelectionBar.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/FirstFitStack.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// These go into both the layout of the wide row and the sum of its width, so a change to one use
// must reach the other.
constexpr int selectionBarSpacing = 10;
constexpr int selectionBarActionSpacing = 8;
constexpr int selectionBarMinimumGap = 8;

// Gives each action's button an object name that does not depend on its title. The switch has no
// default, so a compiler can warn when a new kind is left out; a value outside the enum gets an
// empty name.
QString selectionActionName(SelectionBarActionKind kind)
{
    switch (kind) {
    case SelectionBarActionKind::addToSuppression:
        return u"contact-selection-suppress"_s;
    case SelectionBarActionKind::allowAgain:
        return u"contact-selection-allow"_s;
    case SelectionBarActionKind::removeFromList:
        return u"contact-selection-remove-from-list"_s;
    case SelectionBarActionKind::deleteFromRegister:
        return u"contact-selection-delete"_s;
    case SelectionBarActionKind::deselect:
        return u"contact-selection-deselect"_s;
    case SelectionBarActionKind::clearSearch:
        return u"contact-selection-clear-search"_s;
    }
    return {};
}

} // namespace

ContactSelectionBar::ContactSelectionBar(std::function<void(const SelectionBarAction &)> trigger, QWidget *parent)
    : QWidget(parent)
    , m_trigger(std::move(trigger))
{
    setObjectName(u"contact-selection-bar"_s);
    setMinimumHeight(minimumBarHeight);
    setFont(AppFonts::subheadline());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Must exist before rebuild() runs, which adds the stack through layout().
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 6, 14, 6);
    rebuild();
}

int ContactSelectionBar::currentArrangement() const
{
    // The constructor's rebuild() sets m_stack, so it is there for every caller.
    return m_stack->currentArrangement();
}

void ContactSelectionBar::setContent(const ContactSelectionBarContent &content)
{
    m_content = content;
    rebuild();
}

// Called twice per rebuild, as each arrangement has a summary of its own. The widget comes back
// without a parent, and the caller must give it one so that it is deleted with the rest.
QWidget *ContactSelectionBar::makeSummary()
{
    auto *summary = new QWidget;
    auto *row = new QHBoxLayout(summary);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // With nothing selected, the dot goes along with the selection text and the count stands
    // alone.
    if (!m_content.selectionText.isEmpty()) {
        auto *selected = new QLabel(m_content.selectionText, summary);
        selected->setObjectName(u"contact-selection-count"_s);
        selected->setFont(AppFonts::subheadline(QFont::DemiBold));
        row->addWidget(selected);
        row->addWidget(new QLabel(u"·"_s, summary));
    }
    auto *count = new QLabel(m_content.countText, summary);
    count->setObjectName(u"contact-selection-summary"_s);
    count->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(count);
    return summary;
}

void ContactSelectionBar::rebuild()
{
    // Rebuilt whole: the content changes with every click on a row, and the bar holds few widgets.
    // The old one goes later: its button or menu may be the one whose action changed the content.
    if (m_stack) {
        // deleteLater keeps the old stack alive until control is back in the event loop, so it is
        // hidden and taken out of the layout now; otherwise it would share the bar with the new
        // one.
        m_stack->hide();
        layout()->removeWidget(m_stack);
        m_stack->deleteLater();
    }
    m_stack = new FirstFitStack(this);
    layout()->addWidget(m_stack);

    QWidget *fullSummary = makeSummary();
    fullSummary->setParent(m_stack);
    QWidget *compactSummary = makeSummary();
    compactSummary->setParent(m_stack);

    QList<QAbstractButton *> buttons;
    QList<SelectionBarAction> actions = m_content.selectionActions;
    // Clearing the search comes last among the buttons, as it does in the menu.
    if (m_content.clearSearch)
        actions.append(*m_content.clearSearch);
    for (const SelectionBarAction &action : actions) {
        auto *button = new QPushButton(action.title, m_stack);
        button->setObjectName(selectionActionName(action.kind));
        // In a dialog, Enter would otherwise press this button as an automatic default.
        button->setAutoDefault(false);
        button->setEnabled(action.enabled);
        button->setToolTip(action.help);
        if (action.symbol.isEmpty())
            ButtonStyles::makeLink(*button);
        else
            button->setIcon(SymbolIcons::icon(action.symbol));
        // The action is captured by value: the loop variable is gone by the time of the click, and
        // m_content may be replaced while m_trigger runs.
        connect(button, &QPushButton::clicked, this, [this, action] { m_trigger(action); });
        buttons.append(button);
    }

    auto *more = new QToolButton(m_stack);
    more->setObjectName(u"contact-selection-more"_s);
    more->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fler")));
    more->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the menu's parent here and deletes
    // it.
    auto *menu = new QMenu(more);
    for (const SelectionBarAction &action : m_content.selectionActions) {
        QAction *item = menu->addAction(SymbolIcons::icon(action.symbol), action.title);
        item->setEnabled(action.enabled);
        item->setToolTip(action.help);
        connect(item, &QAction::triggered, this, [this, action] { m_trigger(action); });
    }
    if (m_content.clearSearch) {
        // The separator is added only when there are entries above it to set apart.
        if (!m_content.selectionActions.isEmpty())
            menu->addSeparator();
        const SelectionBarAction clear = *m_content.clearSearch;
        connect(menu->addAction(clear.title), &QAction::triggered, this, [this, clear] { m_trigger(clear); });
    }
    more->setMenu(menu);
    more->setVisible(m_content.hasActions());

    m_stack->addArrangement({[fullSummary, buttons] {
                                 // The width the full row asks for. A summary 200 wide with
                                 // buttons of 90 and 110 gives 200 + 20 + 8, then 98 and 118 with
                                 // their spacing, 444 in all.
                                 int width =
                                     fullSummary->sizeHint().width() + 2 * selectionBarSpacing + selectionBarMinimumGap;
                                 for (QAbstractButton *button : buttons)
                                     width += button->sizeHint().width() + selectionBarActionSpacing;
                                 return width;
                             },
                             [fullSummary, compactSummary, buttons, more] {
                                 // The arrangements share one set of widgets, so each hides what
                                 // only the other one uses and shows its own. Without this,
                                 // widgets left over from the previous arrangement would stay
                                 // visible outside the new row.
                                 compactSummary->hide();
                                 more->hide();
                                 fullSummary->show();
                                 // The widgets live on from one arrangement to the next; only the
                                 // layout that holds them is made new at each call.
                                 auto *row = new QHBoxLayout;
                                 row->setContentsMargins(0, 0, 0, 0);
                                 row->setSpacing(selectionBarSpacing);
                                 row->addWidget(fullSummary);
                                 row->addSpacing(selectionBarMinimumGap);
                                 row->addStretch(1);
                                 auto *actions = new QHBoxLayout;
                                 actions->setSpacing(selectionBarActionSpacing);
                                 for (QAbstractButton *button : buttons) {
                                     button->show();
                                     actions->addWidget(button);
                                 }
                                 row->addLayout(actions);
                                 return row;
                             }});
    // Copied into a local so that the function below keeps the value that belongs to this set of
    // widgets.
    const bool hasActions = m_content.hasActions();
    // Asks for no width, so it fits however narrow the bar gets.
    m_stack->addArrangement({[] { return 0; },
                             [fullSummary, compactSummary, buttons, more, hasActions] {
                                 fullSummary->hide();
                                 for (QAbstractButton *button : buttons)
                                     button->hide();
                                 compactSummary->show();
                                 // With no actions the menu would be empty, so its button stays
                                 // hidden here too.
                                 more->setVisible(hasActions);
                                 auto *row = new QHBoxLayout;
                                 row->setContentsMargins(0, 0, 0, 0);
                                 row->setSpacing(selectionBarSpacing);
                                 row->addWidget(compactSummary);
                                 row->addSpacing(selectionBarMinimumGap);
                                 row->addStretch(1);
                                 row->addWidget(more);
                                 return row;
                             }});
}

} // namespace kestrelay
