/*
 * Builds a row of three tiles, each an icon with a count above a title, and keeps their numbers
 * current. A tile's look, widget, count label and value share one index across four arrays, so
 * their orders must agree. The constructor makes the widgets; setCounts() stores new values, and
 * both it and changeEvent() leave the writing of text to updateTexts().
 */
#include "views/send/SendSummaryStrip.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/RoundedPanel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

struct SummaryTileLook
{
    const char *title;
    const char16_t *symbol;
    StatusTone tone;
    const char16_t *objectName;
};

// Same order as the parameters of setCounts(). The titles are only marked for translation here and
// stay source text; they pass through uiText() when a widget is filled, so a constexpr table can
// hold them.
constexpr std::array<SummaryTileLook, 3> summaryTiles{{
    {QT_TRANSLATE_NOOP("Kestrelay", "Överlämnat till Mail"), u"checkmark", StatusTone::green, u"send-summary-sent"},
    {QT_TRANSLATE_NOOP("Kestrelay", "Väntar"), u"clock", StatusTone::blue, u"send-summary-pending"},
    {QT_TRANSLATE_NOOP("Kestrelay", "Behöver kontroll"), u"exclamationmark", StatusTone::orange,
     u"send-summary-needs-check"},
}};

// The symbol in the tile's colour on the same colour at 12 %.
QLabel *tileIcon(const SummaryTileLook &look, QWidget *parent)
{
    const QColor colour = statusToneColor(look.tone, parent->palette());
    auto *icon = new QLabel(parent);
    icon->setFixedSize(SendSummaryStrip::iconFrame, SendSummaryStrip::iconFrame);
    icon->setAlignment(Qt::AlignCenter);
    QColor fill = colour;
    fill.setAlphaF(0.12);
    // HexArgb writes the alpha into the style sheet colour. The plain name() would drop it and
    // paint the full colour behind a symbol of that same colour.
    icon->setStyleSheet(u"background: %1; border-radius: 6px;"_s.arg(fill.name(QColor::HexArgb)));
    icon->setPixmap(SymbolIcons::tintedPixmap(look.symbol, 12, colour, parent->devicePixelRatioF()));
    return icon;
}

} // namespace

SendSummaryStrip::SendSummaryStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-summary"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new RoundedPanel(14, 0, 0, this);
    QColor outline = palette().color(QPalette::Mid);
    outline.setAlphaF(0.45);
    m_panel->setStroke(outline, 1.0);
    outer->addWidget(m_panel);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(10);
    m_panel->contentLayout()->addLayout(row);
    for (size_t i = 0; i < summaryTiles.size(); ++i) {
        const SummaryTileLook &look = summaryTiles[i];
        if (i > 0) {
            auto *divider = new QFrame(m_panel);
            divider->setFrameShape(QFrame::VLine);
            divider->setFrameShadow(QFrame::Plain);
            divider->setForegroundRole(QPalette::Mid);
            divider->setFixedHeight(dividerHeight);
            row->addWidget(divider);
        }
        auto *tile = new QWidget(m_panel);
        tile->setObjectName(QString::fromUtf16(look.objectName));
        tile->setFocusPolicy(Qt::TabFocus);
        auto *tileRow = new QHBoxLayout(tile);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->setSpacing(7);
        tileRow->addWidget(tileIcon(look, tile));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        m_counts[i] = new QLabel(tile);
        m_counts[i]->setFont(AppFonts::subheadline(QFont::DemiBold));
        auto *title = new QLabel(uiText(look.title), tile);
        title->setFont(AppFonts::subheadline());
        title->setForegroundRole(QPalette::PlaceholderText);
        texts->addWidget(m_counts[i]);
        texts->addWidget(title);
        tileRow->addLayout(texts);
        tileRow->addStretch(1);
        // Equal stretch shares the row's spare width among the tiles; the dividers have none and
        // stay narrow.
        row->addWidget(tile, 1);
        m_tiles[i] = tile;
    }
    // Has to follow the loop, because it writes to every label and tile made there. Each count
    // reads 0 until setCounts() brings other values.
    updateTexts();
}

void SendSummaryStrip::setCounts(qint64 sent, qint64 pending, qint64 needsCheck)
{
    const std::array<qint64, 3> values{sent, pending, needsCheck};
    // Unchanged values leave the labels and accessible names untouched. The values start at zero,
    // so a first call with 0, 0, 0 also ends here, its text already written by the constructor.
    if (values == m_values)
        return;
    m_values = values;
    updateTexts();
}

void SendSummaryStrip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The digit grouping of the counts follows the locale, so the stored values are written again
    // without waiting for a new setCounts().
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        updateTexts();
}

void SendSummaryStrip::updateTexts()
{
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        m_counts[i]->setText(locale().toString(m_values[i]));
        // The children are hidden from assistive technology: the tile speaks for them.
        m_tiles[i]->setAccessibleName(uiText(summaryTiles[i].title) + u", "_s + QString::number(m_values[i]));
    }
}

} // namespace kestrelay
