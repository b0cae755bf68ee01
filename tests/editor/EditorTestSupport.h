#pragma once

#include "editor/RichTextDocument.h"
#include "richtext/AttributedText.h"
#include "richtext/RichTextConversion.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

// Small builders for rich text and documents in the editor tests.

namespace kestrelay::test {

inline TextAttributes attributesWith(const std::optional<TextFont> &font, bool underline = false)
{
    TextAttributes a;
    a.font = font;
    a.underline = underline;
    a.paragraphStyle = defaultMailParagraphStyle();
    return a;
}

inline TextFont helvetica(bool bold = false, bool italic = false)
{
    return TextFont{QStringLiteral("Helvetica"), 12, bold, italic};
}

// Rich text from pieces, each with its own attributes.
inline AttributedText pieces(std::initializer_list<std::pair<QString, TextAttributes>> parts)
{
    AttributedTextBuilder builder;
    for (const auto &[text, attributes] : parts)
        builder.append(text, attributes);
    return builder.take();
}

inline QStringList blockTexts(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next())
        texts << block.text();
    return texts;
}

} // namespace kestrelay::test
