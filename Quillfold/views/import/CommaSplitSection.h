#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

// The content of the mapping sheet's "Avancerat" box: the control for splitting one column at its
// first comma, as the model's commaSplitControl() says (the split in place with its example and a
// way back, a suggested column with a menu of the others, a menu of every splittable column, or
// the text that nothing can be split), over a divider and the note on what a split does. The sheet
// applies and removes the split on its model and calls refresh(). GUI thread only.

namespace kestrelay {

class ContactMappingModel;

class CommaSplitSection : public QWidget
{
    Q_OBJECT

public:
    CommaSplitSection(const ContactMappingModel &model, std::function<void(int column)> applySplit,
                      std::function<void()> removeSplit, QWidget *parent = nullptr);

    // Builds the control again from the model.
    void refresh();

private:
    QWidget *makeAppliedRow();
    QWidget *makeSuggestion();
    QWidget *makeMenuButton(const QString &title);

    const ContactMappingModel &m_model;
    std::function<void(int)> m_applySplit;
    std::function<void()> m_removeSplit;
    QPointer<QWidget> m_control;
};

} // namespace kestrelay
