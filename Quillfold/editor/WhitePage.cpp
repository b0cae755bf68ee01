#include "editor/WhitePage.h"

#include <QPalette>
#include <QTextEdit>

namespace kestrelay {

void applyWhitePage(QTextEdit &view)
{
    QPalette palette = view.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
        // Text without a colour of its own, and the caret, are drawn in the text colour.
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    view.setPalette(palette);
    view.setFrameShape(QFrame::NoFrame);
    view.viewport()->setAutoFillBackground(true);
}

} // namespace kestrelay
