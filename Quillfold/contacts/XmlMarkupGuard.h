#pragma once

#include <QIODevice>

#include <string>

namespace kestrelay {

// Sits between an XML part's bytes and the XML reader and ends the stream, remembering why, as
// soon as the markup takes a shape no spreadsheet part has and the reader would handle badly:
// - a start tag longer than `maxTagBytes` or with more than `maxAttributes` attributes (the reader
//   compares every attribute with every other: tens of thousands in one tag take minutes);
// - a run of bytes between two "<" longer than `maxRunBytes`, text and white space alike (the
//   reader holds a whole text node in memory before anyone can look at its length; comments,
//   CDATA sections and processing instructions count as such runs too);
// - elements nested deeper than `maxDepth` (the reader keeps a record of every open element).
//
// The scan is one pass over the bytes with constant work per byte; the XML itself is checked by
// the reader, so the guard only has to be right about well-formed markup and never to crash on
// the rest.
class XmlMarkupGuard : public QIODevice
{
public:
    struct Limits
    {
        qint64 maxTagBytes;
        int maxAttributes;
        qint64 maxRunBytes;
        int maxDepth;
    };

    // Reads from `source`, which must be open and outlive the guard.
    XmlMarkupGuard(QIODevice *source, Limits limits);

    bool isSequential() const override { return true; }
    bool refused() const { return m_refused; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class State { text, tagStart, bang, startTag, quoted, endTag, declaration, comment, cdata, instruction };

    // False once the markup broke a limit.
    bool scan(char c);
    bool startTagByte(char c);

    QIODevice *m_source;
    Limits m_limits;
    State m_state = State::text;
    char m_quote = 0;
    char m_previous = 0; // the byte before this one inside a tag, quotes aside
    char m_beforePrevious = 0;
    qint64 m_runBytes = 0;
    qint64 m_tagBytes = 0;
    int m_attributes = 0;
    int m_depth = 0;
    std::string m_bang; // "<!" and what follows, until it tells a comment, CDATA or a declaration
    bool m_refused = false;
};

} // namespace kestrelay
