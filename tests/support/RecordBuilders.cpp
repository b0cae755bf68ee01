/*
 * Builds the plain records that tests start from. Each function default-constructs a model type,
 * sets a few fields and returns it by value, so fields not set here keep the type's own defaults
 * and callers can go on changing the result. Times set here are constants or come from the caller,
 * so expected values can be written out in a test.
 */
#include "RecordBuilders.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

Recipient recipient(const QString &email, RecipientStatus status, const QString &name)
{
    Recipient r;
    r.name = name;
    r.email = email;
    r.status = status;
    return r;
}

Recipient triedRecipient(const QString &email, RecipientStatus status, std::optional<QString> message)
{
    Recipient r = recipient(email, status);
    r.statusMessage = std::move(message);
    r.attemptedAt = Timestamp(10);
    r.handedToMailAt = Timestamp(11);
    return r;
}

Campaign titledCampaign(const QString &title)
{
    Campaign campaign;
    campaign.title = title;
    campaign.createdAt = Timestamp(100);
    campaign.updatedAt = Timestamp(100);
    return campaign;
}

AttachmentRecord attachment(const QString &storedPath, qint64 byteCount)
{
    AttachmentRecord record;
    // Only the path is parsed; the file need not exist. A path such as /tmp/a/plan.pdf gives the
    // name plan.pdf.
    record.displayName = QFileInfo(storedPath).fileName();
    record.storedPath = storedPath;
    record.byteCount = byteCount;
    return record;
}

SavedContact contact(const QString &name, const QString &email, Timestamp at)
{
    SavedContact c;
    c.name = name;
    c.email = email;
    c.createdAt = at;
    c.updatedAt = at;
    return c;
}

ContactList contactList(const QString &name, const QList<QUuid> &members, const QStringList &fields, Timestamp at)
{
    ContactList list;
    list.name = name;
    list.contactIDs = members;
    list.customFieldNames = fields;
    list.createdAt = at;
    list.updatedAt = at;
    return list;
}

CampaignStoredState sampleState(const QString &marker)
{
    CampaignStoredState state;
    // Built the same way every time, so that two calls encode to the same bytes.
    Campaign campaign;
    // A name-based id depends only on its inputs; a random one would make two encodings of the
    // same marker differ.
    campaign.id = QUuid::createUuidV5(QUuid(), marker);
    campaign.title = marker;
    state.campaigns = {campaign};
    state.suppressedEmails = {marker + u"@example.se"_s};
    // Holds an empty value, which is not the same as holding none.
    state.suppressionEntries.emplace();
    state.starterCampaignInstalled = true;
    return state;
}

} // namespace kestrelay::test
