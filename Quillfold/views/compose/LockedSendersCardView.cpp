/*
 * Builds the widgets once and refills them from each new card. setCard() stores the card, replaces
 * the texts and address labels, and finishes in updateColors(), which works from the stored card
 * and the current palette. A palette change runs that last step alone, so the colours follow the
 * theme without the texts or labels being rebuilt.
 */
#include "views/compose/LockedSendersCardView.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

LockedSendersCardView::LockedSendersCardView(QWidget *parent)
    : RoundedPanel(cornerRadius, padding, 8, parent)
{
    setObjectName(u"locked-senders-card"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    contentLayout()->addLayout(row);

    m_title = new QLabel(this);
    m_title->setObjectName(u"locked-senders-title"_s);
    m_title->setFont(AppFonts::subheadline(QFont::DemiBold));
    m_title->setWordWrap(true);
    m_message = new QLabel(this);
    m_message->setObjectName(u"locked-senders-message"_s);
    m_message->setFont(AppFonts::subheadline());
    m_message->setForegroundRole(QPalette::PlaceholderText);
    m_message->setWordWrap(true);

    // The symbol is a square as high as one line of the title, so the title's font must be set
    // before this is measured.
    const int symbolSize = m_title->fontMetrics().height();
    m_symbol = new QLabel(this);
    m_symbol->setFixedSize(symbolSize, symbolSize);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(m_title);
    column->addWidget(m_message);
    row->addLayout(column, 1);

    m_addresses = new QVBoxLayout;
    m_addresses->setSpacing(2);
    contentLayout()->addLayout(m_addresses);

    m_more = new QLabel(this);
    m_more->setObjectName(u"locked-senders-more"_s);
    m_more->setFont(AppFonts::subheadline());
    m_more->setForegroundRole(QPalette::PlaceholderText);
    contentLayout()->addWidget(m_more);

    m_manage = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hantera avsändaradresser")), this);
    m_manage->setObjectName(u"locked-senders-manage"_s);
    m_manage->setAutoDefault(false);
    m_manage->setFont(AppFonts::subheadline());
    connect(m_manage, &QPushButton::clicked, this, &LockedSendersCardView::manageRequested);
    contentLayout()->addWidget(m_manage, 0, Qt::AlignLeft);

    // Comes last because setCard() uses the labels, the address layout and the button created
    // above.
    setCard(LockedSendersCard());
}

void LockedSendersCardView::setCard(const LockedSendersCard &card)
{
    m_card = card;
    m_title->setText(card.title);
    m_message->setText(card.message);
    // takeAt() hands over the layout item but not its label, which the card still owns as a child,
    // so both are deleted. It returns null once the layout is empty.
    while (QLayoutItem *item = m_addresses->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(AppFonts::subheadline().pixelSize());
    for (const QString &address : card.shownAddresses) {
        auto *label = new QLabel(this);
        label->setObjectName(u"locked-senders-address"_s);
        setOutsideText(label, address);
        label->setFont(mono);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_addresses->addWidget(label);
        // A child created under a visible parent starts hidden; this shows the label at once.
        label->show();
    }
    m_more->setText(card.moreText);
    // Without a problem the line stays hidden even when the card carries a text for it.
    m_more->setVisible(card.hasProblem && !card.moreText.isEmpty());
    m_manage->setVisible(card.hasProblem);
    updateColors();
}

QStringList LockedSendersCardView::shownAddresses() const
{
    // Reads the labels rather than m_card, so the result is what is on screen, from top to bottom.
    QStringList addresses;
    for (int i = 0; i < m_addresses->count(); ++i) {
        if (const auto *label = qobject_cast<QLabel *>(m_addresses->itemAt(i)->widget()))
            addresses.append(label->text());
    }
    return addresses;
}

void LockedSendersCardView::changeEvent(QEvent *event)
{
    RoundedPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

void LockedSendersCardView::updateColors()
{
    // One tone colours both symbol and fill: a problem gives an orange triangle on orange at 0.08
    // opacity, otherwise a green check mark on green.
    const QColor tone = statusToneColor(m_card.hasProblem ? StatusTone::orange : StatusTone::green, palette());
    setFill(withOpacity(tone, fillOpacity));
    m_symbol->setPixmap(
        SymbolIcons::pixmap(m_card.hasProblem ? u"exclamationmark.triangle.fill"_s : u"checkmark.circle.fill"_s,
                            m_symbol->width(), tone, devicePixelRatioF()));
}

} // namespace kestrelay
