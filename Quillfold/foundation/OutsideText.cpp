#include "foundation/OutsideText.h"

namespace kestrelay {

namespace {

constexpr char16_t isolateStart = 0x2068;
constexpr char16_t isolateEnd = 0x2069;
constexpr char16_t replacementCharacter = 0xFFFD;

// What stands for `c` on screen; `c` itself when it is shown as it is.
char16_t shownInPlaceOf(char16_t c)
{
    if (c < 0x20)
        return char16_t(0x2400 + c); // the Control Pictures block, in the same order
    if (c == 0x7F)
        return 0x2421;
    if (c >= 0x80 && c <= 0x9F)
        return replacementCharacter;
    if (c == 0x2028 || c == 0x2029)
        return 0x2424;
    // Embeddings, overrides and isolates: inside the isolate they could still turn a name around
    // ("exe.txt" shown for "txt.exe").
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return replacementCharacter;
    return c;
}

} // namespace

QString outsideText(QStringView text)
{
    if (text.isEmpty())
        return QString();
    QString shown;
    shown.reserve(text.size() + 2);
    shown += QChar(isolateStart);
    for (const QChar c : text)
        shown += QChar(shownInPlaceOf(c.unicode()));
    shown += QChar(isolateEnd);
    return shown;
}

QString outsideTextAsMarkup(QStringView text)
{
    return outsideText(text).toHtmlEscaped();
}

} // namespace kestrelay
