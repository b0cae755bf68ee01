/*
 * Cuts the lookup tool's output into lines and reduces each to the bare text of one record. The
 * line splitter knows nothing of quotes, so a break inside a quoted string also ends the record.
 */
#include "sending/DigOutput.h"

#include "foundation/TextRules.h"

#include <QTextBoundaryFinder>

namespace kestrelay {

QStringList parseDigOutput(QStringView output)
{
    QStringList records;
    qsizetype lineStart = 0;
    const auto takeLine = [&](qsizetype end) {
        // The gap between CR and LF has no length and is skipped here.
        if (end > lineStart) {
            QString record = recordText(output.sliced(lineStart, end - lineStart));
            if (!record.isEmpty())
                records.append(std::move(record));
        }
    };
    for (qsizetype i = 0; i < output.size(); ++i) {
        if (isLineBreak(output[i])) {
            takeLine(i);
            lineStart = i + 1;
        }
    }
    // The last line may lack a break; after a final break this adds nothing.
    takeLine(output.size());
    return records;
}

QString recordText(QStringView line)
{
    const QString text = trimmed(line);
    if (!text.contains(u'"'))
        return text;

    // Characters as a person sees them: a quote or backslash followed by a combining mark is
    // another character, neither a quote nor an escape.
    QString result;
    bool insideQuotes = false;
    bool escaped = false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
        const QStringView character = QStringView(text).sliced(start, end - start);
        // Tested first, so an escaped quote does not end the string: "a\"b" gives a"b. Outside
        // quotes the escaped character is consumed but dropped.
        if (escaped) {
            if (insideQuotes)
                result += character;
            escaped = false;
        } else if (character == u"\\") {
            escaped = true;
        } else if (character == u"\"") {
            insideQuotes = !insideQuotes;
        } else if (insideQuotes) {
            result += character;
        }
    }
    return result;
}

} // namespace kestrelay
