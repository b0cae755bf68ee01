#pragma once

#include "contacts/ContactLibraryImportOutcome.h"
#include "views/import/ContactImportRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The road of one contact file into the register: the file is read and its columns recognised
// in background work, the user maps the columns in the mapping sheet, the result is built in
// background work, reviewed in the review sheet only when rows are invalid or repeated, and
// merged by the store into the selected list or a new one named after the file. The outcome
// stays for the import banner (which names the list as it is named now) and is announced; every
// failure ends as the library's import error. Saving the CSV template ends in its own banner or
// the template error.
//
// One import at a time: a file given while another is under way (read, mapped, built or
// reviewed) is refused, and the library turns its import button and command off meanwhile, since
// the pending items have one place each and a second file would otherwise be lost without a word.
//
// GUI thread only. What the inputs name outlives the flow; background work gets copies and hands
// values back.

namespace kestrelay {

class Announcer;
class ContactImportSheets;
class ContactLibraryDocument;
class ContactLibraryModel;
class ContactListSelectionModel;
struct ContactLibraryChange;

class ContactImportFlow : public QObject
{
    Q_OBJECT

public:
    enum class State { idle, parsing, mapping, building, review, done, error };
    static QString toString(State state);

    // Runs blocking work away from the GUI thread; the work's exception comes back through the
    // task. Tests hold the work behind a gate.
    using BackgroundRunner = std::function<QCoro::Task<>(std::function<void()>)>;

    struct Inputs
    {
        // Merges the contacts, and makes the list they go into when none is selected.
        ContactLibraryDocument &document;
        // The list the contacts go into; a list the import makes is selected.
        ContactListSelectionModel &selection;
        // Told whether an import is under way and what went wrong.
        ContactLibraryModel &library;
        Announcer &announcer;
        ContactImportSheets &sheets;
        // A pool thread when not given.
        BackgroundRunner background{};
    };

    explicit ContactImportFlow(Inputs inputs, QObject *parent = nullptr);

    State state() const { return m_state; }
    // The file is being read or the result built: the processing overlay shows.
    bool isProcessing() const { return m_state == State::parsing || m_state == State::building; }
    // An import is under way and a new file would be refused.
    bool isBusy() const;
    // The name a new list gets: the last file's name without its extension.
    const QString &importedFileName() const { return m_importedFileName; }
    const std::optional<PendingContactImport> &pendingImport() const { return m_pendingImport; }
    const std::optional<PendingContactImportReview> &pendingImportReview() const { return m_pendingReview; }
    const std::optional<ContactLibraryImportOutcome> &importOutcome() const { return m_importOutcome; }
    // The list the outcome's contacts went into.
    const std::optional<QUuid> &importTargetListID() const { return m_importTargetListID; }
    // That list's present name; none when it is gone.
    std::optional<QString> importListName() const;
    const std::optional<QString> &savedTemplatePath() const { return m_savedTemplatePath; }

    // Starts reading the file; false when an import is under way and the file was refused.
    bool start(const QString &path);
    // The screen goes while the file is read or the result built: the import ends there, and
    // what the background work brings back later is dropped. True when an import was ended.
    bool abandon();
    // The mapping sheet's confirmation and cancel.
    void importMappedContacts(const ContactFilePreview &preview, const ContactColumnMapping &mapping);
    void cancelMapping();
    void cancelReview();
    // Stores the result's storable rows into the target list, making that list when none is
    // selected; a result with none ends in the noValidContacts error.
    void applyImportResult(const ContactImportResult &result);
    // The import guide's template button.
    void saveCSVTemplate();
    void dismissImportOutcome();
    void dismissSavedTemplate();

    // The mapping sheet's subtitle for the present selection.
    QString mappingSubtitle() const;
    // A file's name without its extension, trimmed; "Importerade kontakter" when that is blank.
    static QString listNameForFile(const QString &path);

signals:
    void stateChanged();
    // The import outcome, the name of its list or the saved template changed.
    void bannersChanged();

private:
    void documentChanged(const ContactLibraryChange &change);
    QCoro::Task<> parse(QString path);
    QCoro::Task<> build(ContactFilePreview preview, ContactColumnMapping mapping);
    void setState(State state);
    void fail(const std::optional<QString> &message);
    void showMappingSheet();

    Inputs m_inputs;
    State m_state = State::idle;
    // Counts the background steps begun and abandoned: a step that comes back to another count
    // was abandoned.
    quint64 m_step = 0;
    QString m_importedFileName;
    std::optional<PendingContactImport> m_pendingImport;
    std::optional<PendingContactImportReview> m_pendingReview;
    std::optional<ContactLibraryImportOutcome> m_importOutcome;
    std::optional<QUuid> m_importTargetListID;
    std::optional<QString> m_savedTemplatePath;
};

} // namespace kestrelay
