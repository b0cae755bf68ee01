#pragma once

#include "views/send/RecoveryModel.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTableView;

// The delivery table the send step shows after a run: the campaign's recipients with their
// statuses under a filter, several selectable at once, and two recovery actions on the selection:
// prepare a separate resend campaign, or confirm by hand that failed or uncertain messages were
// sent after all. Nothing is sent from here; both actions go through the sending service. Each
// asks first in a window-modal alert; a refused resend shows the store's text in an error alert
// and keeps the selection.
//
// The view reads the campaign from its document and follows the document's changes of the
// recipients, the run and the suppression list. Whether a run is
// active comes from the host (the sending service's running flag, on every change), which decides
// what follows it. The logic is RecoveryModel's; this class only shows it.
// GUI thread only.

namespace kestrelay {

class CampaignDocument;
class RecoveryTableModel;
class RowOrColumnBox;
class SendingService;

class RecipientRecoveryView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 12;
    static constexpr int filterMaximumWidth = 270;
    static constexpr int tableMinimumHeight = 230;
    static constexpr int minimumSectionFloor = 40;
    struct ColumnWidth
    {
        int minimum;
        int ideal;
    };
    // "Mottagare", "Mejl", "Status".
    static constexpr std::array<ColumnWidth, 3> columnWidths{{{120, 190}, {160, 240}, {160, 270}}};
    // The columns' widths in a table whose rows are `available` wide: the ideal widths when they
    // fit, shrunk together towards the minimums while those fit, and below that all three cut in
    // the minimums' proportions, so a narrow window never needs horizontal scrolling. The status
    // column takes what the first two leave.
    static std::array<int, 3> fittedColumnWidths(int available);

    // The document and the sending service must outlive the view.
    RecipientRecoveryView(CampaignDocument &document, SendingService &sending, QWidget *parent = nullptr);

    // A send run of any campaign is active: both actions are locked.
    void setRunning(bool running);

    const RecoveryModel &model() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeActions();
    void setUpTable();

    // Reads the campaign again and shows the model's state everywhere.
    void refresh();
    // Shows the counter, the buttons' states and the lock text.
    void updateControls();
    // Selects the table's rows of the model's selection, without taking them back as a change.
    void showSelectionInTable();
    // The user's selection in the table becomes the model's.
    void takeSelectionFromTable();
    void keepColumnMinimum(int column, int width);
    // The first two columns as fittedColumnWidths() says for the table's width.
    void fitColumns();

    void askToPrepareResend();
    void askToConfirmManualSend();
    void prepareResend();
    void confirmManualSend();
    void showError(const QString &message);
    QMessageBox *makeAlert(const QString &objectName, const QString &title, const QString &message);

    CampaignDocument &m_document;
    SendingService &m_sending;
    RecoveryModel m_model;
    std::optional<QString> m_errorMessage;
    bool m_showingSelection = false;

    QComboBox *m_filter = nullptr;
    QPushButton *m_selectVisible = nullptr;
    QPushButton *m_clearSelection = nullptr;
    QLabel *m_selectedCount = nullptr;
    RowOrColumnBox *m_header = nullptr;
    RecoveryTableModel *m_tableModel = nullptr;
    QTableView *m_table = nullptr;
    RowOrColumnBox *m_actions = nullptr;
    QPushButton *m_prepareResend = nullptr;
    QPushButton *m_confirmManualSend = nullptr;
    QLabel *m_lockNotice = nullptr;
};

} // namespace kestrelay
