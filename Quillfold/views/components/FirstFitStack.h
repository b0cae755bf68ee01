#pragma once

#include <QWidget>

#include <functional>

class QLayout;

// Several arrangements of the same child widgets, the first that fits the width shown: a header
// that stands in one row when the window is wide, and puts its buttons under its title (in one row
// or two) when it is not. Each arrangement says the width it needs and builds a layout of the
// widgets; switching deletes the old layout (never the widgets, which keep their focus and state)
// and builds the next. The last arrangement is taken when none fits. GUI thread only.

namespace kestrelay {

class FirstFitStack : public QWidget
{
    Q_OBJECT

public:
    struct Arrangement
    {
        // The width the arrangement needs to show everything at its ideal size.
        std::function<int()> idealWidth;
        // A new layout of the widgets (children of the stack), which the stack then owns.
        std::function<QLayout *()> build;
    };

    explicit FirstFitStack(QWidget *parent = nullptr);

    // Arrangements are tried in the order they are added.
    void addArrangement(Arrangement arrangement);
    int currentArrangement() const { return m_current; }
    // Chooses again, as a resize does; for when the widgets' sizes changed.
    void rearrange();
    // Builds the chosen arrangement anew and chooses again; for when the widgets it lays out
    // changed.
    void rebuild();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int fittingArrangement(int width) const;
    void show(int index);

    QList<Arrangement> m_arrangements;
    int m_current = -1;
    bool m_arranging = false;
};

} // namespace kestrelay
