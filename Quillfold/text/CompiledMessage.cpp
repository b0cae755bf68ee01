/*
 * Splits a mail template once into text, tokens and attribute runs, then fills it in for one
 * recipient at a time without parsing again. The constructor compiles subject, body and optional
 * closing into parts that share one key table and one attribute table, so tokens and runs refer to
 * both by index. Rendering looks up each key's value once, sizes the storage from those values and
 * writes text and runs front to back. The closing is rendered apart, trimmed and then joined to
 * the body.
 */
#include "text/CompiledMessage.h"

#include "foundation/TextRules.h"
#include "richtext/RichTextConversion.h"
#include "text/MailMergeTokens.h"
#include "text/TemplateRendering.h"

#include <QVarLengthArray>

#include <cstring>
#include <string>
#include <vector>

namespace kestrelay {

namespace {

bool isTrimmableUnit(char16_t unit)
{
    // Half of a surrogate pair is never trimmed, so going unit by unit cannot cut a character in
    // two.
    return !QChar::isSurrogate(unit) && isTrimmable(unit);
}

// The values of one message's keys, as views.
using Values = QVarLengthArray<QStringView, 16>;

} // namespace

// The rendered text and its runs, written front to back into storage of the final size.
class CompiledMessage::Output
{
public:
    // Nothing checks bounds: the storage must hold all that will be appended, and both it and the
    // run list must outlive this object.
    Output(char16_t *text, QList<CompactRun> &runs)
        : m_text(text)
        , m_runs(runs)
    {}

    void append(const char16_t *units, qsizetype length, qsizetype attributes)
    {
        // Keeps zero-length runs out of the list, as well as null pointers away from memcpy.
        if (length == 0)
            return;
        std::memcpy(m_text + m_length, units, std::size_t(length) * sizeof(char16_t));
        // Runs are written without gaps, so equal neighbours just grow: {0, 5, 2} followed by 3
        // units with attributes 2 becomes {0, 8, 2}.
        if (!m_runs.isEmpty() && m_runs.last().attributes == attributes)
            m_runs.last().length += length;
        else
            m_runs.append(CompactRun{m_length, length, attributes});
        m_length += length;
    }

    // A stretch of a part's own text with its own runs; `run` is where to start looking and
    // moves on with the stretches, which come in order.
    void appendSource(const Part &part, qsizetype from, qsizetype to, qsizetype &run)
    {
        // Two tokens side by side leave an empty stretch; returning here also keeps an empty part,
        // which may have no runs, from being indexed below.
        if (to <= from)
            return;
        const char16_t *units = reinterpret_cast<const char16_t *>(part.text.constData());
        // Has no end check: it relies on the runs covering the whole text and on `from` lying
        // inside it.
        while (part.runs.at(run).start + part.runs.at(run).length <= from)
            ++run;
        // Walks with its own index because a run can reach past a token: with a run of 0 to 20 and
        // a token at 8 to 12, the stretches 0 to 8 and 12 to 20 both start from that run.
        for (qsizetype r = run; r < part.runs.size() && part.runs.at(r).start < to; ++r) {
            const CompactRun &source = part.runs.at(r);
            const qsizetype start = std::max(source.start, from);
            const qsizetype end = std::min(source.start + source.length, to);
            append(units + start, end - start, source.attributes);
        }
    }

    qsizetype length() const { return m_length; }
    const char16_t *text() const { return m_text; }

private:
    char16_t *m_text;
    qsizetype m_length = 0;
    QList<CompactRun> &m_runs;
};

CompiledMessage::CompiledMessage(const QString &subjectTemplate, const QByteArray &bodyRTF,
                                 const std::optional<QByteArray> &closingRTF)
{
    m_subject = compilePart(subjectTemplate);
    m_body = compilePart(attributedStringFromRTF(bodyRTF));
    if (closingRTF)
        m_closing = compilePart(attributedStringFromRTF(*closingRTF));
    // Registered now because render() is const and cannot add to the table.
    TextAttributes separator;
    separator.font = defaultMailFont();
    m_emptyBodySeparator = attributeIndex(separator);
}

qsizetype CompiledMessage::keyIndex(const QString &writtenKey)
{
    // Spellings that fold to the same key share one index, and so one value lookup per message.
    TokenKeySource source = TokenKeySource::of(writtenKey);
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (m_keys.at(i).foldedKey == source.foldedKey)
            return i;
    }
    m_keys.append(std::move(source));
    return m_keys.size() - 1;
}

qsizetype CompiledMessage::attributeIndex(const TextAttributes &attributes)
{
    // A table of equal-free entries, so that runs with equal attributes have equal indexes and
    // neighbours merge by comparing numbers.
    const size_t hash = qHash(attributes);
    // Different attributes can have the same hash, so every entry under it is compared in full.
    for (auto it = m_attributeIndex.constFind(hash); it != m_attributeIndex.constEnd() && it.key() == hash; ++it) {
        if (m_attributes.at(*it) == attributes)
            return *it;
    }
    m_attributes.append(attributes);
    m_attributeIndex.insert(hash, m_attributes.size() - 1);
    return m_attributes.size() - 1;
}

CompiledMessage::Part CompiledMessage::compilePart(const QString &text)
{
    Part part;
    part.text = text;
    for (TokenMatch &match : tokenMatches(text)) {
        const qsizetype key = keyIndex(match.key);
        // The attribute index 0 is a placeholder that the overload for attributed text replaces;
        // the subject never uses it. The key is moved only after keyIndex() has read it.
        part.tokens.append({match.range.location, match.range.end(), key, 0, std::move(match.key)});
    }
    return part;
}

CompiledMessage::Part CompiledMessage::compilePart(const AttributedText &text)
{
    Part part = compilePart(text.text());
    part.source = text;
    part.runs.reserve(text.runCount());
    for (qsizetype i = 0; i < text.runCount(); ++i)
        part.runs.append(CompactRun{text.runStart(i), text.runLength(i), attributeIndex(text.runAttributes(i))});
    // A value takes the formatting at its token's first unit, even when the token spans several
    // runs. The runs must be complete by now.
    for (Token &token : part.tokens)
        token.attributes = part.runs.at(text.runIndexAt(token.start)).attributes;
    return part;
}

template<typename ValueList>
qsizetype CompiledMessage::renderedLength(const Part &part, const ValueList &values)
{
    // A text of 20 units with a token at 4 to 12 and a value of 5 units gives 20 + 5 - 8 = 17.
    qsizetype length = part.text.size();
    for (const Token &token : part.tokens)
        length += values[token.key].size() - (token.end - token.start);
    return length;
}

template<typename ValueList>
void CompiledMessage::renderPart(const Part &part, const ValueList &values, Output &output)
{
    // Relies on tokens in ascending order without overlap, since both positions only move forward.
    qsizetype copiedUpTo = 0;
    qsizetype run = 0;
    for (const Token &token : part.tokens) {
        output.appendSource(part, copiedUpTo, token.start, run);
        const QStringView value = values[token.key];
        output.append(value.utf16(), value.size(), token.attributes);
        copiedUpTo = token.end;
    }
    output.appendSource(part, copiedUpTo, part.text.size(), run);
}

// As the replacement walk meets them: the last token first, repeats kept.
template<typename ValueList>
void CompiledMessage::appendUnresolved(const Part &part, const ValueList &values, QStringList &unresolved)
{
    for (qsizetype i = part.tokens.size() - 1; i >= 0; --i) {
        const Token &token = part.tokens.at(i);
        if (values[token.key].isEmpty())
            unresolved.append(token.writtenKey);
    }
}

RenderedMessage CompiledMessage::render(const Recipient &recipient) const
{
    // The values are views, so their source has to stay alive until the last part is rendered.
    RecipientTokenValues recipientValues(recipient);
    Values values(m_keys.size());
    bool anyUnresolved = false;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        values[i] = recipientValues.value(m_keys.at(i));
        anyUnresolved = anyUnresolved || values[i].isEmpty();
    }

    RenderedMessage message;
    if (m_subject.tokens.isEmpty()) {
        message.subject = m_subject.text;
    } else {
        // Left uninitialized because the copies below fill exactly this length.
        message.subject = QString(renderedLength(m_subject, values), Qt::Uninitialized);
        qsizetype at = 0;
        qsizetype copiedUpTo = 0;
        char16_t *out = reinterpret_cast<char16_t *>(message.subject.data());
        const auto copy = [&](const char16_t *units, qsizetype length) {
            // An empty value has no characters at all: memcpy may not be given its null pointer.
            if (length == 0)
                return;
            std::memcpy(out + at, units, std::size_t(length) * sizeof(char16_t));
            at += length;
        };
        const char16_t *source = reinterpret_cast<const char16_t *>(m_subject.text.constData());
        for (const Token &token : m_subject.tokens) {
            copy(source + copiedUpTo, token.start - copiedUpTo);
            copy(values[token.key].utf16(), values[token.key].size());
            copiedUpTo = token.end;
        }
        copy(source + copiedUpTo, m_subject.text.size() - copiedUpTo);
    }

    // The closing goes into scratch storage first: whether it adds anything, and how much,
    // shows only once it is rendered and trimmed.
    thread_local std::u16string closingText;
    // One per thread, so calls on different threads do not share it; the next message on the same
    // thread overwrites it.
    thread_local QList<CompactRun> closingRuns;
    qsizetype closingFrom = 0;
    qsizetype closingTo = 0;
    if (m_closing) {
        closingText.resize(std::size_t(renderedLength(*m_closing, values)));
        closingRuns.clear();
        Output closing(closingText.data(), closingRuns);
        renderPart(*m_closing, values, closing);
        closingTo = closing.length();
        // Only the bounds move: 7 units with two trimmable ones at each end give 2 and 5, while
        // the runs keep their untrimmed positions. If everything is trimmable the bounds meet and
        // the closing adds nothing.
        while (closingFrom < closingTo && isTrimmableUnit(closingText[std::size_t(closingFrom)]))
            ++closingFrom;
        while (closingTo > closingFrom && isTrimmableUnit(closingText[std::size_t(closingTo - 1)]))
            --closingTo;
    }

    const bool bodyHasTokens = !m_body.tokens.isEmpty();
    if (closingTo == closingFrom && !bodyHasTokens) {
        message.body = m_body.source;
    } else {
        const qsizetype bodyLength = renderedLength(m_body, values);
        const qsizetype closingLength = closingTo - closingFrom;
        // Two line feeds at most go between body and closing.
        QString text(bodyLength + (closingLength > 0 ? 2 + closingLength : 0), Qt::Uninitialized);
        QList<CompactRun> runs;
        // Each token can add a run of its own and split the run around it, hence two per token;
        // the 1 is for the separator.
        runs.reserve(m_body.runs.size() + 2 * m_body.tokens.size() + 1 + closingRuns.size());
        Output output(reinterpret_cast<char16_t *>(text.data()), runs);
        renderPart(m_body, values, output);
        if (closingLength > 0) {
            qsizetype lineFeeds = 0;
            for (qsizetype i = output.length() - 1; i >= 0 && output.text()[i] == u'\n'; --i) {
                // A line feed after a carriage return ends the count uncounted: a body ending in
                // "\n" counts 1 and gets one more, one ending in "\r\n" counts 0 and gets two.
                if (i > 0 && output.text()[i - 1] == u'\r')
                    break;
                ++lineFeeds;
            }
            if (lineFeeds < 2) {
                static constexpr char16_t separator[2] = {u'\n', u'\n'};
                // A body that rendered to nothing has no last run to take the formatting from.
                const qsizetype attributes = output.length() == 0 ? m_emptyBodySeparator : runs.last().attributes;
                output.append(separator, 2 - lineFeeds, attributes);
            }
            for (const CompactRun &source : std::as_const(closingRuns)) {
                // Cuts each run to the trimmed range: a run of 0 to 6 with bounds 2 and 5 adds the
                // 3 units from 2.
                const qsizetype start = std::max(source.start, closingFrom);
                const qsizetype end = std::min(source.start + source.length, closingTo);
                if (end > start)
                    output.append(closingText.data() + start, end - start, source.attributes);
            }
        }
        // Drops the room kept for line feeds the body already had.
        text.truncate(output.length());
        // The run indexes point into the shared table, so it is passed whole, including entries
        // this message may not use.
        message.body = AttributedTextBuilder::fromParts(std::move(text), std::move(runs), m_attributes);
    }

    // A token with an empty value has simply vanished from the text; its key is reported here as
    // the template wrote it.
    if (anyUnresolved) {
        QStringList unresolved;
        appendUnresolved(m_subject, values, unresolved);
        appendUnresolved(m_body, values, unresolved);
        if (m_closing)
            appendUnresolved(*m_closing, values, unresolved);
        message.unresolvedTokens = sortedUniqueKeys(unresolved);
    }
    return message;
}

} // namespace kestrelay
