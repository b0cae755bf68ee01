#pragma once

#include <QString>

#include <functional>

namespace kestrelay {

// One row of a "Kvar att göra" popover: the item's identifier (part of the row's object name),
// its text, the symbol shown beside it, and what choosing it does.
struct WorkflowRequirementRow
{
    QString id;
    QString title;
    QString symbol;
    std::function<void()> select;
};

} // namespace kestrelay
