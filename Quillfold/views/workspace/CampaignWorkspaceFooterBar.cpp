/*
 * Draws the footer's answers as a back button, a status line with its symbol, and a primary
 * button, and passes clicks on through backPressed and primaryPressed. setFooter() copies the
 * answers into the widgets and then calls arrange(), which measures them and picks one of two
 * forms: a single row when everything fits, or the status above the buttons. Resizing runs the
 * same choice again, but rebuilds only when the form changes. The widgets live as long as the bar;
 * only their places in the layouts are renewed.
 */
#include "views/workspace/CampaignWorkspaceFooterBar.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/SymbolIcons.h"
#include "views/workspace/CampaignWorkspaceFooter.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int statusMaximumLines = 2;
constexpr int symbolGap = 6;

} // namespace

CampaignWorkspaceFooterBar::CampaignWorkspaceFooterBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"campaign-workspace-footer"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_back = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillbaka")), this);
    m_back->setObjectName(u"workspace-back"_s);
    connect(m_back, &QPushButton::clicked, this, &CampaignWorkspaceFooterBar::backPressed);

    m_status = new QWidget(this);
    m_status->setObjectName(u"workspace-status"_s);
    auto *statusLayout = new QHBoxLayout(m_status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(symbolGap);
    m_statusIcon = new QLabel(m_status);
    m_statusIcon->setFixedSize(symbolSize, symbolSize);
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(u"workspace-status-text"_s);
    m_statusText->setFont(AppFonts::subheadline());
    m_statusText->setForegroundRole(QPalette::PlaceholderText);
    m_statusText->setWordWrap(true);
    m_statusText->setAlignment(Qt::AlignCenter);
    // Caps the label at two lines, measured in the font set above, so setFont() has to come first.
    m_statusText->setMaximumHeight(statusMaximumLines * m_statusText->fontMetrics().lineSpacing());
    statusLayout->addWidget(m_statusIcon, 0, Qt::AlignVCenter);
    statusLayout->addWidget(m_statusText, 1);

    m_primary = new QPushButton(this);
    m_primary->setObjectName(u"workspace-primary"_s);
    m_primary->setDefault(false);
    ButtonStyles::makeProminent(*m_primary);
    connect(m_primary, &QPushButton::clicked, this, &CampaignWorkspaceFooterBar::primaryPressed);

    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    // Keeps the layout from imposing a minimum size taken from its current form. The row needs
    // more width than the column, and the bar must be able to shrink past it; minimumSizeHint()
    // gives the limit instead.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(rowSpacing);
    m_layout->addLayout(m_buttons);
    // Forced because m_isRow may already equal the computed form, and the early return would then
    // leave the buttons out of the layout. It needs every widget above to exist.
    arrange(width(), true);
}

void CampaignWorkspaceFooterBar::setFooter(const CampaignWorkspaceFooter &footer)
{
    m_back->setVisible(footer.showsBackButton());
    m_statusText->setText(footer.statusText());
    m_status->setAccessibleName(footer.statusText());
    // Kept in a member so that a palette change can redraw the symbol without a new footer.
    m_symbol = footer.statusSymbol();
    paintSymbol();
    m_primary->setVisible(footer.showsPrimaryButton());
    m_primary->setText(footer.primaryButtonTitle());
    m_primary->setToolTip(footer.primaryButtonToolTip());
    m_primary->setAccessibleDescription(footer.primaryButtonToolTip());
    m_primary->setEnabled(footer.isPrimaryButtonEnabled());
    // Comes last because arrange() reads the new text and which buttons are hidden.
    arrange(width(), true);
}

void CampaignWorkspaceFooterBar::paintSymbol()
{
    // The colour and pixel ratio are fixed into the pixmap here, which is why changeEvent() has to
    // call this again when the palette changes.
    m_statusIcon->setPixmap(
        SymbolIcons::pixmap(m_symbol, symbolSize, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
}

QSize CampaignWorkspaceFooterBar::minimumSizeHint() const
{
    // Both buttons count even when one is hidden, so the minimum width does not depend on whether
    // the back button is showing. The height is that of the column form with a full two-line
    // status.
    const int buttons = m_back->sizeHint().width() + rowSpacing + m_primary->sizeHint().width();
    const int height = 2 * verticalPadding + m_primary->sizeHint().height() + columnSpacing
        + statusMaximumLines * m_statusText->fontMetrics().lineSpacing();
    return {2 * horizontalPadding + buttons, height};
}

void CampaignWorkspaceFooterBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Not forced, so dragging the window edge rebuilds the layout only when the width crosses the
    // row's limit.
    arrange(event->size().width());
}

void CampaignWorkspaceFooterBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The constructor's own palette changes come before the symbol's label exists.
    if (event->type() == QEvent::PaletteChange && m_statusIcon)
        paintSymbol();
}

void CampaignWorkspaceFooterBar::arrange(int width, bool force)
{
    // The row holds every visible item at its preferred width, the status line on one line.
    const QFontMetrics metrics = m_statusText->fontMetrics();
    // With a text 300 pixels wide, the status part takes symbolSize + 6 + 300 + 1. Visible buttons
    // of 90 and 110 add 200 and two rowSpacing.
    int rowWidth = symbolSize + symbolGap + metrics.horizontalAdvance(m_statusText->text()) + 1;
    for (QPushButton *button : {m_back, m_primary}) {
        // isHidden() reflects the button's own setting; isVisible() would also be false while the
        // bar itself is not yet shown, and the buttons would go uncounted.
        if (!button->isHidden())
            rowWidth += rowSpacing + button->sizeHint().width();
    }
    const bool row = width - 2 * horizontalPadding >= rowWidth;
    if (row == m_isRow && !force)
        return;
    m_isRow = row;

    // Both forms are built afresh from the same widgets: the row as back, space, status, primary;
    // the column as the status above back, space, primary.
    m_layout->removeWidget(m_status);
    // Deleting a layout item leaves its widget alive, owned by its parent. This also frees the
    // status from the row form, where it sits in m_buttons and the removal above does not reach
    // it.
    while (m_buttons->count() > 0)
        delete m_buttons->takeAt(0);
    m_buttons->addWidget(m_back);
    m_buttons->addStretch(1);
    if (row) {
        m_buttons->addWidget(m_status);
        // Maximum stops the status from growing past its preferred width, so the stretch takes the
        // spare room and the line stays beside the primary button.
        m_status->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    } else {
        m_layout->insertWidget(0, m_status);
        m_status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    m_buttons->addWidget(m_primary);
    // Shows only in the column form, since in the row form m_layout holds nothing but the button
    // row.
    m_layout->setSpacing(columnSpacing);
    // The row is chosen only when the line fits whole; the column wraps it over two lines at most.
    m_statusText->setWordWrap(!row);
    m_statusText->setAlignment(row ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace kestrelay
