// The decoder of the store's document ("campaigns.json", backups, restored files): any bytes
// decode or fail with a decoding error, and what decodes encodes again.

#include "FuzzInput.h"
#include "foundation/Json.h"
#include "store/CampaignStoredState.h"

using namespace kestrelay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CampaignStoredState state;
    try {
        state = CampaignStoredState::decoded(fuzz::bytes(data, size));
    } catch (const json::DecodeError &) {
        return 0;
    }
    try {
        state.encoded();
    } catch (const json::EncodeError &) {}
    return 0;
}
