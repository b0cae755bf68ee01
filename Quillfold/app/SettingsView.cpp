#include "app/SettingsView.h"

#include "app/AppServices.h"
#include "app/SetupSettings.h"
#include "foundation/Localization.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

SettingsView::SettingsView(AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(u"settings-view"_s);

    const QString resumeText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt inställningen"));
    auto *resume = new QPushButton(resumeText, this);
    resume->setObjectName(u"resume-setup-button"_s);
    resume->setAccessibleName(resumeText);
    connect(resume, &QPushButton::clicked, this, &SettingsView::resumeSetup);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(resume, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
}

void SettingsView::resumeSetup()
{
    SetupSettings::requestSetupAgain(*m_services.settings());
    window()->close();
}

} // namespace kestrelay
