#pragma once

#include <QWidget>

// What the sidebar and the detail pane show in place of their content while the store is still
// loading at start-up: a small indeterminate progress indicator in the middle, and nothing to act
// on. The indicator carries the accessible name; `name` is the placeholder's object name.
namespace kestrelay {

class LoadingPlaceholder : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingPlaceholder(const QString &name, QWidget *parent = nullptr);
};

} // namespace kestrelay
