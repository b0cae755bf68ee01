#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// What a screen shows when it has nothing to show ("empty-state"): a symbol, a title and a message
// centred in all the space it gets, and up to three actions: a prominent primary button and two
// link-style buttons below it ("empty-state-primary", "-secondary", "-tertiary"). A button appears
// only when both its title and its action are given. The texts are shown as given (the caller
// passes them localised).
namespace kestrelay {

class EmptyStateView : public QWidget
{
    Q_OBJECT

public:
    struct Action
    {
        std::optional<QString> title;
        std::function<void()> run;
    };

    struct Content
    {
        QString symbol;
        QString title;
        QString message;
        Action primary;
        Action secondary;
        Action tertiary;
    };

    static constexpr int symbolSize = 34;
    static constexpr int messageMaximumWidth = 420;
    static constexpr int margin = 40;
    static constexpr int spacing = 12;

    explicit EmptyStateView(const Content &content, QWidget *parent = nullptr);
};

} // namespace kestrelay
