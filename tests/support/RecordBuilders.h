#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"
#include "model/AttachmentRecord.h"
#include "model/Campaign.h"
#include "model/Recipient.h"
#include "store/CampaignStoredState.h"

#include <optional>

// The records the tests start from, in their plainest useful form. A test that needs more sets the
// fields it is about on the value it gets, so that what matters to it stays in view.

namespace kestrelay::test {

// A recipient with an address, a status and, when given, a name; nothing else.
Recipient recipient(const QString &email, RecipientStatus status = RecipientStatus::pending,
                    const QString &name = QString());
// A recipient a run has been at already: tried at 10 and handed to the mail client at 11, with
// the status message given.
Recipient triedRecipient(const QString &email, RecipientStatus status, std::optional<QString> message = std::nullopt);

// A campaign with a title, made and last changed at 100.
Campaign titledCampaign(const QString &title = QString());

// A record of the file at `storedPath`, shown under its file name.
AttachmentRecord attachment(const QString &storedPath, qint64 byteCount = 4);

// A contact of the register, made and last changed at `at`.
SavedContact contact(const QString &name, const QString &email, Timestamp at = Timestamp(1000.0));
// A list with the members and custom fields given, made and last changed at `at`.
ContactList contactList(const QString &name, const QList<QUuid> &members = {}, const QStringList &fields = {},
                        Timestamp at = Timestamp(1000.0));

// A small document whose content tells states apart by `marker`; two calls with the same marker
// encode to the same bytes.
CampaignStoredState sampleState(const QString &marker);

} // namespace kestrelay::test
