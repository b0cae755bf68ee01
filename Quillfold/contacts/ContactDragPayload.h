#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class QMimeData;

namespace kestrelay {

// The contacts carried by a drag from the contact table onto a contact list.
//
// On the drag's data the payload is one item with a single representation: its text form stored
// under the application's own type, so other applications see no text. The text form is
// "kestrelay-contact-ids:" followed by the identifiers in upper-case 8-4-4-4-12 form, sorted in
// ascending order and joined with "," (no spaces, no line break). Sorting makes the text the same
// for the same selection whatever order the table handed it over in; a round trip therefore keeps
// the identifiers, not their order. A repeated identifier is written, and read, as often as it
// occurs.
struct ContactDragPayload
{
    QList<QUuid> contactIDs;

    // "com.quarrytale.Kestrelay.contact-ids": the type of the drag data and the key its text
    // travels under.
    static QString pasteboardType();

    QString plainTextRepresentation() const;

    // The payload of a text form, or nothing when the text is not one: the prefix must match
    // exactly (letter case included, nothing before it); empty pieces between commas are
    // skipped; every other piece must be a whole identifier, untrimmed; at least one is needed.
    static std::optional<ContactDragPayload> fromPlainText(QStringView text);

    // Drag data holding only the text form under pasteboardType(). The caller owns the result
    // (QDrag takes it over).
    QMimeData *toMimeData() const;
    // Whether drag data offers the payload's type; a drop target accepts only such drags.
    static bool canDecode(const QMimeData &data);
    // The payload of drag data, or nothing when the type is missing or its text does not parse.
    static std::optional<ContactDragPayload> fromMimeData(const QMimeData &data);

    bool operator==(const ContactDragPayload &) const = default;
};

} // namespace kestrelay
