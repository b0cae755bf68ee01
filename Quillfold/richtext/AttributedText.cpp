/*
 * Stores rich text as one string plus runs that index a table of attributes, and derives new
 * values by copying pieces of old ones through a builder. An edit clamps its range, appends what
 * precedes it, the changed middle and what follows, and returns the builder's take(). The builder
 * merges equal neighbours as pieces arrive, which keeps the runs in the one form that operator==
 * and runIndexAt() rely on. Finished data sits behind a shared pointer that is null for the empty
 * text, so reads go through data() instead of dereferencing d.
 */
#include "richtext/AttributedText.h"

#include "foundation/TextRules.h"

#include <algorithm>

namespace kestrelay {

using CompactRun = AttributedTextBuilder::CompactRun;

class AttributedText::Data : public QSharedData
{
public:
    QString text;
    QList<CompactRun> runs;
    // May hold equal entries twice, because the builder searches only the latest ones; compare
    // attributes by value, not by index.
    QList<TextAttributes> attributes;
};

namespace {

// One static instance, so the references that text() and its like return for an empty value stay
// valid after that value is gone.
const AttributedText::Data &emptyData()
{
    static const AttributedText::Data empty;
    return empty;
}

struct Range
{
    qsizetype start;
    qsizetype length;
};

// Cuts a range to [0, total]: with a total of 10, (8, 5) becomes (8, 2), while (-2, 5) becomes (0,
// 5), as a negative start moves without shortening the length. Bounding the length by total - s
// avoids adding start and length, which could overflow for a huge length.
Range clampedRange(qsizetype start, qsizetype length, qsizetype total)
{
    const qsizetype s = std::clamp<qsizetype>(start, 0, total);
    return {s, std::clamp<qsizetype>(length, 0, total - s)};
}

// How far back the builder looks for equal attributes before adding an entry to the table. A
// body alternates between a few styles; a hostile one with thousands cannot make this quadratic.
constexpr qsizetype attributeSearchWindow = 8;

} // namespace

AttributedText::AttributedText() = default;

// An empty text leaves d null and drops the attributes, which keeps the rule that an empty text
// has no runs.
AttributedText::AttributedText(const QString &text, const TextAttributes &attributes)
{
    if (text.isEmpty())
        return;
    d = new Data;
    d->text = text;
    d->attributes.append(attributes);
    d->runs.append(CompactRun{0, text.size(), 0});
}

AttributedText::AttributedText(QSharedDataPointer<Data> data)
    : d(std::move(data))
{}
// Defaulted here and not in the header, where Data is only declared: the shared pointer needs the
// complete type to copy or delete it.
AttributedText::~AttributedText() = default;
AttributedText::AttributedText(const AttributedText &) = default;
AttributedText &AttributedText::operator=(const AttributedText &) = default;
AttributedText::AttributedText(AttributedText &&) noexcept = default;
AttributedText &AttributedText::operator=(AttributedText &&) noexcept = default;

// A null pointer stands for the empty text, so that default-constructed and moved-from values
// need no allocation and stay usable.
const AttributedText::Data &AttributedText::data() const
{
    return d ? *d.constData() : emptyData();
}

const QString &AttributedText::text() const
{
    return data().text;
}
qsizetype AttributedText::length() const
{
    return data().text.size();
}
bool AttributedText::isEmpty() const
{
    return data().text.isEmpty();
}

qsizetype AttributedText::runCount() const
{
    return data().runs.size();
}
// The index must lie in [0, runCount()); unlike positions, run indexes are not clamped.
qsizetype AttributedText::runStart(qsizetype index) const
{
    return data().runs.at(index).start;
}
qsizetype AttributedText::runLength(qsizetype index) const
{
    return data().runs.at(index).length;
}

// The reference points into the shared data, so it must not be kept longer than a value that holds
// that data.
const TextAttributes &AttributedText::runAttributes(qsizetype index) const
{
    const Data &dd = data();
    return dd.attributes.at(dd.runs.at(index).attributes);
}

qsizetype AttributedText::attributeTableSize() const
{
    return data().attributes.size();
}

const TextAttributes &AttributedText::tableAttributes(qsizetype entry) const
{
    return data().attributes.at(entry);
}

qsizetype AttributedText::runAttributeEntry(qsizetype index) const
{
    return data().runs.at(index).attributes;
}

QList<AttributeRun> AttributedText::runs() const
{
    return runs(0, length());
}

qsizetype AttributedText::runIndexAt(qsizetype position) const
{
    const QList<CompactRun> &all = data().runs;
    if (all.isEmpty())
        return -1;
    // A position at or past the end counts as the last character, so asking at length() finds the
    // last run.
    const qsizetype p = std::clamp<qsizetype>(position, 0, length() - 1);
    // Finds the first run that starts after p and steps back one. With runs starting at 0, 4 and
    // 9, position 6 finds index 2 and returns 1. The first run starts at 0, so the result cannot
    // drop below 0 here.
    const auto it = std::upper_bound(all.cbegin(), all.cend(), p,
                                     [](qsizetype pos, const CompactRun &run) { return pos < run.start; });
    return (it - all.cbegin()) - 1;
}

TextAttributes AttributedText::attributesAt(qsizetype position) const
{
    const qsizetype index = runIndexAt(position);
    return index < 0 ? TextAttributes{} : runAttributes(index);
}

QList<AttributeRun> AttributedText::runs(qsizetype start, qsizetype length) const
{
    const Range r = clampedRange(start, length, this->length());
    QList<AttributeRun> result;
    // Needed before the loop: an empty range inside a run would otherwise yield a run of length 0.
    if (r.length == 0)
        return result;
    const qsizetype end = r.start + r.length;
    // Starts at the run holding the first character and cuts both ends: runs [0, 4) and [4, 9)
    // asked for (2, 4) give (2, 2) and (4, 2).
    for (qsizetype i = runIndexAt(r.start); i < runCount() && runStart(i) < end; ++i) {
        const qsizetype from = std::max(runStart(i), r.start);
        const qsizetype to = std::min(runStart(i) + runLength(i), end);
        result.append(AttributeRun{from, to - from, runAttributes(i)});
    }
    return result;
}

AttributedText AttributedText::mid(qsizetype start, qsizetype length) const
{
    AttributedTextBuilder builder;
    builder.append(*this, start, length);
    return builder.take();
}

AttributedText AttributedText::trimmed() const
{
    const QString &t = text();
    // Every character of the trimmed set lies in the BMP, so a surrogate is never trimmed.
    const auto trimmable = [](QChar c) { return !c.isSurrogate() && isTrimmable(c.unicode()); };
    qsizetype first = 0;
    // One past the last character kept. Both loops stop where first meets last, so a text of white
    // space alone ends as an empty range and mid() returns the empty text.
    qsizetype last = t.size();
    while (first < last && trimmable(t.at(first)))
        ++first;
    while (last > first && trimmable(t.at(last - 1)))
        --last;
    // Nothing to cut, so the result shares this value's data instead of building a copy.
    if (first == 0 && last == t.size())
        return *this;
    return mid(first, last - first);
}

AttributedText AttributedText::replaced(qsizetype start, qsizetype length, const QString &replacement,
                                        qsizetype attributesFrom) const
{
    const Range r = clampedRange(start, length, this->length());
    AttributedTextBuilder builder;
    builder.reserve(this->length() - r.length + replacement.size());
    builder.append(*this, 0, r.start);
    // Looked up in this text and not in the builder, so the position may lie inside the range
    // being replaced. An empty text has no run to take from and gives plain attributes.
    const qsizetype index = runIndexAt(attributesFrom);
    builder.append(replacement, index < 0 ? TextAttributes{} : runAttributes(index));
    // The length passed is more than remains; append() clamps it to the tail.
    builder.append(*this, r.start + r.length, this->length());
    return builder.take();
}

AttributedText AttributedText::replaced(qsizetype start, qsizetype length, const QString &replacement) const
{
    const Range r = clampedRange(start, length, this->length());
    // Inserting at 0 passes -1, which runIndexAt() clamps to 0, so the new text takes the first
    // character's attributes. The range is clamped first so that a start past the end inserts
    // after the last character and takes its attributes.
    return replaced(r.start, r.length, replacement, r.length > 0 ? r.start : r.start - 1);
}

// An empty replacement deletes the range, and the runs that then meet are merged if their
// attributes are equal.
AttributedText AttributedText::replaced(qsizetype start, qsizetype length, const AttributedText &replacement) const
{
    const Range r = clampedRange(start, length, this->length());
    AttributedTextBuilder builder;
    builder.reserve(this->length() - r.length + replacement.length());
    builder.append(*this, 0, r.start);
    builder.append(replacement);
    builder.append(*this, r.start + r.length, this->length());
    return builder.take();
}

AttributedText AttributedText::appended(const AttributedText &other) const
{
    // With one side empty the other is returned as it is, sharing its data.
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    AttributedTextBuilder builder;
    builder.reserve(length() + other.length());
    builder.append(*this);
    builder.append(other);
    return builder.take();
}

AttributedText AttributedText::appended(const QString &text, const TextAttributes &attributes) const
{
    return appended(AttributedText(text, attributes));
}

// Calls `change` once for each run the range overlaps, in text order, not once per character. Runs
// that become equal, inside the range or at its edges, are merged by the builder.
AttributedText AttributedText::withChangedAttributes(qsizetype start, qsizetype length,
                                                     const std::function<void(TextAttributes &)> &change) const
{
    const Range r = clampedRange(start, length, this->length());
    if (r.length == 0)
        return *this;
    AttributedTextBuilder builder;
    builder.reserve(this->length());
    builder.append(*this, 0, r.start);
    const QStringView all(text());
    const qsizetype end = r.start + r.length;
    for (qsizetype i = runIndexAt(r.start); i < runCount() && runStart(i) < end; ++i) {
        const qsizetype from = std::max(runStart(i), r.start);
        const qsizetype to = std::min(runStart(i) + runLength(i), end);
        // A copy, because the original belongs to data that other values may share.
        TextAttributes attributes = runAttributes(i);
        change(attributes);
        builder.append(all.mid(from, to - from), attributes);
    }
    builder.append(*this, end, this->length());
    return builder.take();
}

AttributedText AttributedText::withAttributes(qsizetype start, qsizetype length, const TextAttributes &attributes) const
{
    return withChangedAttributes(start, length, [&](TextAttributes &a) { a = attributes; });
}

// An empty optional clears the font over the range; colour and paragraph style work the same way
// below.
AttributedText AttributedText::withFont(qsizetype start, qsizetype length, const std::optional<TextFont> &font) const
{
    return withChangedAttributes(start, length, [&](TextAttributes &a) { a.font = font; });
}

AttributedText AttributedText::withColor(qsizetype start, qsizetype length, const std::optional<QColor> &color) const
{
    return withChangedAttributes(start, length, [&](TextAttributes &a) { a.color = color; });
}

AttributedText AttributedText::withParagraphStyle(qsizetype start, qsizetype length,
                                                  const std::optional<ParagraphStyle> &style) const
{
    return withChangedAttributes(start, length, [&](TextAttributes &a) { a.paragraphStyle = style; });
}

bool operator==(const AttributedText &a, const AttributedText &b)
{
    // Values sharing one data block are equal without a walk; this also settles two empty texts,
    // whose pointers are both null.
    if (a.d == b.d)
        return true;
    if (a.text() != b.text() || a.runCount() != b.runCount())
        return false;
    for (qsizetype i = 0; i < a.runCount(); ++i) {
        // Compares the attributes themselves, since equal texts may have tables in a different
        // order or with extra entries.
        if (a.runStart(i) != b.runStart(i) || a.runLength(i) != b.runLength(i)
            || !(a.runAttributes(i) == b.runAttributes(i)))
            return false;
    }
    return true;
}

AttributedTextBuilder::AttributedTextBuilder() = default;
AttributedTextBuilder::~AttributedTextBuilder() = default;

void AttributedTextBuilder::reserve(qsizetype characters)
{
    m_text.reserve(characters);
}

qsizetype AttributedTextBuilder::attributeIndex(const TextAttributes &attributes)
{
    // With 20 entries, stop is 12 and entries 19 down to 12 are compared. An equal entry further
    // back is missed and added again, which costs space but not correctness.
    const qsizetype stop = std::max<qsizetype>(0, m_attributes.size() - attributeSearchWindow);
    for (qsizetype i = m_attributes.size() - 1; i >= stop; --i) {
        if (m_attributes.at(i) == attributes)
            return i;
    }
    m_attributes.append(attributes);
    return m_attributes.size() - 1;
}

// Call only after the characters are in m_text, because the run's start is worked out backwards: 3
// characters added to 10 make 13, so the run starts at 10. Comparing with the last run first is
// what keeps neighbours from having equal attributes.
void AttributedTextBuilder::extendRun(qsizetype added, const TextAttributes &attributes)
{
    if (!m_runs.isEmpty() && m_attributes.at(m_runs.last().attributes) == attributes)
        m_runs.last().length += added;
    else
        m_runs.append(CompactRun{m_text.size() - added, added, attributeIndex(attributes)});
}

void AttributedTextBuilder::append(QStringView text, const TextAttributes &attributes)
{
    // An empty piece would otherwise leave a run of length 0.
    if (text.isEmpty())
        return;
    m_text.append(text);
    extendRun(text.size(), attributes);
}

void AttributedTextBuilder::append(QChar character, const TextAttributes &attributes)
{
    m_text.append(character);
    extendRun(1, attributes);
}

void AttributedTextBuilder::append(const AttributedText &text)
{
    append(text, 0, text.length());
}

void AttributedTextBuilder::append(const AttributedText &text, qsizetype start, qsizetype length)
{
    const Range r = clampedRange(start, length, text.length());
    if (r.length == 0)
        return;
    const QStringView all(text.text());
    const qsizetype end = r.start + r.length;
    // Goes through the other append() run by run, so the attributes are entered in this builder's
    // own table and the first piece can merge with the run already at the end.
    for (qsizetype i = text.runIndexAt(r.start); i < text.runCount() && text.runStart(i) < end; ++i) {
        const qsizetype from = std::max(text.runStart(i), r.start);
        const qsizetype to = std::min(text.runStart(i) + text.runLength(i), end);
        append(all.mid(from, to - from), text.runAttributes(i));
    }
}

qsizetype AttributedTextBuilder::length() const
{
    return m_text.size();
}

// The pointer leads into the builder's table, and a later append() or take() can invalidate it.
const TextAttributes *AttributedTextBuilder::lastAttributes() const
{
    return m_runs.isEmpty() ? nullptr : &m_attributes.at(m_runs.last().attributes);
}

// The caller vouches for the run rules; they are checked only where QT_NO_DEBUG is not defined.
// The lists are implicitly shared, so passing a copy of one table for many texts does not
// duplicate its entries.
AttributedText AttributedTextBuilder::fromParts(QString text, QList<CompactRun> runs, QList<TextAttributes> attributes)
{
    if (text.isEmpty())
        return AttributedText();
#ifndef QT_NO_DEBUG
    // Where the next run must start: runs (0, 4) and (4, 3) bring it to 7, which must equal the
    // text's size.
    qsizetype covered = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const CompactRun &run = runs.at(i);
        Q_ASSERT(run.start == covered && run.length > 0 && run.attributes >= 0 && run.attributes < attributes.size());
        Q_ASSERT(i == 0 || !(attributes.at(runs.at(i - 1).attributes) == attributes.at(run.attributes)));
        covered += run.length;
    }
    Q_ASSERT(covered == text.size());
#endif
    QSharedDataPointer<AttributedText::Data> data(new AttributedText::Data);
    data->text = std::move(text);
    data->runs = std::move(runs);
    data->attributes = std::move(attributes);
    return AttributedText(std::move(data));
}

AttributedText AttributedTextBuilder::take()
{
    if (m_text.isEmpty()) {
        m_runs.clear();
        m_attributes.clear();
        return AttributedText();
    }
    QSharedDataPointer<AttributedText::Data> data(new AttributedText::Data);
    // Each std::exchange leaves an empty member behind, so the builder can go on to build another
    // text without touching the one handed out.
    data->text = std::exchange(m_text, QString());
    data->runs = std::exchange(m_runs, QList<CompactRun>());
    data->attributes = std::exchange(m_attributes, QList<TextAttributes>());
    return AttributedText(std::move(data));
}

} // namespace kestrelay
