/*
 * Wraps the settings view in a window of fixed size, without margins so that the tabs reach its
 * edges.
 */
#include "app/SettingsWindow.h"

#include "app/SettingsView.h"
#include "foundation/Localization.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Qt::Window makes this a separate window even when a parent is given.
SettingsWindow::SettingsWindow(AppServices &services, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"settings"_s);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inställningar")));
    setFixedSize(fixedWindowSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsView(services, this));
}

} // namespace kestrelay
