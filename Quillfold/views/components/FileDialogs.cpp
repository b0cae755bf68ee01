#include "views/components/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace kestrelay::FileDialogs {

namespace {

// The smallest dialog that shows a file's name beside its size, kind and date.
constexpr QSize minimumDialogSize(820, 500);

QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString startFolder()
{
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

void prepare(QFileDialog &dialog, const QString &folder)
{
    dialog.setDirectory(folder.isEmpty() ? startFolder() : folder);
    // Qt's own dialog lists the files in this view: the name takes what the other columns leave.
    if (auto *details = dialog.findChild<QTreeView *>(u"treeView"_s)) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        dialog.resize(dialog.size().expandedTo(minimumDialogSize));
    }
    QObject::connect(&dialog, &QFileDialog::accepted, &dialog,
                     [shown = &dialog] { lastFolder() = shown->directory().absolutePath(); });
}

} // namespace kestrelay::FileDialogs
