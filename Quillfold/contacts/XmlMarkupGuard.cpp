/*
 * Passes bytes through from the source device while a state machine watches their markup. readData
 * fills the caller's buffer from the source and runs the bytes one by one through scan, which
 * hands those of a start tag to startTagByte. State and counters are members, so a tag or text
 * split between two reads is measured as a whole. The first false from scan sets m_refused, and
 * later reads then give nothing.
 */
#include "contacts/XmlMarkupGuard.h"

#include <algorithm>
#include <string_view>

namespace kestrelay {

namespace {

constexpr std::string_view commentOpening = "!--";
constexpr std::string_view cdataOpening = "![CDATA[";

} // namespace

XmlMarkupGuard::XmlMarkupGuard(QIODevice *source, Limits limits)
    : m_source(source)
    , m_limits(limits)
{
    // Unbuffered lets a read go straight to readData with the caller's buffer, so QIODevice keeps
    // no second copy.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 XmlMarkupGuard::readData(char *data, qint64 maxSize)
{
    if (m_refused)
        return 0;
    const qint64 read = m_source->read(data, maxSize);
    if (read <= 0)
        return read < 0 ? 0 : read;
    for (qint64 i = 0; i < read; ++i) {
        if (!scan(data[i])) {
            // The whole block is dropped, including the bytes before the one that broke the limit.
            m_refused = true;
            // The reader sees the part end early, which is malformed XML.
            return 0;
        }
    }
    return read;
}

bool XmlMarkupGuard::scan(char c)
{
    switch (m_state) {
    case State::text:
        if (c == '<') {
            m_state = State::tagStart;
            return true;
        }
        return ++m_runBytes <= m_limits.maxRunBytes;
    case State::tagStart:
        // The run restarts at each "<" that opens markup, so text after an end tag counts from
        // zero, while text after a comment adds to the comment's own bytes.
        m_runBytes = 0;
        m_tagBytes = 0;
        m_attributes = 0;
        m_previous = m_beforePrevious = 0;
        if (c == '/') {
            m_state = State::endTag;
            return true;
        }
        if (c == '?') {
            m_state = State::instruction;
            return true;
        }
        if (c == '!') {
            m_bang.clear();
            m_bang.push_back(c);
            m_state = State::bang;
            return true;
        }
        if (++m_depth > m_limits.maxDepth)
            return false;
        m_state = State::startTag;
        return startTagByte(c);
    case State::bang:
        m_bang.push_back(c);
        // The kind stays open while m_bang is a prefix of either opening: "!-" waits for more,
        // "!D" fits neither and becomes a declaration with two bytes already counted.
        if (m_bang == commentOpening) {
            m_state = State::comment;
        } else if (m_bang == cdataOpening) {
            m_state = State::cdata;
        } else if (!commentOpening.starts_with(m_bang) && !cdataOpening.starts_with(m_bang)) {
            m_state = State::declaration;
            m_tagBytes = qint64(m_bang.size());
        }
        return true;
    case State::startTag:
        return startTagByte(c);
    case State::quoted:
        if (c == m_quote)
            m_state = State::startTag;
        return ++m_tagBytes <= m_limits.maxTagBytes;
    case State::endTag:
        if (c == '>') {
            m_state = State::text;
            m_depth = std::max(m_depth - 1, 0);
        }
        return ++m_tagBytes <= m_limits.maxTagBytes;
    case State::declaration:
        if (c == '>')
            m_state = State::text;
        return ++m_tagBytes <= m_limits.maxTagBytes;
    case State::comment:
    case State::cdata:
    case State::instruction: {
        // "-->", "]]>" and "?>" end them; anything before, a "<" included, is their text.
        const char close = m_state == State::comment ? '-' : m_state == State::cdata ? ']' : '?';
        // The opening's own bytes are not recorded as previous ones, so the two dashes that open a
        // comment cannot also close it.
        const bool ends =
            c == '>' && m_previous == close && (m_state == State::instruction || m_beforePrevious == close);
        m_beforePrevious = m_previous;
        m_previous = c;
        if (ends)
            m_state = State::text;
        return ++m_runBytes <= m_limits.maxRunBytes;
    }
    }
    return true;
}

bool XmlMarkupGuard::startTagByte(char c)
{
    if (c == '"' || c == '\'') {
        m_quote = c;
        m_state = State::quoted;
    } else if (c == '=') {
        if (++m_attributes > m_limits.maxAttributes)
            return false;
    } else if (c == '>') {
        m_state = State::text;
        // Bytes inside quotes never reach m_previous, so after b="x/" it still holds the quote and
        // the slash does not close the element.
        if (m_previous == '/') // an empty element closes itself
            m_depth = std::max(m_depth - 1, 0);
        return true;
    }
    m_previous = c;
    return ++m_tagBytes <= m_limits.maxTagBytes;
}

} // namespace kestrelay
