/*
 * Collects what the legal views need from the settings constants, the terms text and the web site
 * functions. termsInputs builds on termsVersion and links, so the terms view and any other user of
 * links get the same addresses for the same language.
 */
#include "app/LegalScreens.h"

#include "app/KestrelayWebsite.h"
#include "app/SetupSettings.h"
#include "app/TermsText.h"

namespace kestrelay::LegalScreens {

QString termsVersion()
{
    return QString::fromUtf16(SetupSettings::currentTermsVersion);
}

LegalLinks links(const QString &languageCode, const LocalizationBundle &bundle, std::function<void(const QUrl &)> open)
{
    return {.termsPage = KestrelayWebsite::pageURL(KestrelayWebsite::Page::terms, languageCode, bundle),
            .privacyPage = KestrelayWebsite::pageURL(KestrelayWebsite::Page::privacy, languageCode, bundle),
            .open = std::move(open)};
}

LicenseAgreementView::Inputs termsInputs(const QString &languageCode, const LocalizationBundle &bundle,
                                         std::function<void(const QUrl &)> open, std::function<void()> accept,
                                         std::function<void()> quit)
{
    // Designated initialisers must follow the declaration order of the members in Inputs, or the
    // code does not compile.
    return {.termsVersion = termsVersion(),
            .termsText = termsText(languageCode, bundle),
            .links = links(languageCode, bundle, std::move(open)),
            .accept = std::move(accept),
            .quit = std::move(quit)};
}

} // namespace kestrelay::LegalScreens
