/*
 * Serves a copied list of recipients to a table view, cell by cell and role by role.
 * setRecipients() is the one method that changes the list, and it chooses between a full reset and
 * a dataChanged signal by comparing ids alone. data() validates the index before it reads the
 * list, and passes names, addresses and tool tips through the outside-text helpers.
 */
#include "views/send/RecoveryTableModel.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"
#include "views/components/OutsideTextLabel.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Compares ids position by position and ignores the other fields, so a changed name or status
// still counts as the same rows. The same recipients in another order do not: [A, B] against [B,
// A] fails at index 0.
bool sameRows(const QList<Recipient> &before, const QList<Recipient> &after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before.at(i).id != after.at(i).id)
            return false;
    }
    return true;
}

} // namespace

RecoveryTableModel::RecoveryTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void RecoveryTableModel::setRecipients(const QList<Recipient> &recipients)
{
    if (!sameRows(m_recipients, recipients)) {
        // The list must be swapped between the two calls: views drop their indexes and read the
        // new row count around them.
        beginResetModel();
        m_recipients = recipients;
        endResetModel();
        return;
    }
    m_recipients = recipients;
    // An empty table has no valid corner indexes to announce. The signal names no roles, so views
    // refresh them all, the status message included.
    if (!m_recipients.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
}

int RecoveryTableModel::rowOf(const QUuid &recipientID) const
{
    for (qsizetype row = 0; row < m_recipients.size(); ++row) {
        if (m_recipients.at(row).id == recipientID)
            return int(row);
    }
    return -1;
}

QString RecoveryTableModel::displayName(const Recipient &recipient)
{
    const QString name = trimmed(recipient.name);
    return name.isEmpty() ? recipient.email : name;
}

int RecoveryTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_recipients.size());
}

int RecoveryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant RecoveryTableModel::data(const QModelIndex &index, int role) const
{
    // Keeps at() below within the list, and leaves the status column as the one that can reach the
    // inner default case.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Recipient &recipient = m_recipients.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        // Names and addresses come from contact files: shown isolated, nothing hidden.
        case nameColumn:
            return outsideText(displayName(recipient));
        case emailColumn:
            return outsideText(recipient.email);
        default:
            return title(recipient.status);
        }
    case Qt::AccessibleTextRole:
        // The cell shows the status title alone, so a screen reader gets the message after it,
        // parted by a comma.
        if (index.column() == statusColumn && recipient.statusMessage && !recipient.statusMessage->isEmpty())
            return QString(title(recipient.status) + u", "_s + *recipient.statusMessage);
        return data(index, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (index.column() == statusColumn && recipient.statusMessage && !recipient.statusMessage->isEmpty())
            return outsideTextToolTip(*recipient.statusMessage);
        return {};
    case RecipientIdRole:
        return recipient.id;
    case StatusRole:
        return int(recipient.status);
    case StatusMessageRole:
        return recipient.statusMessage.value_or(QString());
    default:
        return {};
    }
}

QVariant RecoveryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case nameColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare"));
    case emailColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mejl"));
    case statusColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Status"));
    default:
        return {};
    }
}

} // namespace kestrelay
