/*
 * Accepts a source row when ReviewRecipientSearch matches its recipient, which is read directly
 * from the source's list by row number, not through data().
 */
#include "views/review/ReviewRecipientFilterModel.h"

#include "views/review/ReviewRecipientListModel.h"
#include "views/review/ReviewRecipientSearch.h"

namespace kestrelay {

ReviewRecipientFilterModel::ReviewRecipientFilterModel(ReviewRecipientListModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_source(source)
{
    setSourceModel(source);
}

void ReviewRecipientFilterModel::setSearchText(const QString &searchText)
{
    if (searchText == m_searchText)
        return;
    m_searchText = searchText;
    invalidateRowsFilter();
}

bool ReviewRecipientFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The source is a flat list, so a row under a valid parent has no recipient to look up.
    if (sourceParent.isValid())
        return false;
    return ReviewRecipientSearch::matches(m_source->recipients().at(sourceRow), m_searchText);
}

} // namespace kestrelay
