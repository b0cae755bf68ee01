#include "richtext/RtfWriter.h"

#include "richtext/MailTextStyle.h"
#include "richtext/RtfReader.h"

#include <QHash>

#include <charconv>
#include <cstring>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A function, not a namespace-scope QString: text may be written during another file's static
// initialisation, before such a string would exist.
QString fallbackFamily()
{
    return u"Helvetica"_s;
}
constexpr int fallbackHalfPoints = 24;

int halfPoints(double pointSize)
{
    if (!std::isfinite(pointSize) || pointSize <= 0)
        return fallbackHalfPoints;
    return int(std::clamp(std::round(pointSize * 2), 1.0, 32767.0));
}

long long twips(double points)
{
    if (!std::isfinite(points))
        return 0;
    return static_cast<long long>(std::clamp(std::round(points * 20), -1e9, 1e9));
}

int colorKey(const QColor &color)
{
    const Rgb255 c = rgb255(color);
    return (c.red << 16) | (c.green << 8) | c.blue;
}

// What the reader will believe after the control words written so far.
struct CharacterState
{
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int color = 0;
};

struct State
{
    CharacterState characters;
    ParagraphStyle paragraph;
    // The control words written after the last \pard: what the reader will make of `paragraph`.
    QByteArray paragraphControls;
};

// The bytes written so far, in one buffer handed out at the end without a copy. Appends check the
// room left and grow the buffer only when it runs out; a stretch of text asks for its room once.
class Output
{
public:
    void reserve(qsizetype bytes) { m_bytes.resize(bytes); }

    void push_back(char c) { *grow(1) = c; }

    void append(const char *text)
    {
        const std::size_t length = std::strlen(text);
        std::memcpy(grow(qsizetype(length)), text, length);
    }

    // Room for `count` more bytes at the end, counted as written.
    char *grow(qsizetype count)
    {
        if (m_size + count > m_bytes.size())
            m_bytes.resize(std::max(2 * m_bytes.size(), m_size + count + 256));
        char *at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }

    void truncate(qsizetype size) { m_size = size; }
    qsizetype size() const { return m_size; }
    char *data() { return m_bytes.data(); }
    QByteArrayView view() const { return QByteArrayView(m_bytes.constData(), m_size); }

    QByteArray take()
    {
        m_bytes.truncate(m_size);
        return std::exchange(m_bytes, QByteArray());
    }

private:
    QByteArray m_bytes;
    qsizetype m_size = 0;
};

class Writer
{
public:
    explicit Writer(const AttributedText &text)
        : m_text(text)
    {}

    QByteArray write()
    {
        collectTables();
        // Mostly ASCII text takes about a byte a character, with a few control words per run.
        m_out.reserve(m_text.length() + m_text.length() / 4 + 32 * m_text.runCount() + 256);
        writeHeader();
        control("\\pard");
        if (!m_text.isEmpty())
            writeParagraphIfChanged(m_text.runAttributes(0));
        for (qsizetype i = 0; i < m_text.runCount(); ++i)
            writeRun(m_text.runStart(i), m_text.runLength(i), m_text.runAttributeEntry(i));
        closeLink();
        m_out.push_back('}');
        return m_out.take();
    }

private:
    // The tables, and what each distinct entry of the text's attributes asks of the reader: the
    // work of looking up fonts and colours is done once per entry, not once per run.
    void collectTables()
    {
        m_entries.reserve(m_text.attributeTableSize());
        for (qsizetype e = 0; e < m_text.attributeTableSize(); ++e) {
            const TextAttributes &a = m_text.tableAttributes(e);
            const QString &family = a.font ? a.font->family : m_fallbackFamily;
            Entry entry;
            entry.family = family;
            if (a.color)
                entry.color = colorKey(*a.color);
            m_entries.append(std::move(entry));
        }
        // In order of first use by a run.
        QList<bool> used(m_entries.size(), false);
        for (qsizetype i = 0; i < m_text.runCount(); ++i) {
            const qsizetype e = m_text.runAttributeEntry(i);
            if (used.at(e))
                continue;
            used[e] = true;
            const Entry &entry = m_entries.at(e);
            if (!m_fontIndex.contains(entry.family)) {
                m_fontIndex.insert(entry.family, int(m_fonts.size()));
                m_fonts.append(entry.family);
            }
            if (entry.color >= 0 && !m_colorIndex.contains(entry.color)) {
                // Index 0 is the automatic colour.
                m_colorIndex.insert(entry.color, int(m_colors.size()) + 1);
                m_colors.append(entry.color);
            }
        }
        if (m_fonts.isEmpty())
            m_fonts.append(m_fallbackFamily);
        for (qsizetype e = 0; e < m_entries.size(); ++e) {
            if (!used.at(e))
                continue;
            Entry &entry = m_entries[e];
            const TextAttributes &a = m_text.tableAttributes(e);
            CharacterState &wanted = entry.characters;
            wanted.font = m_fontIndex.value(entry.family);
            wanted.halfPoints = a.font ? halfPoints(a.font->pointSize) : fallbackHalfPoints;
            wanted.bold = a.font && a.font->bold;
            wanted.italic = a.font && a.font->italic;
            wanted.underline = a.underline;
            wanted.strikethrough = a.strikethrough;
            wanted.color = entry.color >= 0 ? m_colorIndex.value(entry.color) : 0;
        }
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

    void writeRun(qsizetype start, qsizetype length, qsizetype entry)
    {
        const TextAttributes &a = m_text.tableAttributes(entry);
        const QString &link = writableLink(a.link);
        if (link != m_openLink) {
            closeLink();
            if (!link.isEmpty())
                openLink(link);
        }
        writeCharacterControls(m_entries.at(entry).characters);
        const char16_t *p = reinterpret_cast<const char16_t *>(m_text.text().constData()) + start;
        const char16_t *const end = p + length;
        while (p < end) {
            if (m_paragraphStarts) {
                m_paragraphStarts = false;
                writeParagraphIfChanged(a);
            }
            // Printable ASCII other than the three markup characters goes out as it is, a
            // stretch at a time; everything else one character at a time.
            const char16_t *plainEnd = p;
            while (plainEnd < end && isPlainCharacter(*plainEnd))
                ++plainEnd;
            if (plainEnd == p) {
                writeCharacter(QChar(*p++), Context::Text);
                continue;
            }
            if (m_needsDelimiter) {
                m_out.push_back(' ');
                m_needsDelimiter = false;
            }
            char *out = m_out.grow(plainEnd - p);
            while (p < plainEnd)
                *out++ = char(*p++);
        }
    }

    static bool isPlainCharacter(char16_t u) { return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}'; }

    void writeCharacterControls(const CharacterState &wanted)
    {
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

    void writeParagraphIfChanged(const TextAttributes &a)
    {
        const ParagraphStyle wanted = a.paragraphStyle.value_or(ParagraphStyle{});
        if (wanted == m_state.paragraph)
            return;
        // What counts is what the reader will see: a style that differs only where the format
        // cannot express it (a negative multiple, less than a twip) must not give a \pard that
        // changes nothing, which the next save would leave out.
        const qsizetype mark = m_out.size();
        const bool neededDelimiter = m_needsDelimiter;
        control("\\pard");
        const qsizetype controlsStart = m_out.size();
        writeParagraphControls(wanted);
        const QByteArrayView controls = m_out.view().sliced(controlsStart);
        if (controls == QByteArrayView(m_state.paragraphControls)) {
            m_out.truncate(mark);
            m_needsDelimiter = neededDelimiter;
            return;
        }
        m_state.paragraphControls = controls.toByteArray();
    }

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
        lengthControl("\\fi", p.firstLineHeadIndent - p.headIndent);
        lengthControl("\\ri", -p.tailIndent);
        lengthControl("\\sb", p.paragraphSpacingBefore);
        lengthControl("\\sa", p.paragraphSpacing);
        lengthControl("\\slleading", p.lineSpacing);
        if (const long long multiple = std::llround(std::clamp(p.lineHeightMultiple, 0.0, 1e6) * 240); multiple != 0) {
            control("\\sl", multiple);
            control("\\slmult1");
        }
        lengthControl("\\slminimum", p.minimumLineHeight);
        lengthControl("\\slmaximum", p.maximumLineHeight);
        m_state.paragraph = p;
    }

    // The link as written: none when its field instruction, HYPERLINK "link", would be longer
    // than the reader takes, which would read no link back.
    static const QString &writableLink(const QString &link)
    {
        static const QString none;
        qsizetype length = std::char_traits<char>::length("HYPERLINK \"\"");
        for (const QChar c : link)
            length += isPercentEncodedInLink(c.unicode()) ? 3 : 1;
        return length > RtfReader::maxFieldInstructionLength ? none : link;
    }

    // A quote would end the target and control characters do not belong in one.
    static bool isPercentEncodedInLink(char16_t u) { return u == u'"' || u < 0x20 || u == 0x7F; }

    void openLink(const QString &link)
    {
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
        m_out.append("}}");
        m_needsDelimiter = false;
        // The reader drops the group's formatting with the group.
        m_state = m_savedState;
        m_openLink.clear();
    }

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
        char *out = m_out.grow(24);
        m_out.truncate(std::to_chars(out, out + 24, value).ptr - m_out.data());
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
        if (context == Context::Link && isPercentEncodedInLink(u)) {
            static const char hex[] = "0123456789ABCDEF";
            m_out.push_back('%');
            m_out.push_back(hex[(u >> 4) & 0xF]);
            m_out.push_back(hex[u & 0xF]);
            return;
        }
        if (context == Context::FontName && u == u';') {
            m_out.append("\\'3b");
            return;
        }
        if (u < 0x20 || u >= 0x7F) {
            // "\\u-32768?" is the longest.
            char *out = m_out.grow(9);
            *out++ = '\\';
            *out++ = 'u';
            out = std::to_chars(out, out + 6, int(qint16(u))).ptr;
            *out++ = '?';
            m_out.truncate(out - m_out.data());
            m_needsDelimiter = false;
            return;
        }
        if (m_needsDelimiter) {
            m_out.push_back(' ');
            m_needsDelimiter = false;
        }
        if (u == u'\\' || u == u'{' || u == u'}')
            m_out.push_back('\\');
        m_out.push_back(char(u));
    }

    struct Entry
    {
        QString family;
        int color = -1; // colorKey; -1 for the automatic colour
        CharacterState characters;
    };

    const AttributedText &m_text;
    const QString m_fallbackFamily = fallbackFamily();
    // By entry of the text's attribute table.
    QList<Entry> m_entries;
    Output m_out;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<int> m_colors;
    QHash<int, int> m_colorIndex;
    State m_state;
    State m_savedState;
    QString m_openLink;
    bool m_needsDelimiter = false;
    bool m_paragraphStarts = false;
};

} // namespace

QByteArray RtfWriter::write(const AttributedText &text)
{
    return Writer(text).write();
}

} // namespace kestrelay
