#pragma once

#include <QUrl>

#include <functional>

// The two web pages the legal screens link to, already in the interface language, and how the
// application opens an address. The application makes them: it knows the web site.

namespace kestrelay {

struct LegalLinks
{
    QUrl termsPage;
    QUrl privacyPage;
    std::function<void(const QUrl &)> open;
};

} // namespace kestrelay
