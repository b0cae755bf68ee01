#include "views/settings/PersistenceIssueActions.h"

#include "foundation/Error.h"
#include "foundation/Localization.h"
#include "store/StoreHealth.h"

namespace kestrelay::PersistenceIssueActions {

std::array<PersistenceIssueButton, 2> buttons(const CampaignPersistenceIssue &issue)
{
    const PersistenceIssueButton reveal{PersistenceIssueAction::revealDataFile,
                                        uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay", "Visa data i Finder"))};
    if (issue.kind == CampaignPersistenceIssue::Kind::load && issue.automaticBackupAvailable)
        return {PersistenceIssueButton{PersistenceIssueAction::restoreNewestBackup,
                                       uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ senaste backup"))},
                reveal};
    return {
        reveal,
        PersistenceIssueButton{PersistenceIssueAction::close, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng")), true}};
}

void restoreNewestBackup(StoreHealth &health)
{
    try {
        health.restoreNewestAutomaticBackup();
    } catch (const Error &error) {
        health.reportRestoreFailure(error.description());
    } catch (const std::exception &) {
        // No text a person could read.
        health.reportRestoreFailure(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")));
    }
}

} // namespace kestrelay::PersistenceIssueActions
