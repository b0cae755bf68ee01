#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>

namespace kestrelay {

class ContactTable;

// One row of a ContactTable: views of its cells, valid while the table lives.
class ContactTableRow;

// Walks the rows of a table (Value ContactTableRow) or the cells of a row
// (Value QStringView) by their position in the table; valid while the table
// lives.
template<typename Value>
class ContactTableIterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = Value;

    ContactTableIterator() = default;
    ContactTableIterator(const ContactTable *table, qsizetype position)
        : m_table(table)
        , m_position(position)
    {}

    inline Value operator*() const;
    ContactTableIterator &operator++()
    {
        ++m_position;
        return *this;
    }
    ContactTableIterator operator++(int)
    {
        const ContactTableIterator before = *this;
        ++m_position;
        return before;
    }
    ContactTableIterator &operator--()
    {
        --m_position;
        return *this;
    }
    ContactTableIterator &operator+=(difference_type n)
    {
        m_position += n;
        return *this;
    }
    ContactTableIterator operator+(difference_type n) const { return {m_table, m_position + n}; }
    ContactTableIterator operator-(difference_type n) const { return {m_table, m_position - n}; }
    difference_type operator-(const ContactTableIterator &other) const { return m_position - other.m_position; }
    Value operator[](difference_type n) const { return *(*this + n); }
    bool operator==(const ContactTableIterator &other) const { return m_position == other.m_position; }
    auto operator<=>(const ContactTableIterator &other) const { return m_position <=> other.m_position; }

private:
    const ContactTable *m_table = nullptr;
    qsizetype m_position = 0;
};

// One row of a ContactTable: views of its cells, valid while the table lives.
class ContactTableRow
{
public:
    using const_iterator = ContactTableIterator<QStringView>;

    qsizetype size() const { return m_end - m_begin; }
    bool isEmpty() const { return m_end == m_begin; }
    inline QStringView at(qsizetype column) const;
    QStringView front() const { return at(0); }
    // The cell's own string: what a cell becomes when it is shown or imported.
    QString text(qsizetype column) const { return at(column).toString(); }
    QStringList toStringList() const;

    const_iterator begin() const { return const_iterator(m_table, m_begin); }
    const_iterator end() const { return const_iterator(m_table, m_end); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    friend class ContactTable;
    ContactTableRow(const ContactTable *table, qsizetype begin, qsizetype end)
        : m_table(table)
        , m_begin(begin)
        , m_end(end)
    {}
    const ContactTable *m_table;
    qsizetype m_begin;
    qsizetype m_end;
};

// A table of text cells, each a stretch of one text that the table shares: a
// contact file of 100,000 rows is one decoded string and a list of positions,
// not a string per cell. Tables made from one another (the cleaned rows of a
// preview, the rows below its header) share that text. Rows keep their own
// lengths. A plain, implicitly shared value that background work can hand to
// the GUI thread.
class ContactTable
{
public:
    using const_iterator = ContactTableIterator<ContactTableRow>;

    // The longest text a table's cells may lie in: a cell's place is kept in 32
    // bits.
    static constexpr qsizetype maxTextLength = std::numeric_limits<qint32>::max();

    ContactTable() = default;
    // Rows of strings, as tests have them. A long string that several cells
    // share (one implicitly shared QString) is kept once. Throws
    // ContactImportError unreadableFile when the texts are too long for a table
    // (see maxTextLength).
    ContactTable(const QList<QStringList> &rows);
    ContactTable(std::initializer_list<QStringList> rows);

    qsizetype size() const { return m_rowEnds.size(); }
    bool isEmpty() const { return m_rowEnds.isEmpty(); }
    ContactTableRow at(qsizetype row) const;
    ContactTableRow front() const { return at(0); }
    // Rows from `position` on, at most `length` of them (all with -1); the text
    // stays shared.
    ContactTable mid(qsizetype position, qsizetype length = -1) const;
    QList<QStringList> toLists() const;
    // Whether the texts the cells lie in hold this unit anywhere, also outside
    // the cells: when they do not, no cell does.
    bool textsContain(QChar unit) const { return m_text.contains(unit) || m_ownText.contains(unit); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Cell by cell, wherever the texts lie.
    friend bool operator==(const ContactTable &a, const ContactTable &b);

private:
    friend class ContactTableRow;
    friend class ContactTableIterator<QStringView>;
    friend class ContactTableBuilder;

    // A cell's stretch: in m_text when start >= 0, else in m_ownText from ~start
    // on. Half the size of two qsizetype, which counts for a list with one of
    // them per cell of a file.
    struct Stretch
    {
        qint32 start;
        qint32 length;
    };

    QStringView cellAt(qsizetype index) const
    {
        const Stretch &stretch = m_cells[index];
        const QString &text = stretch.start >= 0 ? m_text : m_ownText;
        const qsizetype start = stretch.start >= 0 ? stretch.start : ~stretch.start;
        return QStringView(text.constData() + start, stretch.length);
    }

    // The shared text, usually a whole decoded file.
    QString m_text;
    // Cells that are no stretch of the shared text (joined, cleaned or given as
    // strings).
    QString m_ownText;
    // The cells of every row, shared with the tables made from this one. Only the
    // first m_rowEnds.back() are made; a parsed table keeps the rest of the
    // capacity it guessed, which costs no memory the program touches.
    std::shared_ptr<const Stretch[]> m_cells;
    // One past the index in m_cells of each row's last cell.
    QList<qsizetype> m_rowEnds;
    // Index in m_cells of the first row's first cell.
    qsizetype m_firstCell = 0;
};

QStringView ContactTableRow::at(qsizetype column) const
{
    Q_ASSERT(column >= 0 && column < size());
    return m_table->cellAt(m_begin + column);
}

template<>
inline QStringView ContactTableIterator<QStringView>::operator*() const
{
    return m_table->cellAt(m_position);
}

template<>
inline ContactTableRow ContactTableIterator<ContactTableRow>::operator*() const
{
    return m_table->at(m_position);
}

// Builds a table whose cells are stretches of texts it shares where they can
// be: a cell given as a view into those texts costs no copy, any other cell is
// copied once.
class ContactTableBuilder
{
public:
    // Cells of `text`, which the parser may write in place before it adds their
    // stretches.
    explicit ContactTableBuilder(QString text = QString());
    // Cells of the texts of `source`, so that its cells and views into them cost
    // no copy.
    explicit ContactTableBuilder(const ContactTable &source);

    const QString &text() const { return m_table.m_text; }
    // The shared text, to be written in place. Detaches it from any other owner.
    char16_t *textData();

    // A cell of the shared text from `start`, `length` units long; the text is no
    // longer than ContactTable::maxTextLength.
    void appendStretch(qsizetype start, qsizetype length)
    {
        // Called once per cell of a file: a plain store into memory the builder
        // owns.
        if (m_cellCount == m_cellCapacity)
            grow(2 * m_cellCapacity);
        m_cells[m_cellCount++] = {qint32(start), qint32(length)};
    }
    // Appends `text` to the shared text and returns where it starts there, so a
    // reader can lay its cells out in one text as it reads them. Throws
    // ContactImportError unreadableFile past ContactTable::maxTextLength.
    qsizetype appendText(QStringView text);
    // A view into the shared texts is kept as a stretch of them, anything else is
    // copied.
    void appendCell(QStringView cell);
    void appendEmptyCells(qsizetype count);
    void endRow() { m_table.m_rowEnds.append(m_cellCount); }
    // Cells in the row being built.
    qsizetype currentRowSize() const
    {
        return m_cellCount - (m_table.m_rowEnds.isEmpty() ? 0 : m_table.m_rowEnds.back());
    }
    qsizetype rowCount() const { return m_table.m_rowEnds.size(); }
    void reserve(qsizetype cells, qsizetype rows);

    // Throws ContactImportError unreadableFile when the cells copied in made the
    // texts longer than ContactTable::maxTextLength.
    ContactTable take();

private:
    bool lies(QStringView cell, const QString &text) const;
    void grow(qsizetype capacity);

    ContactTable m_table;
    // Not value-initialised: the pages a guessed capacity leaves unused are never
    // touched.
    std::shared_ptr<ContactTable::Stretch[]> m_cellBuffer;
    ContactTable::Stretch *m_cells = nullptr;
    qsizetype m_cellCount = 0;
    qsizetype m_cellCapacity = 0;
    // Copied cells, joined to the table's own text when it is taken: until then
    // views into the own text of the source stay views into this table's own
    // text.
    QString m_newText;
    QList<qsizetype> m_newCells;
};

} // namespace kestrelay
