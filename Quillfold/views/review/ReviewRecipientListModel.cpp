/*
 * Serves a flat Qt model from a copy of the recipients and the chosen id. The setters change that
 * state and notify the views, while data() works out each role on request from the recipient at
 * the row, so no derived text is stored.
 */
#include "views/review/ReviewRecipientListModel.h"

#include "views/review/ReviewRecipientSearch.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

ReviewRecipientListModel::ReviewRecipientListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void ReviewRecipientListModel::setRecipients(const QList<Recipient> &recipients)
{
    beginResetModel();
    m_recipients = recipients;
    endResetModel();
}

void ReviewRecipientListModel::setSelectedRecipientID(const std::optional<QUuid> &recipientID)
{
    if (m_selectedRecipientID == recipientID)
        return;
    m_selectedRecipientID = recipientID;
    // Covers all rows, since the old and the new choice may be anywhere: with three recipients,
    // rows 0 to 2. An empty list has no index to report.
    if (!m_recipients.isEmpty())
        emit dataChanged(index(0), index(int(m_recipients.size()) - 1), {IsSelectedRole});
}

std::optional<Recipient> ReviewRecipientListModel::recipient(const QUuid &recipientID) const
{
    for (const Recipient &candidate : m_recipients) {
        if (candidate.id == recipientID)
            return candidate;
    }
    return std::nullopt;
}

int ReviewRecipientListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_recipients.size());
}

QVariant ReviewRecipientListModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid and out-of-range indexes, so that at() below gets a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Recipient &recipient = m_recipients.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return ReviewRecipientSearch::displayName(recipient);
    case Qt::AccessibleTextRole: {
        const QString detail = ReviewRecipientSearch::detailLine(recipient);
        const QString name = ReviewRecipientSearch::displayName(recipient);
        return detail.isEmpty() ? name : name + u", "_s + detail;
    }
    case DetailLineRole:
        return ReviewRecipientSearch::detailLine(recipient);
    case IsSelectedRole:
        // While no recipient is chosen the optional is empty and compares unequal to every id.
        return recipient.id == m_selectedRecipientID;
    case RecipientIdRole:
        return recipient.id;
    default:
        return {};
    }
}

} // namespace kestrelay
