#pragma once

#include "model/Recipient.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <optional>

class QPushButton;

// Chooses which recipient the review step previews: "Mottagare" and a button naming the chosen
// recipient, which opens a popup to search the recipients by name, e-mail address or company.
//
// The owner gives the recipients (in the order to list them) and the chosen one, and hears of a
// choice through recipientChosen(); the picker changes nothing else. The popup's search stays
// when the popup is dismissed and is emptied only by a choice. GUI thread only.

namespace kestrelay {

class ReviewRecipientListModel;
class ReviewRecipientPopover;

class ReviewRecipientPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int buttonMinimumWidth = 150;
    static constexpr int buttonMaximumWidth = 260;

    explicit ReviewRecipientPicker(QWidget *parent = nullptr);

    void setRecipients(const QList<Recipient> &recipients);
    // An id that names no recipient of the list shows "Välj mottagare" and no checked row.
    void setSelectedRecipientID(const std::optional<QUuid> &recipientID);
    const std::optional<QUuid> &selectedRecipientID() const { return m_selectedRecipientID; }

    bool isPopoverOpen() const;
    QString searchText() const;

    // What a click on the button does: opens the popup (an open one stays open).
    void openPopover();

signals:
    // The user chose this recipient, perhaps the one already chosen.
    void recipientChosen(const QUuid &recipientID);

private:
    void choose(const QUuid &recipientID);
    void updateButton();

    ReviewRecipientListModel *m_recipients;
    QPushButton *m_button;
    ReviewRecipientPopover *m_popover;
    std::optional<QUuid> m_selectedRecipientID;
};

} // namespace kestrelay
