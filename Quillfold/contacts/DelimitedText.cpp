#include "contacts/DelimitedText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kestrelay {

namespace {

constexpr QChar quote = u'"';
constexpr QChar lineFeed = u'\n';

// Cells are built from spans of the text between quotes and delimiters, so a plain cell costs
// one copy instead of one append per character.
class DelimitedRowsParser
{
public:
    DelimitedRowsParser(QStringView text, QChar delimiter, qsizetype maxCells)
        : m_text(text)
        , m_delimiter(delimiter)
        , m_maxCells(maxCells)
    {}

    std::optional<QList<QStringList>> parse()
    {
        bool inQuotes = false;
        const qsizetype size = m_text.size();
        const char16_t *const text = m_text.utf16();
        // Letters and most other characters lie above every character that means something here.
        const char16_t highestSpecial = std::max({quote.unicode(), m_delimiter.unicode(), lineFeed.unicode()});
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = text[i];
            if (c > highestSpecial)
                continue;
            if (c == quote) {
                appendSpan(i);
                if (inQuotes && i + 1 < size && text[i + 1] == quote) {
                    m_cell.append(quote);
                    ++i;
                } else {
                    inQuotes = !inQuotes;
                }
                m_spanStart = i + 1;
            } else if (!inQuotes && (c == m_delimiter || c == lineFeed)) {
                appendSpan(i);
                m_spanStart = i + 1;
                if (!endCell() || (c == lineFeed && !endRow()))
                    return std::nullopt;
            }
        }
        appendSpan(size);
        if (!m_cell.isEmpty() || !m_row.isEmpty()) {
            if (!endCell() || !endRow())
                return std::nullopt;
        }
        return std::move(m_rows);
    }

private:
    void appendSpan(qsizetype end)
    {
        if (end <= m_spanStart)
            return;
        // A cell of one span, nearly every cell, gets a string of exactly its size.
        const QStringView span = m_text.sliced(m_spanStart, end - m_spanStart);
        if (m_cell.isNull())
            m_cell = span.toString();
        else
            m_cell.append(span);
    }

    bool endCell()
    {
        m_row.append(std::move(m_cell));
        m_cell = QString();
        m_widest = std::max(m_widest, m_row.size());
        return withinLimit();
    }

    bool endRow()
    {
        m_rows.append(std::move(m_row));
        // Rows are as wide as the widest so far nearly always, and are padded to it later.
        m_row = QStringList();
        m_row.reserve(m_widest);
        return withinLimit();
    }

    bool withinLimit() const
    {
        // Counting the row being built as well keeps one endless line in check.
        const qsizetype rowCount = m_rows.size() + (m_row.isEmpty() ? 0 : 1);
        return m_widest == 0 || rowCount <= m_maxCells / m_widest;
    }

    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_maxCells;
    qsizetype m_spanStart = 0;
    qsizetype m_widest = 0;
    QString m_cell;
    QStringList m_row;
    QList<QStringList> m_rows;
};

} // namespace

QString normalizedLineEnds(QString text)
{
    qsizetype in = text.indexOf(u'\r');
    if (in < 0)
        return text;
    // One pass: CR LF becomes LF, a lone CR becomes LF. The text between line ends moves as a
    // block, not character by character.
    char16_t *const data = reinterpret_cast<char16_t *>(text.data());
    const qsizetype size = text.size();
    qsizetype out = in;
    while (in < size) {
        // data[in] is a CR.
        data[out++] = u'\n';
        ++in;
        if (in < size && data[in] == u'\n')
            ++in;
        const qsizetype next = QStringView(data + in, size - in).indexOf(u'\r');
        const qsizetype length = next < 0 ? size - in : next;
        if (out != in)
            std::memmove(data + out, data + in, std::size_t(length) * sizeof(char16_t));
        out += length;
        in += length;
    }
    text.truncate(out);
    return text;
}

QChar detectDelimiter(QStringView text)
{
    static constexpr QChar candidates[] = {u';', u',', u'\t'};
    qsizetype counts[3] = {0, 0, 0};
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == quote) {
            inQuotes = !inQuotes;
        } else if (!inQuotes) {
            if (c == lineFeed)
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

QList<QStringList> parseDelimitedRows(QStringView text, QChar delimiter)
{
    return *DelimitedRowsParser(text, delimiter, std::numeric_limits<qsizetype>::max()).parse();
}

std::optional<QList<QStringList>> parseDelimitedRows(QStringView text, QChar delimiter, qsizetype maxCells)
{
    return DelimitedRowsParser(text, delimiter, maxCells).parse();
}

} // namespace kestrelay
