/*
 * Lays out the setup assistant: a header with progress, step cards and pages in a scroll area, and
 * a footer with the navigation. The state lives in m_flow; cards, buttons and keys call into it,
 * and its changed signal runs refresh(), which copies the state to the widgets. The cards and the
 * footer each have a wide and a narrow arrangement, chosen from the assistant's width. m_arranged
 * stays false until the first show or resize event has placed both, and until then the arrange
 * methods do their work even if the choice is the same.
 */
#include "views/settings/KestrelaySetupAssistant.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/SenderSheetPresenter.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/SetupPages.h"
#include "views/settings/SetupStepCard.h"
#include "views/settings/SheetParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The horizontal padding is used for the header, the canvas and the footer, and contentWidth()
// subtracts it twice, so a change to the canvas margin alone would make the cards switch
// arrangement at the wrong width.
constexpr int assistantPaddingX = 28;
constexpr int assistantHeaderPaddingY = 20;
constexpr int assistantHeaderSpacing = 14;
constexpr int assistantMarkSize = 34;
constexpr int assistantContentPaddingY = 26;
constexpr int assistantContentSpacing = 22;
constexpr int assistantFooterPaddingY = 16;
constexpr int assistantFooterSpacing = 12;
constexpr int assistantFooterColumnSpacing = 10;
constexpr int assistantNavigationSpacing = 10;

// The column of each footer part in the footer grid; the stretch column pushes the navigation right.
enum FooterColumn { deferColumn = 0, hintColumn = 1, stretchColumn = 2, navigationColumn = 3 };

// qobject_cast gives null for a null pointer, so the answer is false when no widget has the focus.
bool isMultiLineEditor(const QWidget *widget)
{
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

} // namespace

// The flow is built from m_inputs, not from inputs, which has been moved from by then. The widgets
// are made next, then the signals are connected, and refresh() comes last because it writes to the
// header, cards, pages and footer.
KestrelaySetupAssistant::KestrelaySetupAssistant(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_flow(m_inputs.settings, m_inputs.services.mailService, m_inputs.languageCode)
{
    setObjectName(u"setup-assistant"_s);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(plainDivider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"setup-scroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The bar stays visible even for a short page, so the content keeps its width when the step
    // changes, and contentWidth() can subtract the bar without asking whether it is shown.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *canvas = new QWidget(scroll);
    canvas->setBackgroundRole(QPalette::Window);
    auto *centring = new QHBoxLayout(canvas);
    centring->setContentsMargins(assistantPaddingX, assistantContentPaddingY, assistantPaddingX,
                                 assistantContentPaddingY);
    auto *content = new QWidget(canvas);
    content->setObjectName(u"setup-content"_s);
    // In a window wider than this the layout centres the content instead of stretching it.
    content->setMaximumWidth(contentMaximumWidth);
    centring->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(assistantContentSpacing);

    m_cardBox = new QWidget(content);
    m_cardBox->setObjectName(u"setup-step-cards"_s);
    m_cardBox->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Steg")));
    // The cards are only children of the box so far; arrangeCards() replaces this grid and places
    // them on the first show or resize.
    m_cardGrid = new QGridLayout(m_cardBox);
    m_cardGrid->setContentsMargins(0, 0, 0, 0);
    m_cardGrid->setSpacing(cardSpacing);
    for (KestrelaySetupStep step : SetupStep::allSteps()) {
        auto *card = new SetupStepCard(step, m_cardBox);
        // Whether a card can be clicked changes with the flow, so it is asked at the time of the
        // click.
        connect(card, &SetupStepCard::clicked, this, [this, card] {
            if (card->isClickable())
                m_flow.selectStep(card->step());
        });
        m_cards.append(card);
    }
    // Neither the cards nor the page grow: the space left stays below them.
    m_cardBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_cardBox);

    // The pages stand in the column, only the current one shown: a box layout gives it its height
    // for the width it gets, where a stack would take the tallest page's.
    m_signaturePage = new SetupSignaturePage(m_flow, m_inputs.services, m_inputs.preferences, content);
    // The order must follow SetupStep::rawValue(), because refresh() shows the page whose index
    // equals that number. The signature page also has its own pointer, as advance() needs to call
    // it.
    m_pages = {new SetupAccessPage(m_flow, m_inputs.access, m_inputs.preferences, content),
               new SetupSenderPage(
                   m_flow, [this] { showSenderManager(); }, m_inputs.preferences, content),
               m_signaturePage, new SetupTestAddressPage(m_flow, m_inputs.preferences, content)};
    for (QWidget *page : std::as_const(m_pages)) {
        page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        column->addWidget(page);
    }
    column->addStretch(1);
    scroll->setWidget(canvas);
    layout->addWidget(scroll, 1);

    layout->addWidget(plainDivider(this));
    layout->addWidget(makeFooter());

    // Return on the main keys and Enter on the keypad are different key codes in Qt, so each needs
    // a shortcut.
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto *enterKey = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    for (QShortcut *shortcut : {returnKey, enterKey}) {
        // The keys work only while the focus is in the assistant or one of its children, not
        // elsewhere in the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &KestrelaySetupAssistant::continueByKeyboard);
    }

    connect(&m_flow, &SetupFlow::changed, this, &KestrelaySetupAssistant::refresh);
    connect(&m_flow, &SetupFlow::finishRequested, this, [this](const QString &address) {
        if (m_inputs.finish)
            m_inputs.finish(address);
    });
    refresh();
}

// Builds the header with an empty position text and an empty progress bar; both get their values
// from refresh().
QWidget *KestrelaySetupAssistant::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(u"setup-header"_s);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(assistantPaddingX, assistantHeaderPaddingY, assistantPaddingX, assistantHeaderPaddingY);
    row->setSpacing(assistantHeaderSpacing);
    QLabel *mark =
        SymbolIcons::label(u"paperplane.circle.fill", assistantMarkSize, palette().color(QPalette::Highlight), header);
    // The symbol is decoration, and the title beside it already says what the page is, so it gets
    // no name for assistive tools.
    mark->setAccessibleName({});
    row->addWidget(mark, 0, Qt::AlignVCenter);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ställ in Kestrelay")), header);
    title->setObjectName(u"setup-title"_s);
    title->setFont(AppFonts::title2(QFont::DemiBold));
    titles->addWidget(title);
    titles->addWidget(SheetParts::secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fem steg, ungefär två minuter. Du kan ändra allt senare.")),
        AppFonts::body(), header));
    row->addLayout(titles, 1);

    auto *progressColumn = new QVBoxLayout;
    progressColumn->setSpacing(7);
    m_position = SheetParts::secondaryText({}, AppFonts::subheadline(QFont::Medium), header);
    m_position->setObjectName(u"setup-position"_s);
    m_position->setWordWrap(false);
    m_position->setAlignment(Qt::AlignRight);
    progressColumn->addWidget(m_position, 0, Qt::AlignRight);
    m_progress = new QProgressBar(header);
    m_progress->setObjectName(u"setup-progress"_s);
    m_progress->setFixedWidth(progressWidth);
    // The bar runs over the number of completed steps, while the text above it tells the current
    // position, so the two can show different numbers.
    m_progress->setRange(0, SetupFlow::stepCount);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(8);
    m_progress->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Installationsförlopp")));
    progressColumn->addWidget(m_progress, 0, Qt::AlignRight);
    row->addLayout(progressColumn);
    return header;
}

// Creates the footer's three parts, the defer button, the hint and the navigation, but does not
// place them in the grid; arrangeFooter() does that, as the cells depend on the width.
QWidget *KestrelaySetupAssistant::makeFooter()
{
    m_footer = new QWidget(this);
    m_footer->setObjectName(u"setup-footer"_s);
    m_footer->setBackgroundRole(QPalette::Button);
    m_footer->setAutoFillBackground(true);
    m_footerGrid = new QGridLayout(m_footer);
    m_footerGrid->setContentsMargins(assistantPaddingX, assistantFooterPaddingY, assistantPaddingX,
                                     assistantFooterPaddingY);
    m_footerGrid->setHorizontalSpacing(assistantFooterSpacing);
    m_footerGrid->setVerticalSpacing(assistantFooterColumnSpacing);
    // The empty column takes the spare width in both arrangements, which keeps the navigation at
    // the right edge.
    m_footerGrid->setColumnStretch(stretchColumn, 1);

    m_defer = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gör senare")), m_footer);
    m_defer->setObjectName(u"setup-defer-button"_s);
    m_defer->setFlat(true);
    m_defer->setForegroundRole(QPalette::PlaceholderText);
    m_defer->setToolTip(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng inställningen och öppna den igen från Inställningar")));
    connect(m_defer, &QPushButton::clicked, this, [this] {
        if (m_inputs.deferSetup)
            m_inputs.deferSetup();
    });

    // The call also sets m_hintText to the text label inside the hint, so refresh() can change the
    // words while m_hint is shown, hidden and moved as a whole.
    m_hint = SheetParts::symbolLabel(u"info.circle"_s, {}, AppFonts::subheadline(), m_footer, &m_hintText);
    m_hint->setObjectName(u"setup-hint"_s);
    m_hintText->setWordWrap(false);
    // The footer moves the hint to a line of its own when the row is too narrow; its width must
    // not keep the window from becoming that narrow.
    m_hint->setMinimumWidth(1);

    // Back and Continue share one widget, so the footer moves them together and measures them with
    // one size hint, which leaves out Back while it is hidden.
    m_navigation = new QWidget(m_footer);
    auto *buttons = new QHBoxLayout(m_navigation);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(assistantNavigationSpacing);
    m_back = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillbaka")), m_navigation);
    m_back->setObjectName(u"setup-back-button"_s);
    connect(m_back, &QPushButton::clicked, &m_flow, &SetupFlow::goBack);
    buttons->addWidget(m_back);
    m_continue = new QPushButton(m_navigation);
    m_continue->setObjectName(u"setup-continue-button"_s);
    ButtonStyles::makeProminent(*m_continue);
    // Goes through advance() here rather than straight to the flow, so that pending signature text
    // is committed first.
    connect(m_continue, &QPushButton::clicked, this, &KestrelaySetupAssistant::advance);
    buttons->addWidget(m_continue);
    return m_footer;
}

// Does nothing without a presenter. The callback ignores its argument and has the flow load the
// signature again, so the signature step follows what was done in the sender manager.
void KestrelaySetupAssistant::showSenderManager()
{
    if (!m_inputs.senderSheets)
        return;
    m_inputs.senderSheets->showSenderManager(
        this, {m_flow.languageCode(), [this](const QString &) { m_flow.loadSignature(true); }});
}

// The single way forward for both the button and the keys. The commit has to come before the flow
// moves on, and only the signature step needs it.
void KestrelaySetupAssistant::advance()
{
    // What was typed in the last pause is the signature the step saves.
    if (m_flow.currentStep() == KestrelaySetupStep::signature)
        m_signaturePage->commitEdits();
    m_flow.advance();
}

// Copies the flow's state to the widgets: position, progress, cards, the visible page and the
// footer. It ends with arrangeFooter(), because a new hint, a hidden Back button or another
// Continue title changes the width the footer row needs.
void KestrelaySetupAssistant::refresh()
{
    const KestrelaySetupStep step = m_flow.currentStep();
    m_position->setText(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Steg %lld av %lld"),
                                 {qint64(m_flow.position()), qint64(SetupFlow::stepCount)}));
    m_progress->setValue(m_flow.completedCount());
    m_progress->setAccessibleDescription(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld av %lld steg klara"),
                                                  {qint64(m_flow.completedCount()), qint64(SetupFlow::stepCount)}));
    for (SetupStepCard *card : std::as_const(m_cards))
        card->setState(m_flow.cardState(card->step()));
    // A negative raw value falls back to the first page, so the column is not left without one.
    const int current = std::max(0, SetupStep::rawValue(step));
    for (int index = 0; index < m_pages.size(); ++index)
        m_pages[index]->setVisible(index == current);

    const bool complete = m_flow.canContinue();
    m_hintText->setText(m_flow.statusText());
    // The hint tells what is still missing, so it goes away once the step can be continued; the
    // tooltip of Continue keeps the same status text.
    m_hint->setVisible(!complete);
    m_back->setVisible(m_flow.showsBack());
    m_continue->setText(m_flow.continueTitle());
    m_continue->setEnabled(complete);
    m_continue->setToolTip(m_flow.statusText());
    arrangeFooter();
}

// The width the cards can use: the assistant's width less both paddings and the scroll bar, capped
// at contentMaximumWidth. With a width of 800 and a bar of 16 it is 800 - 56 - 16 = 728, if the
// cap is not lower.
int KestrelaySetupAssistant::contentWidth() const
{
    // Read from the assistant's own width: in its resize the inner layouts still have the old one.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::min(contentMaximumWidth, width() - 2 * assistantPaddingX - scrollBar);
}

// Places the cards in one row or in two columns. A row needs the card widths and the gaps between
// them: five cards take 5 x 155 = 775 plus four gaps. A resize that does not cross this limit
// returns early, so the grid is not rebuilt at every step of a drag.
void KestrelaySetupAssistant::arrangeCards()
{
    // One row of 155-wide cards when it fits, else two flexible columns.
    const int rowNeeds = int(m_cards.size()) * SetupStepCard::rowWidth + (int(m_cards.size()) - 1) * cardSpacing;
    const bool oneRow = contentWidth() >= rowNeeds;
    if (m_arranged && oneRow == m_cardsInOneRow)
        return;
    m_cardsInOneRow = oneRow;
    // A new grid: the old one would keep the rows and column stretches of the other arrangement.
    delete m_cardGrid;
    // A widget holds only one layout, so the old grid has to be gone before this one is made. The
    // cards survive that, since m_cardBox owns them and not the grid.
    m_cardGrid = new QGridLayout(m_cardBox);
    m_cardGrid->setContentsMargins(0, 0, 0, 0);
    m_cardGrid->setSpacing(cardSpacing);
    for (int index = 0; index < m_cards.size(); ++index) {
        SetupStepCard *card = m_cards[index];
        if (oneRow) {
            // Sets both the minimum and the maximum width, so the two-column branch has to undo
            // both.
            card->setFixedWidth(SetupStepCard::rowWidth);
            m_cardGrid->addWidget(card, 0, index);
        } else {
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            // Fills row by row: index 3 lands in row 1, column 1, and a fifth card, index 4,
            // stands alone in row 2.
            m_cardGrid->addWidget(card, index / 2, index % 2);
        }
    }
    if (oneRow) {
        // The first column after the last card is empty and takes the spare width, so the cards
        // stay together at the left.
        m_cardGrid->setColumnStretch(int(m_cards.size()), 1);
    } else {
        m_cardGrid->setColumnStretch(0, 1);
        m_cardGrid->setColumnStretch(1, 1);
    }
}

// Puts the footer on one line when all of it fits, else the hint on a line of its own above the
// buttons. The need is measured from size hints, with a gap of 12 between the parts, and the hint
// counts only while it is shown.
void KestrelaySetupAssistant::arrangeFooter()
{
    const QMargins margins = m_footerGrid->contentsMargins();
    const int available = width() - margins.left() - margins.right();
    // isHidden() reports whether the hint itself was hidden. isVisible() would be false for any
    // hint before the assistant is on screen, and the call from the constructor would measure
    // wrongly.
    const bool hintShown = !m_hint->isHidden();
    int rowNeeds = m_defer->sizeHint().width() + assistantFooterSpacing + m_navigation->sizeHint().width();
    if (hintShown)
        rowNeeds += m_hint->sizeHint().width() + assistantFooterSpacing;
    const bool oneRow = available >= rowNeeds;
    if (m_arranged && oneRow == m_footerInOneRow)
        return;
    m_footerInOneRow = oneRow;
    // Each part leaves its old cell before it gets a new one; they remain children of the footer.
    // The first time they are in no cell, and removeWidget() has no effect.
    m_footerGrid->removeWidget(m_defer);
    m_footerGrid->removeWidget(m_hint);
    m_footerGrid->removeWidget(m_navigation);
    if (oneRow) {
        m_footerGrid->addWidget(m_defer, 0, deferColumn, Qt::AlignVCenter);
        m_footerGrid->addWidget(m_hint, 0, hintColumn, Qt::AlignVCenter);
        m_footerGrid->addWidget(m_navigation, 0, navigationColumn, Qt::AlignVCenter);
    } else {
        // The hint spans all four columns, from deferColumn up to navigationColumn, so a long text
        // does not widen the defer button's column.
        m_footerGrid->addWidget(m_hint, 0, deferColumn, 1, navigationColumn + 1, Qt::AlignLeft);
        m_footerGrid->addWidget(m_defer, 1, deferColumn, Qt::AlignVCenter);
        m_footerGrid->addWidget(m_navigation, 1, navigationColumn, Qt::AlignVCenter);
    }
}

// Return and Enter act like a click on Continue, except in a multi-line editor, where the key
// belongs to the text. The shortcut does not pass through the button, so its enabled and visible
// state must be checked here, or an incomplete step could be left by keyboard.
void KestrelaySetupAssistant::continueByKeyboard()
{
    if (isMultiLineEditor(QApplication::focusWidget()))
        return;
    if (m_continue->isEnabled() && m_continue->isVisible())
        advance();
}

// The accessibility permission is given in the system's own settings, outside this window, so the
// flow is asked to check it again when the user comes back.
void KestrelaySetupAssistant::sceneBecameActive()
{
    m_flow.refreshAccessibility();
}

// Tells the flow that the assistant appeared, at each show event, before the layout is chosen, so
// the footer is measured after any refresh() this sets off. Setting m_arranged afterwards allows
// later calls to skip an unchanged arrangement.
void KestrelaySetupAssistant::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_flow.appear();
    arrangeCards();
    arrangeFooter();
    m_arranged = true;
}

// The inner layouts may still have their old size here, so both arrange methods work from the
// assistant's own width, which is already the new one.
void KestrelaySetupAssistant::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeCards();
    arrangeFooter();
    m_arranged = true;
}

} // namespace kestrelay
