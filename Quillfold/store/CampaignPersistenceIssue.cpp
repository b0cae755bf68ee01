/*
 * Builds the issues shown after a failed load, save or restore and after a successful restore, and
 * turns a kind into a fixed word. The factories fill the struct by position, so their values must
 * follow the order of its fields. Equality covers the fresh id too, so two issues with identical
 * texts still compare unequal.
 */
#include "store/CampaignPersistenceIssue.h"

#include "foundation/Localization.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

// The text is translated with its %1 still in place and the description is put in afterwards, so
// the lookup key does not vary with the error.
CampaignPersistenceIssue CampaignPersistenceIssue::saveFailure(const QString &errorDescription,
                                                               bool automaticBackupAvailable)
{
    return {
        QUuid::createUuid(),
        Kind::save,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ändringarna kunde inte sparas")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Kestrelay behåller ändringarna i minnet medan appen är öppen. "
                                 "Kontrollera lagringsutrymmet eller öppna datamappen och försök igen.\n\n%1"))
            .arg(errorDescription),
        automaticBackupAvailable,
    };
}

CampaignPersistenceIssue CampaignPersistenceIssue::loadFailure(const QString &errorDescription,
                                                               bool automaticBackupAvailable)
{
    return {
        QUuid::createUuid(),
        Kind::load,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lokala data kunde inte läsas")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Kestrelay har lämnat originalfilen orörd. Återställ en automatisk "
                                 "backup eller öppna Data & integritet för fler alternativ.\n\n%1"))
            .arg(errorDescription),
        automaticBackupAvailable,
    };
}

// Sets the backup flag itself instead of asking the caller.
CampaignPersistenceIssue CampaignPersistenceIssue::restored()
{
    return {
        QUuid::createUuid(),
        Kind::recovered,
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Backupen återställdes")),
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter, utskick och tillgängliga bilagor har lästs in igen.")),
        true,
    };
}

CampaignPersistenceIssue CampaignPersistenceIssue::restoreFailure(const QString &errorDescription)
{
    // Shares the kind `load` with loadFailure, so the title is what tells the two apart. The
    // description is passed on as given, without advice before it.
    return {
        QUuid::createUuid(), Kind::load, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Backupen kunde inte återställas")),
        errorDescription,    false,
    };
}

// These words are not translated, unlike the titles and messages.
QString toString(CampaignPersistenceIssue::Kind kind)
{
    switch (kind) {
    case CampaignPersistenceIssue::Kind::load:
        return u"load"_s;
    case CampaignPersistenceIssue::Kind::save:
        return u"save"_s;
    case CampaignPersistenceIssue::Kind::recovered:
        return u"recovered"_s;
    }
    // Reached for a value outside the enumerators. Without a default case, a compiler that checks
    // enum switches can point out a kind added later.
    return QString();
}

} // namespace kestrelay
