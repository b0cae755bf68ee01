#pragma once

#include "contacts/ContactDragPayload.h"
#include "views/contacts/ContactDragGesture.h"

#include <QAbstractButton>

#include <functional>

// The grip in a contact row's name cell (30 × 28): pressing it selects the row's contacts at once
// (Ctrl extends the selection), and dragging it 3 px carries `payload` to a contact list as a copy.
// A click never reaches the button's own action; pressing it by keyboard or through assistive
// technology selects without extending. The drag runs through a starter, which returns when the
// drag is over, so tests need no nested drag loop; the default one runs a QDrag with only the payload's data, the "person.2.fill" symbol
// as its picture, and copy as its one action.

namespace kestrelay {

using ContactDragStarter = std::function<void(QWidget *source, const ContactDragPayload &payload)>;

class ContactDragHandle : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QSize handleSize{30, 28};

    ContactDragHandle(const QString &accessibleName, const QString &help, QWidget *parent = nullptr);

    void setPayload(const ContactDragPayload &payload) { m_payload = payload; }
    const ContactDragPayload &payload() const { return m_payload; }
    void setSelect(std::function<void(bool extend)> select) { m_select = std::move(select); }
    void setDragStarter(ContactDragStarter starter) { m_starter = std::move(starter); }
    const ContactDragGesture &gesture() const { return m_gesture; }

    QSize sizeHint() const override { return handleSize; }

    static void startDrag(QWidget *source, const ContactDragPayload &payload);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void select(bool extend);

    ContactDragPayload m_payload;
    std::function<void(bool)> m_select;
    ContactDragStarter m_starter = &ContactDragHandle::startDrag;
    ContactDragGesture m_gesture;
};

} // namespace kestrelay
