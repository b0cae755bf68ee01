// The child process of the full-disk test: runs one of the program's file writers in a folder the
// parent prepared, with the largest file it may write limited (RLIMIT_FSIZE) as on a disk that
// fills up during the write. SIGXFSZ is ignored, so a write past the limit fails with EFBIG
// instead of killing the process, just as a write to a full disk fails with ENOSPC.
//
// Usage: full_disk_child <writer> <folder> <size> <limit>
// Exit status: 0 when the writer reported a failure, 3 when it reported success, 2 when the
// scene could not be set up.

#include "FullDiskScenes.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailScripts.h"
#include "platform/Clock.h"
#include "platform/LocalMailAccounts.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "store/CampaignBackupError.h"
#include "store/CampaignStore.h"
#include "store/ManualBackupExport.h"
#include "store/StoreFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

enum Outcome { reportedFailure = 0, setupFailed = 2, reportedSuccess = 3 };

void limitFileSize(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("setrlimit");
        std::exit(setupFailed);
    }
}

Outcome saveThroughStore(const QString &folder, qint64 size, qint64 limit)
{
    VirtualClock clock;
    CampaignStore store(folder, SettingsStore::inMemory(), clock, LocalizationBundle::main());
    store.replaceState(fullDiskState(size, u"new"_s));
    limitFileSize(limit);
    store.saveNow();
    const auto &issue = store.persistenceIssue();
    return issue && issue->kind == CampaignPersistenceIssue::Kind::save ? reportedFailure : reportedSuccess;
}

Outcome restoreDocument(const QString &folder, qint64 size, qint64 limit)
{
    VirtualClock clock;
    StoreFileWriter writer(StorePaths::inFolder(folder), clock);
    const QByteArray document = fullDiskState(size, u"restored"_s).encoded();
    limitFileSize(limit);
    return writer.replaceWithDocument(document) ? reportedFailure : reportedSuccess;
}

Outcome exportManualBackup(const QString &folder, qint64 size, qint64 limit)
{
    ManualBackupExport backup(QDir(folder).filePath(fullDiskTinyDataFile), QDir(folder).filePath(u"Attachments"_s),
                              QByteArray(size, 'i'));
    limitFileSize(limit);
    try {
        backup.writeTo(QDir(folder).filePath(u"Export"_s));
    } catch (const BackupFileError &) {
        return reportedFailure;
    }
    return reportedSuccess;
}

Outcome saveAccounts(const QString &folder, qint64 size, qint64 limit)
{
    const QList<LocalMailAccount> accounts = fullDiskAccounts(size);
    limitFileSize(limit);
    return saveLocalMailAccounts(QDir(folder).filePath(fullDiskAccountsFile), accounts) ? reportedSuccess
                                                                                        : reportedFailure;
}

// The first element below `from` whose value begins with `prefix`, depth first.
std::optional<AccessibilityElement> findValue(LocalMailClient &client, const AccessibilityElement &from,
                                              const QString &prefix)
{
    if (const AccessibilityReading value = client.attributeValue(from, ax::value);
        value.isOk() && value.value.textValue().startsWith(prefix))
        return from;
    const std::vector<AccessibilityValue> children = client.attributeValue(from, ax::children).value.listValue();
    for (const AccessibilityValue &child : children) {
        if (auto found = findValue(client, child.elementValue(), prefix))
            return found;
    }
    return std::nullopt;
}

// Composes a message whose text takes `size` bytes, sends it and lets the outbox drain, which
// writes the sent message (larger still) into the Sent folder; when that fails, the message must
// stay in the outbox.
Outcome sendMessage(const QString &folder, qint64 size, qint64 limit)
{
    VirtualClock clock;
    ProcessPasteboard pasteboard;
    LocalMailClient client(folder, clock, pasteboard);
    // The compose window shows the marker as the message's text until a body is pasted.
    const QString marker = u"Kestrelay-RTF-"_s + QString(size, u'x');
    OutgoingMail mail;
    mail.recipientEmail = u"bo@example.se"_s;
    mail.senderAddress = exampleLocalMailAccount().emailAddresses->first();
    mail.subject = u"Full disk"_s;
    const ScriptOutcome composed = client.run(composeScript(mail, marker));
    clock.advance(1);
    const AccessibilityElement application = client.applicationElement(LocalMailClient::processId);
    const std::vector<AccessibilityValue> windows = client.attributeValue(application, ax::windows).value.listValue();
    std::optional<AccessibilityElement> body;
    for (qsizetype i = 0; i < qsizetype(windows.size()) && !body; ++i)
        body = findValue(client, windows.at(i).elementValue(), marker);
    if (composed.kind != ScriptOutcome::Kind::succeeded || !body) {
        std::fprintf(stderr, "no compose window\n");
        return setupFailed;
    }
    const QPointF origin = client.attributeValue(*body, ax::position).value.pointValue();
    client.postMouseClick(origin + QPointF(1, 1));
    client.postKeyChord(keyChords::sendMessage);
    limitFileSize(limit);
    clock.advance(1);
    // A message whose file could not be written has not been sent: it stays in the outbox.
    const QList<LocalMailMessage> sent = client.sentMessages();
    if (sent.isEmpty() && client.outgoingMessages().size() == 1)
        return reportedFailure;
    if (sent.size() != 1) {
        std::fprintf(stderr, "the message was neither sent nor kept in the outbox\n");
        return setupFailed;
    }
    return sent.first().emlPath.isEmpty() ? reportedFailure : reportedSuccess;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: full_disk_child <writer> <folder> <size> <limit>\n");
        return setupFailed;
    }
    const std::map<std::string, std::function<Outcome(const QString &, qint64, qint64)>> writers = {
        {"store save", saveThroughStore}, {"restore", restoreDocument},  {"backup-info.json", exportManualBackup},
        {"accounts.json", saveAccounts},  {"sent message", sendMessage},
    };
    const auto writer = writers.find(argv[1]);
    if (writer == writers.end()) {
        std::fprintf(stderr, "unknown writer %s\n", argv[1]);
        return setupFailed;
    }
    return writer->second(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(),
                          QByteArray(argv[4]).toLongLong());
}
