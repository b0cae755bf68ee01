#pragma once

#include "model/Recipient.h"

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

#include <optional>

// The recipient picker's rows: the recipients it is given, in their order, and which one is
// chosen. Icons and fonts are the row delegate's business. GUI thread only.

namespace kestrelay {

class ReviewRecipientListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DetailLineRole = Qt::UserRole + 1, // QString: company · e-mail
        IsSelectedRole,                    // bool: the chosen recipient's row
        RecipientIdRole,                   // QUuid
    };

    explicit ReviewRecipientListModel(QObject *parent = nullptr);

    void setRecipients(const QList<Recipient> &recipients);
    const QList<Recipient> &recipients() const { return m_recipients; }
    void setSelectedRecipientID(const std::optional<QUuid> &recipientID);

    // The first recipient with the id; none when the list has none.
    std::optional<Recipient> recipient(const QUuid &recipientID) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole gives the display name; the accessible text adds the detail line.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Recipient> m_recipients;
    std::optional<QUuid> m_selectedRecipientID;
};

} // namespace kestrelay
