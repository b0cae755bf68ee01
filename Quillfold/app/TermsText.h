#pragma once

#include <QString>

#include <optional>

// The terms of use as they ship with the application: one plain-text file per localisation,
// "KestrelayTerms.txt", embedded as ":/l10n/<localisation>/KestrelayTerms.txt". Its first line
// names the version of the terms (SetupSettings::currentTermsVersion). Widget-free; safe from any
// thread.

namespace kestrelay {

class LocalizationBundle;

inline constexpr char16_t termsResourceName[] = u"KestrelayTerms.txt";

// The terms of the bundle's localisation for the language (as preferredLocalization() picks it),
// exactly as the file holds them, leading blank lines and all. None when that localisation has no
// such file, when it cannot be read, when it is not UTF-8 throughout (a bad byte is a read error,
// not a replacement character), or when it holds nothing but white space and new lines.
std::optional<QString> termsText(const QString &languageCode, const LocalizationBundle &bundle);

} // namespace kestrelay
