#pragma once

#include "app/RootConfirmations.h"

#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;

// The main window's three confirmation alerts, one per slot of the navigation: "Radera
// utskicket?" ("confirm-delete-campaign"), "Radera kontaktlistan?" ("confirm-delete-contact-list")
// and "Återställ exempelkampanjen?" ("confirm-reset-example"), each with its confirming button
// ("confirm-button") and "Avbryt" ("cancel-button"). Filling a slot opens its alert, window-modal
// over `parent`'s window, in the next turn of the event loop (so a context menu that filled it has
// closed); any way the alert closes empties the slot, and emptying the slot closes the alert.
// GUI thread only.
namespace kestrelay {

class ConfirmationAlerts : public QObject
{
    Q_OBJECT

public:
    ConfirmationAlerts(RootConfirmations::Services services, RootNavigation &navigation, QWidget *parent);

    RootConfirmations &confirmations() { return m_confirmations; }

private:
    enum class Kind { deleteCampaign, deleteContactList, resetExample };

    void follow(Kind kind);
    void present(Kind kind);
    bool holdsRecord(Kind kind) const;
    void emptySlot(Kind kind);
    QPointer<QMessageBox> &alert(Kind kind);
    QMessageBox *makeAlert(Kind kind);

    RootNavigation &m_navigation;
    RootConfirmations m_confirmations;
    QWidget *m_parent;
    QPointer<QMessageBox> m_deleteCampaign;
    QPointer<QMessageBox> m_deleteContactList;
    QPointer<QMessageBox> m_resetExample;
};

} // namespace kestrelay
