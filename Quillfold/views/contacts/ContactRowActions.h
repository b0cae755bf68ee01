#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QPalette;

// The pair of buttons in a contact row's actions cell: a pencil that opens the contact's editor
// and a trash can that removes it (from the list or from the register, as the table decides and
// names in `deleteLabel`). The table paints them into the cell and hit-tests the cell's clicks
// here: no widgets per row. Each button is 28 × 28, 2 apart, centred in the cell, in the row's
// text colour when the row is selected and the secondary colour otherwise. The buttons are not
// accessible children of the cell; its accessible text names both actions, which the context
// menu and the keys carry out.

namespace kestrelay {

class ContactRowActions
{
public:
    enum class Button { none, edit, remove };
    static constexpr int buttonSide = 28;
    static constexpr int spacing = 2;

    ContactRowActions(QString contactName, bool isSelected, QString deleteLabel);

    static QRect buttonRect(const QRect &cell, Button button);
    static Button buttonAt(const QRect &cell, const QPoint &point);

    // "Redigera " and the name; the edit button's help text and label.
    QString editLabel() const;
    const QString &deleteLabel() const { return m_deleteLabel; }
    // The button's help text; "" for none. For help texts shown on screen, make the actions with
    // the name (and the delete label) in their shown form (outsideText).
    QString toolTip(Button button) const;
    // Both actions, for the cell's accessible text.
    QString accessibleText() const;
    bool isSelected() const { return m_isSelected; }

    void paint(QPainter &painter, const QRect &cell, const QPalette &palette, qreal devicePixelRatio) const;

private:
    QString m_contactName;
    bool m_isSelected;
    QString m_deleteLabel;
};

} // namespace kestrelay
