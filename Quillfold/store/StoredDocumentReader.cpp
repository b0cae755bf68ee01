#include "store/StoredDocumentReader.h"

#include "foundation/Json.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "store/RecordListCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace dom = simdjson::dom;
using namespace Qt::StringLiterals;

namespace kestrelay {

QStringList distinctInNfc(const QStringList &addresses)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &address : addresses) {
        if (!seen.contains(nfc(address))) {
            seen.insert(nfc(address));
            kept.append(address);
        }
    }
    return kept;
}

} // namespace kestrelay

namespace kestrelay::StoredDocumentReader {

namespace {

// Thrown where the quick way cannot decide; the strict decoder takes over.
struct NotQuick
{};

[[noreturn]] void giveUp()
{
    throw NotQuick{};
}

template<typename T>
T checked(simdjson::simdjson_result<T> result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        giveUp();
    return value;
}

// The members of one object that a record reads, by name; others are ignored as the strict
// decoder ignores them. Null counts as absent, as there.
template<size_t N>
class Members
{
public:
    Members(dom::element element, const std::array<std::string_view, N> &names)
    {
        for (const dom::key_value_pair member : checked(element.get_object())) {
            for (size_t i = 0; i < N; ++i) {
                if (member.key == names[i]) {
                    // Which of two values the strict decoder takes is its own business.
                    if (m_found[i])
                        giveUp();
                    m_found[i] = true;
                    m_values[i] = member.value;
                    break;
                }
            }
        }
    }
    std::optional<dom::element> optional(size_t i) const
    {
        if (!m_found[i] || m_values[i].is_null())
            return std::nullopt;
        return m_values[i];
    }
    dom::element required(size_t i) const
    {
        // A required member that is null fails the strict decoder.
        if (!m_found[i])
            giveUp();
        return m_values[i];
    }

private:
    std::array<dom::element, N> m_values{};
    std::array<bool, N> m_found{};
};

QString text(dom::element element)
{
    // simdjson refuses malformed UTF-8 and unpaired surrogate escapes, so the text needs none of
    // the repairs the strict decoder makes.
    const std::string_view bytes = checked(element.get_string());
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// ASCII text of at most N characters, for names of cases and identifiers.
template<size_t N>
class ShortAscii
{
public:
    explicit ShortAscii(dom::element element)
    {
        const std::string_view bytes = checked(element.get_string());
        if (bytes.size() > N)
            giveUp();
        for (char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80)
                giveUp();
            m_chars[m_size++] = char16_t(c);
        }
    }
    QStringView view() const { return QStringView(m_chars.data(), qsizetype(m_size)); }

private:
    std::array<char16_t, N> m_chars{};
    size_t m_size = 0;
};

QUuid uuid(dom::element element)
{
    const auto parsed = parseUuid(ShortAscii<36>(element).view());
    if (!parsed)
        giveUp();
    return *parsed;
}

double number(dom::element element)
{
    double value = 0;
    switch (element.type()) {
    case dom::element_type::INT64:
        value = double(checked(element.get_int64()));
        break;
    case dom::element_type::UINT64:
        value = double(checked(element.get_uint64()));
        break;
    case dom::element_type::DOUBLE:
        value = checked(element.get_double());
        // "-0" and "-0.0" are not told apart here; the strict decoder reads them.
        if (value == 0 && std::signbit(value))
            giveUp();
        break;
    default:
        giveUp();
    }
    return value;
}

Timestamp time(dom::element element)
{
    return Timestamp(number(element));
}

std::optional<QString> optionalText(const std::optional<dom::element> &element)
{
    return element ? std::optional<QString>(text(*element)) : std::nullopt;
}

std::optional<Timestamp> optionalTime(const std::optional<dom::element> &element)
{
    return element ? std::optional<Timestamp>(time(*element)) : std::nullopt;
}

// Field names repeat from record to record; within one slice each is made once and shared.
class FieldNames
{
public:
    QString operator()(std::string_view name)
    {
        auto found = m_names.find(name);
        if (found == m_names.end())
            found = m_names.emplace(name, QString::fromUtf8(name.data(), qsizetype(name.size()))).first;
        return found->second;
    }

private:
    std::unordered_map<std::string_view, QString> m_names;
};

ContactFields fields(dom::element element, FieldNames &names)
{
    ContactFields fields;
    qsizetype count = 0;
    for (const dom::key_value_pair member : checked(element.get_object())) {
        fields.insert(names(member.key), text(member.value));
        ++count;
    }
    if (fields.size() != count)
        giveUp();
    return fields;
}

// A recipient's members, named once: the facts of recipients kept as read must be checked
// against exactly what the full decoding reads.
class RecipientMembers : public Members<10>
{
public:
    enum Member { id, name, email, company, fieldMap, preferredSender, status, statusMessage, attemptedAt, handedAt };

    explicit RecipientMembers(dom::element element)
        : Members<10>(element,
                      {"id", "name", "email", "company", "fields", "preferredSenderAddress", "status", "statusMessage",
                       "attemptedAt", "handedToMailAt"})
    {}

    RecipientStatus parsedStatus() const
    {
        const auto parsed = parseRecipientStatus(ShortAscii<32>(required(status)).view());
        if (!parsed)
            giveUp();
        return *parsed;
    }
};

Recipient recipient(dom::element element, FieldNames &names)
{
    using enum RecipientMembers::Member;
    const RecipientMembers m(element);
    const RecipientStatus parsedStatus = m.parsedStatus();
    return Recipient{
        uuid(m.required(id)),
        text(m.required(name)),
        text(m.required(email)),
        text(m.required(company)),
        fields(m.required(fieldMap), names),
        optionalText(m.optional(preferredSender)),
        parsedStatus,
        optionalText(m.optional(statusMessage)),
        optionalTime(m.optional(attemptedAt)),
        optionalTime(m.optional(handedAt)),
    };
}

SavedContact contact(dom::element element, FieldNames &names)
{
    enum { id, name, email, company, fieldMap, preferredSender, createdAt, updatedAt };
    const Members<8> m(
        element, {"id", "name", "email", "company", "fields", "preferredSenderAddress", "createdAt", "updatedAt"});
    SavedContact contact;
    contact.id = uuid(m.required(id));
    contact.name = text(m.required(name));
    contact.email = text(m.required(email));
    contact.company = text(m.required(company));
    contact.fields = fields(m.required(fieldMap), names);
    contact.preferredSenderAddress = optionalText(m.optional(preferredSender));
    contact.createdAt = time(m.required(createdAt));
    contact.updatedAt = time(m.required(updatedAt));
    return contact;
}

// What the store needs to know of recipients it keeps as read (EncodedRecipients::Facts), found
// while checking that each of them decodes as recipient() would decode it, without making any
// of their texts.
EncodedRecipients::Facts recipientFacts(const std::vector<dom::element> &list)
{
    EncodedRecipients::Facts facts;
    facts.ids.reserve(qsizetype(list.size()));
    std::vector<std::string_view> fieldNames;
    std::vector<std::string_view> keys;
    for (const dom::element element : list) {
        using enum RecipientMembers::Member;
        const RecipientMembers m(element);
        ++facts.statusCounts[size_t(m.parsedStatus())];
        facts.ids.append(uuid(m.required(id)));
        for (const size_t required : {size_t(name), size_t(email), size_t(company)})
            checked(m.required(required).get_string());
        keys.clear();
        for (const dom::key_value_pair member : checked(m.required(fieldMap).get_object())) {
            checked(member.value.get_string());
            // A key met twice: the strict decoder settles which value counts.
            if (std::find(keys.cbegin(), keys.cend(), member.key) != keys.cend())
                giveUp();
            keys.push_back(member.key);
            if (std::find(fieldNames.cbegin(), fieldNames.cend(), member.key) == fieldNames.cend())
                fieldNames.push_back(member.key);
        }
        if (const auto preferred = m.optional(preferredSender)) {
            checked(preferred->get_string());
            facts.anyPreferredSender = true;
        }
        if (const auto message = m.optional(statusMessage))
            checked(message->get_string());
        for (const size_t time : {size_t(attemptedAt), size_t(handedAt)}) {
            if (const auto value = m.optional(time))
                number(*value);
        }
    }
    for (const std::string_view fieldName : fieldNames)
        facts.fieldNames.append(QString::fromUtf8(fieldName.data(), qsizetype(fieldName.size())));
    return facts;
}

// Where each campaign's "recipients" array lies in the bytes of a document the parser has taken,
// found by walking the root object and each campaign's members without decoding anything. A span
// is empty where a campaign is not an object or spells the key with escapes: its recipients are
// then decoded at once.
class RecipientSpans
{
public:
    struct Span
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    explicit RecipientSpans(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    // One span per campaign; none when the document is not laid out as expected.
    std::optional<std::vector<Span>> find()
    {
        std::vector<Span> spans;
        if (!expect('{'))
            return std::nullopt;
        while (skipSpace() && peek() == '"') {
            const QByteArrayView key = string();
            if (!skipSpace() || !expect(':') || !skipSpace())
                return std::nullopt;
            if (key == "campaigns" && peek() == '[') {
                ++m_at;
                for (;;) {
                    if (!skipSpace())
                        return std::nullopt;
                    if (peek() == ']') {
                        ++m_at;
                        break;
                    }
                    if (peek() == ',') {
                        ++m_at;
                    } else if (peek() == '{') {
                        spans.push_back(campaign());
                    } else {
                        skipValue();
                        spans.push_back(Span{});
                    }
                }
            } else {
                skipValue();
            }
            if (skipSpace() && peek() == ',')
                ++m_at;
        }
        return spans;
    }

private:
    char peek() const { return m_bytes[m_at]; }
    bool skipSpace()
    {
        while (m_at < m_bytes.size() && (peek() == ' ' || peek() == '\n' || peek() == '\r' || peek() == '\t'))
            ++m_at;
        return m_at < m_bytes.size();
    }
    bool expect(char c)
    {
        if (!skipSpace() || peek() != c)
            return false;
        ++m_at;
        return true;
    }
    // At the opening quote; after it the closing one. The text between, escapes left as they are.
    QByteArrayView string()
    {
        const qsizetype begin = ++m_at;
        for (;;) {
            const void *quote = std::memchr(m_bytes.data() + m_at, '"', size_t(m_bytes.size() - m_at));
            if (!quote) {
                m_at = m_bytes.size();
                return {};
            }
            const qsizetype at = static_cast<const char *>(quote) - m_bytes.data();
            qsizetype backslashes = 0;
            while (at - backslashes > begin && m_bytes[at - backslashes - 1] == '\\')
                ++backslashes;
            m_at = at + 1;
            if (backslashes % 2 == 0)
                return m_bytes.sliced(begin, at - begin);
        }
    }
    void skipValue()
    {
        qsizetype depth = 0;
        while (m_at < m_bytes.size()) {
            switch (peek()) {
            case '"':
                string();
                if (depth == 0)
                    return;
                continue;
            case '{':
            case '[':
                ++depth;
                break;
            case '}':
            case ']':
                if (depth == 0)
                    return;
                if (--depth == 0) {
                    ++m_at;
                    return;
                }
                break;
            case ',':
                if (depth == 0)
                    return;
                break;
            default:
                break;
            }
            ++m_at;
        }
    }
    Span campaign()
    {
        Span span;
        ++m_at;
        while (skipSpace() && peek() == '"') {
            const QByteArrayView key = string();
            if (!skipSpace() || !expect(':') || !skipSpace())
                return {};
            const qsizetype begin = m_at;
            skipValue();
            if (key == "recipients")
                span = Span{begin, m_at};
            if (skipSpace() && peek() == ',')
                ++m_at;
        }
        if (skipSpace() && peek() == '}')
            ++m_at;
        return span;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// The value as QJsonDocument would have read it, for the records decoded by their own fromJson.
QJsonValue jsonValue(dom::element element, std::string_view skippedKey = {})
{
    switch (element.type()) {
    case dom::element_type::ARRAY: {
        QJsonArray array;
        for (const dom::element value : checked(element.get_array()))
            array.append(jsonValue(value));
        return array;
    }
    case dom::element_type::OBJECT: {
        QJsonObject object;
        qsizetype inserted = 0;
        for (const dom::key_value_pair member : checked(element.get_object())) {
            if (!skippedKey.empty() && member.key == skippedKey)
                continue;
            object.insert(QString::fromUtf8(member.key.data(), qsizetype(member.key.size())), jsonValue(member.value));
            ++inserted;
        }
        // A key met twice: which value the strict decoder takes is its own business.
        if (object.size() < inserted)
            giveUp();
        return object;
    }
    case dom::element_type::INT64:
        return QJsonValue(qint64(checked(element.get_int64())));
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
        return QJsonValue(number(element));
    case dom::element_type::STRING:
        return QJsonValue(text(element));
    case dom::element_type::BOOL:
        return QJsonValue(checked(element.get_bool()));
    case dom::element_type::NULL_VALUE:
        return QJsonValue(QJsonValue::Null);
    }
    giveUp();
}

QJsonObject jsonObject(dom::element element, std::string_view skippedKey = {})
{
    if (!element.is_object())
        giveUp();
    return jsonValue(element, skippedKey).toObject();
}

template<typename Record>
Record throughOwnDecoder(dom::element element, FieldNames &)
{
    try {
        return Record::fromJson(jsonObject(element));
    } catch (const json::DecodeError &) {
        giveUp();
    }
}

std::vector<dom::element> elements(dom::element array)
{
    std::vector<dom::element> list;
    for (const dom::element value : checked(array.get_array()))
        list.push_back(value);
    return list;
}

// The decoding of one document: the record lists are cut into slices, every slice of every list
// is one job on the thread pool, and the slices are joined in order when all are done.
class Decoding
{
public:
    template<typename Record>
    QList<QList<Record>> *add(const std::vector<dom::element> &list, Record (*decode)(dom::element, FieldNames &))
    {
        constexpr size_t sliceSize = 500;
        auto slices = std::make_shared<QList<QList<Record>>>();
        slices->resize(qsizetype((list.size() + sliceSize - 1) / sliceSize));
        for (size_t begin = 0, index = 0; begin < list.size(); begin += sliceSize, ++index) {
            const size_t end = std::min(list.size(), begin + sliceSize);
            QList<Record> *slice = &(*slices)[qsizetype(index)];
            m_jobs.append([&list, slice, begin, end, decode] {
                FieldNames names;
                slice->reserve(qsizetype(end - begin));
                for (size_t i = begin; i < end; ++i)
                    slice->append(decode(list[i], names));
            });
        }
        m_keepAlive.push_back(slices);
        return slices.get();
    }
    void addJob(std::function<void()> job) { m_jobs.append(std::move(job)); }

    // False when any job gave up.
    bool run()
    {
        std::atomic<bool> gaveUp = false;
        QtConcurrent::blockingMap(m_jobs, [&gaveUp](const std::function<void()> &job) {
            if (gaveUp)
                return;
            try {
                job();
            } catch (const NotQuick &) {
                gaveUp = true;
            }
        });
        return !gaveUp;
    }

    template<typename Record>
    static QList<Record> joined(QList<QList<Record>> &slices)
    {
        qsizetype size = 0;
        for (const QList<Record> &slice : std::as_const(slices))
            size += slice.size();
        QList<Record> records;
        records.reserve(size);
        for (QList<Record> &slice : slices)
            records.append(std::move(slice));
        return records;
    }

private:
    QList<std::function<void()>> m_jobs;
    std::vector<std::shared_ptr<void>> m_keepAlive;
};

// Recipients kept as read, decoded when something first needs them. recipientFacts() checked the
// bytes when they were read, so the quick way takes them; the strict decoder stays behind it all the
// same, and names any fault.
QList<Recipient> decodeKeptRecipients(const QByteArray &json)
{
    dom::parser parser;
    dom::element array;
    const bool padded = const_cast<QByteArray &>(json).data_ptr().freeSpaceAtEnd() >= readablePadding;
    if (parser.parse(json.constData(), size_t(json.size()), !padded).get(array) == simdjson::SUCCESS) {
        try {
            const std::vector<dom::element> list = elements(array);
            // In slices on the pool, unless this runs on it already: a pool thread waiting there
            // for slices that other waiting threads hold could wait for ever.
            if (QThreadPool::globalInstance()->contains(QThread::currentThread())) {
                FieldNames names;
                QList<Recipient> recipients;
                recipients.reserve(qsizetype(list.size()));
                for (const dom::element element : list)
                    recipients.append(recipient(element, names));
                return recipients;
            }
            Decoding decoding;
            QList<QList<Recipient>> *slices = decoding.add(list, &recipient);
            if (decoding.run())
                return Decoding::joined(*slices);
        } catch (const NotQuick &) {}
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        throw json::DecodeError(u"recipients"_s, parseError.errorString());
    return recordlist::decode<Recipient>(document.array(), u"recipients"_s);
}

// The recipients of the campaigns a session does not open are kept as read (RecipientList); those of
// the campaign the document has selected, which the window shows at once, are decoded here.
CampaignStoredState decode(dom::element root, const QByteArray &bytes)
{
    enum { campaigns, selected, suppressed, entries, starter, contacts, lists };
    const Members<7> m(root,
                       {"campaigns", "selectedCampaignID", "suppressedEmails", "suppressionEntries",
                        "starterCampaignInstalled", "contacts", "contactLists"});
    CampaignStoredState state;
    Decoding decoding;

    if (const auto element = m.optional(selected))
        state.selectedCampaignID = uuid(*element);
    const std::vector<dom::element> campaignElements = elements(m.required(campaigns));
    std::optional<std::vector<RecipientSpans::Span>> spans = RecipientSpans(bytes).find();
    if (spans && spans->size() != campaignElements.size())
        spans.reset();
    std::vector<std::vector<dom::element>> recipientElements(campaignElements.size());
    std::vector<QList<QList<Recipient>> *> recipientSlices(campaignElements.size());
    std::vector<std::shared_ptr<const EncodedRecipients>> keptRecipients(campaignElements.size());
    // The campaign shown first: the selected one, else the first.
    qsizetype shownFirst = 0;
    state.campaigns.resize(qsizetype(campaignElements.size()));
    for (size_t i = 0; i < campaignElements.size(); ++i) {
        const Members<2> campaign(campaignElements[i], {"recipients", "id"});
        recipientElements[i] = elements(campaign.required(0));
        if (state.selectedCampaignID && campaign.optional(1)
            && uuid(*campaign.optional(1)) == *state.selectedCampaignID)
            shownFirst = qsizetype(i);
    }
    for (size_t i = 0; i < campaignElements.size(); ++i) {
        const RecipientSpans::Span span = spans ? (*spans)[i] : RecipientSpans::Span{};
        if (qsizetype(i) == shownFirst || span.end <= span.begin || bytes.at(span.begin) != '[') {
            recipientSlices[i] = decoding.add(recipientElements[i], &recipient);
        } else {
            recipientSlices[i] = nullptr;
            decoding.addJob([&bytes, span, list = &recipientElements[i], kept = &keptRecipients[i]] {
                QByteArray json;
                json.reserve(span.end - span.begin + readablePadding);
                json.append(bytes.constData() + span.begin, span.end - span.begin);
                *kept = std::make_shared<const EncodedRecipients>(std::move(json), recipientFacts(*list),
                                                                  &decodeKeptRecipients);
            });
        }
        Campaign *target = &state.campaigns[qsizetype(i)];
        decoding.addJob([target, element = campaignElements[i]] {
            // The recipients, decoded apart, join the campaign afterwards.
            QJsonObject object = jsonObject(element, "recipients");
            object.insert(u"recipients"_s, QJsonArray());
            try {
                *target = Campaign::fromJson(object);
            } catch (const json::DecodeError &) {
                giveUp();
            }
        });
    }
    std::vector<dom::element> contactElements;
    QList<QList<SavedContact>> *contactSlices = nullptr;
    if (const auto element = m.optional(contacts)) {
        contactElements = elements(*element);
        contactSlices = decoding.add(contactElements, &contact);
    }
    std::vector<dom::element> entryElements;
    QList<QList<SuppressionEntry>> *entrySlices = nullptr;
    if (const auto element = m.optional(entries)) {
        entryElements = elements(*element);
        entrySlices = decoding.add(entryElements, &throughOwnDecoder<SuppressionEntry>);
    }
    std::vector<dom::element> listElements;
    QList<QList<ContactList>> *listSlices = nullptr;
    if (const auto element = m.optional(lists)) {
        listElements = elements(*element);
        listSlices = decoding.add(listElements, &throughOwnDecoder<ContactList>);
    }

    QStringList addresses;
    for (const dom::element address : elements(m.required(suppressed)))
        addresses.append(text(address));
    state.suppressedEmails = distinctInNfc(addresses);
    if (const auto element = m.optional(starter))
        state.starterCampaignInstalled = checked(element->get_bool());

    if (!decoding.run())
        giveUp();
    for (size_t i = 0; i < campaignElements.size(); ++i) {
        if (recipientSlices[i])
            state.campaigns[qsizetype(i)].recipients = Decoding::joined(*recipientSlices[i]);
        else
            state.campaigns[qsizetype(i)].recipients = RecipientList(std::move(keptRecipients[i]));
    }
    if (contactSlices)
        state.contacts = Decoding::joined(*contactSlices);
    if (entrySlices)
        state.suppressionEntries = Decoding::joined(*entrySlices);
    if (listSlices)
        state.contactLists = Decoding::joined(*listSlices);
    return state;
}

} // namespace

std::optional<CampaignStoredState> read(const QByteArray &bytes)
{
    static_assert(readablePadding >= qsizetype(simdjson::SIMDJSON_PADDING));
    dom::parser parser;
    dom::element root;
    // Measured after the data, not from the allocation's start: bytes dropped from the front of an
    // array leave its capacity as it was. Qt 6.4 offers the measure on the mutable handle only,
    // which neither detaches nor changes anything.
    const bool padded = const_cast<QByteArray &>(bytes).data_ptr().freeSpaceAtEnd() >= readablePadding;
    if (parser.parse(bytes.constData(), size_t(bytes.size()), !padded).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    try {
        return decode(root, bytes);
    } catch (const NotQuick &) {
        return std::nullopt;
    }
}

} // namespace kestrelay::StoredDocumentReader
