#pragma once

#include "views/contacts/ContactLibraryBars.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// The bar under the contacts table ("contact-selection-bar", at least 36 high): how many contacts
// are selected, shown and in scope, and the actions on the selection and the search. Wide, the
// actions stand in a row; when they do not fit, a "Fler" menu holds them. Rebuilt from a
// ContactSelectionBarContent; what an action does is the owner's, through `trigger`.

namespace kestrelay {

class FirstFitStack;

class ContactSelectionBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumBarHeight = 36;

    explicit ContactSelectionBar(std::function<void(const SelectionBarAction &)> trigger, QWidget *parent = nullptr);

    void setContent(const ContactSelectionBarContent &content);
    const ContactSelectionBarContent &content() const { return m_content; }
    // Which arrangement shows: 0 full, 1 compact.
    int currentArrangement() const;

private:
    void rebuild();
    QWidget *makeSummary();

    std::function<void(const SelectionBarAction &)> m_trigger;
    ContactSelectionBarContent m_content;
    FirstFitStack *m_stack = nullptr;
};

} // namespace kestrelay
