/*
 * Stores table cells as positions in two texts, a shared one and the table's own, and builds such
 * tables cell by cell. A start of zero or more points into the shared text, a negative one is the
 * complement of a place in the own text. The builder collects cells and row ends, keeps copied
 * cells apart, and joins them to the own text only when the table is taken.
 */
#include "contacts/ContactTable.h"

#include "contacts/ContactImportError.h"

#include <QHash>

#include <algorithm>

#include <functional>

namespace kestrelay {

// Copies each cell, so the strings stay valid after the table is gone.
QStringList ContactTableRow::toStringList() const
{
    QStringList texts;
    texts.reserve(size());
    for (const QStringView cell : *this)
        texts.append(cell.toString());
    return texts;
}

// Counts the cells first so that one allocation fits them all. Its entries start uninitialised,
// and the loop below writes each of them.
ContactTable::ContactTable(const QList<QStringList> &rows)
{
    qsizetype cellCount = 0;
    for (const QStringList &row : rows)
        cellCount += row.size();
    std::shared_ptr<Stretch[]> cells(new Stretch[std::size_t(cellCount)]);
    qsizetype made = 0;
    m_rowEnds.reserve(rows.size());
    // Cells that share one long string (a worksheet's shared strings) share one stretch too, so
    // a long string repeated in every row is not repeated in the text. Short strings are copied,
    // which costs less than looking them up: even the most cells a contact file may have, each
    // one of them, stay far inside maxTextLength.
    constexpr qsizetype shortLength = 256;
    // Keyed by the address of the characters, which stays valid because `rows` keeps its strings
    // alive throughout.
    QHash<const QChar *, Stretch> placed;
    for (const QStringList &row : rows) {
        for (const QString &cell : row) {
            if (cell.isEmpty()) {
                cells[made++] = {0, 0};
                continue;
            }
            const bool shared = cell.size() >= shortLength && cell.data_ptr().isShared();
            if (shared) {
                const auto found = placed.constFind(cell.constData());
                if (found != placed.constEnd() && found->length == cell.size()) {
                    cells[made++] = *found;
                    continue;
                }
            }
            // Subtracting from the limit avoids a sum that could overflow.
            if (cell.size() > maxTextLength - m_ownText.size())
                throw ContactImportError(ContactImportError::Kind::unreadableFile);
            // Taken before the append, while the size is still the cell's start. The complement
            // keeps place 0 distinct from the shared text's 0: 0 becomes -1, 5 becomes -6.
            cells[made++] = {qint32(~m_ownText.size()), qint32(cell.size())};
            m_ownText.append(cell);
            if (shared)
                placed.insert(cell.constData(), cells[made - 1]);
        }
        m_rowEnds.append(made);
    }
    m_cells = std::move(cells);
}

ContactTable::ContactTable(std::initializer_list<QStringList> rows)
    : ContactTable(QList<QStringList>(rows))
{}

ContactTableRow ContactTable::at(qsizetype row) const
{
    Q_ASSERT(row >= 0 && row < size());
    return ContactTableRow(this, row == 0 ? m_firstCell : m_rowEnds[row - 1], m_rowEnds[row]);
}

// Row ends stay indexes into the shared cell array, so only the first cell moves. With row ends 3,
// 5, 9, mid(1) starts at cell 3 and keeps the ends 5 and 9.
ContactTable ContactTable::mid(qsizetype position, qsizetype length) const
{
    ContactTable rows;
    position = std::clamp<qsizetype>(position, 0, size());
    rows.m_text = m_text;
    rows.m_ownText = m_ownText;
    rows.m_cells = m_cells;
    rows.m_firstCell = position == 0 ? m_firstCell : m_rowEnds[position - 1];
    rows.m_rowEnds = m_rowEnds.mid(position, length);
    return rows;
}

QList<QStringList> ContactTable::toLists() const
{
    QList<QStringList> lists;
    lists.reserve(size());
    for (const ContactTableRow row : *this)
        lists.append(row.toStringList());
    return lists;
}

bool operator==(const ContactTable &a, const ContactTable &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype r = 0; r < a.size(); ++r) {
        const ContactTableRow rowA = a.at(r);
        const ContactTableRow rowB = b.at(r);
        if (rowA.size() != rowB.size() || !std::equal(rowA.begin(), rowA.end(), rowB.begin()))
            return false;
    }
    return true;
}

ContactTableBuilder::ContactTableBuilder(QString text)
{
    m_table.m_text = std::move(text);
}

// Takes over the texts but no cells or rows: the new table starts empty.
ContactTableBuilder::ContactTableBuilder(const ContactTable &source)
{
    m_table.m_text = source.m_text;
    m_table.m_ownText = source.m_ownText;
}

// The pointer holds only until the shared text is next changed, since appendText() may reallocate
// it.
char16_t *ContactTableBuilder::textData()
{
    return reinterpret_cast<char16_t *>(m_table.m_text.data());
}

bool ContactTableBuilder::lies(QStringView cell, const QString &text) const
{
    // std::less orders pointers into unrelated strings, which the built-in < does not guarantee.
    const std::less<const QChar *> before;
    return !text.isEmpty() && !before(cell.data(), text.constData())
        && !before(text.constData() + text.size(), cell.data() + cell.size());
}

void ContactTableBuilder::appendCell(QStringView cell)
{
    if (cell.isEmpty())
        appendEmptyCells(1);
    else if (lies(cell, m_table.m_text))
        appendStretch(cell.data() - m_table.m_text.constData(), cell.size());
    else if (lies(cell, m_table.m_ownText))
        appendStretch(~(cell.data() - m_table.m_ownText.constData()), cell.size());
    else {
        // The start noted here counts from the beginning of m_newText and is provisional; take()
        // finds the cell through this index and corrects it.
        m_newCells.append(m_cellCount);
        appendStretch(m_newText.size(), cell.size());
        m_newText.append(cell);
    }
}

qsizetype ContactTableBuilder::appendText(QStringView text)
{
    QString &shared = m_table.m_text;
    const qsizetype start = shared.size();
    if (text.size() > ContactTable::maxTextLength - start)
        throw ContactImportError(ContactImportError::Kind::unreadableFile);
    shared.append(text);
    return start;
}

void ContactTableBuilder::appendEmptyCells(qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        appendStretch(0, 0);
}

// The minimum of 64 also gets the first cell started, as doubling a capacity of 0 would stay 0.
void ContactTableBuilder::grow(qsizetype capacity)
{
    capacity = std::max<qsizetype>(capacity, 64);
    std::shared_ptr<ContactTable::Stretch[]> buffer(new ContactTable::Stretch[std::size_t(capacity)]);
    std::copy(m_cells, m_cells + m_cellCount, buffer.get());
    m_cellBuffer = std::move(buffer);
    m_cells = m_cellBuffer.get();
    m_cellCapacity = capacity;
}

void ContactTableBuilder::reserve(qsizetype cells, qsizetype rows)
{
    if (cells > m_cellCapacity)
        grow(cells);
    m_table.m_rowEnds.reserve(rows);
}

ContactTable ContactTableBuilder::take()
{
    if (!m_newCells.isEmpty()) {
        const qsizetype offset = m_table.m_ownText.size();
        // Checked before anything is changed, so a throw leaves the builder's contents as they
        // were.
        if (m_newText.size() > ContactTable::maxTextLength - offset)
            throw ContactImportError(ContactImportError::Kind::unreadableFile);
        m_table.m_ownText.append(m_newText);
        for (const qsizetype cell : std::as_const(m_newCells)) {
            ContactTable::Stretch &stretch = m_cells[cell];
            // With 10 units of own text already there, a copied cell at 3 lands at 13 and is
            // stored as -14.
            stretch.start = qint32(~(offset + stretch.start));
        }
    }
    m_table.m_cells = std::move(m_cellBuffer);
    ContactTable table = std::move(m_table);
    // Leaves the builder empty, texts included, and the null cell pointer with zero capacity makes
    // the next cell allocate a new buffer instead of writing into the taken table.
    m_table = ContactTable();
    m_cells = nullptr;
    m_cellCount = m_cellCapacity = 0;
    m_newText.clear();
    m_newCells.clear();
    return table;
}

} // namespace kestrelay
