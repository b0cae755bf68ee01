/*
 * Maps a persistence issue to the alert's pair of buttons, and runs the restore as a coroutine
 * that turns the errors it catches into an issue reported through the store's health.
 */
#include "views/settings/PersistenceIssueActions.h"

#include "foundation/Error.h"
#include "foundation/Localization.h"
#include "store/StoreHealth.h"
#include "store/StorePersistence.h"

namespace kestrelay::PersistenceIssueActions {

std::array<PersistenceIssueButton, 2> buttons(const CampaignPersistenceIssue &issue)
{
    const PersistenceIssueButton reveal{PersistenceIssueAction::revealDataFile,
                                        uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay", "Visa data i Finder"))};
    // Both conditions must hold: a failed save falls through to reveal and close even with a
    // backup at hand.
    if (issue.kind == CampaignPersistenceIssue::Kind::load && issue.automaticBackupAvailable)
        return {PersistenceIssueButton{PersistenceIssueAction::restoreNewestBackup,
                                       uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ senaste backup"))},
                reveal};
    return {
        reveal,
        PersistenceIssueButton{PersistenceIssueAction::close, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng")), true}};
}

QCoro::Task<> restoreNewestBackup(StoreHealth &health)
{
    // Stays empty on success, so nothing is reported here then. The report waits until after the
    // try block, so an exception thrown by the report itself does not land in these handlers.
    std::optional<QString> failure;
    try {
        co_await health.restoreNewestAutomaticBackup();
    } catch (const StorePersistenceGone &) {
        // The store went first: nobody is left to tell.
        co_return;
    } catch (const Error &error) {
        failure = error.description();
    } catch (const std::exception &) {
        // No text a person could read.
        failure = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel"));
    }
    if (failure)
        health.reportRestoreFailure(*failure);
}

} // namespace kestrelay::PersistenceIssueActions
