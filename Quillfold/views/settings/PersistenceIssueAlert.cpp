#include "views/settings/PersistenceIssueAlert.h"

#include "platform/FileRevealer.h"
#include "store/StoreHealth.h"

#include <QApplication>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QString buttonName(PersistenceIssueAction action)
{
    switch (action) {
    case PersistenceIssueAction::restoreNewestBackup:
        return u"persistence-issue-restore"_s;
    case PersistenceIssueAction::revealDataFile:
        return u"persistence-issue-reveal"_s;
    case PersistenceIssueAction::close:
        break;
    }
    return u"persistence-issue-close"_s;
}

// The busy cursor for as long as the window waits on the store.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

PersistenceIssueAlert::PersistenceIssueAlert(StoreHealth &health, FileRevealer &revealer, QWidget *parent)
    : QObject(parent)
    , m_health(health)
    , m_revealer(revealer)
    , m_parent(parent)
{
    connect(&health, &StoreHealth::issueChanged, this, &PersistenceIssueAlert::follow);
}

void PersistenceIssueAlert::follow()
{
    const std::optional<CampaignPersistenceIssue> issue = m_health.issue();
    if (m_alert && (!issue || issue->id != m_shownIssueID)) {
        // Ended with no button pressed, which dismisses nothing: the alert no longer shows the
        // store's issue. Not close(): an alert with no cancel button refuses to be closed.
        QMessageBox *stale = m_alert;
        m_alert = nullptr;
        stale->done(QDialog::Rejected);
    }
    if (issue && !m_alert && m_parent->window()->isVisible())
        present();
}

void PersistenceIssueAlert::present()
{
    const CampaignPersistenceIssue issue = *m_health.issue();
    // A restore that worked is news, not a problem.
    const QMessageBox::Icon icon =
        issue.kind == CampaignPersistenceIssue::Kind::recovered ? QMessageBox::Information : QMessageBox::Warning;
    auto *box = new QMessageBox(icon, u"Kestrelay"_s, issue.title, QMessageBox::NoButton, m_parent->window());
    box->setObjectName(u"persistence-issue-alert"_s);
    box->setInformativeText(issue.message);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);

    const std::array<PersistenceIssueButton, 2> buttons = PersistenceIssueActions::buttons(issue);
    QHash<QAbstractButton *, PersistenceIssueAction> actions;
    for (const PersistenceIssueButton &button : buttons) {
        QPushButton *pushButton =
            box->addButton(button.title, button.cancels ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        pushButton->setObjectName(buttonName(button.action));
        actions.insert(pushButton, button.action);
        if (button.cancels)
            box->setEscapeButton(pushButton);
    }
    box->setDefaultButton(qobject_cast<QPushButton *>(actions.key(buttons.front().action)));

    connect(box, &QMessageBox::finished, this, [this, box, actions, id = issue.id] {
        const std::optional<PersistenceIssueAction> action =
            actions.contains(box->clickedButton()) ? std::optional(actions.value(box->clickedButton())) : std::nullopt;
        if (m_alert == box)
            m_alert = nullptr;
        // Only the issue this alert showed: one published since stays for its own alert.
        m_health.dismissIssue(id);
        if (action)
            QMetaObject::invokeMethod(
                this, [this, action = *action] { act(action); }, Qt::QueuedConnection);
    });
    m_alert = box;
    m_shownIssueID = issue.id;
    box->open();
}

void PersistenceIssueAlert::act(PersistenceIssueAction action)
{
    switch (action) {
    case PersistenceIssueAction::restoreNewestBackup: {
        // Until the restore has ended, whether this alert is still there then or not.
        auto busy = std::make_shared<BusyCursor>();
        QCoro::connect(PersistenceIssueActions::restoreNewestBackup(m_health), this, [busy] {});
        return;
    }
    case PersistenceIssueAction::revealDataFile:
        QCoro::connect(m_revealer.reveal(m_health.dataFile()), this, [] {});
        return;
    case PersistenceIssueAction::close:
        return;
    }
}

} // namespace kestrelay
