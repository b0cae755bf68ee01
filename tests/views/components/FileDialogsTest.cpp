#include "views/components/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The folder a dialog opens in is remembered for the process: the whole road is one test.
TEST(FileDialogsTest, ADialogOpensInTheLastFolderUsedElseTheDocumentsAndNeverTheWorkingFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(u"Kunder"_s));
    const QString customers = QDir(root.path()).filePath(u"Kunder"_s);

    // Nothing chosen yet in this run: the documents folder, or home without one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString expected = QDir(documents).exists() ? documents : QDir::homePath();
    EXPECT_EQ(FileDialogs::startFolder(), expected);
    EXPECT_NE(FileDialogs::startFolder(), QDir::currentPath());
    {
        QFileDialog dialog;
        FileDialogs::prepare(dialog);
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(expected).absolutePath());
    }

    // A folder the caller names; the folder shown when it is accepted is the next start.
    {
        QFileDialog dialog;
        FileDialogs::prepare(dialog, root.path());
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(root.path()).absolutePath());
        dialog.setDirectory(customers);
        static_cast<QDialog &>(dialog).done(QDialog::Accepted);
    }
    {
        QFileDialog dialog;
        FileDialogs::prepare(dialog);
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(customers).absolutePath());
        // A cancelled dialog changes nothing.
        dialog.setDirectory(root.path());
        dialog.reject();
    }
    EXPECT_EQ(FileDialogs::startFolder(), QDir(customers).absolutePath());
}

// The size, kind and date columns are as wide as what they show (a date was cut to "2026-1…").
TEST(FileDialogsTest, TheColumnsAreAsWideAsWhatTheyShow)
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(u"Kunder våren 2026.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Namn;E-post\n");
    file.close();

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_TRUE(model);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    FileDialogs::prepare(dialog, folder.path());
    dialog.show();
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(5000));
    auto *details = dialog.findChild<QTreeView *>(u"treeView"_s);
    ASSERT_TRUE(details);
    (void)dialog.grab(); // lays the view out as a paint would
    QHeaderView *header = details->header();
    ASSERT_GE(header->count(), 4);
    for (int column = 1; column < header->count(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column));
    }
    EXPECT_GT(header->sectionSize(0), header->sectionSize(1));
}
