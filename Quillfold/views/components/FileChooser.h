#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Where the screens ask the user for a file or a folder: a place to save to, a file to open, a
// folder. The program asks through the desktop's file dialog, modal over a window; tests script
// the answers, so no dialog opens. GUI thread only.

namespace kestrelay {

class FileChooser
{
public:
    struct Request
    {
        QString title;
        // A line on what is asked, where the dialog has room for it.
        QString message;
        // The confirming button's label; the dialog's own when empty.
        QString prompt;
        // The folder the dialog opens in; when empty, where the last one was left, else the
        // user's documents.
        QString startFolder;
        // The name offered for a file to save.
        QString proposedFileName;
        // Name filters such as "CSV (*.csv)"; the first is the one chosen at first.
        QStringList nameFilters;
        // The suffix given to a saved file's name that has none, without the dot.
        QString defaultSuffix;
        bool canCreateFolders = true;
    };

    virtual ~FileChooser() = default;

    // The path chosen, or none when the user cancelled.
    virtual std::optional<QString> saveFile(const Request &request) = 0;
    virtual std::optional<QString> openFile(const Request &request) = 0;
    virtual std::optional<QString> chooseFolder(const Request &request) = 0;
};

// The desktop's file dialog, window-modal over `parent`, which outlives the chooser.
class DialogFileChooser : public FileChooser
{
public:
    explicit DialogFileChooser(QWidget *parent);

    std::optional<QString> saveFile(const Request &request) override;
    std::optional<QString> openFile(const Request &request) override;
    std::optional<QString> chooseFolder(const Request &request) override;

private:
    QWidget *m_parent;
};

} // namespace kestrelay
