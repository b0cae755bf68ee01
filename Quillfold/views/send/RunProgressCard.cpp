/*
 * Builds two panels for the time when sending is under way: one follows a run, the other tells
 * that a different run is busy. The constructors create the widgets once; setRunState() then
 * rewrites texts, values and visibility from the state it is given and keeps no copy of it. Button
 * presses leave as signals and change nothing on the panels themselves, so a press shows its
 * effect when the owner passes in a new state.
 */
#include "views/send/RunProgressCard.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/RoundedPanel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *subheadlineLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppFonts::subheadline());
    // A palette role instead of a fixed colour lets the text follow the palette in force.
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    return label;
}

} // namespace

RunProgressCard::RunProgressCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-progress-content"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_phase = new QLabel(this);
    m_phase->setObjectName(u"send-progress-phase"_s);
    m_phase->setFont(AppFonts::title3(QFont::DemiBold));
    m_phase->setWordWrap(true);
    // setRunState() puts a recipient's name into this text, so markup in a name must not be
    // interpreted.
    setPlainTextFormat(m_phase);
    texts->addWidget(m_phase);
    m_recipient = new QLabel(this);
    m_recipient->setObjectName(u"send-progress-recipient"_s);
    m_recipient->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(m_recipient);
    // The texts take the spare width and wrap within it, while the count beside them keeps its own
    // width.
    header->addLayout(texts, 1);
    m_count = new QLabel(this);
    m_count->setObjectName(u"send-progress-count"_s);
    QFont countFont = AppFonts::title3(QFont::DemiBold);
    m_count->setFont(countFont);
    header->addWidget(m_count, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(u"send-progress-bar"_s);
    // The scale is thousandths of the run, not messages, so it stays the same for a run of any
    // size.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskickets förlopp")));
    layout->addWidget(m_bar);

    auto *controls = new QHBoxLayout;
    // Pause and resume share the row, and setRunState() shows exactly one of them. Nothing is
    // hidden before its first call, the error panel included, so give the card a state before
    // showing it.
    m_pause = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Pausa")), this);
    m_pause->setObjectName(u"send-pause"_s);
    connect(m_pause, &QPushButton::clicked, this, &RunProgressCard::pausePressed);
    controls->addWidget(m_pause);
    m_resume = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt")), this);
    m_resume->setObjectName(u"send-resume"_s);
    ButtonStyles::makeProminent(*m_resume);
    connect(m_resume, &QPushButton::clicked, this, &RunProgressCard::resumePressed);
    controls->addWidget(m_resume);
    // Needs no member: no state changes its text or visibility, so it is offered both while
    // sending and while paused.
    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt efter aktuellt mejl")), this);
    cancel->setObjectName(u"send-cancel"_s);
    connect(cancel, &QPushButton::clicked, this, &RunProgressCard::cancelPressed);
    controls->addWidget(cancel);
    controls->addStretch(1);
    controls->addWidget(
        subheadlineLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Låt Mail arbeta ostört medan utskicket pågår")), this));
    layout->addLayout(controls);

    const QColor orange = statusToneColor(StatusTone::orange, palette());
    m_errorPanel = new RoundedPanel(9, 10, 0, this);
    m_errorPanel->setObjectName(u"send-progress-error"_s);
    m_errorPanel->setFill(withOpacity(orange, 0.09));
    auto *errorRow = new QHBoxLayout;
    errorRow->setSpacing(6);
    errorRow->addWidget(SymbolIcons::label(u"exclamationmark.triangle.fill", 14, orange, m_errorPanel), 0,
                        Qt::AlignTop);
    m_error = new QLabel(m_errorPanel);
    m_error->setFont(AppFonts::subheadline());
    m_error->setWordWrap(true);
    // Starts from the label's own palette and replaces the text colour alone, so the other roles
    // stay as they were.
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, orange);
    m_error->setPalette(errorPalette);
    errorRow->addWidget(m_error, 1);
    m_errorPanel->contentLayout()->addLayout(errorRow);
    layout->addWidget(m_errorPanel);
}

void RunProgressCard::setRunState(const SendRunState &state)
{
    const QString &name = state.currentRecipientName;
    // While a message is prepared and handed over, the engine's phase names its recipient: the
    // name is isolated there and not said again below it. Between messages it stands alone.
    const qsizetype named = name.isEmpty() ? -1 : state.phaseText.lastIndexOf(name);
    // An empty name has to give -1 without a search, since an empty text is found in any phase and
    // would count as named.
    QString phase = state.phaseText;
    // With the phase "Skickar till Eva" and the name "Eva", named is 13 and the three characters
    // from there give way to the isolated name. If the name occurs more than once, the last
    // occurrence is the one replaced.
    if (named >= 0)
        phase.replace(named, name.size(), outsideText(name));
    m_phase->setText(phase);
    setOutsideText(m_recipient, name);
    m_recipient->setVisible(!name.isEmpty() && named < 0);
    m_count->setText(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld av %lld"), {state.completed, state.total}));
    // Rounds to the nearest thousandth: a progress of 0.6667 gives 667, where cutting off would
    // give 666. The progress must lie between 0 and 1, as the bar ignores a value outside its
    // range.
    m_bar->setValue(int(std::lround(state.progress() * 1000)));
    // The bar's own value is in thousandths and its text is hidden, so assistive tools get the
    // real counts here.
    m_bar->setAccessibleDescription(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld av %lld behandlade"), {state.completed, state.total}));
    m_pause->setVisible(!state.paused);
    m_resume->setVisible(state.paused);
    m_error->setText(state.lastError.value_or(QString()));
    // The panel follows whether an error is present, not whether it has text. Without one the
    // label above is emptied too, so no old message stays behind.
    m_errorPanel->setVisible(state.lastError.has_value());
}

AnotherRunNotice::AnotherRunNotice(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-another-run-content"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto *busy = new QProgressBar(this);
    busy->setObjectName(u"send-another-run-busy"_s);
    // A range from 0 to 0 makes the bar show activity without any measure of progress, as this
    // notice has no figures for the other run.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(28, 8);
    layout->addWidget(busy, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett annat utskick pågår")), this);
    title->setFont(AppFonts::body(QFont::DemiBold));
    texts->addWidget(title);
    texts->addWidget(subheadlineLabel(
        uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Vänta tills det är klart eller öppna det pågående utskicket för att pausa eller avbryta.")),
        this));
    layout->addLayout(texts, 1);
    auto *show = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa pågående")), this);
    show->setObjectName(u"send-show-running"_s);
    connect(show, &QPushButton::clicked, this, &AnotherRunNotice::showRunningPressed);
    layout->addWidget(show, 0, Qt::AlignVCenter);
}

} // namespace kestrelay
