#include "app/MainWindow.h"

#include "app/AnnouncementRelay.h"

#include <QLabel>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace kestrelay {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(u"main"_s);
    setWindowTitle(u"Kestrelay"_s);
    setMinimumSize(minimumWindowSize);
    resize(defaultSize);

    auto *placeholder = new QLabel(this);
    placeholder->setObjectName(u"root-view"_s);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);

    statusBar()->addWidget(new AnnouncementRelay(Announcer::instance(), SystemClock::shared(), this), 1);
}

} // namespace kestrelay
