/*
 * Centres a small busy bar in an otherwise empty widget and derives the bar's object name from the
 * widget's own: "detail" gives "detail-indicator".
 */
#include "app/LoadingPlaceholder.h"

#include "foundation/Localization.h"

#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

LoadingPlaceholder::LoadingPlaceholder(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto *indicator = new QProgressBar(this);
    indicator->setObjectName(name + u"-indicator"_s);
    // Equal minimum and maximum put the bar in its busy state, with no percentage.
    indicator->setRange(0, 0);
    indicator->setTextVisible(false);
    indicator->setFixedSize(48, 8);
    indicator->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Läser in utskick och kontakter")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(indicator, 0, Qt::AlignCenter);
}

} // namespace kestrelay
