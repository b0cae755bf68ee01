#include "views/components/ListPopover.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A popover of three rows that records what was chosen.
class RowsPopover : public ListPopover
{
public:
    explicit RowsPopover(QWidget *parent)
        : ListPopover(parent)
    {
        setFixedSize(300, 200);
        list->addItems({u"Ett"_s, u"Två"_s, u"Tre"_s});
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        setChoiceList(list);
    }
    void open(const QWidget *anchor) { openAt(anchor, windowBounds(anchor, size()), list); }

    QListWidget *list = new QListWidget;
    QList<int> chosen;

protected:
    void choose(const QModelIndex &index) override { chosen.append(index.row()); }
};

} // namespace

// Opened from a button at the window's right or bottom edge, the popover moves inside the window
// instead of hanging over its edge or onto another screen.
TEST(ListPopoverTest, OpensInsideTheWindowOfItsAnchor)
{
    struct Case
    {
        const char *name;
        QPoint buttonAt;
        bool above;
    };
    const Case cases[] = {
        {"in the middle", {250, 100}, false},
        {"at the right edge", {540, 100}, false},
        {"at the bottom edge", {250, 460}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // Within the offscreen screen (800 × 600), so that only the window bounds the popover.
        window.setGeometry(100, 50, 600, 500);
        auto *button = new QPushButton(u"Välj"_s, &window);
        button->setGeometry(QRect(c.buttonAt, QSize(50, 24)));
        window.show();
        RowsPopover popover(&window);
        popover.open(button);
        // The offscreen platform may shift a window by its 2-pixel frame.
        const QRect windowRect = QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(windowRect.contains(popover.geometry()));
        const int buttonTop = button->mapToGlobal(QPoint(0, 0)).y();
        EXPECT_EQ(popover.geometry().bottom() <= buttonTop + 2, c.above);
    }
}

TEST(ListPopoverTest, KeysChooseTheCurrentRowAndEscapeCloses)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        RowsPopover popover(&window);
        popover.open(&window);
        popover.list->setCurrentRow(1);
        QTest::keyClick(popover.list, key);
        EXPECT_EQ(popover.chosen, QList<int>{1}) << key;
    }
    RowsPopover popover(&window);
    popover.open(&window);
    QTest::keyClick(&popover, Qt::Key_Escape);
    EXPECT_FALSE(popover.isVisible());
    EXPECT_TRUE(popover.chosen.isEmpty());
}
