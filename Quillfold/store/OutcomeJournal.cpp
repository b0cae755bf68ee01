/*
 * Turns edits of single recipients into JSON lines, appends such lines durably to a file and
 * replays them onto a loaded state. append() takes bytes that are already encoded, and syncs the
 * file and, if it was just created, its folder. On loading, applyBeside() reads the file and
 * apply() splits it, decodes each line and passes it to applyEntry(), with one Positions lookup
 * shared by the whole replay. Order matters, since a later line overwrites what an earlier one set
 * for the same recipient. Lines that cannot be used are passed over, and an unreadable file counts
 * as zero lines applied, so loading goes on.
 */
#include "store/OutcomeJournal.h"

#include "foundation/Json.h"
#include "foundation/Logging.h"
#include "foundation/UuidText.h"
#include "store/CampaignStoredState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Reads errno, so it has to run before another system call can overwrite the value.
QString systemError()
{
    return qt_error_string(errno);
}

// The whole of `bytes` at the end of the open file, however many calls it takes.
bool writeAll(int descriptor, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // Continues where the last call stopped: if 60 of 100 bytes were taken, the next call
        // starts at byte 60 with 40 left.
        const ssize_t n = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        // A signal arrived before anything was written, so the same range is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Whether the file ends with a line cut off: its last byte is no end of line.
bool endsInCutLine(int descriptor)
{
    // Zero is an empty file and -1 a failed seek; neither has a last byte to look at.
    const off_t size = ::lseek(descriptor, 0, SEEK_END);
    if (size <= 0)
        return false;
    char last = '\n';
    // In a file of 120 bytes this reads the byte at offset 119. A failed read counts as not cut,
    // so no extra newline is written.
    return ::pread(descriptor, &last, 1, size - 1) == 1 && last != '\n';
}

// A new journal's name must reach the disk as well as its lines, or a crash could lose the file.
bool syncFolderOf(const QString &path)
{
    // Syncing a folder needs a descriptor of the folder itself, and opening it for reading is
    // enough for that.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

// Where each campaign and each of its recipients is, found once for all the lines.
class Positions
{
public:
    // Keeps a reference to the state and stores indexes into its lists, so campaigns and
    // recipients must not be added, removed or reordered while this object is in use. applyEntry()
    // keeps to that: it replaces a recipient in place by one with the same id.
    explicit Positions(const CampaignStoredState &state)
        : m_state(state)
    {
        for (qsizetype i = 0; i < state.campaigns.size(); ++i)
            m_campaigns.insert(state.campaigns.at(i).id, i);
    }

    qsizetype campaign(const QUuid &id) const { return m_campaigns.value(id, -1); }

    // Builds the index of a campaign's recipients at the first question about it, so campaigns
    // without journal lines cost nothing. Returns -1 for an unknown id; `campaign` must be a valid
    // index.
    qsizetype recipient(qsizetype campaign, const QUuid &id)
    {
        auto found = m_recipients.find(campaign);
        if (found == m_recipients.end()) {
            QHash<QUuid, qsizetype> positions;
            const QList<Recipient> &recipients = m_state.campaigns.at(campaign).recipients;
            positions.reserve(recipients.size());
            // Backwards, so that of two records with one id the first is found, as everywhere.
            for (qsizetype i = recipients.size() - 1; i >= 0; --i)
                positions.insert(recipients.at(i).id, i);
            found = m_recipients.insert(campaign, positions);
        }
        return found->value(id, -1);
    }

    // The ids are read from the delivery log once, at the first call for a campaign; after that
    // the caller must add each id it appends to the log. The reference points into m_logEntries
    // and may dangle once another campaign's set is inserted.
    QSet<QUuid> &logEntryIDs(qsizetype campaign)
    {
        auto found = m_logEntries.find(campaign);
        if (found == m_logEntries.end()) {
            QSet<QUuid> ids;
            for (const DeliveryLogEntry &entry :
                 m_state.campaigns.at(campaign).deliveryLog.value_or(QList<DeliveryLogEntry>()))
                ids.insert(entry.id);
            found = m_logEntries.insert(campaign, ids);
        }
        return *found;
    }

private:
    const CampaignStoredState &m_state;
    QHash<QUuid, qsizetype> m_campaigns;
    QHash<qsizetype, QHash<QUuid, qsizetype>> m_recipients;
    QHash<qsizetype, QSet<QUuid>> m_logEntries;
};

// Both lookups come before the first change, so a line that is turned down leaves the state
// untouched. Everything but the log is set to the value after the edit rather than adjusted, which
// is why a repeated line does no harm.
bool applyEntry(CampaignStoredState &state, Positions &positions, const OutcomeJournalEntry &entry)
{
    const qsizetype c = positions.campaign(entry.campaignID);
    if (c < 0)
        return false;
    const qsizetype r = positions.recipient(c, entry.recipient.id);
    if (r < 0)
        return false;
    Campaign &campaign = state.campaigns[c];
    campaign.recipients[r] = entry.recipient;
    const QString key = uuidText(entry.recipient.id);
    // Without a map after the edit the whole map goes, not just this recipient's message. An
    // absent map and an empty one are kept apart.
    if (!entry.hasDeliveryMessages) {
        campaign.deliveryMessages.reset();
    } else {
        if (!campaign.deliveryMessages)
            campaign.deliveryMessages.emplace();
        if (entry.deliveryMessage)
            campaign.deliveryMessages->insert(key, *entry.deliveryMessage);
        else
            campaign.deliveryMessages->remove(key);
    }
    QSet<QUuid> &logged = positions.logEntryIDs(c);
    for (const DeliveryLogEntry &logEntry : entry.addedLogEntries) {
        if (logged.contains(logEntry.id))
            continue;
        if (!campaign.deliveryLog)
            campaign.deliveryLog.emplace();
        campaign.deliveryLog->append(logEntry);
        // Keeps the cached set in step with the log; otherwise a line that occurs twice in one
        // journal would add its entries twice.
        logged.insert(logEntry.id);
    }
    campaign.updatedAt = entry.updatedAt;
    return true;
}

} // namespace

// For "/data/campaigns.json" this gives "/data/campaigns-outcomes.journal". An empty path stays
// empty, which remove() takes as nothing to do.
QString OutcomeJournal::pathBeside(const QString &dataFile)
{
    if (dataFile.isEmpty())
        return {};
    return QFileInfo(dataFile).dir().filePath(u"campaigns-outcomes.journal"_s);
}

// Compact JSON has no line breaks of its own and escapes those inside strings, so the newline
// added at the end is the only one and apply() can split on it.
QByteArray OutcomeJournal::encodedLine(const OutcomeJournalEntry &entry)
{
    QJsonObject object;
    object.insert(u"campaignID"_s, json::uuidValue(entry.campaignID));
    object.insert(u"updatedAt"_s, json::timeValue(entry.updatedAt));
    object.insert(u"recipient"_s, entry.recipient.toJson());
    object.insert(u"hasDeliveryMessages"_s, entry.hasDeliveryMessages);
    // The key is left out when there is no message, and decodedLine() reads it as optional to
    // match.
    if (entry.deliveryMessage)
        object.insert(u"deliveryMessage"_s, entry.deliveryMessage->toJson());
    QJsonArray log;
    for (const DeliveryLogEntry &logEntry : entry.addedLogEntries)
        log.append(logEntry.toJson());
    object.insert(u"addedLogEntries"_s, log);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<OutcomeJournalEntry> OutcomeJournal::decodedLine(QByteArrayView line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // A missing or mistyped field surfaces as a DecodeError from the reader, so valid JSON of the
    // wrong shape ends like a line cut off: no entry.
    try {
        const json::Reader reader(document.object());
        OutcomeJournalEntry entry;
        entry.campaignID = reader.requiredUuid(u"campaignID");
        entry.updatedAt = reader.requiredTime(u"updatedAt");
        entry.recipient = reader.requiredRecord<Recipient>(u"recipient", Recipient::fromJson);
        entry.hasDeliveryMessages = reader.requiredBool(u"hasDeliveryMessages");
        entry.deliveryMessage =
            reader.optionalRecord<DeliveryMessageSnapshot>(u"deliveryMessage", DeliveryMessageSnapshot::fromJson);
        entry.addedLogEntries = reader.requiredList<DeliveryLogEntry>(u"addedLogEntries", [](const QJsonValue &value) {
            return DeliveryLogEntry::fromJson(json::objectElement(value));
        });
        return entry;
    } catch (const json::DecodeError &) {
        return std::nullopt;
    }
}

qsizetype OutcomeJournal::apply(CampaignStoredState &state, const QByteArray &journal)
{
    Positions positions(state);
    qsizetype applied = 0;
    for (QByteArrayView rest(journal); !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        // The last line may lack its newline and is still tried. With "a\nb" the first pass takes
        // "a" and leaves "b"; the second finds no newline, takes "b" and empties `rest`, which
        // ends the loop.
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<OutcomeJournalEntry> entry = decodedLine(line);
        if (!entry) {
            qCWarning(persistenceLogger()) << "Skipped a line of the outcome journal that does not decode";
            continue;
        }
        // A line for a campaign or recipient that is gone is not counted, so the result can be
        // lower than the number of lines that decoded.
        if (applyEntry(state, positions, *entry))
            ++applied;
    }
    return applied;
}

qsizetype OutcomeJournal::applyBeside(CampaignStoredState &state, const QString &dataFile)
{
    QFile file(pathBeside(dataFile));
    if (!file.exists())
        return 0;
    // An existing journal that cannot be opened gives the same 0 as no journal; the log is the
    // only place where the two differ.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(persistenceLogger()).noquote() << "The outcome journal could not be read:" << file.errorString();
        return 0;
    }
    const qsizetype applied = apply(state, file.readAll());
    if (applied > 0)
        qCInfo(persistenceLogger()) << "Applied" << applied << "recipient outcomes from the journal";
    return applied;
}

std::optional<PersistenceError> OutcomeJournal::append(const QString &path, const QByteArray &lines)
{
    // Has to be asked before open(), which creates the file and would make the answer always true.
    const bool existed = QFileInfo::exists(path);
    // Reading is needed as well as appending, because endsInCutLine() looks at the last byte
    // through the same descriptor.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return PersistenceError{PersistenceError::Kind::fileNotWritten, systemError()};
    // After a cut `{"camp` the new lines would otherwise join it and the first of them would be
    // lost with it. If only the newline was missing, the old line becomes whole again.
    const QByteArray bytes = endsInCutLine(descriptor) ? '\n' + lines : lines;
    const bool written = writeAll(descriptor, bytes) && ::fdatasync(descriptor) == 0;
    // Taken before close(), which may change errno. Bytes of a failed write can stay in the file;
    // the next append ends such a partial line first.
    const QString error = written ? QString() : systemError();
    ::close(descriptor);
    if (!written)
        return PersistenceError{PersistenceError::Kind::fileNotWritten, error};
    if (!existed && !syncFolderOf(path))
        return PersistenceError{PersistenceError::Kind::fileNotWritten, systemError()};
    return std::nullopt;
}

void OutcomeJournal::remove(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        qCWarning(persistenceLogger()) << "The outcome journal could not be removed";
}

} // namespace kestrelay
