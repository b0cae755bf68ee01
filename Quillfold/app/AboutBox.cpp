/*
 * Builds the About message box in its constructor from the name and version held by
 * QCoreApplication, so both must be set before the box is made.
 */
#include "app/AboutBox.h"

#include "app/ApplicationIcon.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kestrelay {

AboutBox::AboutBox(QWidget *parent)
    : QMessageBox(parent)
{
    setObjectName(u"about-box"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Om Kestrelay"));
    setWindowTitle(title);
    setTextFormat(Qt::PlainText);
    setText(QCoreApplication::applicationName());
    setInformativeText(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Version %@"), {QCoreApplication::applicationVersion()}));
    // With a device pixel ratio of 2, the 64 by 64 icon is asked for at up to 128 pixels a side,
    // which keeps it sharp.
    setIconPixmap(applicationIcon().pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
    setStandardButtons(QMessageBox::Ok);
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    // Qt's own object name for the text label; without such a child the name keeps its normal
    // font.
    if (auto *name = findChild<QWidget *>(u"qt_msgbox_label"_s))
        name->setFont(nameFont);
}

} // namespace kestrelay
