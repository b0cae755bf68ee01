#include "views/components/ButtonStyles.h"

#include <QPalette>
#include <QPushButton>

namespace kestrelay::ButtonStyles {

void makeProminent(QAbstractButton &button)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
    button.setPalette(palette);
}

void makeLink(QAbstractButton &button)
{
    if (auto *push = qobject_cast<QPushButton *>(&button))
        push->setFlat(true);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::Link));
    button.setPalette(palette);
    button.setCursor(Qt::PointingHandCursor);
}

} // namespace kestrelay::ButtonStyles
