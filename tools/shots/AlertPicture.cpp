/*
 * Sizes the alert, copies its pixels into a shadowed label owned by the screen, then hides the
 * alert.
 */
#include "AlertPicture.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMessageBox>

namespace kestrelay::shots {

void pictureAlertOver(QWidget &screen, QMessageBox &alert)
{
    alert.adjustSize();
    auto *picture = new QLabel(&screen);
    picture->setPixmap(alert.grab());
    picture->adjustSize();
    // A 400 wide picture on a 1000 wide screen starts at x 300.
    picture->move((screen.width() - picture->width()) / 2, 60);
    auto *shadow = new QGraphicsDropShadowEffect(picture);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    picture->setGraphicsEffect(shadow);
    picture->show();
    picture->raise();
    alert.hide();
}

} // namespace kestrelay::shots
