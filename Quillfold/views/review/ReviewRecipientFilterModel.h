#pragma once

#include <QSortFilterProxyModel>
#include <QString>

// The rows of the recipient picker that match its search text (ReviewRecipientSearch), in the
// order of the source rows; no sorting and no limit. GUI thread only.

namespace kestrelay {

class ReviewRecipientListModel;

class ReviewRecipientFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // `source` must outlive the filter.
    explicit ReviewRecipientFilterModel(ReviewRecipientListModel *source, QObject *parent = nullptr);

    const QString &searchText() const { return m_searchText; }
    // Taken as typed: not trimmed.
    void setSearchText(const QString &searchText);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    ReviewRecipientListModel *m_source;
    QString m_searchText;
};

} // namespace kestrelay
