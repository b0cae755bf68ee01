#pragma once

#include "richtext/TextAttributes.h"

#include <QList>
#include <QSharedDataPointer>
#include <QString>

#include <functional>

// Rich text as a value: a QString and the runs of attributes over it. Message bodies, variants
// and closings live in memory in this form; RTF is only how they are stored and handed over.
//
// The value is immutable and implicitly shared: copies cost a reference count, and every editing
// operation returns a new value. Nothing in it is ever changed after it is made, so a copy may be
// handed to another thread and read there while the original is still in use.
//
// Positions and lengths are UTF-16 offsets into text(), the units the rest of the program counts
// ranges in. A "\r\n" pair is two characters. Operations take ranges as (start, length) and clamp
// them to the text, as the editors' selections do.

namespace kestrelay {

// Attributes over [start, start + length).
struct AttributeRun
{
    qsizetype start = 0;
    qsizetype length = 0;
    TextAttributes attributes;

    qsizetype end() const { return start + length; }
    friend bool operator==(const AttributeRun &, const AttributeRun &) = default;
};

} // namespace kestrelay

Q_DECLARE_TYPEINFO(kestrelay::AttributeRun, Q_RELOCATABLE_TYPE);

namespace kestrelay {

class AttributedText
{
public:
    AttributedText();
    // The whole text with one set of attributes.
    explicit AttributedText(const QString &text, const TextAttributes &attributes = {});
    ~AttributedText();
    AttributedText(const AttributedText &);
    AttributedText &operator=(const AttributedText &);
    AttributedText(AttributedText &&) noexcept;
    AttributedText &operator=(AttributedText &&) noexcept;

    const QString &text() const;
    qsizetype length() const;
    bool isEmpty() const;

    // The runs cover the whole text in order, none is empty and no two neighbours carry equal
    // attributes, so equal texts have equal runs. An empty text has no runs.
    QList<AttributeRun> runs() const;
    // The runs that overlap the range, cut to it (positions stay those of the whole text).
    QList<AttributeRun> runs(qsizetype start, qsizetype length) const;

    // The same runs by index, without copying attributes (for walks over long texts).
    qsizetype runCount() const;
    qsizetype runStart(qsizetype index) const;
    qsizetype runLength(qsizetype index) const;
    const TextAttributes &runAttributes(qsizetype index) const;
    // Runs name their attributes in a table of the text's distinct attributes (which may hold
    // entries no run names): work that depends on the attributes alone can be done once per
    // entry instead of once per run. Runs with equal attributes may still name different entries.
    qsizetype attributeTableSize() const;
    const TextAttributes &tableAttributes(qsizetype entry) const;
    qsizetype runAttributeEntry(qsizetype index) const;
    // The index of the run that holds the position (clamped to the text); -1 when the text is
    // empty.
    qsizetype runIndexAt(qsizetype position) const;
    // The attributes of the character at the position (clamped to the text); none when the text
    // is empty.
    TextAttributes attributesAt(qsizetype position) const;

    // A part of the text with its attributes.
    AttributedText mid(qsizetype start, qsizetype length) const;
    // Without white space and new lines at both ends, keeping the attributes of what remains.
    AttributedText trimmed() const;

    // The range replaced by plain characters that take the attributes the character at
    // attributesFrom has in this text (a token's value takes its token's attributes).
    AttributedText replaced(qsizetype start, qsizetype length, const QString &replacement,
                            qsizetype attributesFrom) const;
    // As the platform's editors do: the replacement takes the attributes of the first replaced
    // character, or of the character before the range when nothing is replaced.
    AttributedText replaced(qsizetype start, qsizetype length, const QString &replacement) const;
    // The range replaced by rich text that keeps its own attributes.
    AttributedText replaced(qsizetype start, qsizetype length, const AttributedText &replacement) const;

    AttributedText appended(const AttributedText &other) const;
    AttributedText appended(const QString &text, const TextAttributes &attributes) const;

    // The range with every attribute replaced.
    AttributedText withAttributes(qsizetype start, qsizetype length, const TextAttributes &attributes) const;
    // The range with each run's attributes passed through `change` (to set one attribute and
    // keep the others).
    AttributedText withChangedAttributes(qsizetype start, qsizetype length,
                                         const std::function<void(TextAttributes &)> &change) const;
    AttributedText withFont(qsizetype start, qsizetype length, const std::optional<TextFont> &font) const;
    AttributedText withColor(qsizetype start, qsizetype length, const std::optional<QColor> &color) const;
    AttributedText withParagraphStyle(qsizetype start, qsizetype length,
                                      const std::optional<ParagraphStyle> &style) const;

    friend bool operator==(const AttributedText &a, const AttributedText &b);

    class Data;

private:
    friend class AttributedTextBuilder;
    explicit AttributedText(QSharedDataPointer<Data> d);
    const Data &data() const;
    QSharedDataPointer<Data> d;
};

// Builds rich text piece by piece in linear time (readers and the renderer append thousands of
// pieces). Equal neighbouring attributes are merged as they come.
class AttributedTextBuilder
{
public:
    AttributedTextBuilder();
    ~AttributedTextBuilder();
    AttributedTextBuilder(const AttributedTextBuilder &) = delete;
    AttributedTextBuilder &operator=(const AttributedTextBuilder &) = delete;

    void reserve(qsizetype characters);
    void append(QStringView text, const TextAttributes &attributes);
    void append(QChar character, const TextAttributes &attributes);
    void append(const AttributedText &text);
    // A range of another text with its attributes.
    void append(const AttributedText &text, qsizetype start, qsizetype length);

    qsizetype length() const;
    // The attributes of the last character appended; none while nothing is.
    const TextAttributes *lastAttributes() const;

    // The text built so far; the builder is empty afterwards.
    AttributedText take();

    // A run as stored: its attributes are an index into a table of distinct attributes, so a
    // body with hundreds of runs but a handful of styles stays small.
    struct CompactRun
    {
        qsizetype start;
        qsizetype length;
        qsizetype attributes;
    };

    // Rich text from parts already in stored form: the runs cover the text in order, none is
    // empty, no two neighbours name equal attributes, and each names an entry of `attributes`,
    // which may also hold entries no run names. For makers of many texts over one table of
    // attributes: the renderer shares its table with every message it makes.
    static AttributedText fromParts(QString text, QList<CompactRun> runs, QList<TextAttributes> attributes);

private:
    void extendRun(qsizetype added, const TextAttributes &attributes);
    qsizetype attributeIndex(const TextAttributes &attributes);
    QString m_text;
    QList<CompactRun> m_runs;
    QList<TextAttributes> m_attributes;
};

} // namespace kestrelay
