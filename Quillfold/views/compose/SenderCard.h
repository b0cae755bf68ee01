#pragma once

#include "views/components/RoundedPanel.h"
#include "views/compose/SenderSectionModel.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// One sender address of the mail client in the compose step's sender section ("sender-card"):
// the choice control ("sender-choice": a check box with several senders, a radio mark with one),
// the names ("sender-names": the address's label, its account, and the alias note), and, while
// the address is chosen, its number of recipients and the signature button.
//
// The card only reports what the user asked for; the section calls the store and the sheets. In
// single mode the radio and the names choose the address as the only sender, also when it already
// is; in multiple mode only the check box changes the selection, and the names take no clicks.
// GUI thread only.

namespace kestrelay {

class SenderCard : public RoundedPanel
{
    Q_OBJECT

public:
    static constexpr int padding = 10;
    static constexpr qreal cornerRadius = 10;
    static constexpr int radioSize = 24;

    explicit SenderCard(QWidget *parent = nullptr);

    void setState(const SenderCardState &state, SenderSelectionMode mode);
    const SenderCardState &state() const { return m_state; }
    SenderSelectionMode mode() const { return m_mode; }

    // The check box in multiple mode, the radio button in single mode.
    QAbstractButton *choiceControl() const;
    QAbstractButton *namesButton() const;
    // Null while the address is not chosen.
    QPushButton *signatureButton() const;

signals:
    void singleSenderChosen(const QString &address);
    void senderSelectionChanged(const QString &address, bool selected);
    void editClosingRequested(const MailSenderProfile &profile);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateColors();

    SenderCardState m_state;
    SenderSelectionMode m_mode = SenderSelectionMode::single;
    QCheckBox *m_checkBox;
    QToolButton *m_radio;
    QAbstractButton *m_names;
    QLabel *m_displayLabel;
    QLabel *m_accountLabel;
    QLabel *m_aliasLabel;
    QFrame *m_divider;
    QWidget *m_selectedRow;
    QLabel *m_recipientCount;
    QPushButton *m_signatureButton;
};

} // namespace kestrelay
