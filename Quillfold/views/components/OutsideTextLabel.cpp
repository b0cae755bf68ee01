/*
 * Prepares text for labels, tool tips and actions so that Qt shows it literally, not as markup or
 * a mnemonic.
 */
#include "views/components/OutsideTextLabel.h"

#include "foundation/OutsideText.h"

#include <QLabel>

namespace kestrelay {

void setOutsideText(QLabel *label, const QString &text)
{
    setPlainTextFormat(label);
    label->setText(outsideText(text));
}

QString outsideTextToolTip(const QString &text)
{
    return plainTextToolTip(outsideText(text));
}

QString plainTextToolTip(const QString &text)
{
    // Stays empty so that no tool tip shows; inside the paragraph tags it would no longer count as
    // empty.
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString outsideActionText(const QString &text)
{
    return outsideText(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void setPlainTextFormat(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
}

} // namespace kestrelay
