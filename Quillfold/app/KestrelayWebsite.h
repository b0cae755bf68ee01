#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <array>
#include <optional>

// Addresses of the product's web pages (support, download, terms of use, privacy policy) in the
// language the user reads. The site serves a fixed set of languages; some of them translate a
// page's path word. Every caller passes currentAppLanguageCode(), so the pages match the
// interface. No state besides constant tables: safe from any thread.

namespace kestrelay {
class LocalizationBundle;
}

namespace kestrelay::KestrelayWebsite {

enum class Page { support, download, terms, privacy };

inline constexpr std::array<Page, 4> allPages{Page::support, Page::download, Page::terms, Page::privacy};

// "support", "download", "terms", "privacy".
QString rawValue(Page page);
// Exact, case-sensitive, no trimming.
std::optional<Page> pageFromRawValue(QStringView text);

// The site's address: https, no trailing slash.
inline constexpr char16_t siteBaseAddress[] = u"https://kestrelay.quarrytale.com";

// The languages the site serves, compared exactly ("pt-BR", not "pt_BR").
const QSet<QString> &siteLanguages();

// The page in the language of the code, as far as both the application and the site have it:
// the code is matched against the bundle's localisations (so "pt_BR" and "sv-SE" are understood),
// and a language the site does not serve falls back to English. English pages carry no language
// segment: <base>/support, <base>/sv/villkor.
QUrl pageURL(Page page, const QString &languageCode, const LocalizationBundle &bundle);

} // namespace kestrelay::KestrelayWebsite
