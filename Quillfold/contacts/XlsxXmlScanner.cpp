/*
 * Splits a narrow subset of XML into tokens straight from a byte buffer and gives up on the rest,
 * so that the caller can start over with the full reader. next() loops over scan(), which picks
 * the text, tag or declaration scanner by the first bytes; a step that asks for more bytes
 * consumes nothing, so after fill() the same token is scanned again from its start. Names,
 * attribute values and text are views into the buffer or the stack of open names, to be used
 * before the next call to next(). Giving up is final.
 */
#include "contacts/XlsxXmlScanner.h"

#include "contacts/ContactFileLimits.h"

#include <algorithm>
#include <cstring>

namespace kestrelay {

namespace {

// Bytes held at once; a tag or a text longer than this is left to the full reader.
constexpr qsizetype bufferBytes = 1 << 20;
// Well inside the markup guard's limits, so the full reader is always the one to refuse.
constexpr qsizetype maxTagBytes = contactFileLimits::maxXmlTagBytes / 4;
// Attributes and namespace declarations of a tag count together against this bound.
constexpr std::size_t maxAttributes = contactFileLimits::maxXmlAttributesPerTag / 4;
constexpr int maxDepth = contactFileLimits::maxXmlDepth / 4;
// A run of text must fit the buffer whole to become a token, so no run longer than the guard's
// limit can come out of this scanner.
static_assert(bufferBytes < contactFileLimits::maxXmlTextRunBytes);

// Setting bit 0x20 folds 'A' (0x41) onto 'a' (0x61) and brings no other byte into the letter
// range. Bytes from 0x80 up fail, so a name beyond ASCII makes the scanner give up.
bool isNameStart(uchar c)
{
    const uchar lower = c | 0x20;
    return (lower >= 'a' && lower <= 'z') || c == '_';
}

// The colon is left out on purpose of the split: scanQualifiedName() takes the first one as the
// prefix separator, and a second one ends the name and makes the tag fail.
bool isNameByte(uchar c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A carriage return is not among them: the full reader turns line ends into LF.
bool isSpace(uchar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Both values lie below the shortest possible length, so one int carries either a length or the
// reason there is none.
enum : int { needMore = 0, invalid = -1 };

// The length of the well-formed UTF-8 sequence at p, for a character XML allows in text (no
// surrogates, no U+FFFE or U+FFFF); `needMore` when it runs past the end, `invalid` otherwise.
int utf8SequenceLength(const uchar *p, const uchar *end)
{
    const uchar c = p[0];
    int length = 0;
    // Only the second byte's range depends on the first. The narrowed bounds shut out overlong
    // forms, surrogates and values past U+10FFFF: ED A0 80 would be U+D800, and fails because 0xA0
    // is above 0x9F.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return invalid;
    }
    if (end - p < length)
        return needMore;
    if (p[1] < low || p[1] > high)
        return invalid;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return invalid;
    }
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
        return invalid;
    return length;
}

// A predefined entity or a character reference at p ("&..."), its length and character;
// `needMore` or `invalid` like above. Character references below U+0020 are left to the full
// reader (the ones XML allows there are rare in cells).
int referenceLength(const char *p, const char *end, char32_t &character)
{
    static constexpr struct
    {
        const char *text;
        int length;
        char32_t character;
    } entities[] = {
        {"&lt;", 4, u'<'}, {"&gt;", 4, u'>'}, {"&amp;", 5, u'&'}, {"&quot;", 6, u'"'}, {"&apos;", 6, u'\''}};
    if (end - p >= 2 && p[1] != '#') {
        for (const auto &entity : entities) {
            // Only the bytes at hand are compared: a cut-off "&am" still matches the start of
            // "&amp;" and asks for more, while "&ax" matches no entity and is invalid.
            const qsizetype available = std::min<qsizetype>(end - p, entity.length);
            if (std::memcmp(p, entity.text, available) != 0)
                continue;
            if (available < entity.length)
                return needMore;
            character = entity.character;
            return entity.length;
        }
        return invalid;
    }
    // "&#" digits ";" or "&#x" hex digits ";", at most eight digits.
    const char *q = p + 2;
    const bool hex = q < end && *q == 'x';
    if (hex)
        ++q;
    const char *const digits = q;
    char32_t value = 0;
    // The loop takes a ninth digit only to show that there are too many. Eight hex digits fit 32
    // bits, and a value wrapped by the ninth is dropped by the length check below.
    for (; q < end && q - digits <= 8; ++q) {
        const char c = *q;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    if (q == end)
        return q - digits > 8 ? invalid : needMore;
    if (*q != ';' || q == digits || q - digits > 8)
        return invalid;
    const bool allowed = (value >= 0x20 && value <= 0xD7FF) || (value >= 0xE000 && value <= 0xFFFD)
        || (value >= 0x10000 && value <= 0x10FFFF);
    if (!allowed)
        return invalid;
    character = value;
    // For "&#65;" q stops at the semicolon, offset 4, which gives length 5 and the character
    // U+0041.
    return int(q + 1 - p);
}

// A name with at most one prefix, both starting like a name; `localName` is the part after the
// colon. Returns the end, or null when the bytes stop inside it (`needMore`) or it is no name.
const char *scanQualifiedName(const char *p, const char *end, bool &incomplete, QByteArrayView &prefix,
                              QByteArrayView &localName)
{
    incomplete = false;
    const char *const start = p;
    const char *colon = nullptr;
    const char *partStart = p;
    for (; p < end; ++p) {
        const uchar c = uchar(*p);
        // partStart moves past the colon, so the local name has to begin like a name too: "a:1" is
        // refused.
        if (p == partStart) {
            if (!isNameStart(c))
                return nullptr;
        } else if (c == ':' && !colon) {
            colon = p;
            partStart = p + 1;
        } else if (!isNameByte(c)) {
            break;
        }
    }
    // A name that touches the end is not accepted, since the next bytes may belong to it: "ro" can
    // still become "row".
    if (p == end) {
        incomplete = true;
        return nullptr;
    }
    if (p == partStart)
        return nullptr; // ends in a colon
    // Without a colon the prefix is a null view, and callers test isNull() to tell plain names
    // from prefixed ones.
    prefix = colon ? QByteArrayView(start, colon - start) : QByteArrayView();
    localName = colon ? QByteArrayView(colon + 1, p - colon - 1) : QByteArrayView(start, p - start);
    return p;
}

// A carriage return stops the skipping like any other byte, and the callers then give up on the
// tag.
const char *skipSpaces(const char *p, const char *end)
{
    while (p < end && isSpace(uchar(*p)))
        ++p;
    return p;
}

} // namespace

XlsxXmlScanner::XlsxXmlScanner(QIODevice *source)
    : m_source(source)
{
    // fill() shifts and appends within this size and never enlarges the buffer, so the size is
    // also the longest token that can be scanned.
    m_buffer.resize(bufferBytes);
}

XlsxXmlScanner::Token XlsxXmlScanner::next()
{
    if (m_gaveUp)
        return Token::gaveUp;
    // A self-closing tag was reported as a start only. Its end is made up here without reading a
    // byte, so callers see <c/> just like <c></c>.
    if (m_closePending) {
        m_closePending = false;
        --m_depth;
        // m_open is not shrunk when an element closes, so m_name can point into the entry until a
        // later start tag at this depth overwrites it.
        const std::string &closed = m_open[std::size_t(m_depth)];
        const std::size_t colon = closed.find(':');
        m_name = QByteArrayView(closed).sliced(colon == std::string::npos ? 0 : qsizetype(colon) + 1);
        // Prefixes carry the depth of the element that declared them: those from depth 3 go out of
        // scope once m_depth falls to 2.
        while (!m_prefixes.empty() && m_prefixes.back().depth > m_depth)
            m_prefixes.pop_back();
        m_rootClosed = m_depth == 0;
        return m_token = Token::endElement;
    }
    for (;;) {
        if (m_pos == m_end && m_eof) {
            if (!m_rootClosed)
                return giveUp();
            return m_token = Token::endOfDocument;
        }
        // scan() reads its first byte unchecked, so an empty buffer goes straight to fill(). A
        // skipped step, the declaration or blanks outside the root, goes round again without a
        // token.
        const Step step = m_pos < m_end ? scan() : Step::needMore;
        if (step == Step::token)
            return m_token;
        if (step == Step::gaveUp || (step == Step::needMore && !fill()))
            return giveUp();
    }
}

XlsxXmlScanner::Token XlsxXmlScanner::giveUp()
{
    m_gaveUp = true;
    return m_token = Token::gaveUp;
}

bool XlsxXmlScanner::fill()
{
    if (m_eof)
        return false; // a tag cut off by the end of the part
    if (m_pos > 0) {
        // The unread tail moves to the front to make room: with m_pos at 1,000,000 and m_end at
        // 1,048,576, 48,576 bytes are moved. This is what ends the life of views handed out
        // earlier, and why a token is scanned again from its first byte.
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, std::size_t(m_end - m_pos));
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_end == m_buffer.size())
        return false; // one tag or text longer than the buffer
    const qint64 read = m_source->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (read > 0)
        m_end += read;
    else
        m_eof = true;
    // True even when nothing was read: next() then scans the remaining bytes once more with m_eof
    // set, which lets a text that runs to the end be completed.
    return true;
}

void XlsxXmlScanner::consume(const char *to)
{
    m_pos = to - m_buffer.constData();
    // Any consumed byte clears this, even a blank, so the XML declaration is accepted only at the
    // very start of the part.
    m_atStart = false;
}

XlsxXmlScanner::Step XlsxXmlScanner::scan()
{
    const char *const begin = m_buffer.constData() + m_pos;
    const char *const end = m_buffer.constData() + m_end;
    if (*begin != '<')
        return scanText(begin, end);
    if (end - begin < 2)
        return m_eof ? Step::gaveUp : Step::needMore;
    switch (begin[1]) {
    case '/':
        return scanEndTag(begin, end);
    case '?':
        return m_atStart ? scanDeclaration(begin, end) : Step::gaveUp;
    case '!':
        return Step::gaveUp; // comments, CDATA, declarations
    default:
        return scanStartTag(begin, end);
    }
}

XlsxXmlScanner::Step XlsxXmlScanner::scanText(const char *begin, const char *end)
{
    bool blank = true;
    bool references = false;
    const char *p = begin;
    while (p < end) {
        const uchar c = uchar(*p);
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '&' && c != '>') {
            blank = blank && c == ' ';
            ++p;
        } else if (c == '<') {
            break;
        } else if (c == '\n' || c == '\t') {
            ++p;
        } else if (c == '>') {
            // "]]>" may not appear in text.
            if (p - begin >= 2 && p[-1] == ']' && p[-2] == ']')
                return Step::gaveUp;
            blank = false;
            ++p;
        } else if (c == '&') {
            char32_t character;
            const int length = referenceLength(p, end, character);
            if (length == needMore)
                return m_eof ? Step::gaveUp : Step::needMore;
            if (length == invalid)
                return Step::gaveUp;
            blank = false;
            references = true;
            p += length;
        } else if (c >= 0x80) {
            const int length =
                utf8SequenceLength(reinterpret_cast<const uchar *>(p), reinterpret_cast<const uchar *>(end));
            if (length == needMore)
                return m_eof ? Step::gaveUp : Step::needMore;
            if (length == invalid)
                return Step::gaveUp;
            blank = false;
            p += length;
        } else {
            return Step::gaveUp; // a carriage return or another control character
        }
    }
    // A run is complete only at '<' or at the end of the part. Until then it is scanned again as a
    // whole after each refill, so a "]]>" split between two reads is still seen in one piece.
    if (p == end && !m_eof)
        return Step::needMore;
    const bool insideRoot = m_depth > 0;
    // Only blanks may stand outside the root. A byte order mark is valid UTF-8 but not blank, so a
    // part that begins with one gives up here.
    if (!insideRoot && !blank)
        return Step::gaveUp;
    consume(p);
    if (!insideRoot)
        return Step::skipped;
    // The text stays raw UTF-8 with its references; appendText() decodes it, so a caller that
    // ignores the token is spared the conversion.
    m_text = QByteArrayView(begin, p - begin);
    m_textHasReferences = references;
    m_token = Token::text;
    return Step::token;
}

XlsxXmlScanner::Step XlsxXmlScanner::scanEndTag(const char *begin, const char *end)
{
    const char *const nameStart = begin + 2;
    bool incomplete = false;
    QByteArrayView prefix;
    QByteArrayView localName;
    const char *p = scanQualifiedName(nameStart, end, incomplete, prefix, localName);
    if (p)
        p = skipSpaces(p, end);
    // Tested before the null check below, because a name that is merely cut off comes back as null
    // too.
    if (incomplete || p == end)
        return m_eof ? Step::gaveUp : Step::needMore;
    if (!p || *p != '>' || m_depth == 0)
        return Step::gaveUp;
    const std::string &open = m_open[std::size_t(m_depth - 1)];
    // Runs from the prefix to the end of the local name, without trailing blanks, since an end tag
    // must repeat the start tag's name with its prefix: </x:row > is compared as "x:row".
    const QByteArrayView qualified(nameStart, localName.constData() + localName.size() - nameStart);
    if (!sameBytes(QByteArrayView(open), qualified))
        return Step::gaveUp;
    --m_depth;
    // Taken from the stored name, not the buffer: "x:row" has 5 bytes and the local name 3, so the
    // slice begins at 2 and gives "row".
    m_name = QByteArrayView(open).sliced(open.size() - std::size_t(localName.size()));
    while (!m_prefixes.empty() && m_prefixes.back().depth > m_depth)
        m_prefixes.pop_back();
    m_rootClosed = m_depth == 0;
    consume(p + 1);
    m_token = Token::endElement;
    return Step::token;
}

XlsxXmlScanner::Step XlsxXmlScanner::scanStartTag(const char *begin, const char *end)
{
    // A second root element gives up here, as does an element that would exceed maxDepth open
    // ones.
    if (m_rootClosed || m_depth >= maxDepth)
        return Step::gaveUp;
    // For a tag cut off by the end of the buffer: more bytes are asked for only while the part
    // goes on and the tag is within maxTagBytes.
    const auto incompleteTag = [&]() { return m_eof || end - begin > maxTagBytes ? Step::gaveUp : Step::needMore; };
    bool incomplete = false;
    QByteArrayView prefix;
    QByteArrayView localName;
    const char *p = scanQualifiedName(begin + 1, end, incomplete, prefix, localName);
    if (incomplete)
        return incompleteTag();
    if (!p)
        return Step::gaveUp;
    const QByteArrayView qualified(begin + 1, p - begin - 1);
    // Cleared on each attempt, because after a refill the tag is scanned from its start and views
    // from the earlier attempt point at moved bytes.
    m_attributes.clear();
    m_declarations.clear();
    bool selfClosing = false;
    for (;;) {
        const char *const afterSpaces = skipSpaces(p, end);
        const bool spaced = afterSpaces != p;
        p = afterSpaces;
        if (p == end)
            return incompleteTag();
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (p + 1 == end)
                return incompleteTag();
            if (p[1] != '>')
                return Step::gaveUp;
            p += 2;
            selfClosing = true;
            break;
        }
        // XML wants white space before each attribute, so a="1"b="2" gives up at the b.
        if (!spaced)
            return Step::gaveUp;
        QByteArrayView attributePrefix;
        QByteArrayView attributeName;
        p = scanQualifiedName(p, end, incomplete, attributePrefix, attributeName);
        if (incomplete)
            return incompleteTag();
        if (!p)
            return Step::gaveUp;
        p = skipSpaces(p, end);
        if (p == end)
            return incompleteTag();
        if (*p != '=')
            return Step::gaveUp;
        p = skipSpaces(p + 1, end);
        if (p == end)
            return incompleteTag();
        const char quote = *p;
        if (quote != '"' && quote != '\'')
            return Step::gaveUp;
        // What passes the loop is printable ASCII without references, so the raw bytes are already
        // the final value and AsciiText can widen them one by one.
        const char *const valueStart = ++p;
        for (; p < end && *p != quote; ++p) {
            const uchar c = uchar(*p);
            // References, white space other than the blank (normalised by the full reader) and
            // anything beyond ASCII are left to the full reader.
            if (c < 0x20 || c >= 0x7F || c == '<' || c == '&')
                return Step::gaveUp;
        }
        if (p == end)
            return incompleteTag();
        const Attribute attribute{attributePrefix, attributeName, QByteArrayView(valueStart, p - valueStart)};
        ++p;
        if (sameBytes(attributePrefix, "xmlns")) {
            if (sameBytes(attributeName, "xml") || sameBytes(attributeName, "xmlns") || attribute.value.isEmpty())
                return Step::gaveUp;
            m_declarations.push_back(attribute);
        } else if (attributePrefix.isNull() && sameBytes(attributeName, "xmlns")) {
            // The default namespace is kept with a null name: it counts towards maxAttributes, but
            // declaresPrefixes() adds no prefix for it.
            m_declarations.push_back({QByteArrayView(), QByteArrayView(), attribute.value});
        } else {
            m_attributes.push_back(attribute);
        }
        if (m_attributes.size() + m_declarations.size() > maxAttributes)
            return Step::gaveUp;
        // A tag that lies complete in the buffer never goes through incompleteTag(), so its length
        // is checked after each attribute as well.
        if (p - begin > maxTagBytes)
            return Step::gaveUp;
    }
    // Any two attributes or declarations with the same local name are left to the full reader,
    // which tells duplicates by namespace.
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        // Comparing all pairs is quadratic, but maxAttributes bounds it. It also keeps attribute()
        // unambiguous, as that looks at local names alone: s and x:s on one tag give up here.
        for (std::size_t j = i + 1; j < m_attributes.size(); ++j) {
            if (sameBytes(m_attributes[i].localName, m_attributes[j].localName))
                return Step::gaveUp;
        }
        for (const Attribute &declaration : m_declarations) {
            if (sameBytes(declaration.localName, m_attributes[i].localName))
                return Step::gaveUp;
        }
    }
    for (std::size_t i = 0; i < m_declarations.size(); ++i) {
        for (std::size_t j = i + 1; j < m_declarations.size(); ++j) {
            if (sameBytes(m_declarations[i].localName, m_declarations[j].localName))
                return Step::gaveUp;
        }
    }
    const int depth = m_depth + 1;
    // Has to run before the element's own prefix is looked up, since a tag may declare the prefix
    // it uses, as in <x:row xmlns:x="...">.
    if (!declaresPrefixes(depth))
        return Step::gaveUp;
    if (!prefix.isNull() && !isDeclared(prefix))
        return Step::gaveUp;
    // The stack grows only when a new depth is reached; otherwise the slot of a closed element is
    // overwritten. The name is copied because fill() may move the buffer long before the end tag
    // arrives.
    if (std::size_t(m_depth) == m_open.size())
        m_open.emplace_back();
    m_open[std::size_t(m_depth)].assign(qualified.constData(), std::size_t(qualified.size()));
    m_depth = depth;
    m_name = localName;
    m_closePending = selfClosing;
    consume(p);
    m_token = Token::startElement;
    return Step::token;
}

bool XlsxXmlScanner::declaresPrefixes(int depth)
{
    // All declarations are entered before any attribute is checked, because an attribute may stand
    // ahead of the declaration of its prefix. Entries left behind on false do not matter, as the
    // caller then gives up for good.
    for (const Attribute &declaration : m_declarations) {
        if (!declaration.localName.isNull())
            m_prefixes.push_back(
                {std::string(declaration.localName.constData(), std::size_t(declaration.localName.size())), depth});
    }
    // A prefixed attribute needs "xml" or a prefix declared on this tag or an open element.
    for (const Attribute &attribute : m_attributes) {
        if (!attribute.prefix.isNull() && !sameBytes(attribute.prefix, "xml") && !isDeclared(attribute.prefix))
            return false;
    }
    return true;
}

bool XlsxXmlScanner::isDeclared(QByteArrayView prefix) const
{
    // Only whether the prefix is bound counts; the namespace it is bound to is not compared.
    for (auto it = m_prefixes.crbegin(); it != m_prefixes.crend(); ++it) {
        if (sameBytes(QByteArrayView(it->name), prefix))
            return true;
    }
    return false;
}

XlsxXmlScanner::Step XlsxXmlScanner::scanDeclaration(const char *begin, const char *end)
{
    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"] ?>, nothing else.
    const char *const close = static_cast<const char *>(std::memchr(begin, '>', std::size_t(end - begin)));
    if (!close)
        return m_eof || end - begin > maxTagBytes ? Step::gaveUp : Step::needMore;
    const QByteArrayView text(begin, close + 1 - begin);
    if (!text.startsWith("<?xml") || !text.endsWith("?>"))
        return Step::gaveUp;
    // Just past "<?xml", where a declaration has a blank. In "<?xml-stylesheet" this is the
    // hyphen, and the missing blank gives up below.
    const char *p = begin + 5;
    const char *const stop = close - 1;
    static constexpr const char *names[] = {"version", "encoding", "standalone"};
    int nextName = 0;
    for (;;) {
        const char *const afterSpaces = skipSpaces(p, stop);
        const bool spaced = afterSpaces != p;
        p = afterSpaces;
        if (p == stop)
            break;
        if (!spaced)
            return Step::gaveUp;
        bool incomplete = false;
        QByteArrayView prefix;
        QByteArrayView name;
        p = scanQualifiedName(p, stop, incomplete, prefix, name);
        if (!p || !prefix.isNull())
            return Step::gaveUp;
        p = skipSpaces(p, stop);
        if (p == stop || *p != '=')
            return Step::gaveUp;
        p = skipSpaces(p + 1, stop);
        if (p == stop || (*p != '"' && *p != '\''))
            return Step::gaveUp;
        const char *const valueEnd = static_cast<const char *>(std::memchr(p + 1, *p, std::size_t(stop - p - 1)));
        if (!valueEnd)
            return Step::gaveUp;
        const QByteArrayView value(p + 1, valueEnd - p - 1);
        p = valueEnd + 1;
        if (nextName == 0 && name != "version")
            return Step::gaveUp; // the version comes first
        // nextName only moves forward, which enforces the order and refuses repeats: after the
        // encoding it is 2, so a second encoding runs on to 3. The encoding may be left out, as
        // standalone simply steps over it.
        while (nextName < 3 && name != names[nextName])
            ++nextName;
        if (nextName == 3)
            return Step::gaveUp;
        // Any encoding other than UTF-8 gives up, because text is checked and decoded as UTF-8
        // only.
        const bool known = (nextName == 0 && value == "1.0")
            || (nextName == 1 && value.compare("utf-8", Qt::CaseInsensitive) == 0)
            || (nextName == 2 && (value == "yes" || value == "no"));
        if (!known)
            return Step::gaveUp;
        ++nextName;
    }
    if (nextName == 0)
        return Step::gaveUp; // no version
    consume(close + 1);
    return Step::skipped;
}

// Answers for the last start tag, so it has to be asked before next() is called again. A missing
// attribute gives a null view, one written as "" an empty view that is not null; the worksheet
// reader treats the two differently.
QByteArrayView XlsxXmlScanner::attribute(QByteArrayView localName) const
{
    for (const Attribute &attribute : m_attributes) {
        if (sameBytes(attribute.localName, localName))
            return attribute.value;
    }
    return {};
}

void XlsxXmlScanner::appendText(QString &out) const
{
    // Checked while scanning: well-formed UTF-8 and known references. UTF-16 takes no more units
    // than UTF-8 takes bytes, so the text fits in as many units as it has bytes.
    const qsizetype start = out.size();
    const qsizetype room = start + m_text.size();
    // An empty string without room is replaced, as it has nothing to keep. One with text grows to
    // at least twice its length: 1000 units plus a piece of 10 reserve 2000, so joining many small
    // pieces does not copy the earlier text each time.
    if (start == 0 && out.capacity() < room) {
        out = QString(room, Qt::Uninitialized);
    } else {
        if (out.capacity() < room)
            out.reserve(std::max(room, 2 * start));
        out.resize(room);
    }
    char16_t *const first = reinterpret_cast<char16_t *>(out.data());
    char16_t *d = first + start;
    const uchar *p = reinterpret_cast<const uchar *>(m_text.constData());
    const uchar *const end = p + m_text.size();
    while (p < end) {
        const uchar c = *p;
        char32_t character;
        if (c < 0x80) {
            // Without references in the run no '&' can occur, and plain ASCII is copied unit by
            // unit.
            if (c != '&' || !m_textHasReferences) {
                *d++ = c;
                ++p;
                continue;
            }
            p += referenceLength(reinterpret_cast<const char *>(p), reinterpret_cast<const char *>(end), character);
        } else if (c < 0xE0) {
            // The following bytes are read without bounds checks because scanText() has already
            // validated the sequence. C3 A9 gives 3 << 6 | 0x29, which is U+00E9.
            character = char32_t(c & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
        } else if (c < 0xF0) {
            character = char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            p += 3;
        } else {
            character =
                char32_t(c & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            p += 4;
        }
        if (character >= 0x10000) {
            *d++ = QChar::highSurrogate(character);
            *d++ = QChar::lowSurrogate(character);
        } else {
            *d++ = char16_t(character);
        }
    }
    // The room was an upper bound: "&amp;" was given 5 units and used 1, so the unused end is cut
    // off.
    out.truncate(d - first);
}

bool XlsxXmlScanner::skipElement()
{
    // Starts at 1 for the element whose start tag was just returned. A self-closing child yields a
    // start and an end token, so the count stays balanced.
    int depth = 1;
    while (depth > 0) {
        switch (next()) {
        case Token::startElement:
            ++depth;
            break;
        case Token::endElement:
            --depth;
            break;
        case Token::text:
            break;
        case Token::endOfDocument:
        case Token::gaveUp:
            giveUp();
            return false;
        }
    }
    return true;
}

bool XlsxXmlScanner::appendElementText(QString &out, qsizetype maxLength)
{
    // The limit applies to what this call adds, not to what `out` already held.
    const qsizetype start = out.size();
    for (;;) {
        switch (next()) {
        case Token::text:
            appendText(out);
            // The piece is appended before it is measured, which stays bounded because one text
            // never exceeds the buffer.
            if (out.size() - start > maxLength) {
                giveUp();
                return false;
            }
            break;
        case Token::endElement:
            return true;
        // A child element is not skipped but gives up, since the caller expects text alone.
        case Token::startElement:
        case Token::endOfDocument:
        case Token::gaveUp:
            giveUp();
            return false;
        }
    }
}

bool XlsxXmlScanner::readRichText(qsizetype maxLength, std::optional<QString> &result)
{
    std::optional<QString> plain;
    std::optional<QString> runs;
    for (;;) {
        const Token token = next();
        if (token == Token::text)
            continue;
        if (token == Token::endElement)
            break;
        if (token != Token::startElement)
            return giveUp(), false;
        // Only the first <t> directly inside the item is taken; a later one falls through to
        // skipElement().
        if (sameBytes(name(), "t") && !plain) {
            if (!appendElementText(plain.emplace(), maxLength))
                return false;
        } else if (sameBytes(name(), "r")) {
            for (;;) {
                const Token inRun = next();
                if (inRun == Token::text)
                    continue;
                if (inRun == Token::endElement)
                    break;
                if (inRun != Token::startElement)
                    return giveUp(), false;
                if (!sameBytes(name(), "t")) {
                    if (!skipElement())
                        return false;
                    continue;
                }
                QString &joined = runs ? *runs : runs.emplace();
                // The runs share one limit: with 50 allowed and 45 units joined so far, this piece
                // may add 5.
                if (!appendElementText(joined, maxLength - joined.size()))
                    return false;
            }
        } else if (!skipElement()) {
            return false;
        }
    }
    // Plain text wins even when it is empty, and the result has no value when neither kind was
    // found. On the failing paths above, `result` is left as it was.
    result = plain ? std::move(plain) : std::move(runs);
    return true;
}

AsciiText::AsciiText(QByteArrayView bytes)
    : m_null(bytes.isNull())
    , m_size(bytes.size())
{
    // Short values stay in the inline array and need no allocation. The plain widening copy relies
    // on the bytes being ASCII, which scanStartTag() ensures for attribute values.
    if (m_size > qsizetype(m_inline.size()))
        m_long = QString::fromLatin1(bytes);
    else
        std::copy(bytes.begin(), bytes.end(), m_inline.begin());
}

QStringView AsciiText::view() const
{
    // Keeps a missing attribute distinct from an empty one for callers that test isNull().
    if (m_null)
        return {};
    // The view points into this object, so it is good only as long as the object lives; a
    // temporary passed as an argument lasts until the call has returned.
    return QStringView(m_long.isNull() ? m_inline.data() : reinterpret_cast<const char16_t *>(m_long.constData()),
                       m_size);
}

} // namespace kestrelay
