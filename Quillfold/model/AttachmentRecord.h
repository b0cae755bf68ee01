#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace kestrelay {

// One file attached to a campaign: the store copies the file into its attachments folder and
// keeps this record. Identified by `id`.
struct AttachmentRecord
{
    QUuid id = QUuid::createUuid();
    QString displayName;
    QString storedPath;   // the store's copy
    qint64 byteCount = 0; // size when attached

    QJsonObject toJson() const;
    // All four keys required; throws json::DecodeError.
    static AttachmentRecord fromJson(const QJsonObject &object);

    bool operator==(const AttachmentRecord &other) const;
};

size_t qHash(const AttachmentRecord &record, size_t seed = 0);

} // namespace kestrelay
