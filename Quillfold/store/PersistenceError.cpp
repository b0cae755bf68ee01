/*
 * Maps the kind of a failure to text in two forms: a sentence for the user with the detail filled
 * in, and a fixed name without it. Both switches name each kind and have no default, so a compiler
 * can warn when a new kind is not handled.
 */
#include "store/PersistenceError.h"

#include "foundation/Localization.h"

namespace kestrelay {

QString PersistenceError::description() const
{
    // The macro only marks the literal for translation; uiText() gets it at run time. arg() runs
    // on the result, so a translation must keep %1 or the detail is lost.
    switch (kind) {
    case Kind::encoding:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Data kunde inte kodas: %1")).arg(detail);
    case Kind::folderNotCreated:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mappen kunde inte skapas: %1")).arg(detail);
    case Kind::fileNotReadable:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Datafilen kunde inte läsas: %1")).arg(detail);
    case Kind::fileNotDecodable:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Datafilen har ett innehåll som inte kan läsas: %1")).arg(detail);
    case Kind::backupNotWritten:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Den automatiska backupen kunde inte sparas: %1")).arg(detail);
    case Kind::fileNotWritten:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Datafilen kunde inte sparas: %1")).arg(detail);
    }
    // Reached only by a value outside the enumeration.
    return detail;
}

// Returns string literals, which live as long as the program and must not be freed.
const char *toString(PersistenceError::Kind kind)
{
    switch (kind) {
    case PersistenceError::Kind::encoding:
        return "encoding";
    case PersistenceError::Kind::folderNotCreated:
        return "folderNotCreated";
    case PersistenceError::Kind::fileNotReadable:
        return "fileNotReadable";
    case PersistenceError::Kind::fileNotDecodable:
        return "fileNotDecodable";
    case PersistenceError::Kind::backupNotWritten:
        return "backupNotWritten";
    case PersistenceError::Kind::fileNotWritten:
        return "fileNotWritten";
    }
    return "unknown";
}

} // namespace kestrelay
