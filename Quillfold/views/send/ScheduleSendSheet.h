#pragma once

#include "views/send/ScheduleSheetRules.h"
#include "views/send/TimeZonePickerPopup.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QDateTimeEdit;
class QLabel;
class QPushButton;

// The sheet in which the user picks the start and time zone of a scheduled run
// ("schedule-sheet", 500 wide): the campaign's title, the start, the zone (a button that opens the
// time-zone picker), the recipients, senders and estimated end of the run, a notice that the
// computer must be awake and the program running, and "Avbryt" and "Schemalägg" (Return).
//
// The sheet saves nothing. "Schemalägg" hands the chosen instant and zone to the schedule action
// once and closes the sheet; "Avbryt" closes it and hands nothing. "Schemalägg" is disabled while
// the start is less than two minutes ahead, checked again every second as time passes.
//
// The start is edited as the selected zone's wall clock and turned into an instant in that zone;
// a wall-clock time the zone skips (a daylight-saving gap) keeps the instant before it. Changing
// the zone keeps the wall clock (ScheduleSheetRules::selectTimeZone). GUI thread only; the clock
// and the catalog must outlive the sheet.

namespace kestrelay {

class Clock;
class ClockAlarm;
class TimeZoneCatalog;
class TimeZonePickerPopup;

class ScheduleSendSheet : public QDialog
{
    Q_OBJECT

public:
    using ScheduleAction = std::function<void(Timestamp scheduledAt, const QString &timeZoneIdentifier)>;

    static constexpr int sheetWidth = 500;

    ScheduleSendSheet(const ScheduleSheetInput &input, ScheduleAction onSchedule, Clock &clock,
                      const TimeZoneCatalog &catalog, QWidget *parent = nullptr);
    ~ScheduleSendSheet() override;

    ScheduleChoice choice() const { return m_choice; }
    void selectTimeZone(const QString &identifier);
    // Opens a new picker below the "Tidszon" button, as pressing it does.
    TimeZonePickerPopup *openTimeZonePicker();
    TimeZonePickerPopup *timeZonePicker() const { return m_picker; }

private:
    QWidget *makeHeader(const QString &campaignTitle);
    QWidget *makeFigures();
    QWidget *makeNotice();
    QWidget *makeButtons();
    void showChoice();
    void startEdited();
    void updateFigures();
    void updateScheduleButton();
    void checkEverySecond();
    void schedule();

    ScheduleSheetInput m_input;
    ScheduleAction m_onSchedule;
    Clock &m_clock;
    const TimeZoneCatalog &m_catalog;
    ScheduleChoice m_choice;
    // The earliest start the editor offers, taken when the sheet was made.
    Timestamp m_earliestStart;
    std::unique_ptr<ClockAlarm> m_tick;
    QPointer<TimeZonePickerPopup> m_picker;

    QDateTimeEdit *m_start = nullptr;
    QPushButton *m_zoneButton = nullptr;
    QLabel *m_zoneLabel = nullptr;
    QLabel *m_end = nullptr;
    QPushButton *m_schedule = nullptr;
};

} // namespace kestrelay
