#pragma once

#include <QWidget>

class QBoxLayout;

// A line of controls that stands as a row when the row fits its width and as a column otherwise:
// the row is tried first. The row centres its items vertically; the column aligns them to the
// leading edge. Its minimum width is the column's, so the surrounding layout can make it narrow
// enough to switch. GUI thread only.

namespace kestrelay {

class RowOrColumnBox : public QWidget
{
    Q_OBJECT

public:
    explicit RowOrColumnBox(int spacing, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    // Flexible space; only the row has it.
    void addStretch();

    bool isRow() const;
    // The width the row needs: every visible item at its preferred width (a wrapping label on one
    // line), with the spacing between them.
    int rowWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A wrapping label in the column grows taller as it narrows.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void arrange();
    // The space at the trailing end takes the spare width only when no item or stretch does.
    void keepTrailingSpaceLast();

    QBoxLayout *m_layout;
};

} // namespace kestrelay
