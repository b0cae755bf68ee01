#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The two cards of the send step about what a run left: the recipient status card
// ("send-recipient-status"), whose recovery table is made each time the list is shown and thrown
// away when it is hidden, so its selection and filter start fresh; and the delivery log card
// ("send-delivery-log") with its CSV export. GUI thread only; the document and the sending service
// must outlive the cards.

namespace kestrelay {

class AccessibilityPreferences;
class CampaignDocument;
class RecipientRecoveryView;
class SendingService;

class RecipientStatusCard : public QWidget
{
    Q_OBJECT

public:
    RecipientStatusCard(CampaignDocument &document, SendingService &sending,
                        const AccessibilityPreferences *accessibility, QWidget *parent = nullptr);

    void setShown(bool shown, qsizetype recipientCount);
    // The table while the list is shown.
    RecipientRecoveryView *recoveryView() const;

signals:
    void togglePressed();

private:
    CampaignDocument &m_document;
    SendingService &m_sending;
    QPushButton *m_toggle;
    QLabel *m_hint;
    QVBoxLayout *m_body;
    QPointer<RecipientRecoveryView> m_recovery;
};

class DeliveryLogCard : public QWidget
{
    Q_OBJECT

public:
    explicit DeliveryLogCard(const AccessibilityPreferences *accessibility, QWidget *parent = nullptr);

    void setCanExport(bool canExport);
    QPushButton *exportButton() const { return m_export; }

signals:
    void exportPressed();

private:
    QPushButton *m_export;
};

} // namespace kestrelay
