/*
 * Reads, writes and back-dates files for tests, turning a failed open or a short write into a
 * GoogleTest failure.
 */
#include "TestFiles.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace kestrelay::test {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // ASSERT_ macros need a function returning void, so this one records the failure and goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void setModifiedSecondsAgo(const QString &path, int secondsAgo)
{
    // ReadWrite opens without truncating, so the content survives the change of time.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

} // namespace kestrelay::test
