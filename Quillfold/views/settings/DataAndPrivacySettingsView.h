#pragma once

#include <QCoroTask>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The "Data & integritet" pane of the settings window ("data-privacy-pane"): what is kept where
// and what never is ("Integritet"), how many addresses the "Skicka inte" list holds, how many
// contacts and lists the register holds (plain digits, following the store), and "Säkerhetskopia":
// "Skapa backup…" writes a new backup folder "Kestrelay Backup <date> <time>.kestrelaybackup" into
// a chosen folder, "Återställ backup…" restores a chosen folder after "Återställa
// Kestrelay-backup?", and "Visa data i Finder" shows the data file in the file manager. A success
// stays on a line under the buttons until the next success replaces it; a failure shows the alert
// "Backupen kunde inte hanteras" with the store's description and leaves the line as it was. The
// terms and privacy rows close the pane.
//
// All file work is the store's, reached through its health; the counts are the contact library's.
// The pane chooses folders, names the backup and reports. GUI thread only; what it is given
// outlives it.

namespace kestrelay {

class Clock;
class ContactLibraryDocument;
class FileRevealer;
class LegalInformationSection;
class StoreHealth;
struct ContactLibraryChange;

class DataAndPrivacySettingsView : public QWidget
{
    Q_OBJECT

public:
    // What a folder choice shows: the panel's title, message and the button that chooses.
    struct FolderRequest
    {
        QString title;
        QString message;
        QString prompt;
        bool canCreateFolders = false;
    };
    // The chosen folder, or none when the user cancelled.
    using FolderChooser = std::function<std::optional<QString>(QWidget *parent, const FolderRequest &request)>;

    struct Inputs
    {
        StoreHealth &health;
        ContactLibraryDocument &library;
        FileRevealer &revealer;
        Clock &clock;
        FolderChooser chooseFolder{};
        // The legal rows at the end, when given (owned by the pane from then on).
        LegalInformationSection *legalInformation = nullptr;
        // The backup's name is written in this zone's local time.
        QTimeZone zone = QTimeZone::systemTimeZone();
    };

    explicit DataAndPrivacySettingsView(Inputs inputs, QWidget *parent = nullptr);

    // "Kestrelay Backup 2026-03-05 14.07.kestrelaybackup" for the clock's time now.
    QString backupFolderName() const;

    // Awaits the store's export: the window keeps painting while the data is saved and copied.
    QCoro::Task<> exportBackup();
    void chooseRestore();
    // The confirmation's action: awaits the store's restore of the chosen folder, the window
    // painting meanwhile, and shows its outcome.
    QCoro::Task<> restore(QString folder);
    void revealData();

    // The success line's text, empty while there has been none.
    QString operationMessage() const;
    QLabel *countLabel(const QString &name) const;
    QMessageBox *restoreAlert() const { return m_restoreAlert; }
    QMessageBox *errorAlert() const { return m_errorAlert; }

private:
    QWidget *makePrivacyGroup();
    QWidget *makeSuppressionGroup();
    QWidget *makeRegisterGroup();
    QWidget *makeBackupGroup();
    void refreshCounts();
    void libraryChanged(const ContactLibraryChange &change);
    // Awaits one of the store's backup operations under the busy cursor, then shows `success` or
    // what failed, unless the window or the store went meanwhile.
    QCoro::Task<> awaitOperation(QCoro::Task<> operation, QString success);
    void succeed(const QString &message);
    void fail(const QString &description);

    Inputs m_inputs;
    QLabel *m_suppressed = nullptr;
    QLabel *m_contacts = nullptr;
    QLabel *m_lists = nullptr;
    QWidget *m_success = nullptr;
    QLabel *m_successText = nullptr;
    QPointer<QMessageBox> m_restoreAlert;
    QPointer<QMessageBox> m_errorAlert;
};

} // namespace kestrelay
