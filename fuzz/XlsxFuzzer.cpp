// The XLSX contact-file reader. An input that starts as a ZIP archive is the file itself; any
// other goes into a well-formed workbook, as its worksheet's sheet data or as its shared strings
// (the first byte chooses), since mutated archives seldom get past the container to the XML.

#include "FuzzInput.h"
#include "XlsxFixtureWriter.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"

using namespace kestrelay;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    QString path = fuzz::writeInputFile(u"kontakter.xlsx"_s, input);
    if (!input.startsWith("PK") && !input.isEmpty()) {
        const QByteArray rest = input.sliced(1);
        if (data[0] % 2 == 0)
            test::XlsxFixtureWriter::workbook(rest).writeTo(path);
        else
            test::XlsxFixtureWriter::workbook("<row><c r=\"A1\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>",
                                              rest)
                .writeTo(path);
    }
    try {
        readXlsxContactFile(path);
    } catch (const ContactImportError &) {}
    return 0;
}
