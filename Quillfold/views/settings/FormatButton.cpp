/*
 * Sets up a flat symbol button whose click runs a callable the button's connection owns.
 */
#include "views/settings/FormatButton.h"

#include "views/components/SymbolIcons.h"

namespace kestrelay {

FormatButton::FormatButton(const QString &symbol, const QString &help, std::function<void()> action, QWidget *parent)
    : QToolButton(parent)
    , m_symbol(symbol)
{
    setIcon(SymbolIcons::icon(symbol));
    setIconSize(QSize(16, 16));
    setAutoRaise(true);
    setFixedWidth(width);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(help);
    setAccessibleName(help);
    // Calling an empty std::function throws, so without an action nothing is connected.
    if (action)
        connect(this, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
}

} // namespace kestrelay
