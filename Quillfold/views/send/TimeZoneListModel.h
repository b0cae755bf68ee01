#pragma once

#include "views/send/TimeZoneCatalog.h"

#include <QAbstractListModel>

// The rows of one opening of the time-zone picker: every zone of a catalog with its labels at the
// reference date, made once when the model is made, narrowed by a search. A new search resets the
// rows. GUI thread only.

namespace kestrelay {

class TimeZoneListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // Qt::DisplayRole is the city; Qt::AccessibleTextRole the city and the offset.
        IdentifierRole = Qt::UserRole + 1,
        DetailRole,
        IsSelectedRole,
    };

    TimeZoneListModel(const TimeZoneCatalog &catalog, QString selectedIdentifier, Timestamp referenceDate,
                      QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString identifierAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<TimeZoneEntry> m_entries;
    QHash<QString, qsizetype> m_positions;
    QString m_selectedIdentifier;
    QString m_searchText;
    // Positions in m_entries of the rows shown.
    QList<qsizetype> m_rows;
};

} // namespace kestrelay
