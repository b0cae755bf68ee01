#include "views/send/TimeZonePickerPopup.h"

#include "foundation/Localization.h"
#include "views/send/TimeZoneListModel.h"
#include "views/send/TimeZoneRowDelegate.h"

#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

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
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(popupSize);

    const QString prompt = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök efter stad eller tidszon"));
    m_search->setObjectName(u"schedule-timezone-search"_s);
    m_search->setPlaceholderText(prompt);
    m_search->setAccessibleName(prompt);

    m_list->setObjectName(u"schedule-timezone-list"_s);
    m_list->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tidszon")));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TimeZoneRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setChoiceList(m_list);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(searchMargin, searchMargin, searchMargin, searchMargin);
    searchRow->addWidget(m_search);
    layout->addLayout(searchRow);
    layout->addWidget(divider);
    layout->addWidget(m_list, 1);

    connect(m_search, &QLineEdit::textChanged, m_model, &TimeZoneListModel::setSearchText);
    connect(m_list, &QListView::clicked, this, &TimeZonePickerPopup::choose);
}

void TimeZonePickerPopup::openBelow(const QWidget *anchor, const QRect &bounds)
{
    openAt(anchor, bounds, m_search);
}

void TimeZonePickerPopup::choose(const QModelIndex &index)
{
    if (index.isValid())
        emit zoneChosen(index.data(TimeZoneListModel::IdentifierRole).toString());
}

void TimeZonePickerPopup::hideEvent(QHideEvent *event)
{
    ListPopover::hideEvent(event);
    emit closed();
}

} // namespace kestrelay
