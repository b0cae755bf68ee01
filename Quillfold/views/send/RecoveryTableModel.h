#pragma once

#include "model/Recipient.h"

#include <QAbstractTableModel>
#include <QList>
#include <QUuid>

// The recovery view's table: one row per shown recipient, in the order given, with the columns
// "Mottagare", "Mejl" and "Status". Colours and fonts are the status delegate's business. GUI
// thread only.

namespace kestrelay {

class RecoveryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { nameColumn, emailColumn, statusColumn, columnCount_ };

    enum Role {
        RecipientIdRole = Qt::UserRole + 1, // QUuid
        StatusRole,                         // int: the RecipientStatus
        StatusMessageRole,                  // QString: the status message, empty when none
    };

    explicit RecoveryTableModel(QObject *parent = nullptr);

    // Updates the rows in place when the same recipients come in the same order (a status changed
    // during a run, so the view keeps its selection and scroll position); otherwise resets.
    void setRecipients(const QList<Recipient> &recipients);
    const QList<Recipient> &recipients() const { return m_recipients; }
    // The row of the recipient; -1 when it is not shown.
    int rowOf(const QUuid &recipientID) const;

    // The name trimmed of white space and new lines, else the e-mail address.
    static QString displayName(const Recipient &recipient);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the name, the address, the status title. ToolTipRole of the status: the
    // whole status message.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Recipient> m_recipients;
};

} // namespace kestrelay
