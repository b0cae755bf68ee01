/*
 * Builds the header of the contact library: a title block and a toolbar that a stack rearranges to
 * fit the width. The widgets are created once and shared by three arrangements, tried from widest
 * to narrowest, each of which makes only new layouts around them. Clicks and typing go to the
 * models, and the models' signals come back to refresh the title, count, tool tips and buttons. A
 * refresh ends by asking the stack to arrange again, because showing or hiding a button changes
 * the width needed.
 */
#include "views/contacts/LibraryHeader.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/ElidedLabel.h"
#include "views/components/FirstFitStack.h"
#include "views/components/SymbolIcons.h"
#include "views/contacts/ContactLibraryModels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int headerItemSpacing = 12;
constexpr int headerButtonSpacing = 8;
constexpr int headerMinimumGap = 8;

QPushButton *toolbarButton(const QString &objectName, const QString &symbol, const QString &title, const QString &help,
                           QWidget *parent)
{
    auto *button = new QPushButton(SymbolIcons::icon(symbol), title, parent);
    button->setObjectName(objectName);
    button->setToolTip(help);
    // Without this, Enter in a surrounding dialog could press a toolbar button.
    button->setAutoDefault(false);
    return button;
}

// The row has no parent yet; the caller must add it to another layout, which then owns it. Hidden
// buttons are added too but take no room while hidden.
QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(headerButtonSpacing);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

LibraryHeader::LibraryHeader(ContactLibraryModels &models, QWidget *parent)
    : QWidget(parent)
    , m_models(models)
{
    setObjectName(u"contact-library-header"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    m_stack = new FirstFitStack(this);
    layout->addWidget(m_stack);
    m_titleBlock = makeTitleBlock();
    makeButtons();

    // The lists copy the button pointers, so makeButtons() must have run before this.
    const QList<QPushButton *> all{m_import, m_newContact, m_addExisting, m_columns, m_suppression};
    const QList<QPushButton *> first{m_import, m_newContact, m_addExisting};
    const QList<QPushButton *> second{m_columns, m_suppression};
    // The width asked for must cover what the second function lays out: the title at its ideal
    // width, 2 * 12 + 8 = 32 pixels of spacing, and the toolbar. It is a function because the
    // toolbar's width changes with the buttons shown.
    m_stack->addArrangement(
        {[this, all] { return titleIdealWidth + 2 * headerItemSpacing + headerMinimumGap + toolbarWidth(all); },
         [this, all] {
             // Chosen only when the ideal width fits: the title gets at least that.
             m_titleBlock->setMinimumWidth(titleIdealWidth);
             auto *row = new QHBoxLayout;
             row->setSpacing(headerItemSpacing);
             row->addWidget(m_titleBlock, 1, Qt::AlignVCenter);
             row->addSpacing(headerMinimumGap);
             // Takes the room left once the title block has reached its maximum width, which keeps
             // the buttons at the right edge.
             row->addStretch(1);
             row->addLayout(buttonRow(all));
             return row;
         }});
    const auto narrow = [this](const QList<QList<QPushButton *>> &rows) {
        // The wide arrangement raises this minimum on the same widget, so it has to be lowered
        // again here or the title would hold the header wide.
        m_titleBlock->setMinimumWidth(titleMinimumWidth);
        auto *column = new QVBoxLayout;
        column->setSpacing(headerItemSpacing);
        column->addWidget(m_titleBlock, 0, Qt::AlignLeft);
        auto *buttons = new QVBoxLayout;
        buttons->setSpacing(headerButtonSpacing);
        for (const QList<QPushButton *> &row : rows) {
            QHBoxLayout *line = buttonRow(row);
            // Pushes the buttons to the left instead of spreading them over the line.
            line->addStretch(1);
            buttons->addLayout(line);
        }
        column->addLayout(buttons);
        return column;
    };
    // Title and toolbar are stacked here, so the wider of the two decides, not their sum.
    m_stack->addArrangement({[this, all] { return std::max(titleMinimumWidth, toolbarWidth(all)); },
                             [narrow, all] { return narrow({all}); }});
    // The fallback, with the buttons on two lines. It asks for no width, so an arrangement added
    // after it would not get its turn.
    m_stack->addArrangement({[] { return 0; }, [narrow, first, second] { return narrow({first, second}); }});

    ContactListSelectionModel &selection = m_models.selection();
    connect(&selection, &ContactListSelectionModel::selectedListChanged, this, &LibraryHeader::show);
    connect(&selection, &ContactListSelectionModel::selectedListEdited, this, &LibraryHeader::show);
    // Whether the register has contacts the list lacks.
    connect(&m_models.search(), &ContactSearchModel::projectionChanged, this, &LibraryHeader::show);
    // A changed draft touches only the name field; the full refresh and its new arrangement are
    // not needed while someone types.
    connect(&selection, &ContactListSelectionModel::listNameDraftChanged, this, &LibraryHeader::showDraft);
    connect(&selection, &ContactListSelectionModel::listNameFocusRequested, this, &LibraryHeader::focusNameField);
    // The signals report later changes only, so the first state is filled in by hand, after all
    // widgets and arrangements exist.
    show();
}

int LibraryHeader::arrangement() const
{
    return m_stack->currentArrangement();
}

QWidget *LibraryHeader::makeTitleBlock()
{
    auto *block = new QWidget(m_stack);
    block->setObjectName(u"contact-library-title-block"_s);
    block->setMinimumWidth(titleMinimumWidth);
    block->setMaximumWidth(titleMaximumWidth);
    // Grows with the free space beside the buttons, up to its maximum.
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    m_titles = new QStackedWidget(block);

    auto *all = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter")), m_titles);
    all->setObjectName(u"contact-library-title"_s);
    all->setFont(AppFonts::title2(QFont::DemiBold));
    // Becomes page 0, the title without a selected list. show() picks pages by number, so the
    // order of the two addWidget calls matters.
    m_titles->addWidget(all);

    auto *nameRow = new QWidget(m_titles);
    auto *rowLayout = new QHBoxLayout(nameRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    m_name = new QLineEdit(nameRow);
    m_name->setObjectName(u"contact-list-name"_s);
    m_name->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listnamn")));
    m_name->setAccessibleName(m_name->placeholderText());
    m_name->setFrame(false);
    m_name->setFont(AppFonts::title2(QFont::DemiBold));
    // QLineEdit has no signal for gaining focus, so eventFilter() watches for it and tells the
    // selection model.
    m_name->installEventFilter(this);
    rowLayout->addWidget(m_name, 1);
    m_rename = new QToolButton(nameRow);
    m_rename->setObjectName(u"contact-list-rename"_s);
    m_rename->setIcon(SymbolIcons::icon(u"pencil"_s));
    m_rename->setAutoRaise(true);
    m_rename->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Byt namn på listan")));
    m_rename->setAccessibleName(m_rename->toolTip());
    rowLayout->addWidget(m_rename);
    // Becomes page 1, the editable name of the selected list.
    m_titles->addWidget(nameRow);
    layout->addWidget(m_titles);

    m_count = new ElidedLabel(Qt::ElideRight, block);
    m_count->setObjectName(u"contact-library-count"_s);
    // At most two lines at the title block's width, the second cut when even two do not hold the
    // sentence; its tool tip and accessible name keep it whole.
    m_count->setMaximumLineCount(2);
    m_count->setToolTipWhenCut(true);
    // Asks for its width on one line, which the block's limits hold in, so it wraps no more than
    // the block's width makes it.
    m_count->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_count);

    ContactListSelectionModel &selection = m_models.selection();
    // textEdited fires for the user's typing but not for setText(), so showDraft() does not send
    // the draft back to the model.
    connect(m_name, &QLineEdit::textEdited, &selection, &ContactListSelectionModel::setListNameDraft);
    // The button asks the model instead of focusing the field itself; focus arrives through
    // listNameFocusRequested and focusNameField().
    connect(m_rename, &QToolButton::clicked, &selection, &ContactListSelectionModel::focusListNameField);
    return block;
}

void LibraryHeader::makeButtons()
{
    // The tool tip is left empty because show() sets it, depending on whether a list is selected.
    m_import = toolbarButton(u"contact-import"_s, u"arrow.down.doc"_s,
                             uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera fil")), QString(), m_stack);
    ButtonStyles::makeProminent(*m_import);
    m_newContact =
        toolbarButton(u"contact-new"_s, u"person.badge.plus"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontakt")),
                      uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa en ny kontakt")), m_stack);
    m_addExisting = toolbarButton(
        u"contact-add-existing"_s, u"person.2.badge.plus"_s,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till befintliga")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till kontakter från kontaktregistret i den valda listan")),
        m_stack);
    m_columns = toolbarButton(u"contact-columns"_s, u"rectangle.split.3x1"_s,
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kolumner")),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj vilka kontaktfält som visas")), m_stack);
    m_suppression = toolbarButton(
        u"contact-suppression"_s, u"nosign"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa adresser som Kestrelay alltid hoppar över")), m_stack);

    ContactLibraryModel &library = m_models.library();
    // Makes a click handler for one sheet. The sheet is captured by value, since the handler runs
    // long after this call has returned.
    const auto opens = [this](ContactLibrarySheet sheet) {
        return [this, sheet] { m_models.library().setShown(sheet, true); };
    };
    connect(m_import, &QPushButton::clicked, &library, opens(ContactLibrarySheet::importer));
    // With m_import as the context object, the connection ends when the button is destroyed, so
    // the handler cannot reach a deleted button.
    connect(&library, &ContactLibraryModel::commandsChanged, m_import,
            [this] { m_import->setEnabled(m_models.library().canImportContacts()); });
    connect(m_newContact, &QPushButton::clicked, &library, &ContactLibraryModel::addNewContact);
    connect(m_addExisting, &QPushButton::clicked, &library, opens(ContactLibrarySheet::contactPicker));
    connect(m_columns, &QPushButton::clicked, &library, opens(ContactLibrarySheet::fieldManager));
    connect(m_suppression, &QPushButton::clicked, &library, opens(ContactLibrarySheet::suppressionList));
}

int LibraryHeader::toolbarWidth(const QList<QPushButton *> &buttons) const
{
    int width = 0;
    int shown = 0;
    for (const QPushButton *button : buttons) {
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // all of them until the header is on screen, giving a width of 0.
        if (button->isHidden())
            continue;
        width += button->sizeHint().width();
        ++shown;
    }
    // Gaps lie between buttons only: three buttons of 100 pixels give 300 + 2 * 8 = 316. The max
    // keeps the result at 0 instead of -8 when no button is shown.
    return width + std::max(0, shown - 1) * headerButtonSpacing;
}

// Refreshes everything that depends on the selected list. It hides QWidget::show(), so the call in
// the constructor fills in the contents and does not put the widget on screen.
void LibraryHeader::show()
{
    const std::optional<ContactList> list = m_models.selection().selectedList();
    m_titles->setCurrentIndex(list ? 1 : 0);
    if (list) {
        // Counts the ids in the list, whether or not the register has a contact for each.
        m_count->setFullText(
            uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n kontakter · ändringar sparas i kontaktregistret"),
                         list->contactIDs.size()));
    } else {
        m_count->setFullText(
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "En kontakt kan användas i flera listor utan att dupliceras.")));
    }
    showDraft();
    m_import->setToolTip(list ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera till den valda listan"))
                              : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera till en ny lista")));
    // Has to come before rearrange(), because toolbarWidth() leaves hidden buttons out. Without a
    // list four buttons remain, with three gaps.
    m_addExisting->setVisible(list.has_value());
    m_addExisting->setEnabled(m_models.search().projection().hasContactsAvailableToAdd);
    m_stack->rearrange();
}

void LibraryHeader::showDraft()
{
    const QString &draft = m_models.selection().listNameDraft();
    // While the user types, the draft already equals the field's text. Setting it again would move
    // the cursor to the end and drop the undo history.
    if (m_name->text() != draft) {
        m_name->setText(draft);
        // A name longer than the field shows its beginning.
        if (!m_name->hasFocus())
            m_name->setCursorPosition(0);
    }
}

// Both steps are queued with this as their context, so they are dropped if the header is destroyed
// first.
void LibraryHeader::focusNameField()
{
    // After the list's name is in the field (the new list is drawn first), then its whole text
    // selected so that typing replaces it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_name->setFocus(Qt::OtherFocusReason);
            // Queued a second time, so the selection is made after the events already posted when
            // the field took focus.
            QMetaObject::invokeMethod(
                this, [this] { m_name->selectAll(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool LibraryHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event still reaches the field, because the base class's filter returns
    // false.
    if (watched == m_name && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_models.selection().setListNameFocused(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrelay
