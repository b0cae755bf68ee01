// The RTF reader on any bytes, and the writer's promise on what it read: the second save of a
// body gives the same bytes as the first.

#include "FuzzInput.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <cstdio>
#include <cstdlib>

using namespace kestrelay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<AttributedText> read = RtfReader::read(fuzz::bytes(data, size));
    if (!read)
        return 0;
    const QByteArray first = RtfWriter::write(*read);
    const std::optional<AttributedText> again = RtfReader::read(first);
    if (!again) {
        std::fprintf(stderr, "the writer's output does not read as RTF\n");
        std::abort();
    }
    const QByteArray second = RtfWriter::write(*again);
    if (second != first) {
        std::fprintf(stderr, "second save differs:\n%s\n---\n%s\n", first.constData(), second.constData());
        std::abort();
    }
    return 0;
}
