// The text contact-file reader (CSV, TSV, TXT): the input is the file, and its first byte picks
// the extension.

#include "FuzzInput.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"

using namespace kestrelay;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString names[] = {u"kontakter.csv"_s, u"kontakter.tsv"_s, u"kontakter.txt"_s};
    const QString path = fuzz::writeInputFile(names[data[0] % 3], fuzz::bytes(data, size));
    try {
        readTextContactFile(path);
    } catch (const ContactImportError &) {}
    return 0;
}
