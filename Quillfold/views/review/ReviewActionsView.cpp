/*
 * Lays a draft row above a test card and keeps both in step with the model. Clicks and edits go to
 * m_model through signal connections, and its changed() and workingActionChanged() signals come
 * back to refresh(), which derives the widgets' states and builds the sender rows anew. A test
 * takes a longer path: a row's button calls confirmTest(), and accepting that alert calls
 * startTest(), which hands the remembered sender to the model. A failed action reaches
 * showFailure(). Both kinds of alert open through showAlert() without blocking, so refresh() can
 * run while one is up.
 */
#include "views/review/ReviewActionsView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/ElidedLabel.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/RowOrColumnBox.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/review/ReviewActionRules.h"
#include "views/review/ReviewPreviewModel.h"
#include "views/review/ReviewWarningPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QProgressBar *smallSpinner(const QString &objectName)
{
    auto *spinner = new QProgressBar;
    spinner->setObjectName(objectName);
    // A range of 0 to 0 puts the bar in its busy state: the model tells when an action starts and
    // ends, but not how far it has come.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(40, 10);
    return spinner;
}

// A tested sender's address beside its mark. An address has nowhere to wrap: in a narrow side
// column it gives way to the spinner and the button, cut in the middle so that both its name and
// its domain stay readable, and its tooltip holds it whole.
QWidget *senderLabel(const QString &address, const QString &symbol, const QColor &tint)
{
    auto *line = new QWidget;
    line->setObjectName(u"review-test-sender-address"_s);
    // Ignored lets the row squeeze the line below its preferred width and give it whatever the
    // spinner and the button leave over.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->setToolTip(outsideTextToolTip(address));
    line->setAccessibleName(address);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *text = new ElidedLabel(Qt::ElideMiddle, line);
    text->setObjectName(u"text"_s);
    text->setFont(AppFonts::subheadline());
    text->setOutsideText(address);
    const int size = text->fontMetrics().height();
    auto *icon = new QLabel(line);
    icon->setObjectName(u"symbol"_s);
    icon->setPixmap(SymbolIcons::pixmap(symbol, size, tint, line->devicePixelRatioF()));
    icon->setFixedSize(size, size);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return line;
}

QPushButton *bordered(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Widgets first, then connections, then the first refresh(): the widget pointers have no initial
// values, and refresh() uses them. m_model is both a member and a child of the view. Members are
// destroyed before the QWidget base deletes its children, and the model then leaves the child
// list, so it is not deleted twice.
ReviewActionsView::ReviewActionsView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_model(inputs, this)
    , m_preview(inputs.preview)
{
    setObjectName(u"review-actions-block"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(makeDraftRow());
    layout->addWidget(plainDivider());
    layout->addWidget(makeTestCard());

    connect(&m_model, &ReviewActionsModel::changed, this, &ReviewActionsView::refresh);
    // The view is updated before the signal goes on, so a listener finds the buttons and spinners
    // already matching workingAction().
    connect(&m_model, &ReviewActionsModel::workingActionChanged, this, [this] {
        refresh();
        emit workingActionChanged();
    });
    // A null pointer means that the action succeeded, and no alert opens.
    connect(&m_model, &ReviewActionsModel::actionFinished, this, [this](const std::exception_ptr &failure) {
        if (failure)
            showFailure(failure);
    });
    refresh();
}

ReviewActionsView::~ReviewActionsView() = default;

// Null before the first alert and after the last one is destroyed: m_alert is a QPointer, and the
// box deletes itself after closing.
QMessageBox *ReviewActionsView::openAlert() const
{
    return m_alert;
}

QWidget *ReviewActionsView::makeDraftRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_openInMail = bordered(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna i Mail")), u"review-open-in-mail"_s);
    m_openInMail->setIcon(SymbolIcons::icon(u"envelope.open"_s));
    // Goes to the model without a confirmation, since this opens a draft and sends nothing; a test
    // passes through confirmTest() first.
    connect(m_openInMail, &QPushButton::clicked, &m_model, &ReviewActionsModel::openDraft);
    m_draftOpened = reviewSymbolLabel(u"checkmark.circle.fill"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppnat")),
                                      statusToneColor(StatusTone::green, palette()));
    m_draftOpened->setObjectName(u"review-draft-opened"_s);
    m_draftProgress = smallSpinner(u"review-draft-progress"_s);
    layout->addWidget(m_openInMail);
    layout->addWidget(m_draftOpened);
    layout->addWidget(m_draftProgress);
    layout->addStretch(1);
    return row;
}

QWidget *ReviewActionsView::makeTestCard()
{
    auto *card = new QWidget;
    card->setObjectName(u"review-test-card"_s);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testmejl")));
    title->setFont(AppFonts::subheadline(QFont::DemiBold));
    m_requireTest = new QCheckBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kräv före utskick")));
    m_requireTest->setObjectName(u"review-require-test"_s);
    connect(m_requireTest, &QCheckBox::toggled, &m_model, &ReviewActionsModel::setTestRequired);
    auto *header = new RowOrColumnBox(6);
    header->setObjectName(u"review-test-header"_s);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_requireTest);
    // Set on the header, the tooltip also appears over the title and the checkbox, which have none
    // of their own.
    header->setToolTip(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avgör om ett testmejl måste skickas innan utskicket kan starta")));
    m_header = header;

    m_testAddress = new QLineEdit;
    m_testAddress->setObjectName(u"review-test-address"_s);
    m_testAddress->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testadress")));
    m_testAddress->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagaradress för testmejl")));
    // textEdited() is emitted for the user's typing but not for setText(), so what refresh()
    // writes does not return to the model as an edit.
    connect(m_testAddress, &QLineEdit::textEdited, &m_model, &ReviewActionsModel::setTestAddress);
    m_testAddressHint =
        reviewSymbolLabel(u"exclamationmark.circle"_s,
                          uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ange en fullständig e-postadress för testet.")),
                          statusToneColor(StatusTone::orange, palette()));
    m_testAddressHint->setObjectName(u"review-test-address-hint"_s);

    m_senderRows = new QWidget;
    m_senderLayout = new QVBoxLayout(m_senderRows);
    m_senderLayout->setContentsMargins(0, 0, 0, 0);
    // The rows stand in the card's own rhythm.
    m_senderLayout->setSpacing(10);

    layout->addWidget(m_header);
    layout->addWidget(m_testAddress);
    layout->addWidget(m_testAddressHint);
    layout->addWidget(m_senderRows);
    return card;
}

void ReviewActionsView::refresh()
{
    const ReviewScreenModel screen = m_model.screen();
    const Campaign &campaign = screen.campaign();
    const QString address = m_model.testAddress();
    const ReviewActionRules rules(screen, address);
    const std::optional<ReviewWorkingAction> &action = m_model.workingAction();
    const bool working = action.has_value();

    const std::optional<CampaignDeliveryPlanItem> shown = m_preview.selectedPlanItem();
    // Three outcomes: no value means the draft may be opened, a text says why not, and an empty
    // text stands for no recipient shown. The last also disables the button but has nothing to
    // explain, so the ordinary tooltip stays.
    const std::optional<QString> draftReason =
        shown ? rules.draftBlockReason(shown->recipient) : std::optional(QString());
    m_openInMail->setEnabled(!working && !draftReason);
    m_openInMail->setToolTip(
        draftReason && !draftReason->isEmpty()
            ? *draftReason
            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa ett formaterat och synligt utkast i Apple Mail")));
    // The mark belongs to one recipient: it disappears when another is shown and returns with the
    // one whose draft was opened last.
    m_draftOpened->setVisible(shown && m_model.draftOpenedRecipientID() == shown->recipient.id);
    m_draftProgress->setVisible(working && action->kind() == ReviewWorkingAction::Kind::draft);

    m_header->setEnabled(!campaign.isScheduled());
    {
        // Without the blocker, showing a state would store it. A new checkbox is unchecked; for a
        // campaign with no stored choice, which counts as required, setChecked(true) would emit
        // toggled(true) and reach setTestRequired() although the user did nothing.
        const QSignalBlocker blocker(m_requireTest);
        m_requireTest->setChecked(campaign.requiresTestEmailBeforeSending.value_or(true));
    }
    // setText() moves the cursor to the end, so it is skipped while the field already holds the
    // address, as after the user's own typing.
    if (m_testAddress->text() != address)
        m_testAddress->setText(address);
    m_testAddressHint->setVisible(rules.showsTestAddressHint());

    // Rows are replaced later, never under the button being clicked.
    while (QLayoutItem *item = m_senderLayout->takeAt(0)) {
        // takeAt() gives up the layout item but not its widget, so each is disposed of separately.
        // Detaching the row at once keeps it out of searches among the view's children while it
        // waits for deletion.
        if (QWidget *row = item->widget()) {
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    for (const CampaignSender &sender : campaign.activeSenders()) {
        auto *row = new QWidget;
        row->setObjectName(u"review-test-sender"_s);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(10);
        const bool tested = campaign.hasTestEmailForSender(sender.address);
        rowLayout->addWidget(senderLabel(sender.address, tested ? u"checkmark.circle.fill"_s : u"at"_s,
                                         tested ? statusToneColor(StatusTone::green, palette())
                                                : palette().color(QPalette::PlaceholderText)),
                             1);
        // Only the sender being tested gets a spinner. With senders A and B and A's test running,
        // A's row shows it while both buttons are disabled.
        if (working && *action == ReviewWorkingAction::test(sender.address))
            rowLayout->addWidget(smallSpinner(u"review-test-progress"_s));
        auto *button = bordered(tested ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka igen"))
                                       : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka test")),
                                u"review-send-test"_s);
        const std::optional<QString> reason = rules.testBlockReason(sender.address);
        button->setEnabled(!working && !reason);
        button->setToolTip(
            reason ? *reason
                   : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Skicka ett riktigt test från %@"), {sender.address}));
        // The address is copied into the lambda, because the click comes after the loop's
        // reference to the sender is gone.
        connect(button, &QPushButton::clicked, this, [this, address = sender.address] { confirmTest(address); });
        rowLayout->addWidget(button);
        m_senderLayout->addWidget(row);
    }
}

// Sends nothing itself. The sender is kept in m_pendingTestSenderAddress until the accept button
// calls startTest(), and the next confirmation overwrites it.
void ReviewActionsView::confirmTest(const QString &senderAddress)
{
    m_pendingTestSenderAddress = senderAddress;
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"review-test-confirmation"_s);
    alert->setIcon(QMessageBox::Question);
    alert->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka testmejl?")));
    alert->setInformativeText(uiFormat(
        QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Ett riktigt testmejl skickas från %@ via Apple Mail till %@. Det räknas inte som ett kundutskick."),
        {senderAddress, m_model.testAddress()}));
    QPushButton *send =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka test")), QMessageBox::AcceptRole);
    alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    alert->setDefaultButton(send);
    // Only this button is connected, so cancelling or closing the alert starts nothing, and the
    // remembered address stays unused.
    connect(send, &QPushButton::clicked, this, &ReviewActionsView::startTest);
    showAlert(alert);
}

void ReviewActionsView::startTest()
{
    if (m_pendingTestSenderAddress)
        m_model.sendTest(*m_pendingTestSenderAddress);
}

// failureFor() decides between asking for the system's permission prompt, with no alert, and
// showing an alert. The alert has an OK button in any case, and a second one when the decision
// names settings to open.
void ReviewActionsView::showFailure(const std::exception_ptr &failure)
{
    using Failure = ReviewActionRules::Failure;
    const Failure decision = m_model.failureFor(failure);
    if (decision.kind == Failure::Kind::promptOnly) {
        m_model.requestAccessibilityPrompt();
        return;
    }
    auto *alert = new QMessageBox(this);
    alert->setObjectName(u"review-error"_s);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail kunde inte slutföra åtgärden")));
    alert->setInformativeText(decision.message);
    if (decision.button == Failure::Button::accessibilitySettings) {
        QPushButton *open =
            alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna Hjälpmedel")), QMessageBox::AcceptRole);
        connect(open, &QPushButton::clicked, &m_model, &ReviewActionsModel::openAccessibilitySettings);
    } else if (decision.button == Failure::Button::automationSettings) {
        QPushButton *open = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna Systeminställningar")),
                                             QMessageBox::AcceptRole);
        connect(open, &QPushButton::clicked, &m_model, &ReviewActionsModel::openAutomationSettings);
    }
    alert->addButton(QMessageBox::Ok);
    showAlert(alert);
}

// Takes a box that is already filled in. open() returns at once and blocks input only to the
// view's own window, so the answer arrives through the buttons' connections, not here.
void ReviewActionsView::showAlert(QMessageBox *alert)
{
    // Each alert is a new box, so without this the closed ones would pile up as children of the
    // view.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    m_alert = alert;
    alert->open();
}

} // namespace kestrelay
