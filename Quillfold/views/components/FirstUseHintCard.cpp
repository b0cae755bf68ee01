/*
 * Lays out a symbol, the hint's text and a close button in one row inside a rounded panel tinted
 * with the highlight colour. The constructor builds the row and sets the first tint; palette
 * changes set it again. The card does not hide itself: a click on the close button only runs the
 * caller's function.
 */
#include "views/components/FirstUseHintCard.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/FirstUseHint.h"
#include "views/components/SymbolIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int hintSymbolSize = 18;
constexpr int closeSymbolSize = 12;

} // namespace

FirstUseHintCard::FirstUseHintCard(const QString &title, const QString &message, std::function<void()> dismiss,
                                   QWidget *parent)
    : RoundedPanel(cornerRadius, padding, 0, parent)
{
    setObjectName(u"first-use-hint"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    contentLayout()->addLayout(row);

    auto *symbol = new QLabel(this);
    symbol->setObjectName(u"hint-symbol"_s);
    symbol->setPixmap(SymbolIcons::pixmap(u"info.circle"_s, hintSymbolSize, palette().color(QPalette::Highlight),
                                          devicePixelRatioF()));
    // The size is in logical pixels; the pixmap gets the device pixel ratio separately.
    symbol->setFixedSize(hintSymbolSize, hintSymbolSize);
    // The symbol only decorates the title, which assistive technology reads.
    symbol->setAccessibleName(QString());
    symbol->setFocusPolicy(Qt::NoFocus);
    row->addWidget(symbol, 0, Qt::AlignTop);

    // The stretch gives the text all spare width, which keeps the close button at the trailing
    // edge.
    row->addWidget(FirstUseHint::titleAndMessage(title, message, this), 1);

    m_close = new QToolButton(this);
    m_close->setObjectName(u"hint-close"_s);
    m_close->setAutoRaise(true);
    m_close->setIcon(SymbolIcons::icon(u"xmark"_s));
    m_close->setIconSize(QSize(closeSymbolSize, closeSymbolSize));
    m_close->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng förklaringen")));
    // Names the hint by its title, so that several close buttons can be told apart when read
    // aloud.
    m_close->setAccessibleName(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Stäng förklaringen om %@"), {title}));
    // An empty function is not connected, since calling it would throw; the button is still shown,
    // but a click then has no effect here.
    if (dismiss)
        connect(m_close, &QToolButton::clicked, this, std::move(dismiss));
    row->addWidget(m_close, 0, Qt::AlignTop);
    updateColors();
}

void FirstUseHintCard::changeEvent(QEvent *event)
{
    RoundedPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

void FirstUseHintCard::updateColors()
{
    // The fill is a colour computed from the palette, not a role looked up when painting, so it
    // has to be worked out again whenever the palette changes.
    setFill(withOpacity(palette().color(QPalette::Highlight), fillOpacity));
}

} // namespace kestrelay
