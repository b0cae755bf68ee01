// A frozen copy of RtfWriter as it was before it wrote runs of text in bulk into a buffer of its
// final size: the bytes it gives are the bytes the writer must go on giving.

#include "ReferenceRtfWriter.h"

#include "richtext/MailTextStyle.h"

#include <QHash>
#include <QStringList>

#include <charconv>
#include <string>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

// A function, not a namespace-scope QString: text may be written during another file's static
// initialisation, before such a string would exist.
QString fallbackFamily()
{
    // The _s literal refers to data in the binary, so building the string anew on each call costs
    // no allocation.
    return u"Helvetica"_s;
}
// 24 half points are 12 points, the size written for a run that has no font.
constexpr int fallbackHalfPoints = 24;

// Turns a size in points into RTF's half points: 11.6 gives round(23.2) = 23. Zero, negative and
// non-finite sizes count as no size and become 24, while a tiny positive one is kept at the
// minimum: 0.1 rounds to 0 and is clamped to 1.
int halfPoints(double pointSize)
{
    if (!std::isfinite(pointSize) || pointSize <= 0)
        return fallbackHalfPoints;
    return int(std::clamp(std::round(pointSize * 2), 1.0, 32767.0));
}

// A twip is a twentieth of a point, so 36 points give 720. A non-finite length becomes 0, which
// lengthControl leaves out altogether, and the clamp keeps the cast within the range of the
// integer type.
long long twips(double points)
{
    if (!std::isfinite(points))
        return 0;
    return static_cast<long long>(std::clamp(std::round(points * 20), -1e9, 1e9));
}

// Packs a colour into one number that serves as hash key and as table entry: #336699 becomes
// 0x336699, which writeHeader takes apart again by shifting.
int colorKey(const QColor &color)
{
    const Rgb255 c = rgb255(color);
    return (c.red << 16) | (c.green << 8) | c.blue;
}

// What the reader will believe after the control words written so far.
struct CharacterState
{
    // No run can want font -1 or size -1, as indices start at 0 and sizes at 1, so the first run
    // writes both \f and \fs. The other fields start at what a reader assumes without any control
    // word.
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int color = 0;
};

// Character and paragraph state are kept together so that openLink can save both, and closeLink
// restore both, in one assignment.
struct State
{
    CharacterState characters;
    ParagraphStyle paragraph;
    // The control words written after the last \pard: what the reader will make of `paragraph`.
    std::string paragraphControls;
};

// Serves one call of write(): the output, the tables and the state only grow or move on, and
// nothing resets them. It keeps a reference to the text, which must outlive it.
class Writer
{
public:
    explicit Writer(const AttributedText &text)
        : m_text(text)
    {}

    QByteArray write()
    {
        // The tables come first because the runs refer to fonts and colours by their index, and
        // the header that lists them precedes the runs.
        collectTables();
        m_out.reserve(size_t(m_text.length() + m_text.length() / 4 + 256));
        writeHeader();
        // After this \pard the reader holds the default paragraph style, which is also what
        // m_state starts with, so the two agree before the first comparison.
        control("\\pard");
        // The first paragraph has no newline before it to set m_paragraphStarts, so its style is
        // written here.
        if (!m_text.isEmpty())
            writeParagraphIfChanged(m_text.runAttributes(0));
        for (qsizetype i = 0; i < m_text.runCount(); ++i)
            writeRun(m_text.runStart(i), m_text.runLength(i), m_text.runAttributes(i));
        // A link that reaches the end of the text is still open, and its braces must come before
        // the one that ends the document.
        closeLink();
        m_out.push_back('}');
        return QByteArray(m_out.data(), qsizetype(m_out.size()));
    }

private:
    void collectTables()
    {
        for (qsizetype i = 0; i < m_text.runCount(); ++i) {
            const TextAttributes &a = m_text.runAttributes(i);
            // One branch is a temporary, so the conditional yields a temporary in both cases;
            // binding it to a const reference keeps it alive for the loop body.
            const QString &family = a.font ? a.font->family : fallbackFamily();
            if (!m_fontIndex.contains(family)) {
                m_fontIndex.insert(family, int(m_fonts.size()));
                m_fonts.append(family);
            }
            if (a.color) {
                const int key = colorKey(*a.color);
                if (!m_colorIndex.contains(key)) {
                    // Index 0 is the automatic colour.
                    m_colorIndex.insert(key, int(m_colors.size()) + 1);
                    m_colors.append(key);
                }
            }
        }
        // A text without runs collects no font, but \deff0 in the header still needs an entry 0 to
        // point at.
        if (m_fonts.isEmpty())
            m_fonts.append(fallbackFamily());
    }

    void writeHeader()
    {
        m_out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            m_out.append("\\f");
            number(i);
            m_out.append("\\fnil\\fcharset0 ");
            writeEscaped(m_fonts.at(i), Context::FontName);
            m_out.push_back(';');
        }
        // The lone semicolon is the empty entry 0, the automatic colour, which moves the first
        // collected colour to index 1.
        m_out.append("}\n{\\colortbl;");
        for (int key : std::as_const(m_colors)) {
            m_out.append("\\red");
            number((key >> 16) & 0xFF);
            m_out.append("\\green");
            number((key >> 8) & 0xFF);
            m_out.append("\\blue");
            number(key & 0xFF);
            m_out.push_back(';');
        }
        m_out.append("}\n");
    }

    void writeRun(qsizetype start, qsizetype length, const TextAttributes &a)
    {
        // A link whose field instruction the reader would cut is not written: it would read back
        // as no link.
        qsizetype instructionLength = 12; // HYPERLINK ""
        // The 12 are the nine letters of HYPERLINK, a space and two quotes. A character that
        // writeCharacter turns into %XX counts as three, so the link a"b gives 12 + 1 + 3 + 1 =
        // 17.
        for (const QChar c : a.link)
            instructionLength += (c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7F) ? 3 : 1;
        const QString link = instructionLength > 64 * 1024 ? QString() : a.link;
        // The link is switched before the character controls are written, because closeLink puts
        // back an older state and the controls must be worked out against that one.
        if (link != m_openLink) {
            closeLink();
            if (!link.isEmpty())
                openLink(link);
        }
        writeCharacterControls(a);
        const QStringView text = QStringView(m_text.text()).mid(start, length);
        for (qsizetype i = 0; i < text.size(); ++i) {
            // The style is held back until a character follows the newline, so it is taken from
            // the run holding that character, which may be a later run than the newline's. A
            // newline at the very end gives no further \pard.
            if (m_paragraphStarts) {
                m_paragraphStarts = false;
                writeParagraphIfChanged(a);
            }
            writeCharacter(text.at(i), Context::Text);
        }
    }

    // Writes only the differences between the run and what the reader already holds: going from
    // Helvetica 12 to the same font in bold gives just \b.
    void writeCharacterControls(const TextAttributes &a)
    {
        CharacterState wanted;
        // collectTables has entered the family and colour of every run under the same keys, so
        // these lookups find their index.
        wanted.font = m_fontIndex.value(a.font ? a.font->family : fallbackFamily());
        wanted.halfPoints = a.font ? halfPoints(a.font->pointSize) : fallbackHalfPoints;
        wanted.bold = a.font && a.font->bold;
        wanted.italic = a.font && a.font->italic;
        wanted.underline = a.underline;
        wanted.strikethrough = a.strikethrough;
        wanted.color = a.color ? m_colorIndex.value(colorKey(*a.color)) : 0;

        CharacterState &now = m_state.characters;
        if (wanted.font != now.font)
            control("\\f", wanted.font);
        if (wanted.halfPoints != now.halfPoints)
            control("\\fs", wanted.halfPoints);
        if (wanted.bold != now.bold)
            control(wanted.bold ? "\\b" : "\\b0");
        if (wanted.italic != now.italic)
            control(wanted.italic ? "\\i" : "\\i0");
        if (wanted.underline != now.underline)
            control(wanted.underline ? "\\ul" : "\\ulnone");
        if (wanted.strikethrough != now.strikethrough)
            control(wanted.strikethrough ? "\\strike" : "\\strike0");
        if (wanted.color != now.color)
            control("\\cf", wanted.color);
        now = wanted;
    }

    // Compares twice: first the styles, then the control words they lead to. A head indent of 0.01
    // points differs from the default, but rounds to 0 twips and gives the same empty controls, so
    // the output is rolled back.
    void writeParagraphIfChanged(const TextAttributes &a)
    {
        const ParagraphStyle wanted = a.paragraphStyle.value_or(ParagraphStyle{});
        if (wanted == m_state.paragraph)
            return;
        // What counts is what the reader will see: a style that differs only where the format
        // cannot express it (a negative multiple, less than a twip) must not give a \pard that
        // changes nothing, which the next save would leave out.
        const size_t mark = m_out.size();
        const bool neededDelimiter = m_needsDelimiter;
        control("\\pard");
        const size_t controlsStart = m_out.size();
        writeParagraphControls(wanted);
        std::string controls = m_out.substr(controlsStart);
        if (controls == m_state.paragraphControls) {
            // Only the bytes and the delimiter flag go back. m_state.paragraph keeps the wanted
            // style, so the next paragraph with that style leaves at the first comparison.
            m_out.resize(mark);
            m_needsDelimiter = neededDelimiter;
            return;
        }
        m_state.paragraphControls = std::move(controls);
    }

    // Writes only what departs from the defaults, so it relies on a \pard just before it to clear
    // the earlier paragraph's values.
    void writeParagraphControls(const ParagraphStyle &p)
    {
        switch (p.alignment) {
        case TextAlignment::Natural:
            break;
        case TextAlignment::Left:
            control("\\ql");
            break;
        case TextAlignment::Center:
            control("\\qc");
            break;
        case TextAlignment::Right:
            control("\\qr");
            break;
        case TextAlignment::Justified:
            control("\\qj");
            break;
        }
        lengthControl("\\li", p.headIndent);
        // RTF counts the first line from the left indent: a head indent of 36 and a first line at
        // 0 give \li720\fi-720.
        lengthControl("\\fi", p.firstLineHeadIndent - p.headIndent);
        lengthControl("\\ri", -p.tailIndent);
        lengthControl("\\sb", p.paragraphSpacingBefore);
        lengthControl("\\sa", p.paragraphSpacing);
        lengthControl("\\slleading", p.lineSpacing);
        // 240 stands for one line when \slmult1 follows, so a multiple of 1.5 gives
        // \sl360\slmult1. Negative multiples are clamped to 0 and write nothing.
        if (const long long multiple = std::llround(std::clamp(p.lineHeightMultiple, 0.0, 1e6) * 240); multiple != 0) {
            control("\\sl", multiple);
            control("\\slmult1");
        }
        lengthControl("\\slminimum", p.minimumLineHeight);
        lengthControl("\\slmaximum", p.maximumLineHeight);
        m_state.paragraph = p;
    }

    void openLink(const QString &link)
    {
        // Saved before the field's group is opened, since this is the formatting the reader
        // returns to when the group closes.
        m_savedState = m_state;
        // The brace ends any control word before it.
        m_needsDelimiter = false;
        m_out.append("{\\field{\\*\\fldinst{HYPERLINK \"");
        writeEscaped(link, Context::Link);
        m_out.append("\"}}{\\fldrslt ");
        m_needsDelimiter = false;
        m_openLink = link;
    }

    void closeLink()
    {
        if (m_openLink.isEmpty())
            return;
        // One brace ends the \fldrslt group, the other the \field group around it.
        m_out.append("}}");
        m_needsDelimiter = false;
        // The reader drops the group's formatting with the group.
        m_state = m_savedState;
        m_openLink.clear();
    }

    // A word directly followed by a letter would read as a longer word, so a delimiter is noted as
    // needed here and written by writeCharacter only if plain text comes next; in \b\i the second
    // backslash is enough.
    void control(const char *word)
    {
        m_out.append(word);
        m_needsDelimiter = true;
    }

    void control(const char *word, long long parameter)
    {
        m_out.append(word);
        number(parameter);
        m_needsDelimiter = true;
    }

    void lengthControl(const char *word, double points)
    {
        if (const long long value = twips(points); value != 0)
            control(word, value);
    }

    void number(long long value)
    {
        // A 64-bit number takes at most 20 characters with its sign, so the buffer cannot be too
        // small and the error code needs no check.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        m_out.append(digits, result.ptr);
    }

    enum class Context { Text, FontName, Link };

    void writeEscaped(QStringView text, Context context)
    {
        for (QChar c : text)
            writeCharacter(c, context);
    }

    void writeCharacter(QChar c, Context context)
    {
        const char16_t u = c.unicode();
        if (context == Context::Text) {
            // The line break ends the control word and is not text to a reader, so no space is
            // needed after it.
            if (u == u'\n') {
                m_out.append("\\par\n");
                m_needsDelimiter = false;
                m_paragraphStarts = true;
                return;
            }
            if (u == u'\t') {
                control("\\tab");
                return;
            }
        }
        if (context == Context::Link && (u == u'"' || u < 0x20 || u == 0x7F)) {
            // A quote would end the target and control characters do not belong in one.
            static const char hex[] = "0123456789ABCDEF";
            m_out.push_back('%');
            // Two digits are enough, as only units below 0x80 get here: a quote becomes %22.
            m_out.push_back(hex[(u >> 4) & 0xF]);
            m_out.push_back(hex[u & 0xF]);
            return;
        }
        // A bare semicolon would end the font table entry in the middle of the name.
        if (context == Context::FontName && u == u';') {
            m_out.append("\\'3b");
            return;
        }
        if (u < 0x20 || u >= 0x7F) {
            m_out.append("\\u");
            number(qint16(u));
            m_out.push_back('?');
            m_needsDelimiter = false;
            return;
        }
        // The reader swallows this one space as the end of the control word, so a space belonging
        // to the text still comes through after it.
        if (m_needsDelimiter) {
            m_out.push_back(' ');
            m_needsDelimiter = false;
        }
        if (u == u'\\' || u == u'{' || u == u'}')
            m_out.push_back('\\');
        m_out.push_back(char(u));
    }

    const AttributedText &m_text;
    // A std::string grows by inline appends; the bytes are copied out once at the end.
    std::string m_out;
    // The position in this list is the number written after \f; m_fontIndex is its inverse.
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<int> m_colors;
    QHash<int, int> m_colorIndex;
    State m_state;
    // Has meaning only while m_openLink is not empty.
    State m_savedState;
    QString m_openLink;
    bool m_needsDelimiter = false;
    bool m_paragraphStarts = false;
};

} // namespace

QByteArray referenceRtfWrite(const AttributedText &text)
{
    return Writer(text).write();
}

} // namespace kestrelay::test
