#pragma once

#include <QMainWindow>

namespace kestrelay {

// The main window ("main"). It hosts the root view; the sidebar, the workspace and the contact
// library are set into it as they are built. Its status bar shows the latest announcement.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr QSize defaultSize{1220, 800};
    static constexpr QSize minimumWindowSize{880, 620};

    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace kestrelay
