#include "views/components/ButtonStyles.h"

#include "views/components/ReadableColours.h"

#include <QPalette>
#include <QPushButton>

namespace kestrelay::ButtonStyles {

namespace {

// Only the groups of an enabled button: the disabled group keeps the style's own greyed colours,
// so a disabled button looks disabled.
constexpr QPalette::ColorGroup enabledGroups[] = {QPalette::Active, QPalette::Inactive};

} // namespace

void makeProminent(QAbstractButton &button)
{
    QPalette palette = button.palette();
    for (const QPalette::ColorGroup group : enabledGroups) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::Button, ReadableColours::fillUnder(palette.color(group, QPalette::Highlight), text));
        palette.setColor(group, QPalette::ButtonText, text);
    }
    button.setPalette(palette);
}

void makeLink(QAbstractButton &button)
{
    if (auto *push = qobject_cast<QPushButton *>(&button))
        push->setFlat(true);
    QPalette palette = button.palette();
    for (const QPalette::ColorGroup group : enabledGroups)
        palette.setColor(group, QPalette::ButtonText,
                         ReadableColours::readableOn(palette.color(group, QPalette::Link), palette.color(group, QPalette::Window)));
    button.setPalette(palette);
    button.setCursor(Qt::PointingHandCursor);
}

} // namespace kestrelay::ButtonStyles
