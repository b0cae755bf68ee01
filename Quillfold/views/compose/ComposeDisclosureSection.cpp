/*
 * Draws a foldable panel: a header button with chevron, symbol, title and summary above a content
 * widget that holds one card. A press on the header opens nothing by itself; the section emits
 * expansionRequested() with the opposite of its state, and the panel moves when setExpanded() is
 * called. The header keeps its own expanded flag for the chevron, which the section passes along
 * with each header it sets. The border is painted from the outline's strength.
 */
#include "views/compose/ComposeDisclosureSection.h"

#include "views/components/AppFonts.h"
#include "views/components/ElidedLabel.h"
#include "views/components/Motion.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/ComposeOutline.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

ComposeDisclosureHeader::ComposeDisclosureHeader(QWidget *parent)
    : LaidOutButton(parent)
{
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_chevron = new QLabel(this);
    // The fixed widths of the chevron and the symbol keep the title in place when either picture
    // changes.
    m_chevron->setFixedWidth(12);
    m_symbol = new QLabel(this);
    m_symbol->setFixedWidth(symbolWidth);
    m_symbol->setAlignment(Qt::AlignCenter);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setFont(AppFonts::subheadline(QFont::DemiBold));
    // One line: a long list name is cut at its end instead of widening the whole column.
    m_summary = new ElidedLabel(Qt::ElideRight, this);
    m_summary->setObjectName(u"summary"_s);
    m_summary->setFont(AppFonts::subheadline());
    m_summary->setForegroundRole(QPalette::PlaceholderText);
    text->addWidget(m_title);
    text->addWidget(m_summary);
    row->addWidget(m_chevron);
    row->addWidget(m_symbol);
    row->addLayout(text, 1);
    row->addSpacing(8);
    // The cast gives the braced list one element type, without which the loop does not compile.
    // The labels let presses through to the button.
    for (QLabel *label : {m_chevron, m_symbol, m_title, static_cast<QLabel *>(m_summary)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ComposeDisclosureHeader::setHeader(const ComposeSectionHeader &header, bool expanded)
{
    // The empty title marks the first call, which must get through even when the header equals the
    // default one, or the symbols would not be drawn. A header without a title is therefore
    // applied again each time.
    if (header == m_header && expanded == m_expanded && !m_title->text().isEmpty())
        return;
    m_header = header;
    m_expanded = expanded;
    m_title->setText(header.title);
    // Summaries name lists and senders.
    m_summary->setOutsideText(header.summary);
    setAccessibleName(header.title);
    setAccessibleDescription(header.summary);
    updateImages();
}

QString ComposeDisclosureHeader::summaryText() const
{
    return m_header.summary;
}

void ComposeDisclosureHeader::updateImages()
{
    const qreal ratio = devicePixelRatioF();
    const QColor secondary = statusToneColor(StatusTone::secondary, palette());
    const QColor tint = m_header.complete ? statusToneColor(StatusTone::green, palette()) : secondary;
    // Without a symbol name the label keeps the pixmap it has.
    if (!m_header.symbol.isEmpty())
        m_symbol->setPixmap(SymbolIcons::pixmap(m_header.symbol, symbolWidth, tint, ratio));
    m_chevron->setPixmap(
        SymbolIcons::pixmap(m_expanded ? u"chevron.down"_s : u"chevron.right"_s, 12, secondary, ratio));
}

void ComposeDisclosureHeader::changeEvent(QEvent *event)
{
    LaidOutButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateImages();
}

ComposeDisclosureSection::ComposeDisclosureSection(ComposeSection section, QWidget *parent)
    : QWidget(parent)
    , m_section(section)
{
    setObjectName(u"compose-disclosure-"_s + toString(section));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    m_header = new ComposeDisclosureHeader(this);
    // Builds on the name set above, so the section's setObjectName() has to come first.
    m_header->setObjectName(objectName() + u"-header"_s);
    layout->addWidget(m_header);
    m_content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_content);
    // The gap to the header belongs to the content, so a closed section leaves no empty strip
    // below its header.
    m_contentLayout->setContentsMargins(0, contentTopPadding, 0, 0);
    layout->addWidget(m_content);
    m_content->hide();
    m_outline = new ComposeOutline(this);
    connect(m_header, &QAbstractButton::clicked, this, [this] { emit expansionRequested(!m_expanded); });
}

void ComposeDisclosureSection::setHeader(const ComposeSectionHeader &header)
{
    m_header->setHeader(header, m_expanded);
    setAccessibleName(header.title);
}

void ComposeDisclosureSection::setExpanded(bool expanded, bool animated)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    // The header gets its own values back with the new state, so the chevron turns at once, before
    // the content starts to move.
    m_header->setHeader(m_header->header(), expanded);
    if (expanded)
        Motion::unfold(*m_content, Motion::sectionChange, animated);
    else
        Motion::fold(*m_content, Motion::sectionChange, animated);
}

QWidget *ComposeDisclosureSection::setCard(QWidget *card)
{
    // m_card is a QPointer, so a card deleted elsewhere reads as null here. Null is also returned
    // when the same card is given again, which leaves the caller with nothing to take care of.
    QWidget *old = m_card;
    if (old == card)
        return nullptr;
    // removeWidget() ends only the layout's hold on the card; it is still a child of the content
    // widget, and the caller decides where it goes next.
    if (old)
        m_contentLayout->removeWidget(old);
    m_card = card;
    if (card) {
        m_contentLayout->addWidget(card);
        // In a closed section this only marks the card as shown; it becomes visible when the
        // content does.
        card->show();
    }
    return old;
}

void ComposeDisclosureSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal strength = m_outline->strength();
    // The hairline and the accent cross-fade, so the outline grows out of the border.
    const qreal width = 1 + (ComposeOutline::width - 1) * strength;
    // A stroke is centred on its path, so moving the path in by half the pen width keeps the whole
    // line inside the widget. The width runs from 1 at strength 0 to ComposeOutline::width at
    // strength 1.
    const qreal inset = width / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), ComposeOutline::cornerRadius,
                        ComposeOutline::cornerRadius);
    painter.fillPath(path, palette().color(QPalette::AlternateBase));
    QColor separator = palette().color(QPalette::Mid);
    separator.setAlphaF(0.45);
    const QColor accent = palette().color(QPalette::Highlight);
    // Each channel moves linearly, alpha included: at strength 0.5 with an opaque accent the alpha
    // is 0.45 + 0.55 * 0.5 = 0.725. The strength has to stay between 0 and 1 for the channels to
    // be valid.
    const QColor stroke = QColor::fromRgbF(separator.redF() + (accent.redF() - separator.redF()) * strength,
                                           separator.greenF() + (accent.greenF() - separator.greenF()) * strength,
                                           separator.blueF() + (accent.blueF() - separator.blueF()) * strength,
                                           separator.alphaF() + (accent.alphaF() - separator.alphaF()) * strength);
    painter.setPen(QPen(stroke, width));
    painter.drawPath(path);
}

} // namespace kestrelay
