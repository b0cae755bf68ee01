/*
 * Draws the connection card and keeps it in step with the mail service. The constructor creates
 * all five controls once; showState then turns the service's state and sender count into a
 * presentation, lays any pending warning over it and shows the one control that fits. A press asks
 * the service for a check, and the result comes back through the service's signals to showState,
 * never straight from the press. The warning is the one piece of state the card holds beyond what
 * it derives.
 */
#include "app/MailConnectionFooter.h"

#include "mail/MailClientSeams.h"
#include "platform/Workspace.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/SymbolIcons.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int padding = 10;
constexpr int symbolSize = 16;
constexpr qreal cornerRadius = 10;

using Control = MailConnectionPresentation::Control;

QPushButton *makeSmallButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFont(AppFonts::subheadline());
    return button;
}

} // namespace

MailConnectionFooter::MailConnectionFooter(MailService &mailService, QWidget *parent)
    : QWidget(parent)
    , m_mailService(mailService)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_connect(makeSmallButton(u"sidebar-mail-connect"_s, this))
    , m_progress(new QProgressBar(this))
    , m_recheck(new QToolButton(this))
    , m_openSettings(makeSmallButton(u"sidebar-mail-open-settings"_s, this))
    , m_retry(makeSmallButton(u"sidebar-mail-retry"_s, this))
{
    setObjectName(u"sidebar-mail-connection"_s);
    setAccessibleName(u"Apple Mail"_s);

    m_icon->setObjectName(u"sidebar-mail-connection-icon"_s);
    m_icon->setFixedSize(symbolSize, symbolSize);

    auto *name = new QLabel(u"Apple Mail"_s, this);
    name->setObjectName(u"sidebar-mail-connection-name"_s);
    name->setFont(AppFonts::subheadline(QFont::DemiBold));
    m_title->setObjectName(u"sidebar-mail-connection-status"_s);
    // Shows the title literally, so characters such as "<" are not taken for markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(AppFonts::subheadline());
    m_title->setForegroundRole(QPalette::PlaceholderText);

    ButtonStyles::makeProminent(*m_connect);
    m_progress->setObjectName(u"sidebar-mail-checking"_s);
    // No range: the indicator only says that something is going on.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(40, 8);
    m_recheck->setObjectName(u"sidebar-mail-recheck"_s);
    m_recheck->setAutoRaise(true);
    m_recheck->setIcon(SymbolIcons::icon(u"arrow.clockwise"_s, style()));

    // These three are the controls for which controlRefreshes() is true; keep the two in
    // agreement. The casts give the list a single element type, which the loop needs.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_connect), static_cast<QAbstractButton *>(m_retry),
                                    static_cast<QAbstractButton *>(m_recheck)})
        connect(button, &QAbstractButton::clicked, this, &MailConnectionFooter::refreshConnection);
    connect(m_openSettings, &QPushButton::clicked, this, [this] { (void)m_mailService.openAutomationSettings(); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(name);
    texts->addWidget(m_title);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(9);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    // All five controls sit in the row for good. A hidden widget takes no room in a Qt layout, so
    // the visible one ends up at the right edge.
    for (QWidget *control :
         {static_cast<QWidget *>(m_connect), static_cast<QWidget *>(m_progress), static_cast<QWidget *>(m_recheck),
          static_cast<QWidget *>(m_openSettings), static_cast<QWidget *>(m_retry)})
        layout->addWidget(control, 0, Qt::AlignVCenter);

    // Two signals are needed because the card draws on both sources: the state picks the look, and
    // the configuration supplies the number of senders in the connected title.
    connect(&m_mailService, &MailService::connectionStateChanged, this, &MailConnectionFooter::showState);
    connect(&m_mailService, &MailService::configurationChanged, this, &MailConnectionFooter::showState);
    // The signals report later changes only, so the first state is shown by hand.
    showState();
}

// The text is kept even when the current state cannot show it. It then appears if the card reaches
// the connected state without a check in between.
void MailConnectionFooter::showWarning(const QString &warning)
{
    m_warning = warning;
    showState();
}

void MailConnectionFooter::showState()
{
    const MailService::ConnectionState &state = m_mailService.connectionState();
    // Clearing comes before the warning is applied, so a new check starts without the old one. A
    // configuration change alone leaves it: with a warning set and three senders, the card keeps
    // the warning when a fourth is added, and shows the count once a check has begun and ended
    // well.
    if (state.kind == MailService::ConnectionState::Kind::checking)
        m_warning.clear();
    // The presentation is rebuilt from scratch each time, which is why the warning has to be
    // applied again on each pass.
    m_presentation = MailConnectionPresentation::make(state, m_mailService.configuration().senderProfiles.size());
    if (!m_warning.isEmpty())
        m_presentation.applyWarning(m_warning);
    // A pixmap does not tell which symbol it was made from, so the name is kept beside it as a
    // property.
    m_icon->setProperty("symbol", m_presentation.symbol);
    m_icon->setPixmap(SymbolIcons::pixmap(m_presentation.symbol, symbolSize,
                                          statusToneColor(m_presentation.tone, palette()), devicePixelRatioF(),
                                          style()));
    m_title->setText(m_presentation.title);
    m_title->setToolTip(m_presentation.detail);

    const std::pair<Control, QWidget *> controls[] = {
        {Control::connect, m_connect},           {Control::progress, m_progress}, {Control::recheck, m_recheck},
        {Control::openSettings, m_openSettings}, {Control::retry, m_retry},
    };
    for (const auto &[control, widget] : controls) {
        const bool shown = control == m_presentation.control;
        widget->setVisible(shown);
        if (!shown)
            continue;
        // The progress bar fails the cast, and the recheck button has an empty text, so it keeps
        // its icon alone. Texts on hidden controls are left as they were; they are set again
        // before the control is next used.
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !m_presentation.controlText.isEmpty())
            button->setText(m_presentation.controlText);
        widget->setAccessibleName(m_presentation.controlAccessibleName);
        widget->setToolTip(m_presentation.controlToolTip);
    }
}

// The empty continuation starts the task and ignores its end. Passing this as context ties the
// continuation to the footer, so it does not run once the footer is gone.
void MailConnectionFooter::refreshConnection()
{
    // The service publishes "checking" and then the outcome; the card follows those changes.
    QCoro::connect(m_mailService.refreshConnection(), this, [] {});
}

// Fills the rounded shape alone, so the parent's background shows in the four corners. The colour
// is read from the palette at each paint and follows a theme change.
void MailConnectionFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, palette().color(QPalette::Window));
}

} // namespace kestrelay
