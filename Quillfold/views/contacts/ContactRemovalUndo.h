#pragma once

#include "contacts/ContactRegisterDeletion.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <variant>

// What the contact library's undo banner can give back after a removal, and the texts of the
// removals and their confirmation. Plain values and pure functions; the removal model makes the
// records and asks the library's document to restore them.

namespace kestrelay {

// These contacts were taken out of this list (they stayed in the register).
struct ContactListRemoval
{
    QSet<QUuid> contactIDs;
    QUuid listID;
    bool operator==(const ContactListRemoval &) const = default;
};

using ContactRemovalUndoPayload = std::variant<ContactListRemoval, ContactRegisterDeletion>;

struct ContactRemovalUndo
{
    // New for every removal: the banner's lifetime is tied to it.
    QUuid id;
    QString message;
    ContactRemovalUndoPayload payload;
};

QString listRemovalBannerText(qsizetype count);
QString listRemovalAnnouncement(qsizetype count);
QString deletionBannerText(qsizetype count);
QString deletionAnnouncement(qsizetype count);
QString removalUndoneAnnouncement();

// The deletion confirmation: the one contact by its display name when it is in the register,
// else counted.
QString deletionConfirmationTitle(const QSet<QUuid> &contactIDs);
QString deletionConfirmationMessage(const QSet<QUuid> &contactIDs, const QList<SavedContact> &contacts);

} // namespace kestrelay
