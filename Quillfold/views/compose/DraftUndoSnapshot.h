#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace kestrelay {

// What applying a generated draft replaced in one message variant, so that "Ångra utkast" can put
// it back: the subject as the compose step showed it (the typed draft, when there was one) and
// the body as stored. `variantID` is the campaign's own id for the main message.
struct DraftUndoSnapshot
{
    QUuid variantID;
    QString subject;
    QByteArray bodyRTF;

    friend bool operator==(const DraftUndoSnapshot &, const DraftUndoSnapshot &) = default;
};

} // namespace kestrelay
