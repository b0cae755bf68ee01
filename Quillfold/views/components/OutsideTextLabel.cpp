#include "views/components/OutsideTextLabel.h"

#include "foundation/OutsideText.h"

#include <QLabel>

namespace kestrelay {

void setOutsideText(QLabel *label, const QString &text)
{
    setPlainTextFormat(label);
    label->setText(outsideText(text));
}

void setPlainTextFormat(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
}

} // namespace kestrelay
