#include "app/MainWindow.h"

#include <QLabel>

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
}

} // namespace kestrelay
