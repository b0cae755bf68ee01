/*
 * Draws a booked run in one of two looks: waiting for its start, or needing attention. The
 * constructor builds every label and all the buttons once; setContent() then fills the labels and
 * picks which buttons show for the state it is given. The button area is laid out by callbacks
 * that read the buttons' hidden flags, so visibility has to be settled before rearrange() is
 * called. The icon and the notice remember what they last showed and are redrawn only when that
 * changes. Presses leave as signals, and the card changes nothing itself.
 */
#include "views/send/ScheduledStateCard.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/FirstFitStack.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/send/SendReadinessCard.h"
#include "views/send/TimeZoneCatalog.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeZone>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *gridLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Converts an instant to the wall clock of the named zone, or of the system's zone when the
// identifier names none. Start and end both pass through here, so they are shown in the same zone.
QDateTime inZone(Timestamp at, const QString &identifier)
{
    const QTimeZone zone =
        TimeZoneCatalog::namesZone(identifier) ? QTimeZone(identifier.toUtf8()) : QTimeZone::systemTimeZone();
    return at.toDateTime().toTimeZone(zone);
}

QString timeOfDay(const QDateTime &at)
{
    return QLocale().toString(at.time(), QLocale::ShortFormat);
}

} // namespace

// Texts that depend on the schedule stay unset here; they come with the first setContent().
ScheduledStateCard::ScheduledStateCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-scheduled-content"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    const SendCardHead head = addSendCardHead(this, layout, u"send-scheduled"_s, u"send-scheduled-detail"_s);
    m_icon = head.icon;
    m_title = head.title;
    m_detail = head.detail;

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(26);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    const QString labels[] = {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Start")),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tidszon")),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Beräknad sluttid")),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare"))};
    // Runs parallel to the labels above: row n pairs labels[n] with values[n]. A new row needs an
    // entry at the same place in both arrays and a higher loop bound.
    QLabel **values[] = {&m_start, &m_zone, &m_end, &m_recipients};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(gridLabel(labels[row], this), row, 0, Qt::AlignTop | Qt::AlignLeft);
        *values[row] = new QLabel(this);
        grid->addWidget(*values[row], row, 1);
    }
    layout->addLayout(grid);

    auto *notice = new QHBoxLayout;
    notice->setSpacing(6);
    m_noticeIcon = new QLabel(this);
    notice->addWidget(m_noticeIcon, 0, Qt::AlignTop);
    m_notice = new QLabel(this);
    m_notice->setObjectName(u"send-scheduled-notice"_s);
    m_notice->setFont(AppFonts::subheadline());
    m_notice->setForegroundRole(QPalette::PlaceholderText);
    m_notice->setWordWrap(true);
    notice->addWidget(m_notice, 1);
    layout->addLayout(notice);

    m_buttons = new FirstFitStack(this);
    m_changeTime = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ändra tid…")), m_buttons);
    m_changeTime->setObjectName(u"send-scheduled-change"_s);
    m_cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avboka")), m_buttons);
    m_cancel->setObjectName(u"send-scheduled-cancel"_s);
    m_startNow = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avboka och starta nu")), m_buttons);
    m_startNow->setObjectName(u"send-scheduled-start-now"_s);
    ButtonStyles::makeProminent(*m_startNow);
    m_rebook = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Boka ny tid…")), m_buttons);
    m_rebook->setObjectName(u"send-scheduled-rebook"_s);
    m_cancelAndReview = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avboka och granska")), m_buttons);
    m_cancelAndReview->setObjectName(u"send-scheduled-cancel-review"_s);
    // Five buttons share three signals. Changing the time and booking a new one emit the same
    // signal, as do the two plain cancel buttons, so a receiver cannot tell from the signal which
    // of the pair was pressed.
    connect(m_changeTime, &QPushButton::clicked, this, &ScheduledStateCard::changeTimePressed);
    connect(m_rebook, &QPushButton::clicked, this, &ScheduledStateCard::changeTimePressed);
    connect(m_cancel, &QPushButton::clicked, this, &ScheduledStateCard::cancelPressed);
    connect(m_cancelAndReview, &QPushButton::clicked, this, &ScheduledStateCard::cancelPressed);
    connect(m_startNow, &QPushButton::clicked, this, &ScheduledStateCard::cancelAndStartNowPressed);

    // The order in which buttons appear, in the row as well as in the column.
    const QList<QPushButton *> order{m_startNow, m_changeTime, m_rebook, m_cancel, m_cancelAndReview};
    // Evaluated anew on each call, so an arrangement follows the current state. It holds its own
    // copy of the list because the callbacks outlive the constructor. The test is isHidden() and
    // not isVisible(), since the latter is false for every button while the card itself is not on
    // screen.
    const auto shown = [order] {
        QList<QPushButton *> visible;
        for (QPushButton *button : order) {
            if (!button->isHidden())
                visible.append(button);
        }
        return visible;
    };
    // The first arrangement is a single row. It reports the width it needs as each shown button's
    // size hint plus 6 for spacing: hints of 100 and 80 ask for 192.
    m_buttons->addArrangement({[shown] {
                                   int width = 0;
                                   for (QPushButton *button : shown())
                                       width += button->sizeHint().width() + 6;
                                   return width;
                               },
                               [shown] {
                                   auto *row = new QHBoxLayout;
                                   row->setContentsMargins(0, 0, 0, 0);
                                   // This stretch and the one after the buttons share the spare
                                   // width, which centres the row.
                                   row->addStretch(1);
                                   for (QPushButton *button : shown())
                                       row->addWidget(button);
                                   row->addStretch(1);
                                   return row;
                               }});
    // The fallback for narrow cards, a column with the buttons at their natural width. It claims
    // to need no width at all, so it has to come after the row.
    m_buttons->addArrangement({[] { return 0; },
                               [shown] {
                                   auto *column = new QVBoxLayout;
                                   column->setContentsMargins(0, 0, 0, 0);
                                   for (QPushButton *button : shown())
                                       column->addWidget(button, 0, Qt::AlignLeft);
                                   return column;
                               }});
    layout->addWidget(m_buttons);
}

QString ScheduledStateCard::title() const
{
    return m_title->text();
}

QString ScheduledStateCard::detail() const
{
    return m_detail->text();
}

// Redraws the card from the content alone, so the caller passes a complete set of values each
// time. Every state other than needsAttention gets the ordinary scheduled look.
void ScheduledStateCard::setContent(const Content &content)
{
    const CampaignSchedule &schedule = content.schedule;
    const bool attention = schedule.state == CampaignScheduleState::needsAttention;
    const QDateTime start = inZone(schedule.scheduledAt, schedule.timeZoneIdentifier);
    // m_shownState starts empty and differs from any state, so the first call always draws the
    // icon.
    if (m_shownState != schedule.state) {
        m_shownState = schedule.state;
        const StatusTone tone = attention ? StatusTone::orange : StatusTone::purple;
        const QColor colour = statusToneColor(tone, palette());
        // The icon's background is its own colour at 11 percent opacity. HexArgb carries that
        // alpha into the style sheet; the default name format would drop it and give a solid fill.
        QColor fill = colour;
        fill.setAlphaF(0.11);
        m_icon->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(fill.name(QColor::HexArgb)));
        m_icon->setPixmap(
            SymbolIcons::pixmap(attention ? u"exclamationmark.triangle.fill" : u"clock.badge.checkmark.fill", 24,
                                colour, devicePixelRatioF()));
    }
    if (attention) {
        m_title->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket behöver kontrolleras")));
        // The schedule's own message explains the problem when there is one; the general advice
        // stands in otherwise.
        m_detail->setText(schedule.issueMessage.value_or(
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avboka och granska utskicket igen."))));
    } else {
        m_title->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är schemalagt")));
        m_detail->setText(QLocale().toString(start.date(), u"dddd d MMMM"_s) + u' ' + timeOfDay(start));
    }
    m_start->setText(QLocale().toString(start.date(), u"d MMM yyyy"_s) + u' ' + timeOfDay(start));
    m_zone->setText(TimeZoneCatalog::timeZoneLabel(schedule.timeZoneIdentifier, schedule.scheduledAt));
    // The duration is added to the instant before the conversion to wall-clock time, so a run that
    // crosses a daylight-saving change still shows the right end. An estimate below 60 seconds
    // counts as 60: a start at 10:00 with an estimate of 0 ends at 10:01.
    const QDateTime end = inZone(schedule.scheduledAt.addingSeconds(std::max(content.estimatedDuration, 60.0)),
                                 schedule.timeZoneIdentifier);
    m_end->setText(QLocale().toString(end.date(), u"ddd"_s) + u' ' + timeOfDay(end));
    m_recipients->setText(QLocale().toString(content.queued));
    setNotice(content.engineRunning);

    m_changeTime->setVisible(!attention);
    m_cancel->setVisible(!attention);
    // Starting at once is offered only when the schedule needs attention and its start was missed;
    // the other attention cases leave booking a new time or cancelling.
    m_startNow->setVisible(attention && content.missedStart);
    m_rebook->setVisible(attention);
    m_cancelAndReview->setVisible(attention);
    // The two cancel buttons are left out on purpose of this loop's condition: they stay enabled
    // when the content is not ready, so a booking can still be withdrawn. The disabled buttons
    // carry the guidance as their tooltip, which tells the user what is lacking.
    for (QPushButton *button : {m_changeTime, m_rebook, m_startNow}) {
        button->setEnabled(content.ready);
        button->setToolTip(
            content.ready
                ? (button == m_startNow
                       ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna bekräftelsen för att skicka utskicket nu"))
                       : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj när utskicket ska starta")))
                : content.guidance);
    }
    // Must come after the setVisible() calls above, because the arrangements measure and place
    // only the buttons not hidden at that moment.
    m_buttons->rearrange();
}

void ScheduledStateCard::setNotice(bool engineRunning)
{
    // An empty m_noticeRunning equals neither true nor false, so the first call always gets past
    // this check and sets the text and icon.
    if (m_noticeRunning == engineRunning)
        return;
    m_noticeRunning = engineRunning;
    m_notice->setText(engineRunning ? uiText(QT_TRANSLATE_NOOP(
                          "Kestrelay", "Ett annat utskick pågår. Detta väntar tills sändmotorn är ledig."))
                                    : uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay",
                                                                    "Kestrelay måste vara igång och Macen vaken vid "
                                                                    "start. Låt datorn arbeta ostört tills "
                                                                    "utskicket är klart.")));
    m_noticeIcon->setPixmap(SymbolIcons::pixmap(engineRunning ? u"hourglass" : u"macbook", 14,
                                                palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
}

} // namespace kestrelay
