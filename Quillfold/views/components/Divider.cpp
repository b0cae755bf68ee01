/*
 * Builds one-line QFrame separators that keep no state here and belong to the parent, if one is
 * given.
 */
#include "views/components/Divider.h"

#include <QFrame>
#include <QPalette>

namespace kestrelay {

QFrame *sunkenDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFrame *plainDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain line is drawn in its foreground role's colour, by default that of text.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace kestrelay
