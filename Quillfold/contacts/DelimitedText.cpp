#include "contacts/DelimitedText.h"

#include "contacts/ContactImportError.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kestrelay {

namespace {

constexpr QChar quote = u'"';
constexpr QChar lineFeed = u'\n';
constexpr QChar carriageReturn = u'\r';
// The leading part of a text whose cells tell how many the whole text has.
constexpr qsizetype cellSampleLength = 64 * 1024;

// The cells of the whole text as the sample has them, a quarter more for safety: room the table
// does not use costs no memory the program touches, too little costs a copy of the list.
qsizetype estimatedCellCount(const char16_t *text, qsizetype size, char16_t delimiter)
{
    const qsizetype sample = std::min(size, cellSampleLength);
    qsizetype ends = 1;
    for (qsizetype i = 0; i < sample; ++i)
        ends += text[i] == delimiter || text[i] == u'\n';
    return std::min(size + 1, ends * size / std::max<qsizetype>(sample, 1) * 5 / 4 + 64);
}

// Cells are stretches of the text itself. A cell made of several pieces (a quoted stretch with a
// doubled quote, or text on both sides of one) is joined in place, within its own characters:
// the pieces together are shorter than what they were read from, so nothing ahead is overwritten.
class DelimitedRowsParser
{
public:
    DelimitedRowsParser(QString text, QChar delimiter, const DelimitedTextLimits &limits)
        : m_builder(std::move(text))
        , m_delimiter(delimiter)
        , m_limits(limits)
    {}

    // Throws ContactImportError past a limit.
    ContactTable parse()
    {
        bool inQuotes = false;
        const qsizetype size = m_builder.text().size();
        if (size > ContactTable::maxTextLength)
            throw ContactImportError(ContactImportError::Kind::unreadableFile);
        char16_t *const text = size > 0 ? m_builder.textData() : nullptr;
        m_text = text;
        if (size > 0)
            m_builder.reserve(estimatedCellCount(text, size, m_delimiter.unicode()), 0);
        // Letters and most other characters lie above every character that means something here;
        // below it, one bit per character says whether it does.
        const char16_t delimiter = m_delimiter.unicode();
        const char16_t highestSpecial = std::max({quote.unicode(), delimiter, lineFeed.unicode()});
        const auto bit = [](char16_t c) { return c < 64 ? quint64(1) << c : 0; };
        const quint64 specialBits =
            bit(quote.unicode()) | bit(delimiter) | bit(lineFeed.unicode()) | bit(carriageReturn.unicode());
        for (qsizetype i = 0; i < size; ++i) {
            char16_t c = text[i];
            if (c > highestSpecial || (c < 64 && !((specialBits >> c) & 1)))
                continue;
            // CR LF is one line end, whose CR is left out of the cells; a lone CR becomes a LF.
            if (c == carriageReturn) {
                if (i + 1 < size && text[i + 1] == lineFeed) {
                    appendPiece(m_pieceStart, i);
                    m_pieceStart = i + 1;
                    continue;
                }
                c = text[i] = lineFeed.unicode();
            }
            if (c == quote) {
                appendPiece(m_pieceStart, i);
                if (inQuotes && i + 1 < size && text[i + 1] == quote) {
                    appendPiece(i + 1, i + 2);
                    ++i;
                } else {
                    inQuotes = !inQuotes;
                }
                m_pieceStart = i + 1;
            } else if (!inQuotes && (c == delimiter || c == lineFeed)) {
                appendPiece(m_pieceStart, i);
                m_pieceStart = i + 1;
                endCell();
                if (c == lineFeed)
                    endRow();
            }
        }
        appendPiece(m_pieceStart, size);
        if (m_cellEnd > m_cellStart || m_builder.currentRowSize() > 0) {
            endCell();
            endRow();
        }
        return m_builder.take();
    }

private:
    void appendPiece(qsizetype start, qsizetype end)
    {
        if (end <= start)
            return;
        if (m_cellEnd == m_cellStart) {
            m_cellStart = start;
            m_cellEnd = end;
        } else {
            if (m_cellEnd != start)
                std::memmove(m_text + m_cellEnd, m_text + start, std::size_t(end - start) * sizeof(char16_t));
            m_cellEnd += end - start;
        }
    }

    void endCell()
    {
        if (m_cellEnd - m_cellStart > m_limits.maxCellLength)
            throw ContactImportError(ContactImportError::Kind::unreadableFile);
        m_builder.appendStretch(m_cellStart, m_cellEnd - m_cellStart);
        m_cellStart = m_cellEnd = 0;
        m_widest = std::max(m_widest, m_builder.currentRowSize());
        // Checked at every cell, so a file of one endless line is refused as soon as it passes.
        if (m_widest > m_limits.maxColumns)
            throw ContactImportError(ContactImportError::Kind::excelSheetTooLarge);
        checkCellCount();
    }

    void endRow()
    {
        m_builder.endRow();
        checkCellCount();
    }

    void checkCellCount() const
    {
        // Counting the row being built as well keeps one endless line in check.
        const qsizetype rowCount = m_builder.rowCount() + (m_builder.currentRowSize() > 0 ? 1 : 0);
        if (m_widest != 0 && rowCount > m_limits.maxCells / m_widest)
            throw ContactImportError(ContactImportError::Kind::unreadableFile);
    }

    ContactTableBuilder m_builder;
    char16_t *m_text = nullptr;
    QChar m_delimiter;
    DelimitedTextLimits m_limits;
    qsizetype m_pieceStart = 0;
    // The current cell: the characters from m_cellStart to m_cellEnd of the text.
    qsizetype m_cellStart = 0;
    qsizetype m_cellEnd = 0;
    qsizetype m_widest = 0;
};

} // namespace

QChar detectDelimiter(QStringView text)
{
    static constexpr QChar candidates[] = {u';', u',', u'\t'};
    qsizetype counts[3] = {0, 0, 0};
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == quote) {
            inQuotes = !inQuotes;
        } else if (!inQuotes) {
            if (c == lineFeed || c == carriageReturn)
                break;
            for (int k = 0; k < 3; ++k) {
                if (c == candidates[k])
                    ++counts[k];
            }
        }
    }
    int best = 0;
    for (int k = 1; k < 3; ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return candidates[best];
}

ContactTable parseDelimitedRows(QString text, QChar delimiter)
{
    return DelimitedRowsParser(std::move(text), delimiter, DelimitedTextLimits()).parse();
}

ContactTable parseDelimitedRows(QString text, QChar delimiter, const DelimitedTextLimits &limits)
{
    return DelimitedRowsParser(std::move(text), delimiter, limits).parse();
}

} // namespace kestrelay
