#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

// Shows a file to the user in the desktop's file manager, the file itself selected where the file
// manager can do that. GUI thread only.

namespace kestrelay {

class FileRevealer
{
public:
    virtual ~FileRevealer() = default;
    // Completes once the file was handed to the desktop, whatever the desktop made of it: showing
    // a file is a courtesy and never fails in a way the caller must handle.
    virtual QCoro::Task<> reveal(QString filePath) = 0;
};

// Asks the file manager over the freedesktop FileManager1 interface (ShowItems with the file's URI
// and an empty startup id) on the given bus, normally the session bus. Without a connected bus, or
// when no file manager answers, the file's folder is opened with `openFolder` instead, which shows
// the folder without selecting the file.
class FreedesktopFileRevealer : public FileRevealer
{
public:
    static constexpr char service[] = "org.freedesktop.FileManager1";
    static constexpr char path[] = "/org/freedesktop/FileManager1";
    static constexpr char interface[] = "org.freedesktop.FileManager1";

    FreedesktopFileRevealer(QDBusConnection connection, std::function<bool(const QUrl &)> openFolder);

    QCoro::Task<> reveal(QString filePath) override;

private:
    QDBusConnection m_connection;
    std::function<bool(const QUrl &)> m_openFolder;
};

} // namespace kestrelay
