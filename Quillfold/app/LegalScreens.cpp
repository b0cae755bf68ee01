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
    return {KestrelayWebsite::pageURL(KestrelayWebsite::Page::terms, languageCode, bundle),
            KestrelayWebsite::pageURL(KestrelayWebsite::Page::privacy, languageCode, bundle), std::move(open)};
}

LicenseAgreementView::Inputs termsInputs(const QString &languageCode, const LocalizationBundle &bundle,
                                         std::function<void(const QUrl &)> open, std::function<void()> accept,
                                         std::function<void()> quit)
{
    return {termsVersion(), termsText(languageCode, bundle), links(languageCode, bundle, std::move(open)),
            std::move(accept), std::move(quit)};
}

} // namespace kestrelay::LegalScreens
