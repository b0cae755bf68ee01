#pragma once

#include "views/components/ListPopover.h"

#include <QUuid>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// The recipient picker's popup: a search field over the matching recipients, or a no-results
// notice naming the search. Choosing a row (click, Return, Enter or Space) reports the recipient;
// the picker decides what happens next. Clicking outside or Escape closes it and keeps the
// search. GUI thread only.

namespace kestrelay {

class ReviewRecipientFilterModel;
class ReviewRecipientListModel;

class ReviewRecipientPopover : public ListPopover
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 390;
    static constexpr int popoverHeight = 420;
    static constexpr int searchMargin = 12;

    ReviewRecipientPopover(ReviewRecipientListModel *recipients, QWidget *parent);

    QString searchText() const;
    void clearSearch();
    // Opens below `anchor`, centred on it, kept inside the anchor's window as far as it fits.
    void openBelow(const QWidget *anchor);

signals:
    void recipientChosen(const QUuid &recipientID);

protected:
    void choose(const QModelIndex &index) override;

private:
    void updateResults();

    ReviewRecipientFilterModel *m_filter;
    QLineEdit *m_search;
    QStackedWidget *m_results;
    QListView *m_list;
    QLabel *m_noResultsTitle;
};

} // namespace kestrelay
