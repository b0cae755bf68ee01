#pragma once

#include "views/settings/PersistenceIssueActions.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QUuid>

class QWidget;

// The alert that shows the store's persistence issue over the main window
// ("persistence-issue-alert"): the issue's title and message as the store wrote them, and the two
// buttons PersistenceIssueActions gives ("persistence-issue-restore", "persistence-issue-reveal",
// "persistence-issue-close"). One alert per issue: a new issue closes the alert of the one before
// and opens its own; an issue that goes away closes its alert.
//
// A button first closes the alert and dismisses its issue (only that one: an issue published
// meanwhile stays), then acts in the next turn of the event loop, so that an issue the action
// publishes opens an alert of its own. Restoring blocks the window, with the busy cursor, until
// the store is done. "Visa data i Finder" shows the store's data file in the file manager.
//
// Window-modal over `parent`'s window; an issue waits for that window to be shown, when the owner
// calls follow() again. Sees the store only through its health. GUI thread only.

namespace kestrelay {

class FileRevealer;
class StoreHealth;

class PersistenceIssueAlert : public QObject
{
    Q_OBJECT

public:
    // The store's health and the revealer outlive the alert.
    PersistenceIssueAlert(StoreHealth &health, FileRevealer &revealer, QWidget *parent);

    // Shows, replaces or closes the alert to match the store's issue.
    void follow();
    // The open alert; nullptr when none is open.
    QMessageBox *alert() const { return m_alert; }

private:
    void present();
    void act(PersistenceIssueAction action);

    StoreHealth &m_health;
    FileRevealer &m_revealer;
    QWidget *m_parent;
    QPointer<QMessageBox> m_alert;
    QUuid m_shownIssueID;
};

} // namespace kestrelay
