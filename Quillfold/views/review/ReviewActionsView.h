#pragma once

#include "views/review/ReviewActionsModel.h"
#include "views/review/ReviewWorkingAction.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <exception>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The actions under the review step's preview: "Öppna i Mail", which leaves the shown message as
// a visible, filled-in draft in the mail client, and the test card, which has the sending service
// send a real test from each sender to the user's own address and record it. What they do is
// ReviewActionsModel's; while one action runs every button is disabled, and a test that finishes
// after the screen went away is still recorded. Failures explain themselves in an alert that
// leads to the settings that can fix them.
//
// The screen calls refresh() whenever what it shows may have changed. GUI thread only; the
// services and the preview model must outlive the view.

namespace kestrelay {

class ReviewActionsView : public QWidget
{
    Q_OBJECT

public:
    using Inputs = ReviewActionsModel::Inputs;

    ReviewActionsView(Inputs inputs, QWidget *parent = nullptr);
    ~ReviewActionsView() override;

    void refresh();

    const std::optional<ReviewWorkingAction> &workingAction() const { return m_model.workingAction(); }
    // The confirmation or the error alert while one is open.
    QMessageBox *openAlert() const;

signals:
    // An action started or ended.
    void workingActionChanged();

private:
    QWidget *makeDraftRow();
    QWidget *makeTestCard();
    void confirmTest(const QString &senderAddress);
    void startTest();
    void showFailure(const std::exception_ptr &failure);
    void showAlert(QMessageBox *alert);

    ReviewActionsModel m_model;
    const ReviewPreviewModel &m_preview;
    std::optional<QString> m_pendingTestSenderAddress;
    QPointer<QMessageBox> m_alert;

    QPushButton *m_openInMail;
    QWidget *m_draftOpened;
    QProgressBar *m_draftProgress;
    QWidget *m_header;
    QCheckBox *m_requireTest;
    QLineEdit *m_testAddress;
    QWidget *m_testAddressHint;
    QWidget *m_senderRows;
    QVBoxLayout *m_senderLayout;
};

} // namespace kestrelay
