#pragma once

#include "foundation/Timestamp.h"

#include <QFrame>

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

class TimeZonePickerPopup : public QFrame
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
    // Where a popup of `size` opens for an anchor at `anchor` (both in global coordinates):
    // below it and centred on it; above it when there is no room below; moved inside `bounds` as
    // far as it fits.
    static QPoint placement(const QRect &anchor, QSize size, const QRect &bounds);

signals:
    void zoneChosen(const QString &identifier);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void choose(const QModelIndex &index);

    TimeZoneListModel *m_model;
    QLineEdit *m_search;
    QListView *m_list;
};

} // namespace kestrelay
