// The local mail client's accounts file, read at start-up.

#include "FuzzInput.h"
#include "platform/LocalMailAccounts.h"

using namespace kestrelay;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    loadLocalMailAccounts(fuzz::writeInputFile(u"accounts.json"_s, fuzz::bytes(data, size)));
    return 0;
}
