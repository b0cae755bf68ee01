#include "views/components/AlertRoom.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr char widenedProperty[] = "kestrelayAlertRoom";

} // namespace

void AlertRoom::install()
{
    qApp->installEventFilter(new AlertRoom(qApp));
}

bool AlertRoom::eventFilter(QObject *watched, QEvent *event)
{
    // The box settles its size as it shows: the room must be in its layout before then.
    if (event->type() != QEvent::Show)
        return false;
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (!box || box->property(widenedProperty).toBool())
        return false;
    box->setProperty(widenedProperty, true);
    // The title over its message in bold, as this desktop's alerts show it.
    auto *title = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
    if (title && !box->informativeText().isEmpty() && !title->font().bold()) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const int width = std::max(minimumWidth, box->fontMetrics().horizontalAdvance(box->windowTitle()) + 200);
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return false;
}

} // namespace kestrelay
