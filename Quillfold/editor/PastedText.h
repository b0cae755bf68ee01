#pragma once

#include "richtext/AttributedText.h"

#include <optional>

class QMimeData;

// What a paste or a drop brings into a rich-text editor, and which range of the text it filled.
// The editor restyles exactly that range to the message's base style.

namespace kestrelay {

class PastedText
{
public:
    // The richest text the data holds: RTF ("text/rtf", then "application/rtf") as RtfReader
    // reads it, else HTML through the editor's document adapter (images and table structure left
    // out, links kept), else plain text without attributes. RTF that cannot be read counts as
    // absent. None when the data holds no text at all, as with an image alone: the editor then
    // changes nothing.
    static std::optional<AttributedText> read(const QMimeData &data);

    struct Range
    {
        int start = 0;
        int length = 0;

        friend bool operator==(const Range &, const Range &) = default;
    };
    // The range a paste filled, from the selection it replaced and the text's length before and
    // after. The paste kept everything but the selection; what came on top of that is the
    // pasted text, starting where the selection started. Clamped to the text after the paste, so
    // a paste that brought less than it replaced gives an empty range, never a negative one.
    static Range range(int selectionStart, int selectionLength, int lengthBefore, int lengthAfter);
};

} // namespace kestrelay
