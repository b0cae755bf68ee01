#include "views/send/TimeZonePickerPopup.h"

#include "foundation/Localization.h"
#include "views/send/TimeZoneListModel.h"
#include "views/send/TimeZoneRowDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

TimeZonePickerPopup::TimeZonePickerPopup(const TimeZoneCatalog &catalog, const QString &selectedIdentifier,
                                         Timestamp referenceDate, QWidget *parent)
    : QFrame(parent, Qt::Popup)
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
    m_list->installEventFilter(this);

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
    move(placement(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), size(), bounds));
    show();
    m_search->setFocus(Qt::PopupFocusReason);
}

QPoint TimeZonePickerPopup::placement(const QRect &anchor, QSize size, const QRect &bounds)
{
    QPoint position(anchor.center().x() + 1 - size.width() / 2, anchor.bottom() + 1);
    if (position.y() + size.height() > bounds.bottom() + 1)
        position.setY(anchor.top() - size.height());
    position.setX(qBound(bounds.left(), position.x(), qMax(bounds.left(), bounds.right() + 1 - size.width())));
    position.setY(qBound(bounds.top(), position.y(), qMax(bounds.top(), bounds.bottom() + 1 - size.height())));
    return position;
}

void TimeZonePickerPopup::choose(const QModelIndex &index)
{
    if (index.isValid())
        emit zoneChosen(index.data(TimeZoneListModel::IdentifierRole).toString());
}

bool TimeZonePickerPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            choose(m_list->currentIndex());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TimeZonePickerPopup::keyPressEvent(QKeyEvent *event)
{
    // A popup closes itself on a click outside only; Escape is ours to handle.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TimeZonePickerPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit closed();
}

} // namespace kestrelay
