#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace kestrelay {

// Equal bytes, compared in place: the scanner's names and values are short and mostly differ in
// length, and this runs several times per cell.
inline bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0);
}

// A fast reader for the two large parts of an .xlsx file, the worksheet and the shared strings:
// it walks their UTF-8 bytes in place, builds no string per tag, attribute or token, and decodes
// text only where the caller asks for it.
//
// It reads the plain XML spreadsheet programs write: UTF-8 with an optional XML declaration,
// elements and attributes with ASCII names and declared prefixes, ASCII attribute values
// without references, text with the predefined entities and character references. On anything
// else it gives up: comments, CDATA, processing instructions, a DTD, another encoding, a
// carriage return, unusual names, long tags, deep nesting, long text, a damaged or truncated
// part, and every kind of malformed markup. The caller then reads the part again with the full
// XML reader (XlsxXmlPart), which decides about it. So this reader never accepts a part the full
// reader refuses, and where it accepts one it reports the same elements, attributes and texts
// (text outside the root element aside, which holds only white space here).
class XlsxXmlScanner
{
public:
    enum class Token { startElement, endElement, text, endOfDocument, gaveUp };

    // Reads from `source`, which must be open and outlive the scanner. Giving up on a part that
    // ends early is also how a damaged or over-budget part reaches the full reader.
    explicit XlsxXmlScanner(QIODevice *source);

    // The next token. An empty element gives a start and an end element. After gaveUp, always
    // gaveUp.
    Token next();
    bool gaveUp() const { return m_gaveUp; }

    // The local name (without prefix) of the current start or end element; valid until next().
    QByteArrayView name() const { return m_name; }
    // The value of the current start element's attribute with this local name, or a null view;
    // ASCII without references, so it is the attribute's text. Valid until next().
    QByteArrayView attribute(QByteArrayView localName) const;
    // The current text, decoded, appended to `out`.
    void appendText(QString &out) const;

    // After a start element: everything up to and including its end. False when giving up.
    bool skipElement();
    // After a start element holding only text (<v>, <t>): its text appended to `out`. Gives up
    // where the full reader fails: on a child element, or past `maxLength` UTF-16 units.
    bool appendElementText(QString &out, qsizetype maxLength);
    // After a <si> or <is> start: what XlsxXmlPart::readRichText gives for it, in `result`.
    bool readRichText(qsizetype maxLength, std::optional<QString> &result);

private:
    enum class Step { token, skipped, needMore, gaveUp };
    struct Attribute
    {
        QByteArrayView prefix;
        QByteArrayView localName;
        QByteArrayView value;
    };
    struct Prefix
    {
        std::string name;
        int depth;
    };

    Step scan();
    Step scanText(const char *begin, const char *end);
    Step scanStartTag(const char *begin, const char *end);
    Step scanEndTag(const char *begin, const char *end);
    Step scanDeclaration(const char *begin, const char *end);
    bool declaresPrefixes(int depth);
    bool isDeclared(QByteArrayView prefix) const;
    bool fill();
    Token giveUp();
    void consume(const char *to);

    QIODevice *m_source;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_eof = false;
    bool m_gaveUp = false;
    bool m_atStart = true;
    bool m_rootClosed = false;
    bool m_closePending = false;

    Token m_token = Token::endOfDocument;
    QByteArrayView m_name;
    QByteArrayView m_text;
    bool m_textHasReferences = false;
    std::vector<Attribute> m_attributes;
    std::vector<Attribute> m_declarations;
    // Qualified names of the open elements; entries past m_depth are kept for their storage.
    std::vector<std::string> m_open;
    int m_depth = 0;
    std::vector<Prefix> m_prefixes;
};

// Which reader walks one of the large parts: this scanner with the full reader behind it, or the
// full reader alone, the reference the scanner is held to.
enum class XlsxPartReader { scannerFirst, fullReaderOnly };

// An attribute value from the scanner (ASCII) as UTF-16 text for the parsers that take text,
// without allocating for the short values cells have; a null value stays null. The view lives
// as long as this object.
class AsciiText
{
public:
    explicit AsciiText(QByteArrayView bytes);
    QStringView view() const;

private:
    bool m_null;
    qsizetype m_size;
    std::array<char16_t, 32> m_inline{};
    QString m_long;
};

} // namespace kestrelay
