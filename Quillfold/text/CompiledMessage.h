#pragma once

#include "richtext/AttributedText.h"
#include "text/MessageRenderer.h"
#include "text/RecipientTokenValues.h"

#include <QByteArray>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <optional>

// One variant's subject and body with one closing, made ready to render for many recipients.
// Reading the RTF, finding the tokens and working out where each key's value comes from happen
// once, when it is made; the attributes of body and closing go into one table that every
// message rendered from it shares. A recipient's message then costs one pass over the text and
// the values of the keys the tokens use.
//
// render() gives what the rendering steps give one after the other (renderTemplate of the
// subject, renderAttributedTemplate of body and closing with tokenValues, appendingClosing, the
// unresolved keys put together by sortedUniqueKeys). Immutable once made, so one may be shared
// by threads.

namespace kestrelay {

class CompiledMessage
{
public:
    CompiledMessage(const QString &subjectTemplate, const QByteArray &bodyRTF,
                    const std::optional<QByteArray> &closingRTF);

    RenderedMessage render(const Recipient &recipient) const;

private:
    using CompactRun = AttributedTextBuilder::CompactRun;

    struct Token
    {
        qsizetype start;
        qsizetype end;
        // Index into m_keys: tokens whose keys fold alike share one value.
        qsizetype key;
        // The entry of the table that the token's first character has; the value takes it.
        qsizetype attributes;
        // The key as written, trimmed, reported when the value is empty.
        QString writtenKey;
    };

    struct Part
    {
        AttributedText source;
        QString text;
        // Over `text`, naming entries of m_attributes.
        QList<CompactRun> runs;
        QList<Token> tokens;
    };

    class Output;

    Part compilePart(const QString &text);
    Part compilePart(const AttributedText &text);
    qsizetype keyIndex(const QString &writtenKey);
    qsizetype attributeIndex(const TextAttributes &attributes);

    template<typename Values>
    static qsizetype renderedLength(const Part &part, const Values &values);
    template<typename Values>
    static void renderPart(const Part &part, const Values &values, Output &output);
    template<typename Values>
    static void appendUnresolved(const Part &part, const Values &values, QStringList &unresolved);

    QList<TokenKeySource> m_keys;
    QList<TextAttributes> m_attributes;
    QMultiHash<size_t, qsizetype> m_attributeIndex; // by hash, while it is being made
    Part m_subject;
    Part m_body;
    std::optional<Part> m_closing;
    // The attributes of the line feeds put before a closing when the body is empty.
    qsizetype m_emptyBodySeparator = 0;
};

} // namespace kestrelay
