/*
 * Builds a fixed row of check, three lines of text and chevron, in which only the summary changes
 * later. The constructor creates everything once; setSummary and summary go straight to the
 * eliding label, so the class holds no copy of the text.
 */
#include "views/workspace/SenderSummaryRow.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ElidedLabel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

SenderSummaryRow::SenderSummaryRow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"sender-summary-row"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    // The check is as tall as a line of the title3 font, so it scales with the text.
    const int checkSize = QFontMetrics(AppFonts::title3()).height();
    auto *check = new QLabel(this);
    check->setPixmap(SymbolIcons::pixmap(u"checkmark.circle.fill"_s, checkSize,
                                         statusToneColor(StatusTone::green, palette()), devicePixelRatioF()));
    check->setFixedSize(checkSize, checkSize);
    row->addWidget(check);

    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")), this);
    title->setObjectName(u"sender-summary-title"_s);
    title->setFont(AppFonts::body(QFont::DemiBold));
    column->addWidget(title);
    m_summary = new ElidedLabel(Qt::ElideMiddle, this);
    m_summary->setObjectName(u"sender-summary-text"_s);
    m_summary->setFont(AppFonts::subheadline());
    m_summary->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_summary);
    // Fixed text: the row checks no connection itself, so it is true only if the row is shown for
    // a connected sender.
    auto *connected = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ansluten till Apple Mail")), this);
    connected->setObjectName(u"sender-summary-connected"_s);
    connected->setFont(AppFonts::subheadline());
    connected->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(connected);
    // The column takes all spare width, which keeps the chevron at the far edge.
    row->addLayout(column, 1);

    // Comes on top of the row's own spacing: 8 + 12 = 20 before the chevron.
    row->addSpacing(8);
    // Measured from the summary's font, so this has to come after its setFont.
    const int chevronSize = m_summary->fontMetrics().height();
    auto *chevron = new QLabel(this);
    chevron->setPixmap(SymbolIcons::pixmap(u"chevron.down"_s, chevronSize, palette().color(QPalette::PlaceholderText),
                                           devicePixelRatioF()));
    chevron->setFixedSize(chevronSize, chevronSize);
    row->addWidget(chevron);
}

void SenderSummaryRow::setSummary(const QString &summary)
{
    m_summary->setFullText(summary);
}

QString SenderSummaryRow::summary() const
{
    return m_summary->fullText();
}

} // namespace kestrelay
