#pragma once

#include <QString>

class QGridLayout;
class QLabel;

// One label-and-value line of the header above a previewed message, placed as one row of the
// owner's grid so that the labels of all lines form one right-aligned column. The label is never
// wrapped; the value can be selected and copied and shows at most two lines. Both stay black on
// the page whatever the palette. The texts are shown as given. GUI thread only.

namespace kestrelay {

class PreviewHeader
{
public:
    static constexpr double labelOpacity = 0.58;
    static constexpr int maximumValueLines = 2;

    // Adds the row at `row` of `grid` (the grid's widget becomes the labels' parent).
    PreviewHeader(QGridLayout &grid, int row, const QString &label, const QString &value, bool emphasized);

    QLabel *label() const { return m_label; }
    QLabel *value() const { return m_value; }

private:
    QLabel *m_label;
    QLabel *m_value;
};

} // namespace kestrelay
