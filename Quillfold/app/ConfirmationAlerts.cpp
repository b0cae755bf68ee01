/*
 * Turns the three candidate slots of the navigation into message boxes and the user's answer into
 * a call on RootConfirmations. A change of a slot reaches follow(), which closes the open box or
 * queues present(); that builds the box with makeAlert() and opens it. The box's finished handler
 * acts on the record if it was confirmed, then forgets the box and empties the slot. The slot is
 * thus the shared state, and the QPointer for each kind keeps a second box of that kind from
 * opening.
 */
#include "app/ConfirmationAlerts.h"

#include "foundation/Localization.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

// `parent` is also the QObject parent, so this object is deleted along with the widget that
// m_parent points to. Only changes are followed: a slot filled before construction opens nothing
// until it changes again.
ConfirmationAlerts::ConfirmationAlerts(RootConfirmations::Services services, RootNavigation &navigation,
                                       QWidget *parent)
    : QObject(parent)
    , m_navigation(navigation)
    , m_confirmations(std::move(services), navigation)
    , m_parent(parent)
{
    connect(&navigation, &RootNavigation::deleteCandidateChanged, this, [this] { follow(Kind::deleteCampaign); });
    connect(&navigation, &RootNavigation::contactListDeletionCandidateChanged, this,
            [this] { follow(Kind::deleteContactList); });
    connect(&navigation, &RootNavigation::resetExampleCandidateChanged, this, [this] { follow(Kind::resetExample); });
}

// Runs on each change of a slot, both filling and emptying. Closing the box from here still runs
// its finished handler, but with no confirming click the record is left alone.
void ConfirmationAlerts::follow(Kind kind)
{
    QPointer<QMessageBox> &open = alert(kind);
    if (!holdsRecord(kind)) {
        if (open)
            open->close();
        return;
    }
    // A record put into a slot whose alert is open replaces what that alert will act on.
    if (open)
        return;
    QMetaObject::invokeMethod(
        this, [this, kind] { present(kind); }, Qt::QueuedConnection);
}

void ConfirmationAlerts::present(Kind kind)
{
    // Both conditions are checked again because this runs from the event queue. The slot may have
    // been emptied since, and a slot filled twice in one turn queues two calls, of which the
    // second finds the box already there.
    if (!holdsRecord(kind) || alert(kind))
        return;
    QMessageBox *box = makeAlert(kind);
    alert(kind) = box;
    box->open();
}

// The slot must hold a record, because the messages dereference the optional directly; present()
// checks that just before.
QMessageBox *ConfirmationAlerts::makeAlert(Kind kind)
{
    QString title;
    QString message;
    QString confirmTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera"));
    QMessageBox::ButtonRole confirmRole = QMessageBox::DestructiveRole;
    QString name;
    switch (kind) {
    case Kind::deleteCampaign:
        name = u"confirm-delete-campaign"_s;
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera utskicket?"));
        message = RootConfirmations::campaignDeletionMessage(*m_navigation.deleteCandidate());
        break;
    case Kind::deleteContactList:
        name = u"confirm-delete-contact-list"_s;
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera kontaktlistan?"));
        message = RootConfirmations::contactListDeletionMessage(*m_navigation.contactListDeletionCandidate());
        break;
    case Kind::resetExample:
        name = u"confirm-reset-example"_s;
        title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ exempelkampanjen?"));
        message = RootConfirmations::resetExampleMessage();
        confirmTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ"));
        // An ordinary button: resetting loses edits, not the campaign.
        confirmRole = QMessageBox::AcceptRole;
        break;
    }

    auto *box = new QMessageBox(QMessageBox::Warning, u"Kestrelay"_s, title, QMessageBox::NoButton,
                                m_parent ? m_parent->window() : nullptr);
    box->setObjectName(name);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(message);
    // The message names a campaign or list: QMessageBox reads its informative text as rich text
    // when it looks like markup, and opens the links in it.
    if (auto *informative = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s)) {
        informative->setTextFormat(Qt::PlainText);
        informative->setOpenExternalLinks(false);
    }
    box->setWindowModality(Qt::WindowModal);
    // open() returns at once, so the box has to delete itself. The QPointer in alert() then turns
    // null on its own.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *confirm = box->addButton(confirmTitle, confirmRole);
    confirm->setObjectName(u"confirm-button"_s);
    QPushButton *cancel = box->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    cancel->setObjectName(u"cancel-button"_s);
    // Enter and Escape both lead to cancelling, so a record is deleted or reset only by choosing
    // the confirming button on purpose.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);

    connect(box, &QMessageBox::finished, this, [this, kind, box, confirm] {
        // The record is read now and not captured when the box was made, and the check guards the
        // dereferences below against a slot emptied in the meantime.
        if (box->clickedButton() == confirm && holdsRecord(kind)) {
            switch (kind) {
            case Kind::deleteCampaign:
                m_confirmations.confirmDeleteCampaign(*m_navigation.deleteCandidate());
                break;
            case Kind::deleteContactList:
                m_confirmations.confirmDeleteContactList(*m_navigation.contactListDeletionCandidate());
                break;
            case Kind::resetExample:
                m_confirmations.confirmResetStarterCampaign(*m_navigation.resetExampleCandidate());
                break;
            }
        }
        // The box still exists at this point, so its pointer is cleared by hand before the slot is
        // emptied. Emptying the slot can call follow() again, which would otherwise find the box
        // and try to close it once more.
        alert(kind) = nullptr;
        emptySlot(kind);
    });
    return box;
}

bool ConfirmationAlerts::holdsRecord(Kind kind) const
{
    switch (kind) {
    case Kind::deleteCampaign:
        return m_navigation.deleteCandidate().has_value();
    case Kind::deleteContactList:
        return m_navigation.contactListDeletionCandidate().has_value();
    case Kind::resetExample:
        return m_navigation.resetExampleCandidate().has_value();
    }
    return false;
}

void ConfirmationAlerts::emptySlot(Kind kind)
{
    switch (kind) {
    case Kind::deleteCampaign:
        m_navigation.setDeleteCandidate(std::nullopt);
        break;
    case Kind::deleteContactList:
        m_navigation.setContactListDeletionCandidate(std::nullopt);
        break;
    case Kind::resetExample:
        m_navigation.setResetExampleCandidate(std::nullopt);
        break;
    }
}

// Returns a reference so that callers can both test the pointer and assign to it. resetExample
// leaves the switch and shares the final return, which gives every path a member to refer to.
QPointer<QMessageBox> &ConfirmationAlerts::alert(Kind kind)
{
    switch (kind) {
    case Kind::deleteCampaign:
        return m_deleteCampaign;
    case Kind::deleteContactList:
        return m_deleteContactList;
    case Kind::resetExample:
        break;
    }
    return m_resetExample;
}

} // namespace kestrelay
