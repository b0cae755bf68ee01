#pragma once

#include "contacts/ContactFilePreview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kestrelay {

// Columns of a preview that hold two values separated by a comma, typically "Last, First".
struct ContactCommaSplitAnalysis
{
    // Columns with at least one splittable value, ascending; never the e-mail column.
    QList<int> splittableColumns;
    // The column to offer first: the splittable column with a comma in its header and the most
    // splittable values, the leftmost on a tie.
    std::optional<int> suggestedColumn;

    bool operator==(const ContactCommaSplitAnalysis &) const = default;
};

// A split the user applied: the column, in the preview before the split, that became two.
struct ContactColumnSplit
{
    int sourceColumn = 0;

    bool operator==(const ContactColumnSplit &) const = default;
};

ContactCommaSplitAnalysis commaSplitAnalysis(const QStringList &headers, const ContactTable &rows,
                                             bool firstRowContainsHeaders);

// The trimmed texts before and after the first comma; nothing when there is no comma or either
// part is blank. Later commas stay in the second part.
std::optional<std::pair<QString, QString>> splitAtFirstComma(QStringView text);

// The comparison key that keeps the names of split columns apart: folded, letters and numbers only.
QString commaSplitHeaderKey(QStringView header);

} // namespace kestrelay
