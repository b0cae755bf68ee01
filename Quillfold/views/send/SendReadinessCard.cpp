/*
 * Builds the readiness card once and afterwards only refills it. The constructor lays out the
 * shared head, an empty checklist grid and an empty action layout; setContent then writes the
 * texts, repaints the icon if it differs from the one last drawn, and passes the rows to
 * setChecklist, which rebuilds the grid if they differ. m_shownIcon and m_rows remember what is on
 * screen, so a repeated call with equal content leaves the icon and the grid alone.
 */
#include "views/send/SendReadinessCard.h"

#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/SymbolIcons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The blocking colour is worked out here and fixed in the label's own palette, while the secondary
// one names a palette role and so follows later palette changes.
QLabel *valueLabel(const QString &text, SendChecklistRow::Tone tone, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    switch (tone) {
    case SendChecklistRow::Tone::normal:
        break;
    case SendChecklistRow::Tone::blocking: {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, statusToneColor(StatusTone::orange, palette));
        label->setPalette(palette);
        break;
    }
    case SendChecklistRow::Tone::secondary:
        label->setForegroundRole(QPalette::PlaceholderText);
        break;
    }
    return label;
}

} // namespace

// The widgets are children of `owner`, which deletes them; the returned pointers are only for
// later changes of text and icon. The text column has the stretch, so wrapped lines use the width
// the fixed icon leaves.
SendCardHead addSendCardHead(QWidget *owner, QVBoxLayout *layout, const QString &prefix, const QString &detailName)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(14);
    auto *icon = new QLabel(owner);
    icon->setObjectName(prefix + u"-icon"_s);
    icon->setFixedSize(SendReadinessCard::iconFrame, SendReadinessCard::iconFrame);
    icon->setAlignment(Qt::AlignCenter);
    header->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(owner);
    title->setObjectName(prefix + u"-title"_s);
    title->setFont(AppFonts::title3(QFont::DemiBold));
    title->setWordWrap(true);
    auto *detail = new QLabel(owner);
    detail->setObjectName(detailName);
    detail->setForegroundRole(QPalette::PlaceholderText);
    detail->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(detail);
    header->addLayout(texts, 1);
    layout->addLayout(header);

    layout->addWidget(plainDivider(owner));
    return {icon, title, detail};
}

SendReadinessCard::SendReadinessCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-readiness-content"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    const SendCardHead head = addSendCardHead(this, layout, u"send-readiness"_s, u"send-readiness-guidance"_s);
    m_icon = head.icon;
    m_title = head.title;
    m_guidance = head.detail;

    m_grid = new QWidget(this);
    m_grid->setObjectName(u"send-checklist"_s);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(columnSpacing);
    m_gridLayout->setVerticalSpacing(rowSpacing);
    // The values take the spare width; the labels in column 0 keep to what they need.
    m_gridLayout->setColumnStretch(1, 1);
    layout->addWidget(m_grid);

    // Nested in the card's layout, so a widget added through actionSlot() becomes a child of the
    // card.
    m_actions = new QVBoxLayout;
    m_actions->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_actions);
}

QString SendReadinessCard::title() const
{
    return m_title->text();
}

QString SendReadinessCard::guidance() const
{
    return m_guidance->text();
}

void SendReadinessCard::setContent(const SendReadinessRow &row, const SendReadinessIcon &icon,
                                   const QList<SendChecklistRow> &rows)
{
    m_title->setText(row.title);
    m_guidance->setText(row.guidance);
    // m_shownIcon starts with an empty symbol, so the first icon that names one is drawn.
    if (!(icon == m_shownIcon)) {
        m_shownIcon = icon;
        const QColor colour = statusToneColor(icon.tone, palette());
        QColor fill = colour;
        // A faint tint of the icon's own colour. HexArgb writes the alpha first: 0.11 of 255 is
        // 28, so the fill reads #1c followed by the six colour digits.
        fill.setAlphaF(0.11);
        m_icon->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(fill.name(QColor::HexArgb)));
        m_icon->setPixmap(SymbolIcons::pixmap(icon.symbol, 24, colour, devicePixelRatioF()));
    }
    setChecklist(rows);
}

void SendReadinessCard::setChecklist(const QList<SendChecklistRow> &rows)
{
    // Keeps the present labels, and with them any text the user has selected.
    if (rows == m_rows)
        return;
    m_rows = rows;
    // takeAt hands back the layout item but leaves its widget alive in m_grid, so both are
    // deleted. A value widget takes its lines with it, as they are its children.
    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const SendChecklistRow &row = rows[i];
        auto *label = new QLabel(row.label, m_grid);
        label->setForegroundRole(QPalette::PlaceholderText);
        m_gridLayout->addWidget(label, i, 0, Qt::AlignTop | Qt::AlignLeft);
        // One widget holds the value and its detail, so a row fills a single grid cell whether it
        // has one line or two.
        auto *value = new QWidget(m_grid);
        auto *lines = new QVBoxLayout(value);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        QLabel *first = valueLabel(row.value, row.tone, value);
        lines->addWidget(first);
        if (!row.detail.isEmpty()) {
            // The address can be selected and copied.
            first->setTextInteractionFlags(Qt::TextSelectableByMouse);
            auto *detail = new QLabel(row.detail, value);
            detail->setFont(AppFonts::subheadline());
            detail->setForegroundRole(QPalette::PlaceholderText);
            lines->addWidget(detail);
        }
        m_gridLayout->addWidget(value, i, 1);
    }
}

} // namespace kestrelay
