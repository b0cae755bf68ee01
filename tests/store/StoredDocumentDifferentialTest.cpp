// The store's decoding (the quick reader over simdjson, falling back to the strict decoder) and
// its encoder that keeps records' bytes, held against the plain decoder and encoder
// (ReferenceStoredDocument): random documents encode to the same bytes and decode to the same
// values, an encoder that has seen earlier versions of a document writes the same bytes
// as a fresh one, and damaged documents are refused alike, with the same fault named.

#include "ReferenceStoredDocument.h"

#include "foundation/Json.h"
#include "foundation/UuidText.h"
#include "store/CampaignStoredState.h"
#include "store/StoredDocumentEncoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

#include <bit>
#include <cmath>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Stores of every record kind with texts that need escaping, decomposed and astral characters,
// times of any finite double, optional fields present and absent, and lists empty and not.
class RandomStore
{
public:
    // All randomness comes from this one generator, so a seed names a whole store and a failing
    // seed can be run again. Adding, removing or reordering a draw changes everything drawn after
    // it.
    explicit RandomStore(quint32 seed)
        : m_random(seed)
    {}

    CampaignStoredState state()
    {
        CampaignStoredState state;
        for (int i = int(m_random.bounded(4)); i > 0; --i)
            state.campaigns.append(campaign());
        if (!state.campaigns.isEmpty() && chance(2))
            state.selectedCampaignID = state.campaigns.at(int(m_random.bounded(state.campaigns.size()))).id;
        for (int i = int(m_random.bounded(4)); i > 0; --i)
            state.suppressedEmails.append(text());
        // This address and the next are the same text decomposed and composed. The two draws are
        // independent, so about one document in twenty holds both forms.
        if (chance(4))
            state.suppressedEmails.append(u"Cafe\u0301@exempel.se"_s);
        if (chance(5))
            state.suppressedEmails.append(u"Caf\u00e9@exempel.se"_s);
        // Three documents in four have the list of entries, and it may still be empty, so an
        // absent list and an empty one are both written.
        if (!chance(4)) {
            state.suppressionEntries.emplace();
            for (int i = int(m_random.bounded(3)); i > 0; --i)
                state.suppressionEntries->append(entry());
        }
        state.starterCampaignInstalled = chance(2);
        for (int i = int(m_random.bounded(30)); i > 0; --i)
            state.contacts.append(contact());
        // Made after the contacts, because a list takes its members' ids from them.
        for (int i = int(m_random.bounded(3)); i > 0; --i)
            state.contactLists.append(list(state.contacts));
        return state;
    }

    // One change such as the store makes: a field of one record, a record added or removed.
    void change(CampaignStoredState &state)
    {
        // Draws 0 to 7. A case that finds no record to work on breaks out of the switch, as 7 does
        // through the default, and a contact is appended instead.
        switch (m_random.bounded(8)) {
        case 0:
        case 1:
            if (Recipient *r = someRecipient(state)) {
                r->statusMessage = optionalText();
                r->status = pick({RecipientStatus::pending, RecipientStatus::sentViaMail, RecipientStatus::failed});
                return;
            }
            break;
        case 2:
            if (!state.campaigns.isEmpty()) {
                Campaign &c = state.campaigns[int(m_random.bounded(state.campaigns.size()))];
                // The insert position is drawn from size + 1 values, so a new recipient can land
                // at the end as well as before any other, and an empty list takes it at 0.
                if (chance(2))
                    c.recipients.insert(int(m_random.bounded(c.recipients.size() + 1)), recipient());
                else if (!c.recipients.isEmpty())
                    c.recipients.removeAt(int(m_random.bounded(c.recipients.size())));
                c.updatedAt = time();
                return;
            }
            break;
        case 3:
            if (!state.contacts.isEmpty()) {
                SavedContact &contact = state.contacts[int(m_random.bounded(state.contacts.size()))];
                contact.fields.insert(text(), text());
                contact.updatedAt = time();
                return;
            }
            break;
        case 4:
            state.campaigns.prepend(campaign());
            return;
        case 6:
            if (!state.campaigns.isEmpty()) {
                // What a run adds for each recipient it hands over.
                Campaign &c = state.campaigns[int(m_random.bounded(state.campaigns.size()))];
                // An absent log counts as an empty one here, so the first entry creates it.
                c.deliveryLog = c.deliveryLog.value_or(QList<DeliveryLogEntry>()) << logEntry();
                // Only when absent: emplace on a map that is already there would throw away its
                // messages.
                if (!c.deliveryMessages)
                    c.deliveryMessages.emplace();
                c.deliveryMessages->insert(uuidText(uuid()), message());
                return;
            }
            break;
        case 5:
            if (Recipient *r = someRecipient(state)) {
                // The same text in another normal form: equal to the record's own ==, not to
                // its bytes.
                r->name = r->name == u"Cafe\u0301"_s ? u"Caf\u00e9"_s : u"Cafe\u0301"_s;
                return;
            }
            break;
        default:
            break;
        }
        state.contacts.append(contact());
    }

private:
    // True once in oneIn draws on average: chance(2) is an even choice, chance(6) one in six.
    bool chance(quint32 oneIn) { return m_random.bounded(oneIn) == 0; }
    template<typename T>
    T pick(std::initializer_list<T> choices)
    {
        // The whole list is built before the draw, so a choice that itself calls text() uses up
        // random numbers even when another one is picked.
        return *(choices.begin() + m_random.bounded(quint32(choices.size())));
    }

    QUuid uuid()
    {
        // fromRfc4122 takes exactly 16 bytes, and the loop fills each of them. The id comes from
        // the seeded generator rather than QUuid::createUuid, which would differ from run to run.
        QByteArray bytes(16, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(m_random.bounded(256));
        return QUuid::fromRfc4122(bytes);
    }

    QString text()
    {
        QString text;
        // Joins 0 to 3 pieces, so one text in four is empty. Quotes, backslashes and control
        // characters must be escaped in JSON, while "/" and U+2028 may stand either raw or
        // escaped, so the two encoders have to make the same choice.
        for (int i = int(m_random.bounded(4)); i > 0; --i) {
            text += pick<QString>({u"Åsa"_s, u"Cafe\u0301"_s, u"\"citat\""_s, u"back\\slash"_s, u"rad\nny\tflik"_s,
                                   u"\u0001\u001f"_s, u"\U0001F600"_s, u" "_s, u"person@exempel.se"_s, u"/"_s,
                                   u"\u2028"_s, u"\u00ff\u0100"_s});
        }
        return text;
    }
    // The text may be empty, so a present empty value occurs as well as an absent one.
    std::optional<QString> optionalText() { return chance(2) ? std::optional<QString>(text()) : std::nullopt; }

    // Any finite double now and then, so that reading back must be exact to the last bit.
    Timestamp time()
    {
        switch (m_random.bounded(5)) {
        case 0:
            return Timestamp(787000000.12345684);
        case 1:
            return Timestamp(double(m_random.bounded(1'000'000'000)));
        case 2:
            // Values at the edges of number handling: 9007199254740993 is 2^53 + 1 and is already
            // rounded to 9007199254740992 as a double, 1e19 is past a signed 64-bit integer,
            // 1152921504606846976 is 2^60, and 5e-324 is the smallest double above zero.
            return Timestamp(pick({1e-7, -3.5, 1e19, 9007199254740993.0, 1152921504606846976.0, 5e-324}));
        default:
            for (;;) {
                // Any 64 bits make some double. Infinities and NaN are drawn again, as JSON has no
                // form for them, and so are both zeros.
                const double value = std::bit_cast<double>(m_random.generate64());
                if (std::isfinite(value) && value != 0)
                    return Timestamp(value);
            }
        }
    }
    std::optional<Timestamp> optionalTime() { return chance(2) ? std::optional<Timestamp>(time()) : std::nullopt; }

    ContactFields fields()
    {
        ContactFields fields;
        for (int i = int(m_random.bounded(4)); i > 0; --i)
            fields.insert(pick<QString>({u"Ort"_s, u"Kundnummer"_s, u"Eget fält"_s, text()}), text());
        return fields;
    }

    Recipient recipient()
    {
        // The values go by position, so their order must follow Recipient's fields. A braced list
        // is evaluated from left to right, which keeps the order of the draws fixed too.
        return Recipient{uuid(),
                         text(),
                         text(),
                         text(),
                         fields(),
                         optionalText(),
                         pick({RecipientStatus::pending, RecipientStatus::sample, RecipientStatus::uncertain,
                               RecipientStatus::suppressed}),
                         optionalText(),
                         optionalTime(),
                         optionalTime()};
    }

    SavedContact contact()
    {
        SavedContact contact;
        contact.id = uuid();
        contact.name = text();
        contact.email = text();
        contact.company = text();
        contact.fields = fields();
        contact.preferredSenderAddress = optionalText();
        contact.createdAt = time();
        contact.updatedAt = time();
        return contact;
    }

    ContactList list(const QList<SavedContact> &contacts)
    {
        ContactList list;
        list.id = uuid();
        list.name = text();
        for (const SavedContact &contact : contacts) {
            // Each contact is in or out by an even draw, so ids keep the contacts' order, none
            // repeats a contact, and the list can come out empty.
            if (chance(2))
                list.contactIDs.append(contact.id);
        }
        if (chance(2))
            list.customFieldNames = {text()};
        if (chance(2))
            list.visibleOptionalColumnNames = QStringList{};
        list.createdAt = time();
        list.updatedAt = time();
        return list;
    }

    SuppressionEntry entry()
    {
        return SuppressionEntry{text(), pick({SuppressionReason::bounced, SuppressionReason::manual}), time()};
    }

    Campaign campaign()
    {
        Campaign c;
        c.id = uuid();
        c.title = text();
        c.createdAt = time();
        c.updatedAt = time();
        c.status = pick({CampaignStatus::draft, CampaignStatus::ready, CampaignStatus::completed});
        c.senderAddress = text();
        c.subjectTemplate = text();
        c.bodyRTF = text().toUtf8();
        for (int i = int(m_random.bounded(25)); i > 0; --i)
            c.recipients.append(recipient());
        if (chance(2))
            c.languageCode = u"sv"_s;
        if (chance(2))
            c.customFieldNames = QStringList{text(), QString()};
        if (chance(3))
            c.testSentAt = time();
        if (chance(3))
            c.deliveryLog = QList<DeliveryLogEntry>{logEntry()};
        if (chance(3)) {
            c.deliveryMessages.emplace();
            // One key in six is free text instead of an id, so keys that are empty or need
            // escaping occur too.
            for (int i = int(m_random.bounded(3)); i > 0; --i)
                c.deliveryMessages->insert(chance(6) ? text() : uuidText(uuid()), message());
        }
        if (chance(3))
            c.settings.maximumRetries = qint64(m_random.bounded(5));
        return c;
    }

    DeliveryLogEntry logEntry()
    {
        DeliveryLogEntry entry;
        entry.id = uuid();
        entry.date = time();
        entry.recipientName = text();
        entry.message = optionalText();
        if (chance(2))
            entry.recipientID = uuid();
        return entry;
    }

    DeliveryMessageSnapshot message()
    {
        DeliveryMessageSnapshot snapshot;
        snapshot.senderAddress = text();
        snapshot.subject = text();
        snapshot.bodyRTF = text().toUtf8();
        if (chance(2)) {
            AttachmentRecord attachment;
            attachment.id = uuid();
            attachment.displayName = text();
            attachment.byteCount = qint64(m_random.bounded(100000));
            snapshot.attachments = {attachment};
        }
        if (chance(2))
            snapshot.unresolvedTokens = {text()};
        return snapshot;
    }

    // Returns a pointer into the state itself, so the caller's edits change the state; it holds
    // only until the list it points into is altered. Null means no campaigns, or that the campaign
    // drawn has no recipients even if another has some.
    Recipient *someRecipient(CampaignStoredState &state)
    {
        if (state.campaigns.isEmpty())
            return nullptr;
        Campaign &c = state.campaigns[int(m_random.bounded(state.campaigns.size()))];
        if (c.recipients.isEmpty())
            return nullptr;
        return &c.recipients[int(m_random.bounded(c.recipients.size()))];
    }

    QRandomGenerator m_random;
};

// The outcome of decoding: the value's bytes as the reference writes them, or the fault named.
QString outcome(const std::function<CampaignStoredState()> &decode)
{
    // Turning both results into text lets one comparison cover values and refusals, and the prefix
    // keeps a refusal from passing for a document. Only DecodeError counts as a refusal; any other
    // exception leaves the function and fails the test.
    try {
        return QString::fromUtf8(reference::encoded(decode()));
    } catch (const json::DecodeError &error) {
        return u"refused: "_s + error.description();
    }
}

void expectDecodedAlike(const QByteArray &bytes)
{
    // Passes when both decoders accept with the same value or both refuse with the same
    // description. It does not ask for a refusal, so damage that happens to leave a valid document
    // is a fair case too.
    EXPECT_EQ(outcome([&] { return CampaignStoredState::decoded(bytes); }),
              outcome([&] { return reference::decoded(bytes); }))
        << bytes.left(400).constData();
}

// A document with one node of its tree replaced, removed or joined by an unknown key.
class TreeDamage
{
public:
    explicit TreeDamage(quint32 seed)
        : m_random(seed)
    {}

    // Works in two passes. count() numbers the nodes, parent before children, and visit() walks
    // the tree again until it meets the number drawn. In {"a":[1,2]} the root is 0, the array 1
    // and the elements 2 and 3, so m_nodes is 4 and a target of 2 replaces the element 1.
    QByteArray damaged(const QByteArray &bytes)
    {
        const QJsonObject root = QJsonDocument::fromJson(bytes).object();
        m_nodes = 0;
        count(root);
        m_target = qsizetype(m_random.bounded(quint32(m_nodes)));
        m_seen = 0;
        // When the root itself is the target, toObject() turns whatever replaces it into an empty
        // object, so the document becomes {}. The random layout puts white space between tokens in
        // some of the documents.
        return QJsonDocument(visit(root).toObject())
            .toJson(m_random.bounded(2) ? QJsonDocument::Compact : QJsonDocument::Indented);
    }

private:
    void count(const QJsonValue &value)
    {
        ++m_nodes;
        if (value.isObject()) {
            for (const QJsonValue &member : value.toObject())
                count(member);
        } else if (value.isArray()) {
            for (const QJsonValue &element : value.toArray())
                count(element);
        }
    }

    QJsonValue replacement(const QJsonValue &value)
    {
        // Some cases keep the type and change only the value. Lower-casing turns sentViaMail into
        // sentviamail and an id's hex digits into small letters, the braces give the other common
        // form of a UUID, and adding 0.5 makes a whole number fractional. A replacement can equal
        // the old value, which leaves the node as it was.
        switch (m_random.bounded(9)) {
        case 0:
            return QJsonValue(QJsonValue::Null);
        case 1:
            return true;
        case 2:
            return 1;
        case 3:
            return 1.5;
        case 4:
            return u"x"_s;
        case 5:
            return value.isString() ? QJsonValue(value.toString().toLower()) : QJsonValue(QJsonObject{});
        case 6:
            return QJsonArray{};
        case 7:
            return value.isString() ? QJsonValue(u"{"_s + value.toString() + u"}"_s) : QJsonValue(-1);
        default:
            return value.isDouble() ? QJsonValue(value.toDouble() + 0.5) : QJsonValue(u"sentViaMail"_s);
        }
    }

    QJsonValue visit(const QJsonValue &value)
    {
        // The number is taken before the children are visited, in step with count(). Once the
        // target is replaced m_seen is past it, so no second node can match, and what lay below
        // the target is not visited.
        if (m_seen++ == m_target)
            return replacement(value);
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            // The keys are copied first because the loop adds to and removes from the object.
            const QStringList keys = object.keys();
            for (const QString &key : keys) {
                // This is the number visit() is about to give the member, so a match afterwards
                // means inner is the replacement. The member then goes, stays untouched beside an
                // unknown key holding the replacement, or takes the replacement, each one time in
                // three.
                const qsizetype before = m_seen;
                const QJsonValue inner = visit(object.value(key));
                // The target was this member itself: sometimes it goes, or an unknown key joins.
                if (before == m_target && m_random.bounded(3) == 0)
                    object.remove(key);
                else if (before == m_target && m_random.bounded(2) == 0)
                    object.insert(key + u"Okänd"_s, inner);
                else
                    object.insert(key, inner);
            }
            return object;
        }
        if (value.isArray()) {
            QJsonArray array;
            for (const QJsonValue &element : value.toArray())
                array.append(visit(element));
            return array;
        }
        return value;
    }

    QRandomGenerator m_random;
    qsizetype m_nodes = 0;
    // Number of the node to damage, from 0 to m_nodes - 1. It has a meaning only for the document
    // that was counted last.
    qsizetype m_target = 0;
    qsizetype m_seen = 0;
};

QByteArray textDamaged(QByteArray bytes, QRandomGenerator &random)
{
    // An index of an existing byte, so bytes must not be empty. The size is read anew at each
    // call.
    const auto at = [&] { return qsizetype(random.bounded(quint32(bytes.size()))); };
    switch (random.bounded(4)) {
    case 0:
        // The index is below the size, so at least the last byte is lost, and at 0 the whole
        // document.
        bytes.truncate(at());
        break;
    case 1:
        // The string holds 16 characters, matching bounded(16); change both together. Most are
        // JSON's own signs or parts of numbers and literals, and the byte 0xff cannot occur in
        // valid UTF-8.
        bytes[at()] = "{}[],:\"\\ 0-.enx\xff"[random.bounded(16)];
        break;
    case 2:
        // Removes 1 to 8 bytes, fewer when the end comes first. The cut can fall inside a
        // multi-byte character.
        bytes.remove(at(), qsizetype(random.bounded(8)) + 1);
        break;
    default: {
        const qsizetype from = at();
        // Copies 0 to 23 bytes to another place, which can repeat a key or part of a token. A
        // length of 0 leaves the document whole.
        bytes.insert(at(), bytes.mid(from, qsizetype(random.bounded(24))));
        break;
    }
    }
    return bytes;
}

constexpr quint32 seedCount = 300;

} // namespace

TEST(StoredDocumentDifferentialTest, RandomDocumentsEncodeToTheSameBytesAndDecodeToTheSameValues)
{
    for (quint32 seed = 1; seed <= seedCount; ++seed) {
        SCOPED_TRACE(seed);
        RandomStore random(seed);
        const CampaignStoredState state = random.state();
        const QByteArray bytes = reference::encoded(state);
        // A mismatch ends the test here, at the first seed that shows it, while the checks on
        // decoding below let the remaining seeds run.
        ASSERT_EQ(state.encoded(), bytes);
        const CampaignStoredState decoded = CampaignStoredState::decoded(bytes);
        // Compared as bytes: the records' own == takes NFC and NFD forms as equal. Not with
        // `bytes` themselves: decoding drops suppressed addresses equal in NFC to an earlier one.
        EXPECT_EQ(reference::encoded(decoded), reference::encoded(reference::decoded(bytes)));
        EXPECT_TRUE(decoded == reference::decoded(bytes));
    }
}

TEST(StoredDocumentDifferentialTest, AnEncoderThatKeptEarlierVersionsWritesWhatAFreshOneWrites)
{
    for (quint32 seed = 1; seed <= seedCount / 3; ++seed) {
        SCOPED_TRACE(seed);
        RandomStore random(seed);
        CampaignStoredState state = random.state();
        // One encoder serves all the steps of a seed. Created inside the step loop it would hold
        // nothing from earlier versions, and the test would only compare fresh encoders.
        StoredDocumentEncoder encoder;
        // Encodes first and changes afterwards, so step 0 checks the untouched state and each
        // later step the sum of the changes so far. The change made in the last step is not
        // encoded, which makes 12 encodings and 11 changes checked per seed.
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(encoder.encoded(state), reference::encoded(state));
            random.change(state);
        }
    }
}

TEST(StoredDocumentDifferentialTest, DamagedDocumentsAreRefusedAlike)
{
    // This generator runs on from seed to seed, so the text damage at one seed depends on the
    // rounds before it, and repeating it takes the loop from the start. The tree damage depends on
    // its seed alone.
    QRandomGenerator random(7);
    for (quint32 seed = 1; seed <= seedCount; ++seed) {
        SCOPED_TRACE(seed);
        const QByteArray bytes = reference::encoded(RandomStore(seed).state());
        expectDecodedAlike(TreeDamage(seed).damaged(bytes));
        expectDecodedAlike(textDamaged(bytes, random));
    }
}

// Forms a file may hold that the two parsers could read differently.
TEST(StoredDocumentDifferentialTest, OddFormsAreReadAsTheStrictDecoderReadsThem)
{
    // NAME and TAIL are replaced by raw JSON, not by text to be quoted. A name brings its own
    // quotes, which lets a case put null or 12 there, or close the string and add a second "name"
    // key. A tail begins with a comma, since it follows the last member.
    const QByteArray recipient =
        R"({"company":"","email":"a@b.se","fields":{},"id":"0F8E4C2A-1B3D-4E5F-8A9B-0C1D2E3F4A5B",)"
        R"("name":NAME,"status":"pending"TAIL})";
    const auto document = [&](const QByteArray &name, const QByteArray &tail = QByteArray()) -> QByteArray {
        QByteArray r = recipient;
        r.replace("NAME", name).replace("TAIL", tail);
        return R"({"campaigns":[{"attachments":[],"bodyRTF":"","createdAt":0,"id":"1F8E4C2A-1B3D-4E5F-8A9B-0C1D2E3F4A5B",)"
               R"("recipients":[)"
            + r
            + R"(],"senderAddress":"","settings":{"longPauseEvery":0,"longPauseSeconds":0,"maximumDelay":0,)"
              R"("maximumPerRun":0,"minimumDelay":0},"status":"draft","step":0,"subjectTemplate":"","title":"",)"
              R"("updatedAt":0}],"suppressedEmails":[]})";
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"plain", document(R"("Åsa")")},
        {"duplicate key", document(R"("a","name":"b")")},
        {"lone high surrogate", document(R"("\ud800")")},
        {"lone low surrogate", document(R"("x\udc00y")")},
        {"escaped surrogate pair", document(R"("\ud83d\ude00")")},
        {"escaped null", document(R"("a\u0000b")")},
        {"negative zero time", document(R"("a")", R"(,"attemptedAt":-0)")},
        {"negative zero point zero", document(R"("a")", R"(,"attemptedAt":-0.0)")},
        {"integer past 64 bits", document(R"("a")", R"(,"attemptedAt":123456789012345678901234567890)")},
        {"integer past 63 bits", document(R"("a")", R"(,"attemptedAt":18446744073709551615)")},
        {"exponent out of range", document(R"("a")", R"(,"attemptedAt":1e400)")},
        {"exact double", document(R"("a")", R"(,"attemptedAt":787000000.12345684)")},
        {"time as text", document(R"("a")", R"(,"attemptedAt":"787000000")")},
        {"null optional", document(R"("a")", R"(,"statusMessage":null)")},
        {"null required", document("null")},
        {"number for text", document("12")},
        {"unknown key", document(R"("a")", R"(,"okänd":{"x":[1,2,{}]})")},
        {"lower-case id", document(R"("a")").replace("0F8E4C2A", "0f8e4c2a")},
        {"id in braces",
         document(R"("a")").replace("\"0F8E4C2A-1B3D-4E5F-8A9B-0C1D2E3F4A5B\"",
                                    "\"{0F8E4C2A-1B3D-4E5F-8A9B-0C1D2E3F4A5B}\"")},
        {"unknown status", document(R"("a")").replace("\"pending\"", "\"Pending\"")},
        {"byte order mark", "\xef\xbb\xbf" + document(R"("a")")},
        {"trailing text", document(R"("a")") + "x"},
        {"malformed UTF-8", document("\"\xff\"")},
        {"white space around", " \n" + document(R"("a")") + "\n\t"},
        {"root not an object", "[]"},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectDecodedAlike(c.bytes);
    }
}

TEST(StoredDocumentEncoderTest, ASaveAfterOneRecipientsChangeEncodesThatRecordAlone)
{
    RandomStore random(11);
    CampaignStoredState state;
    for (int i = 0; i < 3; ++i) {
        Campaign campaign;
        for (int r = 0; r < 40; ++r)
            campaign.recipients.append(Recipient{});
        state.campaigns.append(campaign);
    }
    state.contacts = random.state().contacts;
    StoredDocumentEncoder encoder;
    encoder.encoded(state);
    // Three campaigns of 40 recipients make 120, and each contact adds one. The campaigns
    // themselves are not in the count.
    const qsizetype records = 120 + state.contacts.size();
    // The counts are the records encoded and those written from kept bytes, for the latest save
    // alone, so they are read before the next one. With 10 contacts the three saves give 130 and
    // 0, then 1 and 129, then 0 and 130. Recipients that are all alike are still counted one by
    // one.
    EXPECT_EQ(encoder.lastCounts(), (StoredDocumentEncoder::Counts{records, 0}));

    state.campaigns[1].recipients[7].status = RecipientStatus::sentViaMail;
    EXPECT_EQ(encoder.encoded(state), reference::encoded(state));
    EXPECT_EQ(encoder.lastCounts(), (StoredDocumentEncoder::Counts{1, records - 1}));

    // Nothing changed: nothing encoded.
    encoder.encoded(state);
    EXPECT_EQ(encoder.lastCounts(), (StoredDocumentEncoder::Counts{0, records}));
}

TEST(StoredDocumentEncoderTest, ASaveAfterOneChangeWritesTheUnchangedListsFromTheBytesKept)
{
    // Three campaigns of equal size; one recipient of the middle one changes.
    CampaignStoredState state;
    for (int i = 0; i < 3; ++i) {
        Campaign campaign;
        for (int r = 0; r < 400; ++r)
            campaign.recipients.append(Recipient{});
        state.campaigns.append(campaign);
    }
    StoredDocumentEncoder encoder;
    // A set of pointers compares addresses, not contents, so a hit means the same buffer and not
    // merely equal bytes. The recipients here are all alike, so comparing contents would prove
    // nothing about sharing.
    QSet<const char *> kept;
    // The returned list is gone after the loop, so these buffers live on only through what the
    // encoder keeps.
    for (const QByteArray &piece : encoder.encodedPieces(state))
        kept.insert(piece.constData());

    state.campaigns[1].recipients[7].status = RecipientStatus::sentViaMail;
    const QList<QByteArray> pieces = encoder.encodedPieces(state);
    // The pieces in order, with nothing between them, are the whole document.
    EXPECT_EQ(pieces.join(), reference::encoded(state));
    // The other two campaigns' lists are the very bytes of the last save, neither copied into one
    // buffer nor encoded again: about two thirds of the document.
    qsizetype shared = 0;
    for (const QByteArray &piece : pieces)
        shared += kept.contains(piece.constData()) ? piece.size() : 0;
    // Two of three equal campaigns are about 0.67 of the document, and the bound of 0.6 leaves
    // room for the parts written anew: of 90000 bytes some 60000 are shared and more than 54000
    // are required. The multiplication must come first, as 3 / 5 alone is 0 in integers.
    EXPECT_GT(shared, pieces.join().size() * 3 / 5);
}
