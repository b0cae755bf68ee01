#pragma once

#include "contacts/SavedContact.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// What the cells of the contacts table show and do, decided without widgets: the address marks,
// what an optional column edits, which contacts a row's grip drags and how its click selects,
// and the texts the cells speak. Pure.

namespace kestrelay {

// The red mark beside an address that fails the check: missing, or doubtful.
enum class EmailMark { none, missing, invalid };
EmailMark emailMark(const QString &email);
// "E-postadress saknas" / "E-postadressen verkar vara felaktig"; the accessible label differs
// for a doubtful address ("Felaktig e-postadress").
QString emailMarkHelp(EmailMark mark);
QString emailMarkLabel(EmailMark mark);

// The orange mark beside a preferred sender address that is given (after trimming) and fails
// the check.
bool senderMark(const SavedContact &contact);

// What an optional column shows, by its folded name: the company, the preferred sender, or a
// field of that name.
enum class OptionalCellKind { company, sender, field };
OptionalCellKind optionalCellKind(const QString &columnName);

// The identifier a column is kept under: "name", "email", "optional." + folded name.
QString optionalColumnID(const QString &columnName);

// A row's grip drags the whole selection when its contact is in it, else that contact alone.
QSet<QUuid> dragContactIDs(const QUuid &contactID, const QSet<QUuid> &selection);
// A click on a row's grip: with Ctrl it toggles the contact; without, it keeps a selection the
// contact is in (so a following drag carries all of it) and else selects the contact alone.
QSet<QUuid> selectFromDragHandle(const QSet<QUuid> &selection, const QUuid &contactID, bool extending);

// The remove button's help and label: out of the selected list, or from the register.
QString deleteLabel(const QString &displayName, bool isListSelected);
// The grip's accessible name.
QString dragHandleLabel(const QString &displayName);
QString dragHandleHelp();

// A read-only cell's accessible text: the value, or "<label>, tomt" for an empty one.
QString cellAccessibleText(const QString &label, const QString &value);
QString cellAccessibleHint();

QString suppressionBadgeText();
QString suppressionBadgeLabel();
QString suppressionBadgeHelp();

} // namespace kestrelay
