/*
 * Builds the pane as group boxes in a scrolling column and runs the backup actions behind its
 * buttons. The count labels are filled at the end of construction and again when the library
 * reports a change that concerns them. Export and restore each ask for a folder, then pass a store
 * coroutine to awaitOperation, which turns its outcome into succeed or fail; restore puts a
 * confirmation alert in between. Because the pane can be destroyed while such a coroutine is
 * suspended, members may be used after the wait only once the guard has been checked.
 */
#include "views/settings/DataAndPrivacySettingsView.h"

#include "foundation/Error.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "platform/Clock.h"
#include "platform/FileRevealer.h"
#include "store/ContactLibraryDocument.h"
#include "store/StoreHealth.h"
#include "store/StorePersistence.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/LegalInformationSection.h"
#include "views/settings/SheetParts.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int dataPaneMargin = 20;
constexpr int dataPaneGroupSpacing = 14;
// The success line's green, dark enough to read on the window's background.
const QColor dataPaneSuccessGreen(0x1E, 0x7B, 0x34);

// A section with its header, value rows (label left, value right) and the explanation last.
QGroupBox *dataPaneGroup(const QString &header, QWidget *parent)
{
    auto *box = new QGroupBox(header, parent);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(8);
    return box;
}

// Returns the value label so that a caller can keep it and change its text later; rows with fixed
// texts ignore it. The object name is what countLabel searches by. The box must come from
// dataPaneGroup, since the cast below relies on its vertical layout.
QLabel *addDataPaneValueRow(QGroupBox *box, const QString &label, const QString &value, const QString &objectName = {})
{
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *valueLabel = new QLabel(value, box);
    valueLabel->setObjectName(objectName);
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without this, QLabel would guess the format and could render a value that looks like markup.
    valueLabel->setTextFormat(Qt::PlainText);
    form->addRow(label, valueLabel);
    qobject_cast<QVBoxLayout *>(box->layout())->addLayout(form);
    return valueLabel;
}

// Appends at the current end of the box, so it has to be called after the rows that should stand
// above it.
void addDataPaneExplanation(QGroupBox *box, const QString &text)
{
    box->layout()->addWidget(SheetParts::secondaryText(text, AppFonts::subheadline(), box));
}

QString dataPaneCount(qsizetype n)
{
    return QString::number(n);
}

} // namespace

// The inputs are moved into m_inputs first because the group builders and the connection below
// read them from there. The groups appear in the order they are added.
DataAndPrivacySettingsView::DataAndPrivacySettingsView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"data-privacy-pane"_s);
    QVBoxLayout *column = SheetParts::scrollingColumn(this, dataPaneMargin, dataPaneGroupSpacing);
    column->addWidget(makePrivacyGroup());
    column->addWidget(makeSuppressionGroup());
    column->addWidget(makeRegisterGroup());
    column->addWidget(makeBackupGroup());
    // The legal section is optional; adding it to the layout makes it a child of the pane's
    // widgets, which then delete it.
    if (m_inputs.legalInformation)
        column->addWidget(m_inputs.legalInformation);
    // Takes up the spare height, so the groups stay together at the top of a tall window.
    column->addStretch(1);

    connect(&m_inputs.library, &ContactLibraryDocument::changed, this, &DataAndPrivacySettingsView::libraryChanged);
    // Must come after the groups are made, since it writes to the three count labels they create.
    refreshCounts();
}

QWidget *DataAndPrivacySettingsView::makePrivacyGroup()
{
    QGroupBox *box = dataPaneGroup(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Integritet")), this);
    addDataPaneValueRow(box, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lagring")),
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Endast på den här datorn")));
    addDataPaneValueRow(box, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mejllösenord")),
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lagras aldrig")));
    addDataPaneValueRow(box, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spårning")),
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ingen")));
    addDataPaneExplanation(
        box,
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Kestrelay använder Apple Mail för sändningen och sparar inte dina kontouppgifter.")));
    return box;
}

// The count starts empty and is filled by refreshCounts, which needs m_suppressed to be set here.
QWidget *DataAndPrivacySettingsView::makeSuppressionGroup()
{
    QGroupBox *box = dataPaneGroup(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte")), this);
    m_suppressed = addDataPaneValueRow(box, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sparade adresser")), {},
                                       u"data-privacy-suppressed-count"_s);
    addDataPaneExplanation(box,
                           uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                    "Adresser i Skicka inte sparas lokalt och hoppas över i "
                                                    "alla utskick. Hantera dem under Kontakter.")));
    return box;
}

// Sets m_contacts and m_lists, both of which refreshCounts uses without a null check.
QWidget *DataAndPrivacySettingsView::makeRegisterGroup()
{
    QGroupBox *box = dataPaneGroup(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontaktregister")), this);
    m_contacts = addDataPaneValueRow(box, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")), {},
                                     u"data-privacy-contacts-count"_s);
    m_lists = addDataPaneValueRow(box, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sparade listor")), {},
                                  u"data-privacy-lists-count"_s);
    addDataPaneExplanation(
        box,
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Ändringar i en kontaktlista påverkar inte ett utskick förrän du väljer Uppdatera.")));
    return box;
}

// Makes the three actions and, below the explanation, the success line that succeed fills in. The
// line is part of this box, so m_success and m_successText exist only once this has run.
QWidget *DataAndPrivacySettingsView::makeBackupGroup()
{
    QGroupBox *box = dataPaneGroup(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Säkerhetskopia")), this);
    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(SymbolIcons::icon(u"externaldrive.badge.plus"),
                                   uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa backup…")), box);
    create->setObjectName(u"data-privacy-export"_s);
    // A QCoro task starts at once and keeps running after its handle is gone, so letting the local
    // go out of scope does not cancel the export.
    connect(create, &QPushButton::clicked, this, [this] { QCoro::Task<> exporting = exportBackup(); });
    buttons->addWidget(create);
    auto *restore = new QPushButton(SymbolIcons::icon(u"clock.arrow.circlepath"),
                                    uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ backup…")), box);
    restore->setObjectName(u"data-privacy-restore"_s);
    connect(restore, &QPushButton::clicked, this, &DataAndPrivacySettingsView::chooseRestore);
    buttons->addWidget(restore);
    // The stretch pushes the reveal button to the far end, apart from the two backup buttons.
    buttons->addStretch(1);
    auto *reveal = new QPushButton(uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay", "Visa data i Finder")), box);
    reveal->setObjectName(u"data-privacy-reveal"_s);
    connect(reveal, &QPushButton::clicked, this, &DataAndPrivacySettingsView::revealData);
    buttons->addWidget(reveal);
    qobject_cast<QVBoxLayout *>(box->layout())->addLayout(buttons);
    addDataPaneExplanation(
        box,
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Backupen innehåller utskick, kontakter, listor, historik, Skicka inte "
                                 "och sparade bilagor. Återställning kontrolleras innan nuvarande data "
                                 "ersätts.")));
    m_success =
        SheetParts::symbolLabel(u"checkmark.circle.fill"_s, QString(), AppFonts::subheadline(), box, &m_successText);
    m_success->setObjectName(u"data-privacy-success"_s);
    // Only the WindowText entry of a copy of the label's palette changes; the foreground role set
    // below makes the label draw with that entry.
    QPalette green = m_successText->palette();
    green.setColor(QPalette::WindowText, dataPaneSuccessGreen);
    m_successText->setPalette(green);
    m_successText->setForegroundRole(QPalette::WindowText);
    // An explicit hide is also how operationMessage knows that there has been no success yet.
    m_success->hide();
    box->layout()->addWidget(m_success);
    return box;
}

void DataAndPrivacySettingsView::libraryChanged(const ContactLibraryChange &change)
{
    // The counts change only as contacts or lists come and go, or addresses are listed or allowed.
    if (change.touchesAny(ContactLibraryParts(ContactLibraryPart::contacts) | ContactLibraryPart::lists
                          | ContactLibraryPart::suppression))
        refreshCounts();
}

// Reads all three counts afresh instead of adjusting them by the change, so the labels cannot
// drift from the library.
void DataAndPrivacySettingsView::refreshCounts()
{
    const ContactLibraryDocument &library = m_inputs.library;
    m_suppressed->setText(dataPaneCount(library.suppressedAddressCount()));
    m_contacts->setText(dataPaneCount(library.contacts().size()));
    m_lists->setText(dataPaneCount(library.lists().size()));
}

// Converts the clock's time to the configured zone before formatting, so the name shows local time
// there. Hours and minutes are joined by a dot, 14.07 for seven past two, which keeps a colon out
// of the file name.
QString DataAndPrivacySettingsView::backupFolderName() const
{
    const QDateTime local = m_inputs.clock.now().toDateTime().toTimeZone(m_inputs.zone);
    return u"Kestrelay Backup "_s + local.toString(u"yyyy-MM-dd HH.mm"_s) + u".kestrelaybackup"_s;
}

// Ends silently when there is no folder chooser or the choice is cancelled. The last field of the
// request lets the user create a folder in the panel, which the restore request does not.
QCoro::Task<> DataAndPrivacySettingsView::exportBackup()
{
    if (!m_inputs.chooseFolder)
        co_return;
    const std::optional<QString> folder = m_inputs.chooseFolder(
        this,
        {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj var backupen ska sparas")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay skapar en ny backupmapp på den valda platsen.")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara här")), true});
    // An empty path counts as a cancel; QDir would otherwise take it as the working directory and
    // the backup would land there.
    if (!folder || folder->isEmpty())
        co_return;
    // Taken once and used for both the path and the message, so the two agree even if the minute
    // turns meanwhile.
    const QString name = backupFolderName();
    QString saved = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Backupen sparades som %@."), {name});
    co_await awaitOperation(m_inputs.health.exportBackup(QDir(*folder).filePath(name)), std::move(saved));
}

// Both parameters are taken by value, so the coroutine's frame owns them for as long as the
// operation is suspended. An unset failure means success; a set but empty one means an error
// without a description.
QCoro::Task<> DataAndPrivacySettingsView::awaitOperation(QCoro::Task<> operation, QString success)
{
    const QPointer<DataAndPrivacySettingsView> self(this);
    // The override cursor is a stack shared by the whole application, so each path out must pop it
    // exactly once: the early return does so itself, the others share the call after the handlers.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<QString> failure;
    try {
        co_await std::move(operation);
    } catch (const StorePersistenceGone &) {
        // The store went, and the window with it: nobody is left to tell.
        QGuiApplication::restoreOverrideCursor();
        co_return;
    } catch (const Error &error) {
        failure = error.description();
    } catch (const std::exception &) {
        // The empty text makes fail show its general message for an unknown error.
        failure = QString();
    }
    QGuiApplication::restoreOverrideCursor();
    // The settings window may have closed while the store worked.
    if (!self)
        co_return;
    if (failure)
        fail(*failure);
    else
        succeed(success);
}

// Only asks; no data is touched until the alert's restore button is clicked. A missing chooser, a
// cancel or an empty path ends it without an alert.
void DataAndPrivacySettingsView::chooseRestore()
{
    if (!m_inputs.chooseFolder)
        return;
    const std::optional<QString> folder = m_inputs.chooseFolder(
        this,
        {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj Kestrelay-backup")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en mapp vars namn slutar med .kestrelaybackup.")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj backup")), false});
    if (!folder || folder->isEmpty())
        return;
    // A confirmation still open belongs to an earlier choice. Closing it does not count as
    // clicking its restore button, so that folder is not restored.
    if (m_restoreAlert)
        m_restoreAlert->close();
    // The path is cleaned before its last part is taken, because a trailing slash would give an
    // empty name: "/a/b.kestrelaybackup/" is shown as "b.kestrelaybackup".
    QMessageBox *alert = SheetParts::alert(
        this, u"data-privacy-restore-alert"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställa Kestrelay-backup?")),
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay",
                                   "Nuvarande kontakter och utskick ersätts av innehållet i “%@”. En "
                                   "automatisk backup av nuvarande data skapas först."),
                 {outsideText(QFileInfo(QDir::cleanPath(*folder)).fileName())}));
    alert->setIcon(QMessageBox::Warning);
    QPushButton *restore =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ")), QMessageBox::DestructiveRole);
    restore->setObjectName(u"data-privacy-restore-confirm"_s);
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    cancel->setObjectName(u"data-privacy-restore-cancel"_s);
    // Cancel answers both Return and Escape, so replacing the data takes a deliberate click or a
    // move of the focus.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    // Decides by the clicked button, since the result code of a message box with custom buttons is
    // opaque. The lambda holds its own copy of the folder, as the local is gone by the time the
    // alert finishes.
    connect(alert, &QMessageBox::finished, this, [this, alert, restore, folder = *folder] {
        if (alert->clickedButton() == restore)
            QCoro::Task<> restoring = this->restore(folder);
    });
    SheetParts::keepWhileOpen(m_restoreAlert, alert);
    // Returns at once without waiting for an answer, which arrives through finished.
    alert->open();
}

// The folder is taken by value because the caller's copy lives in a lambda tied to the alert,
// which may be deleted while the store still works.
QCoro::Task<> DataAndPrivacySettingsView::restore(QString folder)
{
    QString restored = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Backupen återställdes."));
    co_await awaitOperation(m_inputs.health.restoreManualBackup(folder), std::move(restored));
}

void DataAndPrivacySettingsView::revealData()
{
    // The empty continuation means that the pane shows nothing when the reveal completes.
    QCoro::connect(m_inputs.revealer.reveal(m_inputs.health.dataFile()), this, [] {});
}

QString DataAndPrivacySettingsView::operationMessage() const
{
    // isHidden tells whether the line itself was hidden, so a message still counts while the whole
    // pane is out of view.
    return m_success->isHidden() ? QString() : m_successText->text();
}

// Gives null for a name that no label in the pane carries; "data-privacy-lists-count" is one that
// exists.
QLabel *DataAndPrivacySettingsView::countLabel(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// Also closes an error alert left from an earlier attempt, so an old failure does not stand beside
// the new success.
void DataAndPrivacySettingsView::succeed(const QString &message)
{
    m_successText->setText(message);
    m_success->show();
    if (m_errorAlert)
        m_errorAlert->close();
}

// Replaces an open error alert instead of stacking a second one, so the latest failure is the one
// shown.
void DataAndPrivacySettingsView::fail(const QString &description)
{
    if (m_errorAlert)
        m_errorAlert->close();
    QMessageBox *alert = SheetParts::alert(
        this, u"data-privacy-error"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Backupen kunde inte hanteras")),
        description.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett okänt fel inträffade.")) : description);
    alert->setIcon(QMessageBox::Warning);
    QPushButton *ok = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::AcceptRole);
    ok->setObjectName(u"data-privacy-error-ok"_s);
    alert->setDefaultButton(ok);
    // With a single button, both Return and Escape dismiss the alert.
    alert->setEscapeButton(ok);
    SheetParts::keepWhileOpen(m_errorAlert, alert);
    alert->open();
}

} // namespace kestrelay
