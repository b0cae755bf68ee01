/*
 * Runs one contact import from file to library as a state machine: parsing, mapping, building,
 * sometimes review, then done or error. parse() and build() are coroutines that hand the heavy
 * work to a background runner and take up the flow again when it returns. Between them the flow
 * waits for a sheet, whose callbacks lead on to the next step or back to idle. m_step guards
 * against late results: each coroutine notes the number it started with and stops if it has
 * changed. An import that fails ends in fail(), one that succeeds in applyImportResult().
 */
#include "views/contacts/ContactImportFlow.h"

#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "foundation/Detached.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "foundation/RandomUuid.h"
#include "foundation/TextRules.h"
#include "platform/Announcer.h"
#include "platform/SecurityScopedAccess.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactLibraryModel.h"
#include "views/contacts/ContactListSelectionModel.h"
#include "views/import/ContactImportSheets.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The default runner. `work` is a parameter by value, so it lives in the coroutine frame for as
// long as the work is awaited.
QCoro::Task<> runContactImportWork(std::function<void()> work)
{
    co_await detached(work);
}

// What reading a file hands back to the GUI thread.
struct ParsedContactFile
{
    ContactFilePreview preview;
    ContactColumnMapping mapping;
    ContactCommaSplitAnalysis commaSplitAnalysis;
};

// The description of what went wrong in background work; none for an error of our own without
// one, which the alert shows as "Okänt fel".
QString importFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error &error) {
        return error.description();
    } catch (...) {
        return QString();
    }
}

// What a step of background work threw, if anything (a task cannot carry an exception_ptr as its
// value).
struct ImportStepFailure
{
    std::exception_ptr exception;
};

// Runs `work` through `runner`. The runner comes as a copy: it must outlive the await even when
// the flow does not.
QCoro::Task<ImportStepFailure> runImportStep(ContactImportFlow::BackgroundRunner runner, std::function<void()> work)
{
    // Covers the call as well as the await, so a runner that throws before returning a task is
    // reported the same way.
    try {
        QCoro::Task<> task = runner(std::move(work));
        co_await std::move(task);
    } catch (...) {
        co_return ImportStepFailure{std::current_exception()};
    }
    co_return ImportStepFailure{};
}

// One recipient outside the three excluded statuses is enough. Two duplicates and one invalid row
// give false, and so does an empty result.
bool hasStorableRecipient(const ContactImportResult &result)
{
    return std::any_of(result.recipients.cbegin(), result.recipients.cend(), [](const Recipient &recipient) {
        return recipient.status != RecipientStatus::sample && recipient.status != RecipientStatus::invalid
            && recipient.status != RecipientStatus::duplicate;
    });
}

} // namespace

QString ContactImportFlow::toString(State state)
{
    switch (state) {
    case State::idle:
        return u"idle"_s;
    case State::parsing:
        return u"parsing"_s;
    case State::mapping:
        return u"mapping"_s;
    case State::building:
        return u"building"_s;
    case State::review:
        return u"review"_s;
    case State::done:
        return u"done"_s;
    case State::error:
        return u"error"_s;
    }
    return QString();
}

ContactImportFlow::ContactImportFlow(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_importedFileName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importerade kontakter")))
{
    if (!m_inputs.background)
        m_inputs.background = runContactImportWork;
    connect(&m_inputs.document, &ContactLibraryDocument::changed, this, &ContactImportFlow::documentChanged);
}

// Looked up by id on each call, so a renamed list gives its new name; none without a target or
// when the document no longer has the list.
std::optional<QString> ContactImportFlow::importListName() const
{
    const std::optional<ContactList> list =
        m_importTargetListID ? m_inputs.document.list(*m_importTargetListID) : std::nullopt;
    return list ? std::optional<QString>(list->name) : std::nullopt;
}

void ContactImportFlow::documentChanged(const ContactLibraryChange &change)
{
    // The banner stays until it is closed: it names the list the contacts went into as that list
    // is named now.
    if (m_importOutcome && m_importTargetListID && change.lists.touches(*m_importTargetListID)
        && change.touchesAny(ContactLibraryParts(ContactLibraryPart::listNames) | ContactLibraryPart::lists))
        emit bannersChanged();
}

// Mapping and review count as busy although only the user is working then: a second file would
// otherwise overwrite the pending data. Idle, done and error let a new file in.
bool ContactImportFlow::isBusy() const
{
    return m_state == State::parsing || m_state == State::mapping || m_state == State::building
        || m_state == State::review;
}

// Only the last suffix goes: “kunder.nord.csv” gives “kunder.nord”. A base name of blanks is empty
// once trimmed and falls back to the general name.
QString ContactImportFlow::listNameForFile(const QString &path)
{
    const QString name = trimmed(QFileInfo(path).completeBaseName());
    return name.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importerade kontakter")) : name;
}

bool ContactImportFlow::start(const QString &path)
{
    if (isBusy())
        return false;
    m_importedFileName = listNameForFile(path);
    // Set before parse() is begun, so a second start() is refused from here on.
    setState(State::parsing);
    QCoro::connect(parse(path), this, [] {});
    return true;
}

// Running work is not stopped; raising m_step makes its result stale, and the coroutine drops it
// on return.
bool ContactImportFlow::abandon()
{
    if (!isProcessing())
        return false;
    ++m_step;
    m_pendingImport.reset();
    m_pendingReview.reset();
    setState(State::idle);
    return true;
}

QCoro::Task<> ContactImportFlow::parse(QString path)
{
    QPointer<ContactImportFlow> self(this);
    // If this step is 4 and abandon() raises m_step to 5, the comparison after the await fails and
    // the parsed file is dropped.
    const quint64 step = ++m_step;
    // The closure and this frame share the slot, and the closure does not capture the flow, so the
    // work can finish and write its result even after the flow is gone.
    auto parsed = std::make_shared<std::optional<ParsedContactFile>>();
    const std::function<void()> work = [path, parsed] {
        ContactFilePreview preview = readContactFile(path);
        ContactColumnMapping mapping =
            suggestedColumnMapping(preview.headers, preview.rows, preview.firstRowContainsHeaders);
        ContactCommaSplitAnalysis analysis =
            commaSplitAnalysis(preview.headers, preview.rows, preview.firstRowContainsHeaders);
        *parsed = ParsedContactFile{std::move(preview), std::move(mapping), std::move(analysis)};
    };
    std::exception_ptr failure;
    {
        // The file is reachable only while this is held; the later steps work on the preview.
        const SecurityScopedAccess access(path);
        failure = (co_await runImportStep(m_inputs.background, work)).exception;
    }
    // Abandoned meanwhile: nobody waits for this file any more.
    if (!self || self->m_step != step)
        co_return;
    // An empty slot without an exception means the runner returned without doing the work; it is a
    // failure with no description.
    if (failure || !*parsed) {
        fail(failure ? importFailureText(failure) : QString());
        co_return;
    }
    m_pendingImport = PendingContactImport{newRandomUuid(), QFileInfo(path).fileName(), std::move((*parsed)->preview),
                                           std::move((*parsed)->mapping), std::move((*parsed)->commaSplitAnalysis)};
    // The state comes before the sheet, because both of its callbacks do nothing unless the state
    // is mapping.
    setState(State::mapping);
    showMappingSheet();
}

// Makes the same choice as applyImportResult(): the selected list, or a new one when none is
// selected.
QString ContactImportFlow::mappingSubtitle() const
{
    if (const std::optional<ContactList> list = m_inputs.selection.selectedList()) {
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera kolumnerna innan kontakterna läggs till i “%@”."),
                        {outsideText(list->name)});
    }
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera kolumnerna innan en ny kontaktlista skapas."));
}

void ContactImportFlow::showMappingSheet()
{
    // A callback may be called after the flow is deleted; the QPointer is null then.
    QPointer<ContactImportFlow> self(this);
    m_inputs.sheets.showMappingSheet(
        {.pending = *m_pendingImport,
         .subtitle = mappingSubtitle(),
         .actionTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontakter")),
         .cancel =
             [self] {
                 if (self)
                     self->cancelMapping();
             },
         .importContacts =
             [self](const ContactFilePreview &preview, const ContactColumnMapping &mapping) {
                 if (self)
                     self->importMappedContacts(preview, mapping);
             }});
}

void ContactImportFlow::cancelMapping()
{
    if (m_state != State::mapping)
        return;
    m_pendingImport.reset();
    setState(State::idle);
}

void ContactImportFlow::importMappedContacts(const ContactFilePreview &preview, const ContactColumnMapping &mapping)
{
    if (m_state != State::mapping)
        return;
    m_pendingImport.reset();
    setState(State::building);
    QCoro::connect(build(preview, mapping), this, [] {});
}

// Its own copies of preview and mapping go into the closure, so nothing the sheet owns has to
// outlast the await.
QCoro::Task<> ContactImportFlow::build(ContactFilePreview preview, ContactColumnMapping mapping)
{
    QPointer<ContactImportFlow> self(this);
    const quint64 step = ++m_step;
    auto built = std::make_shared<std::optional<ContactImportResult>>();
    const std::function<void()> work = [preview = std::move(preview), mapping = std::move(mapping), built] {
        *built = makeContactImportResult(preview, mapping);
    };
    const std::exception_ptr failure = (co_await runImportStep(m_inputs.background, work)).exception;
    if (!self || self->m_step != step)
        co_return;
    if (failure || !*built) {
        fail(failure ? importFailureText(failure) : QString());
        co_return;
    }
    ContactImportResult result = std::move(**built);
    // With 0 invalid and 1 duplicate the user reviews first; with 0 and 0 the result is applied
    // straight from the building state.
    if (result.summary.invalid > 0 || result.summary.duplicates > 0) {
        m_pendingReview = PendingContactImportReview{newRandomUuid(), std::move(result)};
        setState(State::review);
        m_inputs.sheets.showReviewSheet({.pending = *m_pendingReview,
                                         .cancel =
                                             [self] {
                                                 if (self)
                                                     self->cancelReview();
                                             },
                                         .importContacts =
                                             [self](const ContactImportResult &edited) {
                                                 if (self)
                                                     self->applyImportResult(edited);
                                             }});
        co_return;
    }
    applyImportResult(result);
}

void ContactImportFlow::cancelReview()
{
    if (m_state != State::review)
        return;
    m_pendingReview.reset();
    setState(State::idle);
}

void ContactImportFlow::applyImportResult(const ContactImportResult &result)
{
    // Checked before a list is created, so an import with nothing to store leaves no empty list
    // behind.
    if (!hasStorableRecipient(result)) {
        fail(ContactImportError(ContactImportError::Kind::noValidContacts).description());
        return;
    }
    std::optional<QUuid> target;
    if (const std::optional<ContactList> list = m_inputs.selection.selectedList())
        target = list->id;
    if (!target) {
        target = m_inputs.document.createList(m_importedFileName);
        m_inputs.selection.selectList(target);
    }
    const ContactLibraryImportOutcome outcome =
        m_inputs.document.mergeImport(result.recipients, result.customFieldNames, target);
    m_pendingReview.reset();
    // Both are stored before the signals below, since listeners read the outcome and the list's
    // name from the flow.
    m_importOutcome = outcome;
    m_importTargetListID = target;
    setState(State::done);
    emit bannersChanged();
    m_inputs.announcer.announce(outcome.announcementText(), AnnouncementPriority::medium);
}

void ContactImportFlow::saveCSVTemplate()
{
    std::optional<QString> path;
    try {
        path = m_inputs.sheets.saveContactCSVTemplate();
    } catch (...) {
        m_inputs.library.setTemplateError(importFailureText(std::current_exception()));
        return;
    }
    // No path is not an error: the current banner stays and nothing is announced.
    if (!path)
        return;
    m_importOutcome.reset();
    m_savedTemplatePath = path;
    emit bannersChanged();
    m_inputs.announcer.announce(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "CSV-mallen sparades som %@"), {QFileInfo(*path).fileName()}),
        AnnouncementPriority::medium);
}

void ContactImportFlow::dismissImportOutcome()
{
    if (!m_importOutcome)
        return;
    m_importOutcome.reset();
    emit bannersChanged();
}

void ContactImportFlow::dismissSavedTemplate()
{
    if (!m_savedTemplatePath)
        return;
    m_savedTemplatePath.reset();
    emit bannersChanged();
}

// Tells the library model before the signal, so listeners find the busy flag matching the new
// state; setting the current state again does nothing.
void ContactImportFlow::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    m_inputs.library.setImportBusy(isBusy());
    emit stateChanged();
}

// Drops both pending parts and leaves the busy state before the error is passed on, so the flow
// can take a new file by then. No message and an empty one are passed on alike.
void ContactImportFlow::fail(const std::optional<QString> &message)
{
    m_pendingImport.reset();
    m_pendingReview.reset();
    setState(State::error);
    m_inputs.library.setImportError(message.value_or(QString()));
}

} // namespace kestrelay
