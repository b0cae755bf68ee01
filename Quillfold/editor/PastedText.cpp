/*
 * Takes the richest readable form out of pasted data, and works out from lengths alone which
 * stretch of the text a paste filled.
 */
#include "editor/PastedText.h"

#include "editor/RichTextDocument.h"
#include "richtext/RtfReader.h"

#include <QMimeData>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

std::optional<AttributedText> PastedText::read(const QMimeData &data)
{
    for (const QString &format : {u"text/rtf"_s, u"application/rtf"_s}) {
        if (!data.hasFormat(format))
            continue;
        if (auto text = RtfReader::read(data.data(format)))
            return text;
    }
    if (data.hasHtml()) {
        // A scratch document parses the HTML, so it is reduced to the same attributes as text read
        // from an editor's document.
        QTextDocument document;
        document.setHtml(data.html());
        return RichTextDocument::text(document);
    }
    if (data.hasText())
        return AttributedText(data.text());
    return std::nullopt;
}

PastedText::Range PastedText::range(int selectionStart, int selectionLength, int lengthBefore, int lengthAfter)
{
    // Replacing 4 of 20 characters at position 5 and ending with 23 keeps 16, so 7 were inserted
    // and the range is 5 with length 7.
    const int kept = std::max(0, lengthBefore - selectionLength);
    const int inserted = std::max(0, lengthAfter - kept);
    const int start = std::clamp(selectionStart, 0, std::max(0, lengthAfter));
    const int length = std::min(lengthAfter - start, inserted);
    return {start, std::max(0, length)};
}

} // namespace kestrelay
