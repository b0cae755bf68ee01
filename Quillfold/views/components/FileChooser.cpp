/*
 * Asks for a path through one shared routine; the three public methods differ only in the kind of
 * choice they pass to it. Each request gets a fresh dialog on the stack, set up fully before it is
 * shown, and the call returns once the user has answered. Nothing of the request is kept in the
 * chooser, which holds only the parent window.
 */
#include "views/components/FileChooser.h"

#include "views/components/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

enum class ChoiceKind { save, open, folder };

std::optional<QString> runFileDialog(QWidget *parent, const FileChooser::Request &request, ChoiceKind kind)
{
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(u"file-chooser-dialog"_s);
    // Set before exec(), which makes a dialog with no modality of its own block the whole
    // application.
    dialog.setWindowModality(Qt::WindowModal);
    switch (kind) {
    case ChoiceKind::save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile admits a name that does not exist yet, as a new file's does not.
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case ChoiceKind::open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case ChoiceKind::folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Read-only takes away more than folder creation: Qt's own dialog then offers no renaming or
    // deleting either.
    dialog.setOption(QFileDialog::ReadOnly, !request.canCreateFolders);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.prompt);
    // Sets the folder, so it comes before the proposed name is selected, which is then looked up
    // in that folder.
    FileDialogs::prepare(dialog, request.startFolder);
    if (!request.proposedFileName.isEmpty())
        dialog.selectFile(request.proposedFileName);
    // Qt's own dialog has room for the message under its fields; a desktop's dialog has none.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()); grid && !request.message.isEmpty()) {
        auto *message = new QLabel(request.message, &dialog);
        message->setObjectName(u"file-chooser-message"_s);
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        // The row count is the index of the first free row, so the message goes below the existing
        // fields and spans all columns.
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // exec() runs its own event loop, so other events are still handled while the caller waits
    // here. Cancelling and an empty selection both give no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

} // namespace

DialogFileChooser::DialogFileChooser(QWidget *parent)
    : m_parent(parent)
{}

std::optional<QString> DialogFileChooser::saveFile(const Request &request)
{
    return runFileDialog(m_parent, request, ChoiceKind::save);
}

std::optional<QString> DialogFileChooser::openFile(const Request &request)
{
    return runFileDialog(m_parent, request, ChoiceKind::open);
}

std::optional<QString> DialogFileChooser::chooseFolder(const Request &request)
{
    return runFileDialog(m_parent, request, ChoiceKind::folder);
}

} // namespace kestrelay
