/*
 * Asks the file manager over D-Bus to select the file, and opens its folder when that brings no
 * proper reply. Both ways use absolute paths, since another process may have a different working
 * directory.
 */
#include "platform/FileRevealer.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileInfo>

namespace kestrelay {

FreedesktopFileRevealer::FreedesktopFileRevealer(QDBusConnection connection,
                                                 std::function<bool(const QUrl &)> openFolder)
    : m_connection(std::move(connection))
    , m_openFolder(std::move(openFolder))
{}

// Takes the path by value, so the coroutine owns it while suspended.
QCoro::Task<> FreedesktopFileRevealer::reveal(QString filePath)
{
    const QFileInfo file(filePath);
    if (m_connection.isConnected()) {
        QDBusMessage showItems =
            QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                           QString::fromLatin1(interface), QStringLiteral("ShowItems"));
        showItems << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)}
                  << QString();
        const QDBusPendingCall call = m_connection.asyncCall(showItems);
        const QDBusMessage reply = co_await call;
        // An error reply, for instance when no such service exists or the call timed out, falls
        // through to the folder.
        if (reply.type() == QDBusMessage::ReplyMessage)
            co_return;
    }
    // Nothing more to try when the desktop cannot open the folder either.
    (void)m_openFolder(QUrl::fromLocalFile(file.absolutePath()));
}

} // namespace kestrelay
