/*
 * Builds a heading and two buttons in the constructor and wires each button to one callback from
 * the inputs, which the widget keeps for its whole life. Nothing is stored here: finishing reads
 * the default sender address from the settings and passes it on, and the owner decides what
 * follows.
 */
#include "app/KestrelaySetupAssistant.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "views/components/AppFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

// The inputs carry references to the phase tracker, the mail service and the settings, so moving
// them in does not extend those objects' lives; all three must outlive the widget.
KestrelaySetupAssistant::KestrelaySetupAssistant(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"setup-assistant"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch();

    auto *heading = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inställning")), this);
    heading->setObjectName(u"setup-heading"_s);
    heading->setFont(AppFonts::title3(QFont::Bold));
    layout->addWidget(heading, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    auto *deferButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gör senare")), this);
    deferButton->setObjectName(u"setup-defer-button"_s);
    deferButton->setToolTip(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng inställningen och öppna den igen från Inställningar")));
    auto *finishButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Slutför inställningen")), this);
    finishButton->setObjectName(u"setup-finish-button"_s);
    finishButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(deferButton);
    buttons->addWidget(finishButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // The address is read at the click, so a value stored while the assistant is open is the one
    // passed on. A missing value becomes an empty string.
    connect(finishButton, &QPushButton::clicked, this, [this] {
        m_inputs.finish(m_inputs.settings.string(QString::fromUtf16(defaultSenderAddressKey)).value_or(QString()));
    });
    connect(deferButton, &QPushButton::clicked, this, [this] { m_inputs.deferSetup(); });
}

} // namespace kestrelay
