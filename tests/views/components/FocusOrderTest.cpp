/*
 * Checks the order in which Tab should visit the widgets of a screen, as worked out by
 * FocusOrder::layoutOrder. Small screens are built from nested layouts, and the resulting list is
 * compared by object name. None of them is shown, so the order cannot rest on visibility or on
 * final positions.
 */
#include "views/components/FocusOrder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets)
        names.append(widget->objectName());
    return names;
}

// The button has no parent yet; the layout or setParent call that places it gives it one, and with
// that an owner.
QPushButton *button(const QString &name)
{
    auto *made = new QPushButton(name);
    made->setObjectName(name);
    return made;
}

} // namespace

// Each screen below is made in the opposite order to the one it shows, as a screen whose parts are
// given later is: the order comes from the layouts alone.
TEST(FocusOrderTest, FollowsTheLayoutsNotTheOrderWidgetsWereMadeIn)
{
    QWidget screen;
    auto *columns = new QHBoxLayout(&screen);
    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    QPushButton *lower = button(u"right-lower"_s);
    QPushButton *upper = button(u"right-upper"_s);
    rightColumn->addWidget(upper);
    rightColumn->addWidget(lower);
    auto *left = new QWidget;
    auto *grid = new QGridLayout(left);
    grid->addWidget(button(u"grid-1-1"_s), 1, 1);
    grid->addWidget(button(u"grid-1-0"_s), 1, 0);
    grid->addWidget(button(u"grid-0-1"_s), 0, 1);
    grid->addWidget(button(u"grid-0-0"_s), 0, 0);
    auto *label = new QLabel(u"Rubrik"_s);
    // The form sits in the grid's third row, across both columns, so its field is expected after
    // the four buttons. Its label takes no focus and is missing from the expected list.
    auto *form = new QFormLayout;
    auto *field = new QLineEdit;
    field->setObjectName(u"form-field"_s);
    form->addRow(label, field);
    grid->addLayout(form, 2, 0, 1, 2);
    columns->addWidget(left);
    columns->addWidget(right);
    // Placed by no layout: after those that are.
    QPushButton *floating = button(u"floating"_s);
    floating->setParent(&screen);

    EXPECT_EQ(names(FocusOrder::layoutOrder(screen)),
              (QStringList{u"grid-0-0"_s, u"grid-0-1"_s, u"grid-1-0"_s, u"grid-1-1"_s, u"form-field"_s,
                           u"right-upper"_s, u"right-lower"_s, u"floating"_s}));

    // A row laid out from its far end is reached from there.
    columns->setDirection(QBoxLayout::RightToLeft);
    // The widgets and their places in the layout are unchanged; reversing the direction alone must
    // bring the right column to the front.
    EXPECT_EQ(names(FocusOrder::layoutOrder(screen)).mid(0, 2), (QStringList{u"right-upper"_s, u"right-lower"_s}));
}

TEST(FocusOrderTest, LeavesOutWhatTabDoesNotStopAtAndReachesIntoScrollAreas)
{
    QWidget screen;
    auto *column = new QVBoxLayout(&screen);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"scroll"_s);
    // Without a focus policy the scroll area is no stop itself, yet the search must still go
    // through it to the button inside.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->addWidget(button(u"inside"_s));
    QPushButton *clickOnly = button(u"click-only"_s);
    // ClickFocus does not include TabFocus, so this button takes the focus from the mouse but is
    // left out of the order.
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    inner->addWidget(clickOnly);
    scroll->setWidget(content);
    column->addWidget(scroll);
    QPushButton *hidden = button(u"hidden-for-now"_s);
    // A hidden widget keeps its place, so the order still holds when it is shown later.
    hidden->hide();
    column->addWidget(hidden);

    EXPECT_EQ(names(FocusOrder::layoutOrder(screen)), (QStringList{u"inside"_s, u"hidden-for-now"_s}));
}
