#pragma once

#include <QString>

namespace kestrelay {

// Whether drafts can be made for a campaign's language on this machine, and the text that says
// so. `temporarilyDisabled` never comes from the availability check: its message is the notice
// the drafting sheet shows while drafting is switched off.
struct MailIntelligenceAvailability
{
    enum class Kind {
        languageUnavailable,
        available,
        temporarilyDisabled,
        requiresMacOS26,
        deviceNotEligible,
        appleIntelligenceDisabled,
        modelPreparing,
    };

    Kind kind = Kind::available;
    // The language's name in the interface language; only for `languageUnavailable`.
    QString languageName;

    static MailIntelligenceAvailability of(Kind kind) { return {kind, QString()}; }
    static MailIntelligenceAvailability languageUnavailableFor(const QString &name)
    {
        return {Kind::languageUnavailable, name};
    }

    bool isAvailable() const { return kind == Kind::available; }
    // In the interface language.
    QString message() const;

    friend bool operator==(const MailIntelligenceAvailability &, const MailIntelligenceAvailability &) = default;
};

} // namespace kestrelay
