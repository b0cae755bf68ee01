#pragma once

#include "text/LanguageModel.h"

// The language model of a system that has none on the device: it reports the device as not
// eligible, supports no language and makes sessions that fail. Drafting checks availability
// first, so those sessions are never asked.

namespace kestrelay {

class UnavailableLanguageModel : public LanguageModel
{
public:
    bool isOfferedBySystem() const override { return true; }
    Availability availability() const override { return Availability::deviceNotEligible; }
    bool supportsLocale(const QLocale &) const override { return false; }
    std::unique_ptr<LanguageModelSession> makeSession(const QString &instructions) override;
};

} // namespace kestrelay
