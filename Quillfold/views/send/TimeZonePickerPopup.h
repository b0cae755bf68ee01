#pragma once

#include "foundation/Timestamp.h"

#include "views/components/ListPopover.h"

class QLineEdit;
class QListView;

// The time-zone picker the schedule sheet opens from its "Tidszon" button, 380 × 360: a search
// field over every zone of the catalog, the current zone first, each row the city over its generic
// name and offset at the reference date, the chosen zone checked. Choosing a row (click, Return,
// Enter or Space) reports its identifier, also for the row already checked; the sheet decides
// what follows. Clicking outside or Escape closes it. Each opening is a new popup with an empty
// search. GUI thread only.

namespace kestrelay {

class TimeZoneCatalog;
class TimeZoneListModel;

class TimeZonePickerPopup : public ListPopover
{
    Q_OBJECT

public:
    static constexpr QSize popupSize{380, 360};
    static constexpr int searchMargin = 12;

    TimeZonePickerPopup(const TimeZoneCatalog &catalog, const QString &selectedIdentifier, Timestamp referenceDate,
                        QWidget *parent);

    TimeZoneListModel &model() const { return *m_model; }
    // Opens below `anchor`, centred on it, kept inside `bounds` (global coordinates) as far as it
    // fits.
    void openBelow(const QWidget *anchor, const QRect &bounds);

signals:
    void zoneChosen(const QString &identifier);
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;
    void choose(const QModelIndex &index) override;

private:
    TimeZoneListModel *m_model;
    QLineEdit *m_search;
    QListView *m_list;
};

} // namespace kestrelay
