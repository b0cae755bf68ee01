#pragma once

#include "views/settings/LegalLinks.h"

#include <QGroupBox>
#include <QString>

// The legal rows of the settings window ("legal-information-section"), under the header
// "Juridisk information": "Licensvillkor" ("legal-terms-link") and "Integritetspolicy"
// ("legal-privacy-link") open their web pages; "Godkänd version" shows the version of the terms
// this application asks the user to accept ("legal-accepted-version"), not the stored setting.
// GUI thread only.

namespace kestrelay {

class LegalInformationSection : public QGroupBox
{
    Q_OBJECT

public:
    LegalInformationSection(const QString &termsVersion, LegalLinks links, QWidget *parent = nullptr);

private:
    LegalLinks m_links;
};

} // namespace kestrelay
