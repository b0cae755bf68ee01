/*
 * Shows a campaign's recipients in a filtered table and lets the user prepare a resend or confirm
 * mails as sent by hand. A change in the document runs refresh(), which passes the campaign to
 * m_model, the visible recipients to the table model, and then redraws the selection and the
 * buttons. m_model owns the selection as recipient ids, and the table is a picture of it that also
 * reports the user's clicks back. Both actions go from button to alert to the sending service, and
 * finish with another refresh().
 */
#include "views/send/RecipientRecoveryView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "views/components/AppFonts.h"
#include "views/components/RowOrColumnBox.h"
#include "views/send/RecoveryStatusDelegate.h"
#include "views/send/RecoveryTableModel.h"

#include <QComboBox>
#include <QCoroTask>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The platform's subheadline in its secondary colour.
QLabel *secondaryLabel(const QString &text, const QString &objectName)
{
    // Made without a parent; the layout it is added to gives it one.
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(AppFonts::subheadlineOf(label->font()));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::PlaceholderText));
    label->setPalette(colours);
    return label;
}

QPushButton *button(const QString &text, const QString &objectName)
{
    auto *result = new QPushButton(text);
    result->setObjectName(objectName);
    result->setAccessibleName(text);
    // Inside a dialog an auto-default button can be pressed by Return, which these actions should
    // not be.
    result->setAutoDefault(false);
    return result;
}

RecipientStatusFilter filterAt(int index)
{
    // A combo box reports -1 when it has no current item; the bounds turn that into the first
    // filter and a too large index into the last.
    return allRecipientStatusFilters.at(qBound(0, index, int(allRecipientStatusFilters.size()) - 1));
}

} // namespace

// Keeps references to the document and the service, so both must outlive the view. The header,
// table and actions are all built before refresh(), which touches widgets from each of them.
RecipientRecoveryView::RecipientRecoveryView(CampaignDocument &document, SendingService &sending, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_sending(sending)
    , m_model([&document](const QString &address) { return document.suppressionMessage(address); })
{
    setObjectName(u"delivery.recovery"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(makeHeader());
    setUpTable();
    layout->addWidget(m_table, 1);
    layout->addWidget(makeActions());

    // A change of recipients, run, status or existence reloads the rows. A change of the
    // suppression list alone leaves the rows and just works out again which controls are
    // available.
    connect(&m_document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & (CampaignPart::recipients | CampaignPart::run | CampaignPart::status | CampaignPart::removed))
            refresh();
        else if (parts & CampaignPart::suppressionList)
            updateControls();
    });
    refresh();
}

QWidget *RecipientRecoveryView::makeHeader()
{
    const QString filterLabel = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa mottagare"));
    auto *picker = new QWidget;
    auto *pickerLayout = new QHBoxLayout(picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(filterLabel);
    m_filter = new QComboBox;
    m_filter->setObjectName(u"delivery.filter"_s);
    m_filter->setAccessibleName(filterLabel);
    m_filter->setMaximumWidth(filterMaximumWidth);
    // Filled before the signal is connected: the first item becomes current at once, and the
    // handler would call refresh() before the table exists. The items follow the order of
    // allRecipientStatusFilters, which lets filterAt() turn an index back into a filter.
    for (RecipientStatusFilter filter : allRecipientStatusFilters)
        m_filter->addItem(title(filter));
    label->setBuddy(m_filter);
    pickerLayout->addWidget(label);
    pickerLayout->addWidget(m_filter);
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.setFilter(filterAt(index));
        refresh();
    });

    m_selectVisible = button(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Markera synliga")), u"delivery.selectVisible"_s);
    m_clearSelection = button(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avmarkera")), u"delivery.clearSelection"_s);
    m_selectedCount = secondaryLabel(QString(), u"delivery.selectedCount"_s);
    // The selection changes in m_model first and is then copied to the table. That copy is kept
    // from reporting back, so the controls have to be updated here.
    connect(m_selectVisible, &QPushButton::clicked, this, [this] {
        m_model.selectVisible();
        showSelectionInTable();
        updateControls();
    });
    connect(m_clearSelection, &QPushButton::clicked, this, [this] {
        m_model.clearSelection();
        showSelectionInTable();
        updateControls();
    });
    auto *selection = new QWidget;
    auto *selectionLayout = new QHBoxLayout(selection);
    selectionLayout->setContentsMargins(0, 0, 0, 0);
    selectionLayout->addWidget(m_selectVisible);
    selectionLayout->addWidget(m_clearSelection);
    selectionLayout->addWidget(m_selectedCount);

    m_header = new RowOrColumnBox(spacing);
    m_header->setObjectName(u"delivery.header"_s);
    m_header->addWidget(picker);
    m_header->addStretch();
    m_header->addWidget(selection);
    return m_header;
}

void RecipientRecoveryView::setUpTable()
{
    m_tableModel = new RecoveryTableModel(this);
    m_table = new QTableView;
    m_table->setObjectName(u"delivery.recipients"_s);
    m_table->setModel(m_tableModel);
    // The view does not take ownership of its delegate, so the table is made its parent.
    m_table->setItemDelegate(new RecoveryStatusDelegate(m_table));
    // The body size, so the status column's subheadline is the app's 11 px, not a shrunken
    // desktop default.
    m_table->setFont(AppFonts::body());
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setSortingEnabled(false);
    m_table->setMinimumHeight(tableMinimumHeight);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    // keepColumnMinimum() holds each column's own minimum; the header's is only a floor that
    // lets a narrow table cut all three columns.
    header->setMinimumSectionSize(minimumSectionFloor);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Leaves out the last column, whose width comes from stretching.
    for (int column = 0; column + 1 < int(columnWidths.size()); ++column)
        header->resizeSection(column, columnWidths.at(column).ideal);
    // The stretched status column never gets narrower than it was when stretching began: start
    // it at the floor, so it can follow a narrow table.
    header->resizeSection(int(columnWidths.size()) - 1, minimumSectionFloor);
    header->setStretchLastSection(true);
    // Connected after the first widths are set, so keepColumnMinimum() does not correct them
    // against a viewport that has not been laid out yet.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { keepColumnMinimum(column, width); });

    // setModel() creates the selection model, so this connection has to come after it.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecipientRecoveryView::takeSelectionFromTable);
    m_table->viewport()->installEventFilter(this);
}

bool RecipientRecoveryView::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport, not the table: a vertical scroll bar coming or going changes its width alone.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // The resize is observed and not consumed, so the viewport still handles it.
    return QWidget::eventFilter(watched, event);
}

// Divides the width in one of three ways. From the ideal sum up, the leading columns get their
// ideals. Between the sums each grows from its minimum by the same share: if the minimums add up
// to 300 and the ideals to 500, then 400 puts each halfway. Below the minimum sum all shrink in
// proportion, so a minimum of 100 out of 300 gets 50 when 150 is available.
std::array<int, 3> RecipientRecoveryView::fittedColumnWidths(int available)
{
    int minimumSum = 0;
    int idealSum = 0;
    for (const ColumnWidth &column : columnWidths) {
        minimumSum += column.minimum;
        idealSum += column.ideal;
    }
    // A negative width counts as 0. The last branch below is then entered just when the minimum
    // sum is above 0, and the middle one when the ideal sum exceeds the minimum sum, so neither
    // divides by zero.
    available = qMax(0, available);
    std::array<int, 3> widths{};
    for (int column = 0; column + 1 < int(columnWidths.size()); ++column) {
        const ColumnWidth width = columnWidths.at(column);
        if (available >= idealSum)
            widths.at(column) = width.ideal;
        else if (available >= minimumSum)
            widths.at(column) = width.minimum
                + qRound((width.ideal - width.minimum) * double(available - minimumSum) / (idealSum - minimumSum));
        else
            widths.at(column) = width.minimum * available / minimumSum;
    }
    // The last column takes what is left, including spare width and rounding, so the three add up
    // to exactly the available width.
    widths.back() = available - widths.at(0) - widths.at(1);
    return widths;
}

// Runs at each viewport resize, so widths the user has dragged last until the next one. The last
// column is not set because the header stretches it. keepColumnMinimum() is called for these
// changes too, but accepts them since its limit is never above the fitted width.
void RecipientRecoveryView::fitColumns()
{
    const std::array<int, 3> widths = fittedColumnWidths(m_table->viewport()->width());
    QHeaderView *header = m_table->horizontalHeader();
    for (int column = 0; column + 1 < int(columnWidths.size()); ++column)
        header->resizeSection(column, widths.at(column));
}

QWidget *RecipientRecoveryView::makeActions()
{
    m_prepareResend = button(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbered omskick…")), u"delivery.prepareResend"_s);
    m_confirmManualSend = button(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Markera som skickat manuellt…")),
                                 u"delivery.confirmManualSend"_s);
    m_lockNotice = secondaryLabel(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsluta eller avboka utskicket innan du ändrar mottagarstatus.")),
        u"delivery.lockNotice"_s);
    m_lockNotice->setWordWrap(true);
    // The buttons just open a question; the work starts from the confirm button of the alert.
    connect(m_prepareResend, &QPushButton::clicked, this, &RecipientRecoveryView::askToPrepareResend);
    connect(m_confirmManualSend, &QPushButton::clicked, this, &RecipientRecoveryView::askToConfirmManualSend);

    m_actions = new RowOrColumnBox(spacing);
    m_actions->setObjectName(u"delivery.actions"_s);
    m_actions->addWidget(m_prepareResend);
    m_actions->addWidget(m_confirmManualSend);
    m_actions->addWidget(m_lockNotice);
    return m_actions;
}

void RecipientRecoveryView::setRunning(bool running)
{
    // A running send affects what is allowed and not which rows are listed, so the controls are
    // updated without a reload.
    m_model.setRunning(running);
    updateControls();
}

// Reloads from the document in a fixed order: m_model gets the campaign before its visible
// recipients are read, and the table gets its rows before the selection is drawn, because rowOf()
// looks the ids up in them.
void RecipientRecoveryView::refresh()
{
    Campaign shown = m_document.campaign();
    if (shown.id != m_document.campaignID()) {
        // Gone from the store: nobody to show.
        shown = Campaign();
        // The empty campaign keeps the document's id, so m_model still refers to the same campaign
        // while the table is emptied.
        shown.id = m_document.campaignID();
    }
    m_model.setCampaign(shown);
    m_tableModel->setRecipients(m_model.visibleRecipients());
    showSelectionInTable();
    updateControls();
}

// Reads everything from m_model, so it must run after each change there that can affect the
// selection, the lock or the allowed actions.
void RecipientRecoveryView::updateControls()
{
    m_selectedCount->setText(
        uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n markerade"), qint64(m_model.selectedCount())));
    m_clearSelection->setEnabled(!m_model.selection().isEmpty());
    m_prepareResend->setEnabled(m_model.canPrepareResend());
    m_confirmManualSend->setEnabled(m_model.canConfirmManualSend());
    m_lockNotice->setVisible(m_model.isLocked());
}

void RecipientRecoveryView::showSelectionInTable()
{
    QItemSelection rows;
    for (const QUuid &id : m_model.selection()) {
        const int row = m_tableModel->rowOf(id);
        // A selected recipient without a row in the table is skipped here, and m_model keeps its
        // id.
        if (row >= 0)
            rows.select(m_tableModel->index(row, 0), m_tableModel->index(row, RecoveryTableModel::columnCount_ - 1));
    }
    // select() emits selectionChanged before it returns. Without the flag,
    // takeSelectionFromTable() would write the table's rows back to m_model and lose the ids
    // skipped above.
    m_showingSelection = true;
    // Replaces whatever the table had selected; an empty set of rows clears it.
    m_table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    m_showingSelection = false;
}

void RecipientRecoveryView::takeSelectionFromTable()
{
    if (m_showingSelection)
        return;
    QSet<QUuid> ids;
    // selectedRows() gives one index per fully selected row, so each recipient is read once, by id
    // and not by row number.
    for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
        ids.insert(row.data(RecoveryTableModel::RecipientIdRole).toUuid());
    // The ids replace the whole selection in m_model, so rows the user has deselected drop out.
    m_model.setSelection(ids);
    updateControls();
}

void RecipientRecoveryView::keepColumnMinimum(int column, int width)
{
    // Guards the lookups below, which have an entry for each known column and no more.
    if (column < 0 || column >= int(columnWidths.size()))
        return;
    // Below the minimums' sum the fitted widths are the floor, so a narrow table keeps fitting.
    const int minimum =
        qMin(columnWidths.at(column).minimum, fittedColumnWidths(m_table->viewport()->width()).at(column));
    // Resizing emits sectionResized and so calls this method again, but the width is then no
    // longer below the minimum and the calls end.
    if (width < minimum)
        m_table->horizontalHeader()->resizeSection(column, minimum);
}

// Builds the frame shared by the three alerts; the caller adds buttons and opens it.
QMessageBox *RecipientRecoveryView::makeAlert(const QString &objectName, const QString &title, const QString &message)
{
    auto *alert = new QMessageBox(this);
    alert->setObjectName(objectName);
    // The alert destroys itself when it closes, so the pointer is used during setup and not
    // stored.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setWindowTitle(title);
    alert->setText(title);
    alert->setInformativeText(message);
    return alert;
}

void RecipientRecoveryView::askToPrepareResend()
{
    QMessageBox *alert =
        makeAlert(u"delivery.resendAlert"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbered omskick?")),
                  m_model.resendConfirmationMessage());
    // A resend may mail someone twice: it is asked as a warning.
    alert->setIcon(QMessageBox::Warning);
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    QPushButton *confirm =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbered omskick")), QMessageBox::AcceptRole);
    cancel->setObjectName(u"delivery.resendAlert.cancel"_s);
    confirm->setObjectName(u"delivery.resendAlert.confirm"_s);
    // Return confirms and Escape cancels.
    alert->setDefaultButton(confirm);
    alert->setEscapeButton(cancel);
    // Tied to the confirm button itself, so cancelling or closing the alert leaves everything as
    // it was.
    connect(confirm, &QPushButton::clicked, this, &RecipientRecoveryView::prepareResend);
    alert->open();
}

// Asks in the same way as the resend, but without the warning icon, since confirming sends no
// mail.
void RecipientRecoveryView::askToConfirmManualSend()
{
    QMessageBox *alert =
        makeAlert(u"delivery.manualAlert"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bekräfta att mejlen har skickats")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                           "Du bekräftar att de markerade mejlen finns i Skickat i Apple Mail. Inga "
                                           "mejl skickas. Din bekräftelse sparas i historiken.")));
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    QPushButton *confirm = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Markera som skickat manuellt")),
                                            QMessageBox::AcceptRole);
    cancel->setObjectName(u"delivery.manualAlert.cancel"_s);
    confirm->setObjectName(u"delivery.manualAlert.confirm"_s);
    alert->setDefaultButton(confirm);
    alert->setEscapeButton(cancel);
    connect(confirm, &QPushButton::clicked, this, &RecipientRecoveryView::confirmManualSend);
    alert->open();
}

void RecipientRecoveryView::prepareResend()
{
    // The request is made when the user confirms and not when the alert opened, because the
    // campaign or selection may have changed in between. With no valid request the view is just
    // brought up to date.
    const std::optional<RecoveryModel::ActionRequest> request = m_model.actionRequest();
    if (!request) {
        refresh();
        return;
    }
    // Passing this as context means the handler is not called if the view is destroyed before the
    // service answers.
    QCoro::connect(m_sending.prepareResend(request->campaignID, request->recipientIDs), this,
                   [this](const ResendOutcome &outcome) {
                       // m_model is told of success before refresh(), so the redrawn table and
                       // controls already reflect it. After an error it is not told, and the view
                       // is refreshed before the message opens on top.
                       if (!outcome.error)
                           m_model.actionCompleted();
                       refresh();
                       if (outcome.error)
                           showError(*outcome.error);
                   });
}

void RecipientRecoveryView::confirmManualSend()
{
    const std::optional<RecoveryModel::ActionRequest> request = m_model.actionRequest();
    if (!request) {
        refresh();
        return;
    }
    // Runs asynchronously like prepareResend(), with the view as context.
    QCoro::connect(m_sending.confirmManualSend(request->campaignID, request->recipientIDs), this,
                   [this](SendingOutcome outcome) {
                       // Any outcome but done leaves m_model untold and opens no alert; the
                       // refresh shows where things stand.
                       if (outcome == SendingOutcome::done)
                           m_model.actionCompleted();
                       refresh();
                   });
}

void RecipientRecoveryView::showError(const QString &message)
{
    // The text is held for as long as the alert is open and cleared when it finishes, however it
    // is closed.
    m_errorMessage = message;
    QMessageBox *alert =
        makeAlert(u"delivery.errorAlert"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Åtgärden kunde inte slutföras")),
                  m_errorMessage.value_or(QString()));
    alert->setIcon(QMessageBox::Warning);
    QPushButton *ok = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::AcceptRole);
    ok->setObjectName(u"delivery.errorAlert.ok"_s);
    alert->setDefaultButton(ok);
    // The single button answers both Return and Escape.
    alert->setEscapeButton(ok);
    connect(alert, &QMessageBox::finished, this, [this] { m_errorMessage.reset(); });
    alert->open();
}

} // namespace kestrelay
