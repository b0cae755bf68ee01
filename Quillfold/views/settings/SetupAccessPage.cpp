/*
 * Shows the two permissions that setup asks for, as one row for accessibility and one for the mail
 * connection, which appears only once accessibility is ready. The functions in SetupAccessRules
 * turn the current state into plain Row values, and refresh() copies those into the widgets at
 * construction and whenever the flow reports a change. The button handlers leave the widgets
 * alone: they open settings, restart the program or start a connection check, and the rows are
 * redrawn from the state that results.
 */
#include "views/settings/SetupAccessPage.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "mail/MailClientSeams.h"
#include "mail/MailService.h"
#include "mail/SyntheticInput.h"
#include "platform/Workspace.h"
#include "views/components/AppFonts.h"
#include "views/components/RoundedPanel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/SetupFlow.h"
#include "views/settings/SetupPageFrame.h"
#include "views/settings/SheetParts.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace SetupAccessRules {

// The launch flag counts only while access is allowed. Allowed now but not at launch gives
// restartNeeded, both give ready, and not allowed gives notAllowed even if access was there at
// launch.
AccessState accessState(bool accessibilityAllowed, bool authorizedAtLaunch)
{
    if (!accessibilityAllowed)
        return AccessState::notAllowed;
    return authorizedAtLaunch ? AccessState::ready : AccessState::restartNeeded;
}

// Row is filled by position: symbol, done, description, button title, busy, accessible value. The
// two booleans would swap without a compiler error, so keep the order when adding a state.
Row accessibilityRow(AccessState state)
{
    const QString needsAction = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behöver åtgärd"));
    switch (state) {
    case AccessState::notAllowed:
        return {u"circle.dashed"_s,
                false,
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Slå på Kestrelay under Integritet och säkerhet › Hjälpmedel. Det "
                                         "behövs för att kontrollera meddelandet i Mail före utkast och "
                                         "utskick.")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna Hjälpmedel")),
                false,
                needsAction};
    case AccessState::restartNeeded:
        return {u"circle.dashed"_s,
                false,
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Tillåtet. Starta om Kestrelay en gång för att aktivera behörigheten.")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Starta om Kestrelay")),
                false,
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåtet, omstart krävs"))};
    // Ready leaves the switch for the return below it. With no default label, the compiler can
    // warn when a new state is not handled.
    case AccessState::ready:
        break;
    }
    // The empty button title is what makes showRow() put "Klart" in place of the button.
    return {u"checkmark.circle.fill"_s,
            true,
            uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                     "Tillåtet. Kestrelay kan kontrollera meddelandet i Mail före utkast "
                                     "och utskick.")),
            {},
            false,
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåtet"))};
}

// Describes the connection as it is at the time of the call. The button titles have to agree with
// mailConnectionAction(), which opens the settings for denied and starts a check for any other
// kind.
Row mailRow(const SetupFlow &flow)
{
    const QString needsAction = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behöver åtgärd"));
    const QString connect = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail"));
    const MailService::ConnectionState &state = flow.mailService().connectionState();
    using Kind = MailService::ConnectionState::Kind;
    switch (state.kind) {
    case Kind::unchecked:
        return {u"circle.dashed"_s,
                false,
                uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay",
                                              "macOS frågar om Kestrelay får styra Apple Mail. Behörigheten "
                                              "används för att hitta avsändare och skapa mejl.")),
                connect,
                false,
                needsAction};
    // The title is kept although the busy flag hides the button: an empty title would make
    // showRow() display "Klart" beside the progress bar while the check is still running.
    case Kind::checking:
        return {u"circle.dashed"_s,
                false,
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar anslutningen och hämtar avsändaradresser…")),
                connect,
                true,
                needsAction};
    case Kind::connected:
        // %n takes the number of sender profiles in the current configuration, so three profiles
        // give a text with 3 in it.
        return {u"checkmark.circle.fill"_s,
                true,
                uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Anslutet. %n avsändaradresser hittades."),
                             qint64(flow.mailService().configuration().senderProfiles.size())),
                {},
                false,
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåtet"))};
    case Kind::denied:
        // The title announces the settings page because that is where the click leads in this
        // state; no new check is started from it.
        return {u"circle.dashed"_s,
                false,
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Behörigheten är avstängd. Slå på Kestrelay under Integritet och "
                                         "säkerhet › Automatisering › Apple Mail.")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna Automatisering")),
                false,
                needsAction};
    case Kind::failed:
        break;
    }
    // Reached for failed. The reason is shown just as the mail service reports it, so an empty
    // reason leaves the description blank.
    return {
        u"circle.dashed"_s, false, state.failureReason, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Försök igen")), false,
        needsAction};
}

// Returns the visible text first and the accessible name second. It is meant for the two states
// before ready; passing ready would give the same texts as notAllowed.
std::pair<QString, QString> nextStepHint(AccessState state)
{
    if (state == AccessState::restartNeeded)
        return {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Efter omstarten ansluter du Apple Mail här.")),
                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nästa steg efter omstart: anslut Apple Mail"))};
    return {uiText(QT_TRANSLATE_NOOP("Kestrelay", "När Hjälpmedel är tillåtet ansluter du Apple Mail här.")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nästa steg: tillåt Hjälpmedel och anslut sedan Apple Mail"))};
}

} // namespace SetupAccessRules

namespace {

constexpr int accessRowPadding = 14;
constexpr int accessRowSpacing = 12;
constexpr qreal accessRowRadius = 11;
constexpr int accessPageSpacing = 12;

} // namespace

// Builds both rows and the hint once; afterwards only their contents and visibility change. The
// flow is kept by reference and has to outlive the page.
SetupAccessPage::SetupAccessPage(SetupFlow &flow, Actions actions, const AccessibilityPreferences *preferences,
                                 QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
    , m_actions(std::move(actions))
{
    setObjectName(u"setup-page-2"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new SetupPageFrame(
        u"envelope.badge.shield.half.filled"_s,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Kestrelay till Apple Mail")),
        uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Börja med Hjälpmedel. Efter en eventuell omstart ansluter du Apple Mail.")),
        true, accessPageSpacing, preferences, this);
    layout->addWidget(frame);

    m_access = makeRow(u"setup-access-accessibility"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hjälpmedel")));
    m_accessRow = m_access.row;
    connect(m_access.button, &QPushButton::clicked, this, &SetupAccessPage::accessibilityAction);
    frame->content()->addWidget(m_accessRow);
    m_mail = makeRow(u"setup-access-mail"_s, u"Apple Mail"_s);
    m_mailRow = m_mail.row;
    connect(m_mail.button, &QPushButton::clicked, this, &SetupAccessPage::mailConnectionAction);
    frame->content()->addWidget(m_mailRow);

    // The label starts empty, and its text part comes back through m_hintText so that refresh()
    // can fill it for the current state.
    m_hint = SheetParts::symbolLabel(u"arrow.down.circle"_s, {}, AppFonts::subheadline(), frame, &m_hintText);
    m_hint->setObjectName(u"setup-access-hint"_s);
    m_hintText->setObjectName(u"setup-access-hint-text"_s);
    m_hint->setContentsMargins(accessRowPadding, 0, accessRowPadding, 0);
    frame->content()->addWidget(m_hint);

    QWidget *privacy = SheetParts::symbolLabel(
        u"lock.shield"_s,
        uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay",
                                      "Kestrelay läser inga mejllösenord och får inte full åtkomst till "
                                      "datorn. macOS visar alltid vilka appar som Kestrelay får styra.")),
        AppFonts::subheadline(), frame);
    privacy->setContentsMargins(0, 4, 0, 0);
    frame->content()->addWidget(privacy);

    connect(&flow, &SetupFlow::changed, this, &SetupAccessPage::refresh);
    // The rows have no symbol, description or button title until this first call, so it has to
    // come after all the widgets are made.
    refresh();
}

// Makes the skeleton of a row and leaves its state to showRow(). The name is also the prefix for
// the parts' object names: "setup-access-mail" gives "setup-access-mail-description",
// "setup-access-mail-done" and "setup-access-mail-button".
SetupAccessPage::RowParts SetupAccessPage::makeRow(const QString &name, const QString &title)
{
    RowParts parts;
    auto *panel = new RoundedPanel(accessRowRadius, accessRowPadding, 0, this);
    panel->setObjectName(name);
    QColor outline = palette().color(QPalette::Mid);
    outline.setAlphaF(0.38);
    panel->setStroke(outline, 1.0);
    parts.row = panel;
    auto *row = new QHBoxLayout;
    row->setSpacing(accessRowSpacing);
    panel->contentLayout()->addLayout(row);
    parts.symbol = new QLabel(panel);
    row->addWidget(parts.symbol, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *titleLabel = new QLabel(title, panel);
    titleLabel->setFont(AppFonts::subheadline(QFont::DemiBold));
    texts->addWidget(titleLabel);
    parts.description = SheetParts::secondaryText({}, AppFonts::subheadline(), panel);
    parts.description->setObjectName(name + u"-description"_s);
    texts->addWidget(parts.description);
    row->addLayout(texts, 1);
    parts.done = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klart")), panel);
    parts.done->setObjectName(name + u"-done"_s);
    parts.done->setFont(AppFonts::subheadline(QFont::DemiBold));
    QPalette green = parts.done->palette();
    green.setColor(QPalette::WindowText, statusToneColor(StatusTone::green, palette()));
    parts.done->setPalette(green);
    row->addWidget(parts.done);
    parts.busy = new QProgressBar(panel);
    // A range of 0 to 0 makes QProgressBar show an endless busy indicator instead of a percentage.
    parts.busy->setRange(0, 0);
    parts.busy->setTextVisible(false);
    parts.busy->setFixedWidth(60);
    row->addWidget(parts.busy);
    parts.button = new QPushButton(panel);
    parts.button->setObjectName(name + u"-button"_s);
    row->addWidget(parts.button);
    return parts;
}

void SetupAccessPage::showRow(RowParts &parts, const SetupAccessRules::Row &row)
{
    // The symbol is sized by the title font's line height, so it scales with the text, and the
    // device pixel ratio passed below lets it be drawn for high-density screens.
    const int size = QFontMetrics(AppFonts::title3()).height();
    parts.symbol->setPixmap(SymbolIcons::tintedPixmap(
        row.symbol, size, statusToneColor(row.done ? StatusTone::green : StatusTone::orange, palette()),
        devicePixelRatioF(), style()));
    parts.description->setText(row.description);
    parts.row->setAccessibleDescription(row.accessibleValue);
    // For the rows built above, one of three parts shows at the right edge. An empty title shows
    // "Klart", a title without busy shows the button, and a title with busy shows the progress
    // bar.
    parts.done->setVisible(row.buttonTitle.isEmpty());
    parts.button->setVisible(!row.buttonTitle.isEmpty() && !row.busy);
    parts.button->setText(row.buttonTitle);
    parts.button->setEnabled(!row.busy);
    parts.busy->setVisible(row.busy);
}

void SetupAccessPage::refresh()
{
    using namespace SetupAccessRules;
    // Compares the permission as the flow sees it now with what the mail service had at launch,
    // which is how a need to restart is noticed.
    const AccessState state =
        accessState(m_flow.accessibilityAllowed(), m_flow.mailService().accessibilityAuthorizedAtLaunch());
    showRow(m_access, SetupAccessRules::accessibilityRow(state));
    m_access.row->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hjälpmedel")));
    const bool ready = state == AccessState::ready;
    // The mail row and the hint take turns, so the user is not offered the connection before
    // accessibility is ready. The hidden one keeps its old contents, as it is filled again before
    // it is next shown.
    m_mailRow->setVisible(ready);
    m_hint->setVisible(!ready);
    if (ready) {
        showRow(m_mail, SetupAccessRules::mailRow(m_flow));
        m_mail.row->setAccessibleName(u"Apple Mail"_s);
    } else {
        const auto [text, accessible] = nextStepHint(state);
        m_hintText->setText(text);
        m_hint->setAccessibleName(accessible);
    }
}

// One button serves two purposes, restarting or opening the settings, and the state is worked out
// again at the click instead of being remembered from the last refresh.
void SetupAccessPage::accessibilityAction()
{
    using namespace SetupAccessRules;
    MailService &mail = m_flow.mailService();
    if (accessState(m_flow.accessibilityAllowed(), mail.accessibilityAuthorizedAtLaunch())
        == AccessState::restartNeeded) {
        // A failed start leaves this instance as it was, still offering the restart.
        if (m_actions.relaunch && m_actions.relaunch() && m_actions.quit)
            m_actions.quit();
        // Returning here keeps a restart from also opening the settings, even when the relaunch
        // failed or no relaunch action was given.
        return;
    }
    // This desktop's settings pages allow what they show as they open: there is no other program
    // to come back from, so the trust is read again now, not on the window's next activation.
    if (openAccessibilitySettings(mail.seams().workspace))
        m_flow.refreshAccessibility();
}

void SetupAccessPage::mailConnectionAction()
{
    MailService &mail = m_flow.mailService();
    // Only denied leads to the automation settings. Unchecked and failed go on to a check, and
    // while one is already running the row's button is hidden and disabled.
    if (mail.connectionState().kind == MailService::ConnectionState::Kind::denied) {
        (void)mail.openAutomationSettings();
        // No check follows the opening of the settings, so the row keeps its denied text until the
        // connection state changes.
        return;
    }
    // The check runs asynchronously and this call returns at once. The callback is empty because
    // the page reads the outcome from connectionState() at its next refresh.
    QCoro::connect(mail.refreshConnection(), this, [] {});
}

} // namespace kestrelay
