/*
 * Converts the record of one attached file to and from JSON, and compares and hashes it so that
 * names and paths in different Unicode forms of the same text count as equal.
 */
#include "model/AttachmentRecord.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QJsonObject AttachmentRecord::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"displayName"_s, displayName)
        .set(u"storedPath"_s, storedPath)
        .set(u"byteCount"_s, byteCount);
}

AttachmentRecord AttachmentRecord::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // The values fill the struct by position, so their order must follow the field order in the
    // header.
    return AttachmentRecord{
        reader.requiredUuid(u"id"),
        reader.requiredString(u"displayName"),
        reader.requiredString(u"storedPath"),
        reader.requiredInt(u"byteCount"),
    };
}

bool AttachmentRecord::operator==(const AttachmentRecord &other) const
{
    return id == other.id && nfcEqual(displayName, other.displayName) && nfcEqual(storedPath, other.storedPath)
        && byteCount == other.byteCount;
}

// Normalises the texts that operator== compares by nfcEqual, so equal records hash alike.
size_t qHash(const AttachmentRecord &record, size_t seed)
{
    return qHashMulti(seed, record.id, nfc(record.displayName), nfc(record.storedPath), record.byteCount);
}

} // namespace kestrelay
