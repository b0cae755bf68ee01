#include "views/contacts/ContactColumnFit.h"

namespace kestrelay {

QList<int> fitContactColumns(const QList<ContactColumnSpan> &columns, int fill, int available)
{
    QList<int> widths;
    qint64 ownSum = 0;
    qint64 minimumSum = 0;
    for (const ContactColumnSpan &column : columns) {
        widths.append(column.own);
        ownSum += column.own;
        minimumSum += column.minimum;
    }
    if (available >= ownSum) {
        if (fill >= 0 && fill < widths.size())
            widths[fill] += int(available - ownSum);
        return widths;
    }
    if (available <= minimumSum) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            widths[i] = columns.at(i).minimum;
        return widths;
    }
    const qint64 deficit = ownSum - available;
    const qint64 slack = ownSum - minimumSum;
    // Each column's share, rounded down; the pixels rounding leaves go one each to the first
    // columns that still have room, so the sum is exact and nothing drops below its minimum.
    qint64 given = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const qint64 cut = deficit * (columns.at(i).own - columns.at(i).minimum) / slack;
        widths[i] -= int(cut);
        given += cut;
    }
    for (qsizetype i = 0; i < columns.size() && given < deficit; ++i) {
        if (widths.at(i) > columns.at(i).minimum) {
            --widths[i];
            ++given;
        }
    }
    return widths;
}

} // namespace kestrelay
