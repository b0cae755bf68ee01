#include "richtext/RtfReader.h"

#include "foundation/TextRules.h"
#include "richtext/FontCatalogue.h"

#include <QHash>
#include <QMultiHash>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Deeper groups are skipped whole: no real document nests this far, and the bound keeps the
// state stack small whatever the input.
constexpr qsizetype maxGroupDepth = 256;
constexpr int maxUnicodeSkip = 16;
// Font names longer than any real one are cut: a name is looked at again whenever its face is
// worked out, and nothing should cost in proportion to a hostile length.
constexpr qsizetype maxFontNameLength = 256;
constexpr qsizetype maxFieldInstructionLength = RtfReader::maxFieldInstructionLength;

const char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar fromCp1252(uchar byte)
{
    return QChar(byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char16_t(byte));
}

enum class Word {
    Character,
    Par,
    Tab,
    U,
    Uc,
    Bin,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Plain,
    Font,
    FontSize,
    Color,
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustified,
    LeftIndent,
    FirstIndent,
    RightIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    LineLeading,
    LineMinimum,
    LineMaximum,
    DefaultFont,
    Red,
    Green,
    Blue,
    CssRgb,
    CssGray,
    Component,
    FontTable,
    ColorTable,
    ExpandedColorTable,
    Field,
    FieldInstruction,
    FieldResult,
    SkippedDestination,
};

struct WordInfo
{
    Word word;
    char16_t character = 0; // for Word::Character
};

// The control words this reader knows, looked up once per control word of a document: an open
// table over a cheap hash of the name, its entries compared by length and bytes. Names longer
// than the longest known one are unknown without a look.
class WordTable
{
public:
    void insert(const char *name, WordInfo info)
    {
        const qsizetype length = qsizetype(std::strlen(name));
        Q_ASSERT(length <= maxLength && m_entries.size() < slotCount / 2);
        std::size_t slot = hash(name, length) & (slotCount - 1);
        for (; m_slots[slot] >= 0; slot = (slot + 1) & (slotCount - 1)) {
            Entry &entry = m_entries[std::size_t(m_slots[slot])];
            if (entry.length == length && std::memcmp(entry.name, name, std::size_t(length)) == 0) {
                entry.info = info; // the later meaning wins
                return;
            }
        }
        m_slots[slot] = qint16(m_entries.size());
        m_entries.push_back({name, length, info});
    }

    const WordInfo *find(const char *name, qsizetype length) const
    {
        if (length > maxLength)
            return nullptr;
        for (std::size_t slot = hash(name, length) & (slotCount - 1);; slot = (slot + 1) & (slotCount - 1)) {
            const qint16 index = m_slots[slot];
            if (index < 0)
                return nullptr;
            const Entry &entry = m_entries[std::size_t(index)];
            if (entry.length == length && sameName(entry.name, name, length))
                return &entry.info;
        }
    }

private:
    static constexpr qsizetype maxLength = 24;
    static constexpr std::size_t slotCount = 512;

    struct Entry
    {
        const char *name;
        qsizetype length;
        WordInfo info;
    };

    // Names are a few letters: compared here rather than through a call to memcmp.
    static bool sameName(const char *a, const char *b, qsizetype length)
    {
        for (qsizetype i = 0; i < length; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    static std::size_t hash(const char *name, qsizetype length)
    {
        std::size_t h = std::size_t(length);
        for (qsizetype i = 0; i < length; ++i)
            h = h * 31 + uchar(name[i]);
        return h ^ (h >> 7);
    }

    std::array<qint16, slotCount> m_slots = filledSlots();
    std::vector<Entry> m_entries;

    static std::array<qint16, slotCount> filledSlots()
    {
        std::array<qint16, slotCount> empty;
        empty.fill(-1);
        return empty;
    }
};

const WordTable &words()
{
    static const WordTable table = [] {
        WordTable t;
        const std::pair<const char *, char16_t> characters[] = {
            {"line", 0x2028},      {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005},   {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},  {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"page", 0x000C},   {"cell", 0x0009},   {"sect", 0x000A},    {"row", 0x000A},
        };
        for (const auto &[name, c] : characters)
            t.insert(name, {Word::Character, c});
        const std::pair<const char *, Word> plain[] = {
            {"par", Word::Par},
            {"tab", Word::Tab},
            {"u", Word::U},
            {"uc", Word::Uc},
            {"bin", Word::Bin},
            {"b", Word::Bold},
            {"i", Word::Italic},
            {"ulnone", Word::UnderlineNone},
            {"strike", Word::Strike},
            {"striked", Word::Strike},
            {"plain", Word::Plain},
            {"f", Word::Font},
            {"fs", Word::FontSize},
            {"cf", Word::Color},
            {"pard", Word::Pard},
            {"ql", Word::AlignLeft},
            {"qc", Word::AlignCenter},
            {"qr", Word::AlignRight},
            {"qj", Word::AlignJustified},
            {"li", Word::LeftIndent},
            {"fi", Word::FirstIndent},
            {"ri", Word::RightIndent},
            {"sb", Word::SpaceBefore},
            {"sa", Word::SpaceAfter},
            {"sl", Word::LineSpacing},
            {"slmult", Word::LineMultiple},
            {"slleading", Word::LineLeading},
            {"slminimum", Word::LineMinimum},
            {"slmaximum", Word::LineMaximum},
            {"deff", Word::DefaultFont},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"cssrgb", Word::CssRgb},
            {"csgenericrgb", Word::CssRgb},
            {"csgray", Word::CssGray},
            {"csgenericgray", Word::CssGray},
            {"c", Word::Component},
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"expandedcolortbl", Word::ExpandedColorTable},
            {"field", Word::Field},
            {"fldinst", Word::FieldInstruction},
            {"fldrslt", Word::FieldResult},
        };
        for (const auto &[name, w] : plain)
            t.insert(name, {w});
        for (const char *name :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.insert(name, {Word::Underline});
        // Destinations whose text is not part of the document even when they lack \*.
        for (const char *name : {"info",
                                 "stylesheet",
                                 "header",
                                 "headerl",
                                 "headerr",
                                 "headerf",
                                 "footer",
                                 "footerl",
                                 "footerr",
                                 "footerf",
                                 "pict",
                                 "object",
                                 "footnote",
                                 "annotation",
                                 "author",
                                 "operator",
                                 "title",
                                 "subject",
                                 "keywords",
                                 "doccomm",
                                 "comment",
                                 "company",
                                 "themedata",
                                 "colorschememapping",
                                 "latentstyles",
                                 "datastore",
                                 "xmlnstbl",
                                 "listtable",
                                 "listoverridetable",
                                 "revtbl",
                                 "rsidtbl",
                                 "generator",
                                 "filetbl",
                                 "pgdsctbl",
                                 "nonshppict",
                                 "shp",
                                 "shpinst",
                                 "template",
                                 "docvar",
                                 "ftnsep",
                                 "ftnsepc",
                                 "ftncn",
                                 "aftnsep",
                                 "aftnsepc",
                                 "aftncn",
                                 "NeXTGraphic",
                                 "txe",
                                 "xe",
                                 "tc",
                                 "bkmkstart",
                                 "bkmkend"})
            t.insert(name, {Word::SkippedDestination});
        return t;
    }();
    return table;
}

enum class Destination { Text, Skip, FontTable, ColorTable, ExpandedColorTable, FieldInstruction };

struct ParagraphControls
{
    TextAlignment alignment = TextAlignment::Natural;
    int leftIndent = 0, firstIndent = 0, rightIndent = 0, spaceBefore = 0, spaceAfter = 0;
    int lineSpacing = 0, lineLeading = 0, lineMinimum = 0, lineMaximum = 0;
    bool lineMultiple = false;

    friend bool operator==(const ParagraphControls &, const ParagraphControls &) = default;
};

struct GroupState
{
    Destination destination = Destination::Text;
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int color = 0;
    int unicodeSkip = 1;
    ParagraphControls paragraph;
    qsizetype field = -1; // index of the enclosing field's instruction
    QString link;

    // Whether text in the two states gets the same attributes.
    bool sameFormatting(const GroupState &o) const
    {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic
            && underline == o.underline && strikethrough == o.strikethrough && color == o.color
            && paragraph == o.paragraph && link.size() == o.link.size()
            && (link.constData() == o.link.constData() || link == o.link);
    }

    void resetCharacterFormatting()
    {
        font = -1;
        halfPoints = 24;
        bold = italic = underline = strikethrough = false;
        color = 0;
    }
};

// Twips (1/20 point) to points.
double points(int twips)
{
    return twips / 20.0;
}

ParagraphStyle paragraphStyle(const ParagraphControls &c)
{
    ParagraphStyle p;
    p.alignment = c.alignment;
    p.headIndent = points(c.leftIndent);
    p.firstLineHeadIndent = points(c.leftIndent) + points(c.firstIndent);
    p.tailIndent = -points(c.rightIndent);
    p.paragraphSpacingBefore = points(c.spaceBefore);
    p.paragraphSpacing = points(c.spaceAfter);
    p.lineSpacing = points(c.lineLeading);
    if (c.lineMultiple) {
        p.lineHeightMultiple = c.lineSpacing / 240.0;
    } else if (c.lineSpacing > 0) {
        p.minimumLineHeight = points(c.lineSpacing); // "at least"
    } else if (c.lineSpacing < 0) {
        p.minimumLineHeight = p.maximumLineHeight = -points(c.lineSpacing); // "exactly"
    }
    if (c.lineMinimum != 0)
        p.minimumLineHeight = points(c.lineMinimum);
    if (c.lineMaximum != 0)
        p.maximumLineHeight = points(c.lineMaximum);
    return p;
}

QStringView takeArgument(QStringView &rest)
{
    rest = rest.trimmed();
    qsizetype end;
    QStringView argument;
    if (rest.startsWith(u'"')) {
        end = rest.indexOf(u'"', 1);
        if (end < 0)
            end = rest.size();
        argument = rest.mid(1, end - 1);
        ++end;
    } else {
        end = 0;
        while (end < rest.size() && !rest.at(end).isSpace())
            ++end;
        argument = rest.left(end);
    }
    rest = rest.mid(std::min(end, rest.size()));
    return argument;
}

// Whether the instruction starts with HYPERLINK in any case. ASCII letters are compared at
// once; anything else goes through the full case folding (the Kelvin sign folds to a k).
bool startsWithHyperlink(QStringView instruction)
{
    constexpr char16_t word[] = u"hyperlink";
    constexpr qsizetype length = std::size(word) - 1;
    if (instruction.size() < length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = instruction[i].unicode();
        if (c >= 0x80)
            return instruction.startsWith(QStringView(word, length), Qt::CaseInsensitive);
        if ((c | 0x20) != word[i])
            return false;
    }
    return true;
}

// The target of a HYPERLINK field instruction: HYPERLINK "target" with optional switches.
QString hyperlinkTarget(QStringView instruction)
{
    QStringView rest = instruction.trimmed();
    if (!startsWithHyperlink(rest))
        return {};
    rest = rest.mid(9);
    while (!(rest = rest.trimmed()).isEmpty()) {
        if (rest.startsWith(u'\\')) {
            const QChar option = rest.size() > 1 ? rest.at(1) : QChar();
            rest = rest.mid(2);
            // Switches with an argument: a bookmark, a target frame, a tooltip.
            if (option == u'l' || option == u't' || option == u'o')
                takeArgument(rest);
            continue;
        }
        return takeArgument(rest).toString();
    }
    return {};
}

class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_p(data.constData())
        , m_end(data.constData() + data.size())
    {
        // Every character of the text takes at least one byte of the document.
        m_text.reserve(std::size_t(data.size()));
    }

    AttributedText read()
    {
        while (m_p < m_end && !m_done) {
            const char c = *m_p;
            if (c == '{') {
                ++m_p;
                openGroup();
            } else if (c == '}') {
                ++m_p;
                closeGroup();
            } else if (c == '\\') {
                ++m_p;
                readControl();
            } else if (c == '\r' || c == '\n' || c == '\0') {
                ++m_p;
            } else if (m_unicodeSkip == 0 && isPlainAscii(c) && m_overflow == 0
                       && (m_state.destination == Destination::Text
                           || m_state.destination == Destination::FieldInstruction)) {
                readPlainRun();
            } else {
                ++m_p;
                if (!skipping())
                    character(fromCp1252(uchar(c)));
            }
        }
        return take();
    }

    // Whether a \u escape put half or all of a surrogate pair into the text.
    bool hasSurrogates() const { return m_hasSurrogates; }

private:
    bool skipping() const { return m_overflow > 0 || m_state.destination == Destination::Skip; }

    void openGroup()
    {
        m_ignorable = false;
        m_unicodeSkip = 0;
        if (m_overflow > 0 || m_stack.size() >= maxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.append(m_state);
    }

    void closeGroup()
    {
        m_ignorable = false;
        m_unicodeSkip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.isEmpty()) {
            m_done = true;
            return;
        }
        m_state = m_stack.takeLast();
        m_attributesChanged = true;
        if (m_stack.isEmpty())
            m_done = true;
    }

    // Printable ASCII up to the next byte that means something else, appended at once (to the
    // text or to a field instruction).
    void readPlainRun()
    {
        const char *start = m_p;
        while (m_p < m_end && isPlainAscii(*m_p))
            ++m_p;
        if (m_state.destination == Destination::FieldInstruction) {
            appendToInstruction(QLatin1StringView(start, m_p - start));
            return;
        }
        prepareText();
        const std::size_t at = m_text.size();
        m_text.resize(at + std::size_t(m_p - start));
        std::copy(reinterpret_cast<const uchar *>(start), reinterpret_cast<const uchar *>(m_p), m_text.begin() + at);
    }

    void readControl()
    {
        if (m_p >= m_end)
            return;
        const char c = *m_p;
        if (!isAsciiLetter(c)) {
            ++m_p;
            readSymbol(c);
            return;
        }
        const char *nameStart = m_p;
        while (m_p < m_end && isAsciiLetter(*m_p))
            ++m_p;
        const qsizetype nameLength = m_p - nameStart;
        bool hasParameter = false;
        bool negative = false;
        if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        long long value = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            hasParameter = true;
            // Saturate instead of overflowing; absurd values are clamped where they are used.
            value = std::min<long long>(value * 10 + (*m_p - '0'), INT_MAX);
            ++m_p;
        }
        if (m_p < m_end && *m_p == ' ')
            ++m_p;
        const int parameter = int(negative ? -value : value);

        const bool ignorable = std::exchange(m_ignorable, false);
        // \u is by far the most frequent word in text that is not English.
        static const WordInfo unicode{Word::U};
        const WordInfo *const it =
            nameLength == 1 && *nameStart == 'u' ? &unicode : words().find(nameStart, nameLength);
        if (!it) {
            if (ignorable && !skipping())
                m_state.destination = Destination::Skip;
            return;
        }
        if (it->word == Word::Bin) {
            // Binary data may hold any byte, braces included.
            if (hasParameter && parameter > 0)
                m_p += std::min<qsizetype>(parameter, m_end - m_p);
            return;
        }
        if (skipping())
            return;
        // Known destinations some writers mark ignorable: a field's instruction and result (a
        // result skipped would lose both the text and its link) and the expanded colour table.
        if (ignorable && it->word != Word::FieldInstruction && it->word != Word::FieldResult
            && it->word != Word::ExpandedColorTable) {
            m_state.destination = Destination::Skip;
            return;
        }
        controlWord(*it, hasParameter, parameter);
    }

    void readSymbol(char c)
    {
        if (c == '\'') {
            if (m_end - m_p >= 2 && isHexDigit(m_p[0]) && isHexDigit(m_p[1])) {
                const uchar byte = uchar(hexValue(m_p[0]) * 16 + hexValue(m_p[1]));
                m_p += 2;
                if (!skipping())
                    character(fromCp1252(byte), true);
            }
            return;
        }
        if (c == '*') {
            m_ignorable = true;
            return;
        }
        if (skipping())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(QChar(char16_t(c)));
            break;
        case '~':
            character(QChar(char16_t(0x00A0)));
            break;
        case '-':
            character(QChar(char16_t(0x00AD)));
            break;
        case '_':
            character(QChar(char16_t(0x2011)));
            break;
        case '\n':
        case '\r':
            character(QChar(u'\n'));
            break;
        default:
            break;
        }
    }

    void controlWord(const WordInfo &info, bool hasParameter, int parameter)
    {
        GroupState &s = m_state;
        const bool on = !hasParameter || parameter != 0;
        switch (info.word) {
        case Word::Character:
            character(QChar(info.character));
            return;
        case Word::Par:
            character(QChar(u'\n'));
            return;
        case Word::Tab:
            character(QChar(u'\t'));
            return;
        case Word::U:
            if (hasParameter) {
                // A signed 16-bit value; anything else is no character, but its fallback is
                // still skipped.
                m_unicodeSkip = 0;
                if (parameter >= -32768 && parameter <= 65535)
                    character(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
                m_unicodeSkip = s.unicodeSkip;
                // The usual fallback is the one plain character after the number: skip it here.
                while (m_unicodeSkip > 0 && m_p < m_end && isPlainText(*m_p)) {
                    ++m_p;
                    --m_unicodeSkip;
                }
            }
            return;
        case Word::Uc:
            s.unicodeSkip = std::clamp(parameter, 0, maxUnicodeSkip);
            return;
        case Word::Bold:
            s.bold = on;
            break;
        case Word::Italic:
            s.italic = on;
            break;
        case Word::Underline:
            s.underline = on;
            break;
        case Word::UnderlineNone:
            s.underline = false;
            break;
        case Word::Strike:
            s.strikethrough = on;
            break;
        case Word::Plain:
            s.resetCharacterFormatting();
            break;
        case Word::Font:
            if (s.destination == Destination::FontTable) {
                m_fontNumber = parameter;
                m_fontName.clear();
                return;
            }
            s.font = parameter;
            break;
        case Word::FontSize:
            if (parameter > 0)
                s.halfPoints = std::min(parameter, 32767);
            break;
        case Word::Color:
            s.color = parameter;
            break;
        case Word::Pard:
            s.paragraph = ParagraphControls();
            break;
        case Word::AlignLeft:
            s.paragraph.alignment = TextAlignment::Left;
            break;
        case Word::AlignCenter:
            s.paragraph.alignment = TextAlignment::Center;
            break;
        case Word::AlignRight:
            s.paragraph.alignment = TextAlignment::Right;
            break;
        case Word::AlignJustified:
            s.paragraph.alignment = TextAlignment::Justified;
            break;
        case Word::LeftIndent:
            s.paragraph.leftIndent = parameter;
            break;
        case Word::FirstIndent:
            s.paragraph.firstIndent = parameter;
            break;
        case Word::RightIndent:
            s.paragraph.rightIndent = parameter;
            break;
        case Word::SpaceBefore:
            s.paragraph.spaceBefore = parameter;
            break;
        case Word::SpaceAfter:
            s.paragraph.spaceAfter = parameter;
            break;
        case Word::LineSpacing:
            s.paragraph.lineSpacing = parameter;
            break;
        case Word::LineMultiple:
            s.paragraph.lineMultiple = on;
            break;
        case Word::LineLeading:
            s.paragraph.lineLeading = parameter;
            break;
        case Word::LineMinimum:
            s.paragraph.lineMinimum = parameter;
            break;
        case Word::LineMaximum:
            s.paragraph.lineMaximum = parameter;
            break;
        case Word::DefaultFont:
            if (parameter != m_defaultFont) {
                m_defaultFont = parameter;
                m_faces.clear();
                forgetFormattings();
            }
            return;
        case Word::Red:
            m_red = std::clamp(parameter, 0, 255);
            m_hasComponents = true;
            return;
        case Word::Green:
            m_green = std::clamp(parameter, 0, 255);
            m_hasComponents = true;
            return;
        case Word::Blue:
            m_blue = std::clamp(parameter, 0, 255);
            m_hasComponents = true;
            return;
        case Word::CssRgb:
            m_cssGray = false;
            m_cssComponents.clear();
            return;
        case Word::CssGray:
            m_cssGray = true;
            m_cssComponents.clear();
            return;
        case Word::Component:
            if (s.destination == Destination::ExpandedColorTable && m_cssComponents.size() < 4)
                m_cssComponents.append(std::clamp(parameter, 0, 100000) / 100000.0);
            return;
        case Word::FontTable:
            s.destination = Destination::FontTable;
            return;
        case Word::ColorTable:
            s.destination = Destination::ColorTable;
            return;
        case Word::ExpandedColorTable:
            s.destination = Destination::ExpandedColorTable;
            return;
        case Word::Field:
            m_fields.append(Field());
            s.field = m_fields.size() - 1;
            return;
        case Word::FieldInstruction:
            s.destination = s.field >= 0 ? Destination::FieldInstruction : Destination::Skip;
            return;
        case Word::FieldResult:
            if (s.field >= 0) {
                // Taken once: a field may have any number of results.
                Field &field = m_fields[s.field];
                if (!field.targetTaken) {
                    if (!field.instructionCut)
                        field.target = hyperlinkTarget(field.instruction);
                    field.targetTaken = true;
                }
                if (!field.target.isEmpty())
                    s.link = field.target;
            }
            s.destination = Destination::Text;
            break;
        case Word::SkippedDestination:
            s.destination = Destination::Skip;
            return;
        case Word::Bin:
            return;
        }
        m_attributesChanged = true;
    }

    // An escaped character is never a table separator: a font name may hold \'3b.
    void character(QChar c, bool escaped = false)
    {
        const bool separator = c == u';' && !escaped;
        if (m_unicodeSkip > 0) {
            --m_unicodeSkip;
            return;
        }
        switch (m_state.destination) {
        case Destination::Text:
            prepareText();
            m_text.push_back(c.unicode());
            m_hasSurrogates = m_hasSurrogates || c.isSurrogate();
            return;
        case Destination::FontTable:
            if (separator) {
                if (!m_fontNames.contains(m_fontNumber)) {
                    m_fontNames.insert(m_fontNumber, m_fontName.trimmed());
                    m_faces.clear();
                    forgetFormattings();
                }
                m_fontName.clear();
            } else if (m_fontName.size() < maxFontNameLength) {
                m_fontName.append(c);
            }
            return;
        case Destination::ColorTable:
            if (separator) {
                forgetFormattings();
                m_colors.append(m_hasComponents ? std::optional<QColor>(QColor(m_red, m_green, m_blue)) : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_hasComponents = false;
            }
            return;
        case Destination::ExpandedColorTable:
            if (separator) {
                forgetFormattings();
                m_expandedColors.append(expandedColor());
                m_cssComponents.clear();
            }
            return;
        case Destination::FieldInstruction:
            appendToInstruction(QStringView(&c, 1));
            return;
        case Destination::Skip:
            return;
        }
    }

    void appendToInstruction(auto text)
    {
        Field &field = m_fields[m_state.field];
        const qsizetype room = maxFieldInstructionLength - field.instruction.size();
        if (text.size() > room)
            field.instructionCut = true;
        field.instruction.append(text.first(std::min(text.size(), room)));
    }

    std::optional<QColor> expandedColor() const
    {
        if (m_cssGray && m_cssComponents.size() >= 1)
            return QColor::fromRgbF(m_cssComponents[0], m_cssComponents[0], m_cssComponents[0]);
        if (!m_cssGray && m_cssComponents.size() >= 3)
            return QColor::fromRgbF(m_cssComponents[0], m_cssComponents[1], m_cssComponents[2]);
        return std::nullopt;
    }

    // Makes the text from here on carry the current attributes, starting a new run when they
    // differ.
    void prepareText()
    {
        if (!m_attributesChanged)
            return;
        m_attributesChanged = false;
        // Most control words and every group end leave the formatting as it was; comparing the
        // few numbers is much cheaper than building and comparing attributes.
        if (m_hasPendingState && m_state.sameFormatting(m_pendingState))
            return;
        m_pendingState = m_state;
        m_hasPendingState = true;
        const qsizetype attributes = attributesOfState();
        if (attributes == m_pendingAttributes)
            return;
        flush();
        m_pendingAttributes = attributes;
    }

    // The attributes of the current formatting, as an index into the table of attributes made
    // so far. A document switches between a few formattings over and over (plain, bold, a link):
    // each one's attributes are made once, until the font or colour tables change what the
    // numbers stand for. Equal attributes always get the same index, so that the text can be
    // made from the runs by comparing indexes.
    qsizetype attributesOfState()
    {
        for (const auto &[state, attributes] : m_formattings) {
            if (state.sameFormatting(m_state))
                return attributes;
        }
        TextAttributes attributes = currentAttributes();
        const size_t hash = qHash(attributes);
        qsizetype index = -1;
        for (auto it = m_attributeIndex.constFind(hash); it != m_attributeIndex.constEnd() && it.key() == hash; ++it) {
            if (m_attributes.at(*it) == attributes) {
                index = *it;
                break;
            }
        }
        if (index < 0) {
            index = m_attributes.size();
            m_attributes.append(std::move(attributes));
            m_attributeIndex.insert(hash, index);
        }
        if (m_formattings.size() == maxRememberedFormattings)
            m_formattings.erase(m_formattings.begin());
        m_formattings.emplace_back(m_state, index);
        return index;
    }

    // The font or colour tables changed: numbers may stand for other faces and colours now.
    void forgetFormattings()
    {
        m_hasPendingState = false;
        m_formattings.clear();
    }

    // Ends the current run: its characters are the text since the previous run ended. A run
    // with the attributes of the one before it (a group that changed nothing) extends it.
    void flush()
    {
        const qsizetype length = qsizetype(m_text.size()) - m_flushedLength;
        if (length == 0)
            return;
        if (!m_runs.isEmpty() && m_runs.last().attributes == m_pendingAttributes)
            m_runs.last().length += length;
        else
            m_runs.append(AttributedTextBuilder::CompactRun{m_flushedLength, length, m_pendingAttributes});
        m_flushedLength = qsizetype(m_text.size());
    }

    AttributedText take()
    {
        flush();
        QString text(reinterpret_cast<const QChar *>(m_text.data()), qsizetype(m_text.size()));
        return AttributedTextBuilder::fromParts(std::move(text), std::move(m_runs), std::move(m_attributes));
    }

    TextAttributes currentAttributes() const
    {
        const GroupState &s = m_state;
        const FontFace &face = faceOf(s.font);
        TextAttributes a;
        a.font = TextFont{face.family, s.halfPoints / 2.0, face.bold || s.bold, face.italic || s.italic};
        a.color = colorAt(s.color);
        a.underline = s.underline;
        a.strikethrough = s.strikethrough;
        a.link = s.link;
        a.paragraphStyle = paragraphStyle(s.paragraph);
        return a;
    }

    const FontFace &faceOf(int font) const
    {
        const auto cached = m_faces.constFind(font);
        if (cached != m_faces.cend())
            return *cached;
        QString name = m_fontNames.value(font >= 0 ? font : m_defaultFont);
        if (name.isEmpty())
            name = m_fontNames.value(m_defaultFont);
        return *m_faces.insert(font, fontFaceFromName(name.isEmpty() ? u"Helvetica"_s : name));
    }

    std::optional<QColor> colorAt(int index) const
    {
        if (index < 0)
            return std::nullopt;
        if (index < m_expandedColors.size() && m_expandedColors.at(index))
            return m_expandedColors.at(index);
        if (index < m_colors.size())
            return m_colors.at(index);
        return std::nullopt;
    }

    // Printable ASCII that is neither a brace nor a backslash, from a table: text is mostly made
    // of it, and it is asked once per byte.
    static bool isPlainAscii(char c)
    {
        static constexpr std::array<bool, 256> plain = [] {
            std::array<bool, 256> table{};
            for (int b = 0x20; b < 0x80; ++b)
                table[std::size_t(b)] = b != '\\' && b != '{' && b != '}';
            return table;
        }();
        return plain[uchar(c)];
    }
    static bool isPlainText(char c) { return uchar(c) >= 0x20 && c != '\\' && c != '{' && c != '}'; }
    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    static int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

    const char *m_p;
    const char *m_end;
    bool m_done = false;

    GroupState m_state;
    QList<GroupState> m_stack;
    qsizetype m_overflow = 0;
    bool m_ignorable = false;
    int m_unicodeSkip = 0;

    QHash<int, QString> m_fontNames;
    mutable QHash<int, FontFace> m_faces; // by font number, as the table stands
    int m_fontNumber = 0;
    int m_defaultFont = 0;
    QString m_fontName;

    QList<std::optional<QColor>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_hasComponents = false;
    QList<std::optional<QColor>> m_expandedColors;
    QList<double> m_cssComponents;
    bool m_cssGray = false;

    struct Field
    {
        QString instruction;
        QString target;
        bool targetTaken = false; // by the first result
        bool instructionCut = false;
    };
    QList<Field> m_fields;

    // The text, and its runs of attributes as they end; the text is built once they are all
    // known, at its final size. A std::u16string appends inline, which matters at one call per
    // character.
    std::u16string m_text;
    qsizetype m_flushedLength = 0;
    // The runs as they end, over the text.
    QList<AttributedTextBuilder::CompactRun> m_runs;
    bool m_hasSurrogates = false;
    // Distinct attributes of runs, the first one for text before any formatting was worked out,
    // and their positions by hash.
    QList<TextAttributes> m_attributes{TextAttributes()};
    QMultiHash<size_t, qsizetype> m_attributeIndex{{qHash(TextAttributes()), 0}};
    static constexpr std::size_t maxRememberedFormattings = 16;
    std::vector<std::pair<GroupState, qsizetype>> m_formattings;
    qsizetype m_pendingAttributes = 0;
    GroupState m_pendingState; // the formatting m_pendingAttributes were made from
    bool m_hasPendingState = false;
    bool m_attributesChanged = true;
};

bool startsAsRtf(const QByteArray &data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return QByteArrayView(data).sliced(i).startsWith("{\\rtf");
}

// A \u escape that gives half a surrogate pair is damage; its place gets U+FFFD with the
// attributes it had. The text is rebuilt once, run by run, however many halves it holds: a
// document can be made of nothing else.
AttributedText withUnpairedSurrogatesRepaired(const AttributedText &text)
{
    if (unpairedSurrogateAt(text.text()) < 0)
        return text;
    const QString repaired = withUnpairedSurrogatesReplaced(text.text());
    AttributedTextBuilder builder;
    builder.reserve(repaired.size());
    for (qsizetype i = 0; i < text.runCount(); ++i)
        builder.append(QStringView(repaired).sliced(text.runStart(i), text.runLength(i)), text.runAttributes(i));
    return builder.take();
}

} // namespace

std::optional<AttributedText> RtfReader::read(const QByteArray &data)
{
    if (!startsAsRtf(data))
        return std::nullopt;
    Reader reader(data);
    AttributedText text = reader.read();
    // Only \u escapes put surrogates into the text; without them there is nothing to repair.
    return reader.hasSurrogates() ? withUnpairedSurrogatesRepaired(text) : text;
}

} // namespace kestrelay
