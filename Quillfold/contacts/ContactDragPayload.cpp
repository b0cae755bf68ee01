/*
 * Turns a list of contact identifiers into drag data and back. Writing and reading both go through
 * the one text form, which toMimeData stores as UTF-8 under pasteboardType and fromMimeData
 * decodes again. Reading is all or nothing: one piece that does not parse rejects the whole text,
 * so a drop never gets part of a selection.
 */
#include "contacts/ContactDragPayload.h"

#include "foundation/UuidText.h"

#include <QMimeData>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr QStringView textPrefix = u"kestrelay-contact-ids:";

} // namespace

QString ContactDragPayload::pasteboardType()
{
    return u"com.quarrytale.Kestrelay.contact-ids"_s;
}

QString ContactDragPayload::plainTextRepresentation() const
{
    QStringList texts;
    texts.reserve(contactIDs.size());
    for (const QUuid &id : contactIDs)
        texts.append(uuidText(id));
    // The texts are ASCII, so QString's order is code-point order.
    std::sort(texts.begin(), texts.end());
    return textPrefix.toString() + texts.join(u',');
}

std::optional<ContactDragPayload> ContactDragPayload::fromPlainText(QStringView text)
{
    if (!text.startsWith(textPrefix, Qt::CaseSensitive))
        return std::nullopt;
    ContactDragPayload payload;
    const auto pieces = text.mid(textPrefix.size()).split(u',', Qt::SkipEmptyParts);
    payload.contactIDs.reserve(pieces.size());
    for (QStringView piece : pieces) {
        const auto id = parseUuid(piece);
        if (!id)
            return std::nullopt;
        payload.contactIDs.append(*id);
    }
    // A bare prefix, which is what an empty payload writes, or a prefix followed by commas alone
    // ends here.
    if (payload.contactIDs.isEmpty())
        return std::nullopt;
    return payload;
}

QMimeData *ContactDragPayload::toMimeData() const
{
    auto *data = new QMimeData;
    data->setData(pasteboardType(), plainTextRepresentation().toUtf8());
    return data;
}

bool ContactDragPayload::canDecode(const QMimeData &data)
{
    return data.hasFormat(pasteboardType());
}

std::optional<ContactDragPayload> ContactDragPayload::fromMimeData(const QMimeData &data)
{
    if (!canDecode(data))
        return std::nullopt;
    // The temporary string lives until the call returns, and the payload keeps parsed identifiers
    // rather than views into it.
    return fromPlainText(QString::fromUtf8(data.data(pasteboardType())));
}

} // namespace kestrelay
