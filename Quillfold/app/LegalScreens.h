#pragma once

#include "views/settings/LicenseAgreementView.h"

#include <QString>
#include <QUrl>

#include <functional>

// What the application gives its legal screens (the terms of use over the main window, the legal
// rows of the settings): the version of the terms it asks the user to accept, the terms text and
// the web pages, all in the interface language. GUI thread only.

namespace kestrelay {

class LocalizationBundle;

namespace LegalScreens {

// SetupSettings::currentTermsVersion.
QString termsVersion();
// The terms and privacy pages of the web site in the language, opened with `open`.
LegalLinks links(const QString &languageCode, const LocalizationBundle &bundle, std::function<void(const QUrl &)> open);
// Everything the terms view shows, in the language.
LicenseAgreementView::Inputs termsInputs(const QString &languageCode, const LocalizationBundle &bundle,
                                         std::function<void(const QUrl &)> open, std::function<void()> accept,
                                         std::function<void()> quit);

} // namespace LegalScreens
} // namespace kestrelay
