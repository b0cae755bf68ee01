#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "store/CampaignStore.h"
#include "views/send/ScheduleSendSheet.h"
#include "views/send/TimeZoneCatalog.h"
#include "views/send/TimeZonePickerPopup.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window on the ready campaign, which the send step schedules from.
std::unique_ptr<QWidget> mainWindowOnReady(DemoWorld &demo)
{
    demo.services().store().setSelectedCampaignID(demo.campaigns().ready);
    // The demo never quits: closing the picture's window ends nothing.
    return std::make_unique<MainWindow>(demo.services(), [] {});
}

// The schedule sheet over the window, as the send step opens it for the ready campaign.
ScheduleSendSheet &openSheet(QWidget &screen, DemoWorld &demo)
{
    AppServices &services = demo.services();
    const Campaign campaign = services.store().boundCampaign(demo.campaigns().ready);
    const ScheduleSheetInput input = ScheduleSheetRules::sheetInput(campaign, campaign.recipientsForNextRun().size(),
                                                                    services.clock().now(), TimeZoneCatalog::system());
    auto *sheet = new ScheduleSendSheet(input, {}, services.clock(), TimeZoneCatalog::system(), &screen);
    sheet->show();
    demo.settle();
    return *sheet;
}

QLabel *pictureOf(QWidget &widget, QWidget &screen, int blurRadius)
{
    auto *picture = new QLabel(&screen);
    picture->setPixmap(widget.grab());
    picture->adjustSize();
    auto *shadow = new QGraphicsDropShadowEffect(picture);
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(0, 3);
    picture->setGraphicsEffect(shadow);
    picture->show();
    picture->raise();
    return picture;
}

// The sheet with its time-zone picker open and searched. Both are windows of their own and the
// offscreen screen is smaller than the window, so both are drawn over the window where they
// stand: the sheet near the top, the picker below the "Tidszon" button.
void searchTimeZones(QWidget &screen, DemoWorld &demo)
{
    ScheduleSendSheet &sheet = openSheet(screen, demo);
    TimeZonePickerPopup *picker = sheet.openTimeZonePicker();
    auto *search = picker->findChild<QLineEdit *>(u"schedule-timezone-search"_s);
    auto *button = sheet.findChild<QPushButton *>(u"schedule-timezone"_s);
    if (!search || !button)
        throw std::runtime_error("the time-zone picker did not open");
    search->setText(u"gmt+01"_s);
    demo.settle();

    auto *dimming = new QWidget(&screen);
    dimming->setAttribute(Qt::WA_StyledBackground);
    dimming->setStyleSheet(u"background: rgba(0, 0, 0, 40);"_s);
    dimming->setGeometry(screen.rect());
    dimming->show();
    QLabel *sheetPicture = pictureOf(sheet, screen, 24);
    sheetPicture->move((screen.width() - sheetPicture->width()) / 2, 60);
    QLabel *pickerPicture = pictureOf(*picker, screen, 20);
    const QPoint below = sheetPicture->pos() + button->mapTo(&sheet, QPoint(0, button->height() + 4));
    pickerPicture->move(below.x() + button->width() / 2 - pickerPicture->width() / 2, below.y());
    picker->close();
    sheet.hide();
}

} // namespace

QList<Shot> scheduleShots()
{
    return {
        {u"schedule-sheet"_s, mainWindowOnReady, [](QWidget &screen, DemoWorld &demo) { openSheet(screen, demo); }},
        {u"schedule-timezone-picker"_s, mainWindowOnReady, searchTimeZones},
    };
}

} // namespace kestrelay::shots
