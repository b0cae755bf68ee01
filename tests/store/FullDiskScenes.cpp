/*
 * Makes documents and account files of a wanted size by measuring a small one and padding it, and
 * lays out the folder each writer starts from. Old and new contents are built by the same
 * functions but differ in a marker or a name, so a replaced file can be told from a kept one.
 */
#include "FullDiskScenes.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

CampaignStoredState fullDiskState(qint64 size, const QString &marker)
{
    CampaignStoredState state;
    state.suppressedEmails = {marker};
    // Each x adds one byte to the encoded text: if the short document took 120 bytes, a size of
    // 300 would add 180 of them.
    const qint64 missing = size - state.encoded().size();
    if (missing > 0)
        state.suppressedEmails = {marker + QString(missing, u'x')};
    return state;
}

QList<LocalMailAccount> fullDiskAccounts(qint64 size)
{
    LocalMailAccount account = exampleLocalMailAccount();
    account.name = QString();
    // The file's layout is the writer's own business: measure it.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"accounts.json"_s);
    if (!saveLocalMailAccounts(path, {account}))
        return {account};
    // The empty name is already part of the measured file, so only the padding itself is added.
    const qint64 missing = size - QFileInfo(path).size();
    if (missing > 0)
        account.name = QString(missing, u'x');
    return {account};
}

void prepareFullDiskScene(const QString &writer, const QString &folder, qint64 size)
{
    const QDir dir(folder);
    if (writer == u"store save" || writer == u"restore") {
        writeFile(dir.filePath(u"campaigns.json"_s), fullDiskState(size, u"old"_s).encoded());
    } else if (writer == u"backup-info.json") {
        writeFile(dir.filePath(fullDiskTinyDataFile), "{}");
    } else if (writer == u"accounts.json") {
        QList<LocalMailAccount> accounts = fullDiskAccounts(size);
        // Changed after the padding, so this file differs from the accounts the child saves and
        // need not have exactly the wanted size.
        accounts.first().fullName = u"Gammal"_s;
        EXPECT_TRUE(saveLocalMailAccounts(dir.filePath(fullDiskAccountsFile), accounts));
    } else if (writer == u"sent message") {
        // The size is not used here, as the child composes the message itself.
        EXPECT_TRUE(saveLocalMailAccounts(dir.filePath(u"Mail/accounts.json"_s), {exampleLocalMailAccount()}));
    }
}

} // namespace kestrelay::test
