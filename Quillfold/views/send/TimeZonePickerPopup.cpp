/*
 * Joins a search field and a list view to one model, so that typing narrows the rows and picking a
 * row sends its zone identifier out as a signal. The base class lays out and opens the popup; this
 * class supplies the widgets, the connections and the two signals. Nothing here closes the popup
 * after a choice.
 */
#include "views/send/TimeZonePickerPopup.h"

#include "foundation/Localization.h"
#include "views/send/TimeZoneListModel.h"
#include "views/send/TimeZoneRowDelegate.h"

#include <QLineEdit>
#include <QListView>

using namespace Qt::StringLiterals;

namespace kestrelay {

TimeZonePickerPopup::TimeZonePickerPopup(const TimeZoneCatalog &catalog, const QString &selectedIdentifier,
                                         Timestamp referenceDate, QWidget *parent)
    : ListPopover(parent)
    , m_model(new TimeZoneListModel(catalog, selectedIdentifier, referenceDate, this))
    , m_search(new QLineEdit)
    , m_list(new QListView)
{
    setObjectName(u"schedule-timezone-picker"_s);
    // The popup deletes itself once closed, so a pointer kept elsewhere dangles unless it is
    // guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(popupSize);

    m_search->setObjectName(u"schedule-timezone-search"_s);
    m_list->setObjectName(u"schedule-timezone-list"_s);
    layOutSearchAndList(m_search, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök efter stad eller tidszon")), m_list,
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tidszon")), m_model, new TimeZoneRowDelegate(m_list),
                        m_list, searchMargin);

    connect(m_search, &QLineEdit::textChanged, m_model, &TimeZoneListModel::setSearchText);
    connect(m_list, &QListView::clicked, this, &TimeZonePickerPopup::choose);
}

void TimeZonePickerPopup::openBelow(const QWidget *anchor, const QRect &bounds)
{
    openAt(anchor, bounds, m_search);
}

void TimeZonePickerPopup::choose(const QModelIndex &index)
{
    // An invalid index reports nothing rather than an empty identifier.
    if (index.isValid())
        emit zoneChosen(index.data(TimeZoneListModel::IdentifierRole).toString());
}

void TimeZonePickerPopup::hideEvent(QHideEvent *event)
{
    // The base handles the hiding first, so listeners to closed() run after it.
    ListPopover::hideEvent(event);
    emit closed();
}

} // namespace kestrelay
