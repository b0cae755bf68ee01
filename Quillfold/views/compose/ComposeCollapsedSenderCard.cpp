/*
 * Builds a card that acts as one button: a check mark, a column of three texts and a chevron, laid
 * out in an AppCard that fills the button. Two of the texts are fixed; setSummary() passes the
 * third to the eliding label, to the accessible name and to the copy that summary() returns. The
 * two symbols are pixmaps with their colours drawn in, so updateImages() runs once at construction
 * and again when the palette or the style changes.
 */
#include "views/compose/ComposeCollapsedSenderCard.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppCard.h"
#include "views/components/AppFonts.h"
#include "views/components/ElidedLabel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int checkSize = 20;

// The secondary colour is set as a palette role, not as a fixed colour, so the text follows a
// palette change by itself, unlike the symbols.
QLabel *label(const QString &text, const QFont &font, bool secondary, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setFont(font);
    if (secondary)
        result->setForegroundRole(QPalette::PlaceholderText);
    result->setAttribute(Qt::WA_TransparentForMouseEvents);
    return result;
}

} // namespace

ComposeCollapsedSenderCard::ComposeCollapsedSenderCard(const AccessibilityPreferences *preferences, QWidget *parent)
    : LaidOutButton(parent)
{
    setObjectName(u"compose-sender-summary"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa och ändra avsändare")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new AppCard(false, preferences, this);
    // Qt then skips the card and everything in it when it looks for the widget under the pointer,
    // so hovering and pressing reach the button.
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_card);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_check = new QLabel(m_card);
    // The column is 20 + 4 = 24 px wide, which leaves 2 px on each side of the centred symbol.
    m_check->setFixedWidth(checkSize + 4);
    m_check->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(
        label(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")), AppFonts::body(QFont::DemiBold), false, m_card));
    // The summary takes the room the row leaves and is cut only when it does not fit, in the
    // middle: when there is one sender it is the address, whose start and domain both matter.
    m_summary = new ElidedLabel(Qt::ElideMiddle, m_card);
    m_summary->setObjectName(u"compose-sender-summary-text"_s);
    m_summary->setFont(AppFonts::subheadline());
    m_summary->setForegroundRole(QPalette::PlaceholderText);
    m_summary->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_summary);
    column->addWidget(label(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ansluten till Apple Mail")), AppFonts::subheadline(),
                            true, m_card));
    m_chevron = new QLabel(m_card);
    row->addWidget(m_check);
    // Only the text column stretches, which holds the chevron at the right edge and gives the
    // summary its room.
    row->addLayout(column, 1);
    row->addSpacing(8);
    row->addWidget(m_chevron);
    m_card->contentLayout()->addLayout(row);
    updateImages();
}

void ComposeCollapsedSenderCard::setSummary(const QString &summary)
{
    // Kept in full, so summary() does not depend on what the label has cut away.
    m_summaryText = summary;
    setAccessibleName(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare, %@. Visa inställningarna"), {summary}));
    m_summary->setOutsideText(summary);
}

void ComposeCollapsedSenderCard::updateImages()
{
    const qreal ratio = devicePixelRatioF();
    m_check->setPixmap(
        SymbolIcons::pixmap(u"checkmark.circle.fill", checkSize, statusToneColor(StatusTone::green, palette()), ratio));
    m_chevron->setPixmap(
        SymbolIcons::pixmap(u"chevron.down", 12, statusToneColor(StatusTone::secondary, palette()), ratio));
}

void ComposeCollapsedSenderCard::changeEvent(QEvent *event)
{
    LaidOutButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateImages();
}

} // namespace kestrelay
