#pragma once

#include <QByteArray>
#include <QString>

// Files the tests write and read back; a failure fails the test that asked.

namespace kestrelay::test {

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// Sets the file's modification time to `secondsAgo` before now.
void setModifiedSecondsAgo(const QString &path, int secondsAgo);

} // namespace kestrelay::test
