/*
 * Builds a sunken horizontal QFrame line, owned by the parent when one is given.
 */
#include "views/contacts/ContactDivider.h"

#include <QFrame>

namespace kestrelay {

QFrame *contactDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace kestrelay
