/*
 * Lets the user pick a start time and a time zone for a campaign, and hands the confirmed pair to
 * a callback. The pair lives in m_choice as an instant and a zone identifier, and the editor, the
 * zone label and the end time are drawn from it. showChoice() writes it to the editor and
 * startEdited() reads an edit back; both lead to updateFigures(), which ends by enabling or
 * disabling the confirm button. That last test is repeated every second and once more on
 * confirmation, because a start that was far enough ahead comes too close as time passes.
 */
#include "views/send/ScheduleSendSheet.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "platform/Clock.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/RoundedPanel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/send/RecoveryStatusDelegate.h"
#include "views/send/TimeZoneCatalog.h"
#include "views/send/TimeZonePickerPopup.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int sheetInset = 24;
constexpr int badgeSize = 46;
constexpr int badgeSymbolSize = 24;
constexpr int noticeSymbolSize = 14;

QLabel *scheduleSecondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The campaign title is shown through this label too, so any markup in it must appear as
    // typed.
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The symbol on a faint disc of its own colour, as the header of a sheet shows what it is about.
QLabel *headerBadge(QStringView symbol, const QColor &tint, QWidget *parent)
{
    const qreal ratio = parent->devicePixelRatioF();
    // The pixmap is allocated in device pixels but painted in logical units. At a ratio of 2 the
    // disc is 92 pixels wide while the drawing below still counts 46, which keeps it sharp.
    QPixmap disc(QSize(badgeSize, badgeSize) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(tint, 0.1));
    painter.drawEllipse(QRectF(0, 0, badgeSize, badgeSize));
    // Centres the symbol: (46 - 24) / 2 leaves 11 on each side.
    const int offset = (badgeSize - badgeSymbolSize) / 2;
    painter.drawPixmap(QRect(offset, offset, badgeSymbolSize, badgeSymbolSize),
                       SymbolIcons::tintedPixmap(symbol, badgeSymbolSize, tint, ratio, parent->style()));
    // Painting has to end before the label takes its copy of the pixmap.
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(disc);
    label->setFixedSize(badgeSize, badgeSize);
    return label;
}

// The editor shows a zone's wall clock as plain fields: a QDateTimeEdit of Qt 6.4 knows no zone,
// and in UTC it skips no hour of its own.
QDateTime editorValue(Timestamp instant, const QTimeZone &zone)
{
    // The fields are relabelled, not converted: 09:00 on the zone's clock becomes 09:00 UTC in the
    // editor. The result is therefore not the real instant, and the way back must go through the
    // zone, as startEdited() does.
    const QDateTime wall = ScheduleSheetRules::wallClock(instant, zone);
    return QDateTime(wall.date(), wall.time(), QTimeZone::utc());
}

} // namespace

// m_earliestStart is fixed when the sheet opens and serves only as the basis for the editor's
// lower bound. Whether the start is still acceptable is judged against the clock at the time of
// each test.
ScheduleSendSheet::ScheduleSendSheet(const ScheduleSheetInput &input, ScheduleAction onSchedule, Clock &clock,
                                     const TimeZoneCatalog &catalog, QWidget *parent)
    : QDialog(parent)
    , m_input(input)
    , m_onSchedule(std::move(onSchedule))
    , m_clock(clock)
    , m_catalog(catalog)
    , m_choice{input.scheduledAt, input.timeZoneIdentifier}
    , m_earliestStart(clock.now().addingSeconds(ScheduleSheetRules::minimumLeadSeconds))
{
    setObjectName(u"schedule-sheet"_s);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalägg utskicket")));
    setWindowModality(Qt::WindowModal);
    // makeHeader() breaks the campaign title to lines that fit this width, so the width must not
    // vary.
    setFixedWidth(sheetWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sheetInset, sheetInset, sheetInset, sheetInset);
    layout->setSpacing(20);
    // The header copies windowTitle(), so the title has to be set before this call.
    layout->addWidget(makeHeader(input.campaignTitle));

    auto *startRow = new QHBoxLayout;
    startRow->setSpacing(12);
    auto *startLabel = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Start")), this);
    startLabel->setFont(AppFonts::body(QFont::DemiBold));
    m_start = new QDateTimeEdit(this);
    m_start->setObjectName(u"schedule-start"_s);
    m_start->setAccessibleName(startLabel->text());
    m_start->setFont(AppFonts::body(QFont::DemiBold));
    // Must match the UTC values from editorValue(). In local time the editor would apply the
    // computer's own clock changes to the fields of another zone.
    m_start->setTimeSpec(Qt::UTC);
    // Short date and time in the sheet's locale, so the field order and the 12 or 24 hour clock
    // follow it.
    m_start->setDisplayFormat(locale().dateFormat(QLocale::ShortFormat) + u' '
                              + locale().timeFormat(QLocale::ShortFormat));
    startLabel->setBuddy(m_start);
    startRow->addWidget(startLabel);
    startRow->addWidget(m_start);
    startRow->addStretch(1);
    layout->addLayout(startRow);

    layout->addWidget(makeFigures());
    layout->addWidget(makeNotice());
    layout->addWidget(makeButtons());

    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, &ScheduleSendSheet::startEdited);
    // Comes after all the parts are made, since it writes to the zone button, the end time and the
    // confirm button as well as the editor.
    showChoice();
    checkEverySecond();
    // Fits the height once the texts are filled in; the width is already fixed.
    adjustSize();
}

ScheduleSendSheet::~ScheduleSendSheet() = default;

QWidget *ScheduleSendSheet::makeHeader(const QString &campaignTitle)
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    // Decoration only: the title says what the sheet is for.
    row->addWidget(headerBadge(u"clock.badge.checkmark", statusToneColor(StatusTone::purple, palette()), header), 0,
                   Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(windowTitle(), header);
    title->setObjectName(u"schedule-title"_s);
    title->setFont(AppFonts::title2(QFont::DemiBold));
    texts->addWidget(title);
    // What the badge leaves for the text: 48 for the two insets, 46 for the badge and 14 for the
    // spacing make 108 less than the sheet's width.
    const int textWidth = sheetWidth - 2 * sheetInset - badgeSize - row->spacing();
    // The label does not wrap, so the title is broken into lines here and joined with line
    // separators. The lines are measured in the sheet's font, so giving the subtitle another font
    // would make them too long or too short.
    auto *subtitle = scheduleSecondaryLabel(
        RecoveryStatusDelegate::messageLines(outsideText(campaignTitle), font(), textWidth).join(QChar::LineSeparator),
        header);
    subtitle->setObjectName(u"schedule-campaign-title"_s);
    // The plain title, without the line breaks put in for display.
    subtitle->setAccessibleName(campaignTitle);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    return header;
}

QWidget *ScheduleSendSheet::makeFigures()
{
    auto *figures = new QWidget(this);
    auto *grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(9);
    // Column 2 holds nothing and takes the spare width, so the labels and values stay together at
    // the leading edge.
    grid->setColumnStretch(2, 1);

    // Appends a row below the last one: with the zone in row 0, the recipients land in row 1, the
    // senders in row 2 and the end time in row 3.
    const auto addRow = [&](const char *label, QWidget *value) {
        const int row = grid->rowCount();
        grid->addWidget(scheduleSecondaryLabel(uiText(label), figures), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    };
    m_zoneButton = new QPushButton(figures);
    m_zoneButton->setObjectName(u"schedule-timezone"_s);
    m_zoneButton->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj tidszon")));
    // The label and the symbol are laid out inside the button in place of a text of its own. Its
    // size hint does not count them, which is why updateFigures() sets a minimum size.
    auto *zoneRow = new QHBoxLayout(m_zoneButton);
    zoneRow->setContentsMargins(10, 5, 10, 5);
    zoneRow->setSpacing(7);
    m_zoneLabel = new QLabel(m_zoneButton);
    m_zoneLabel->setObjectName(u"schedule-timezone-label"_s);
    m_zoneLabel->setTextFormat(Qt::PlainText);
    // The label lies on top of the button; letting the mouse through makes the whole face react as
    // one button. The same goes for the chevron below.
    m_zoneLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *chevron =
        SymbolIcons::label(u"chevron.up.chevron.down", 10, palette().color(QPalette::PlaceholderText), m_zoneButton);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    zoneRow->addWidget(m_zoneLabel);
    zoneRow->addWidget(chevron);
    connect(m_zoneButton, &QPushButton::clicked, this, &ScheduleSendSheet::openTimeZonePicker);
    grid->addWidget(scheduleSecondaryLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tidszon")), figures), 0, 0,
                    Qt::AlignLeft | Qt::AlignVCenter);
    // Row 0 by name: rowCount() is already 1 for an empty grid.
    grid->addWidget(m_zoneButton, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // The two counts are written once, since nothing in the sheet changes them. The end time
    // depends on the chosen start and zone, so its label is kept as a member and filled by
    // updateFigures().
    auto *recipients = new QLabel(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld"), {m_input.recipientCount}), figures);
    recipients->setObjectName(u"schedule-recipients"_s);
    addRow(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare"), recipients);
    auto *senders = new QLabel(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld"), {m_input.senderCount}), figures);
    senders->setObjectName(u"schedule-senders"_s);
    addRow(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare"), senders);
    m_end = new QLabel(figures);
    m_end->setObjectName(u"schedule-end"_s);
    addRow(QT_TRANSLATE_NOOP("Kestrelay", "Beräknad sluttid"), m_end);
    return figures;
}

QWidget *ScheduleSendSheet::makeNotice()
{
    auto *notice = new RoundedPanel(10, 12, 8, this);
    notice->setObjectName(u"schedule-notice"_s);
    // The faintest fill of the text colour, at 55 %.
    notice->setFill(withOpacity(palette().color(QPalette::WindowText), 0.1 * 0.55));
    // Pairs each symbol with a source text that is only marked for translation here; uiText()
    // looks it up in the loop.
    const std::pair<const char16_t *, const char *> lines[] = {
        {u"macbook",
         KESTRELAY_DESKTOP_TEXT("Kestrelay", "Kestrelay måste vara igång och Macen måste vara vaken vid start.")},
        {u"checkmark.circle", QT_TRANSLATE_NOOP("Kestrelay", "Låt datorn arbeta ostört tills utskicket är klart.")},
        {u"moon.zzz",
         KESTRELAY_DESKTOP_TEXT("Kestrelay", "Om Macen vaknar högst 60 minuter sent försöker Kestrelay starta då.")},
    };
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    for (const auto &[symbol, text] : lines) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(SymbolIcons::label(symbol, noticeSymbolSize, secondary, notice), 0, Qt::AlignTop);
        auto *label = scheduleSecondaryLabel(uiText(text), notice);
        label->setFont(AppFonts::subheadline());
        label->setWordWrap(true);
        row->addWidget(label, 1);
        notice->contentLayout()->addLayout(row);
    }
    return notice;
}

QWidget *ScheduleSendSheet::makeButtons()
{
    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), buttons);
    cancel->setObjectName(u"schedule-cancel"_s);
    // With auto-default on, this button would become the default while it has the focus and take
    // the Return key from the confirm button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    row->addStretch(1);
    m_schedule = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalägg")), buttons);
    m_schedule->setObjectName(u"schedule-confirm"_s);
    ButtonStyles::makeProminent(*m_schedule);
    m_schedule->setDefault(true);
    connect(m_schedule, &QPushButton::clicked, this, &ScheduleSendSheet::schedule);
    row->addWidget(m_schedule);
    return buttons;
}

void ScheduleSendSheet::selectTimeZone(const QString &identifier)
{
    // A zone change can move the instant as well as the identifier, so a changed choice is drawn
    // anew in full, the editor's lower bound included. An equal one stops here and leaves the
    // editor untouched.
    const ScheduleChoice moved = ScheduleSheetRules::selectTimeZone(m_choice, identifier, m_catalog);
    if (moved == m_choice)
        return;
    m_choice = moved;
    showChoice();
}

TimeZonePickerPopup *ScheduleSendSheet::openTimeZonePicker()
{
    // Closes an earlier popup before its pointer is replaced, so that two are not open side by
    // side.
    if (m_picker)
        m_picker->close();
    m_picker = new TimeZonePickerPopup(m_catalog, m_choice.timeZoneIdentifier, m_choice.scheduledAt, this);
    connect(m_picker, &TimeZonePickerPopup::zoneChosen, this, [this](const QString &identifier) {
        selectTimeZone(identifier);
        if (m_picker)
            m_picker->close();
    });
    // Inside the window the sheet belongs to, as far as it fits there; the screen for a sheet of
    // its own.
    QRect bounds = screen() ? screen()->availableGeometry() : QRect();
    // With both a screen and a parent the bounds are their overlap, so a window partly off the
    // screen does not draw the popup out of view. Without a known screen the parent's window alone
    // counts.
    if (parentWidget())
        bounds = bounds.isNull() ? parentWidget()->window()->geometry()
                                 : bounds.intersected(parentWidget()->window()->geometry());
    m_picker->openBelow(m_zoneButton, bounds);
    return m_picker;
}

void ScheduleSendSheet::showChoice()
{
    const QTimeZone zone = m_catalog.zoneOrCurrent(m_choice.timeZoneIdentifier);
    const QDateTime value = editorValue(m_choice.scheduledAt, zone);
    // Changing the minimum can move the editor's value and emit dateTimeChanged. startEdited()
    // would then overwrite m_choice with a value that nobody chose. The signals stay blocked until
    // this method returns, so updateFigures() is called directly.
    const QSignalBlocker quiet(m_start);
    // The editor offers the whole day of the earliest start: its typing refuses a date whose time
    // of day would make it too early, so near midnight today could not be typed over the next
    // day's proposal. An earlier time of that day is shown as it is and "Schemalägg" stays
    // disabled, as it does for a zone change that moves the start before the earliest one.
    const QDateTime earliest = editorValue(m_earliestStart, zone);
    // The minimum goes in before the value, which the old bound could otherwise clamp. With an
    // earliest start at 14:02 on the 5th, the bound is the 5th at 00:00; a choice at 23:30 on the
    // 4th lowers it to just that time.
    m_start->setMinimumDateTime(std::min(QDateTime(earliest.date(), QTime(0, 0), QTimeZone::utc()), value));
    m_start->setDateTime(value);
    updateFigures();
}

void ScheduleSendSheet::startEdited()
{
    // Only the date and time fields count here; the UTC label they carry is dropped and the chosen
    // zone gives them their meaning.
    const QDateTime wall = m_start->dateTime();
    const std::optional<Timestamp> instant =
        ScheduleSheetRules::instantAt(wall.date(), wall.time(), m_catalog.zoneOrCurrent(m_choice.timeZoneIdentifier));
    if (!instant) {
        // A time the zone skips keeps the instant, shown again as the zone reads it.
        showChoice();
        return;
    }
    // The editor is not written back after a valid edit, so the cursor and a half-typed field are
    // left alone.
    m_choice.scheduledAt = *instant;
    updateFigures();
}

void ScheduleSendSheet::updateFigures()
{
    // The label takes the instant too and is made again when only the start moves, since a zone's
    // offset can differ between January and July.
    const QString label = TimeZoneCatalog::timeZoneLabel(m_choice.timeZoneIdentifier, m_choice.scheduledAt);
    m_zoneLabel->setText(label);
    m_zoneButton->setAccessibleDescription(label);
    // Follows the label just set, so the button has room for a longer zone text.
    m_zoneButton->setMinimumSize(m_zoneButton->layout()->sizeHint());
    const Timestamp end = ScheduleSheetRules::endTime(m_choice.scheduledAt, m_input.estimatedDuration);
    m_end->setText(
        ScheduleSheetRules::endTimeText(end, m_catalog.zoneOrCurrent(m_choice.timeZoneIdentifier), locale()));
    updateScheduleButton();
}

void ScheduleSendSheet::updateScheduleButton()
{
    m_schedule->setEnabled(ScheduleSheetRules::canSchedule(m_choice.scheduledAt, m_clock.now()));
}

void ScheduleSendSheet::checkEverySecond()
{
    // Each tick tests the start and then books the next tick, so the checks go on without any edit
    // by the user. m_tick is replaced every time and stands for the latest booking.
    m_tick = m_clock.callAfter(1000, this, [this] {
        updateScheduleButton();
        checkEverySecond();
    });
}

void ScheduleSendSheet::schedule()
{
    // The button may have been enabled a moment ago; the time is what counts.
    updateScheduleButton();
    // A start that has come too close in the meantime leaves the sheet open with the button
    // disabled, so the user can pick a later one.
    if (!m_schedule->isEnabled())
        return;
    // The callback runs while the sheet is still open, and its outcome is not read: the sheet
    // closes as accepted afterwards. An empty callback is skipped, and the sheet closes in the
    // same way.
    if (m_onSchedule)
        m_onSchedule(m_choice.scheduledAt, m_choice.timeZoneIdentifier);
    accept();
}

} // namespace kestrelay
