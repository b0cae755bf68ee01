#include "sending/DnsLookupError.h"

#include "foundation/Localization.h"

namespace kestrelay {

DnsLookupError DnsLookupError::unavailableWithText(const char *untranslatedText)
{
    return unavailable(uiText(untranslatedText));
}

const char *DnsLookupError::what() const noexcept
{
    // The text may quote the lookup tool, which may quote the name: it stays out of what().
    return "DNS lookup unavailable";
}

} // namespace kestrelay
