/*
 * Turns a campaign into JSON and back, and defines when two campaigns are equal and how they hash.
 * toJsonWithoutRecipients builds every member but the recipient list; toJson then adds that list
 * as objects, while appendJson writes it straight to bytes at its sorted place. fromJson reads the
 * same keys. Equality and hash treat canonically equivalent text as the same, so the hash has to
 * normalise whatever the comparison does. A new field therefore needs a place in the writer, the
 * reader, the comparison and the hash.
 */
#include "model/Campaign.h"

#include "foundation/Json.h"
#include "foundation/JsonBytes.h"
#include "foundation/TextRules.h"
#include "model/RecordEquality.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Used as the key in toJson and as the sort position in appendJson. The literal written there must
// stay the same as this one.
const QString recipientsKey = u"recipients"_s;

// Compares maps whose keys may differ in normal form. With é as one code point in a, and as e plus
// a combining accent in b, the plain comparison fails, but both keys normalise to the same text
// and the values decide.
template<typename V>
bool nfcKeyedEqual(const QMap<QString, V> &a, const QMap<QString, V> &b)
{
    // Done on the maps as stored, because keys that differ only in normal form collapse into one
    // below. mapHash mixes in the same unnormalised size.
    if (a.size() != b.size())
        return false;
    // Identical maps, the usual case for plain keys, are settled without building two normalised
    // copies.
    if (a == b)
        return true;
    QMap<QString, V> normalizedA;
    QMap<QString, V> normalizedB;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        normalizedA.insert(nfc(it.key()), it.value());
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        normalizedB.insert(nfc(it.key()), it.value());
    return normalizedA == normalizedB;
}

// Absent equals only absent, so an absent list differs from an empty one. The given comparison
// runs only when both sides hold a value.
template<typename T, typename Equal>
bool optionalEqual(const std::optional<T> &a, const std::optional<T> &b, Equal &&equal)
{
    if (a.has_value() != b.has_value())
        return false;
    // Both or neither hold a value at this point, so testing a is enough.
    return !a || equal(*a, *b);
}

// Each element's hash becomes the seed for the next, which makes the order count, just as it does
// when lists are compared.
template<typename T>
size_t listHash(const QList<T> &list, size_t seed)
{
    seed = qHashMulti(seed, list.size());
    for (const T &element : list)
        seed = qHash(element, seed);
    return seed;
}

// Sums of entry hashes, so that neither map order nor key normal form matters.
template<typename V, typename F>
size_t mapHash(const QMap<QString, V> &map, size_t seed, F &&valueHash)
{
    // The maps are sorted by their raw keys, so equal maps can be walked in different orders: e
    // plus a combining accent sorts before f, the single code point é after z. Unsigned addition
    // gives the same sum either way, and wrapping on overflow does no harm.
    size_t sum = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        sum += qHashMulti(0, nfc(it.key()), valueHash(it.value()));
    // The seed enters only here. Mixed into each entry's hash in turn, it would make the result
    // depend on the order again.
    return qHashMulti(seed, map.size(), sum);
}

// Mixes in 1 or 0 before any value, so that an absent list and an empty one, which compare
// unequal, start from different seeds.
template<typename T, typename F>
size_t presenceHash(const std::optional<T> &value, size_t seed, F &&hash)
{
    return value ? hash(*value, qHashMulti(seed, 1)) : qHashMulti(seed, 0);
}

// A number that matches no step, such as -1, is reported as an error on the step key; no default
// step is substituted.
CampaignStep requiredStep(const json::Reader &reader)
{
    const qint64 raw = reader.requiredInt(u"step");
    if (const auto step = campaignStepFromRawValue(raw))
        return *step;
    throw reader.fail(u"step", u"unknown step "_s + QString::number(raw));
}

} // namespace

QJsonObject Campaign::toJson() const
{
    QJsonObject object = toJsonWithoutRecipients();
    QJsonArray array;
    for (const Recipient &recipient : recipients)
        array.append(recipient.toJson());
    // Inserted even when the array is empty, since fromJson requires the key.
    object.insert(recipientsKey, array);
    return object;
}

void Campaign::appendJson(QByteArray &out) const
{
    // The recipients are most of a campaign: they are written straight to bytes, the other
    // members through QJsonDocument, all in the key order of the object toJson gives.
    const QJsonObject object = toJsonWithoutRecipients();
    json::bytes::ObjectWriter writer(out);
    bool recipientsWritten = false;
    // Writes the brackets and commas by hand: no recipients give [], two give [first,second]. The
    // flag makes sure that the list is written once.
    const auto writeRecipients = [&] {
        QByteArray &bytes = writer.key("recipients");
        recipientsWritten = true;
        bytes += '[';
        for (qsizetype i = 0; i < recipients.size(); ++i) {
            if (i > 0)
                bytes += ',';
            recipients.at(i).appendJson(bytes);
        }
        bytes += ']';
    };
    // QJsonObject iterates in key order, so the list goes in just before the first key that sorts
    // after it. Capitals sort before small letters: recipientSourceListID comes before recipients,
    // senderAddress after it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!recipientsWritten && it.key() > recipientsKey)
            writeRecipients();
        // The keys are the ASCII literals of toJsonWithoutRecipients, so the conversion to Latin-1
        // loses nothing. A key outside that range would break this.
        QByteArray &bytes = writer.key(it.key().toLatin1().constData());
        json::bytes::appendValue(bytes, it.value());
    }
    // Covers an object in which no key sorts after recipients, so that the list cannot be left
    // out.
    if (!recipientsWritten)
        writeRecipients();
}

// Shared by toJson and appendJson, so a member added here reaches both forms. The order of the
// calls does not matter, because the object sorts its keys.
QJsonObject Campaign::toJsonWithoutRecipients() const
{
    json::Writer writer;
    writer.set(u"id"_s, id)
        .set(u"title"_s, title)
        .set(u"createdAt"_s, createdAt)
        .set(u"updatedAt"_s, updatedAt)
        .set(u"step"_s, rawValue(step))
        .set(u"status"_s, rawValue(status))
        .set(u"senderAddress"_s, senderAddress)
        .set(u"subjectTemplate"_s, subjectTemplate)
        .set(u"bodyRTF"_s, bodyRTF)
        .setList(u"attachments"_s, attachments, json::recordValue<AttachmentRecord>)
        .set(u"settings"_s, settings.toJson())
        .setOptional(u"testSentAt"_s, testSentAt)
        .setOptional(u"requiresTestEmailBeforeSending"_s, requiresTestEmailBeforeSending)
        .setOptional(u"isStarterExample"_s, isStarterExample)
        .setOptional(u"languageCode"_s, languageCode)
        .setOptionalList(u"customFieldNames"_s, customFieldNames, json::stringValue)
        .setOptionalList(u"additionalVariants"_s, additionalVariants, json::recordValue<MessageVariant>)
        .setOptionalList(u"deliveryLog"_s, deliveryLog, json::recordValue<DeliveryLogEntry>)
        .setOptionalList(u"senderPlan"_s, senderPlan, json::recordValue<CampaignSender>);
    // The map is dereferenced to build the argument, so the check has to come first. An absent map
    // gets no key, while an empty one does.
    if (recipientSenderAssignments)
        writer.set(u"recipientSenderAssignments"_s, json::objectFromStringMap(*recipientSenderAssignments));
    if (senderTestDates)
        writer.set(u"senderTestDates"_s, json::objectFromMap(*senderTestDates, json::timeValue));
    writer.setOptional(u"recipientSourceListID"_s, recipientSourceListID)
        .setOptional(u"recipientSourceListName"_s, recipientSourceListName)
        .setOptional(u"recipientSourceSnapshotAt"_s, recipientSourceSnapshotAt)
        .setOptional(u"recipientSourceModified"_s, recipientSourceModified);
    if (textStyle)
        writer.set(u"textStyle"_s, textStyle->toJson());
    if (schedule)
        writer.set(u"schedule"_s, schedule->toJson());
    if (deliveryMessages)
        writer.set(u"deliveryMessages"_s,
                   json::objectFromMap(*deliveryMessages, json::recordValue<DeliveryMessageSnapshot>));
    writer.setOptional(u"resendSourceCampaignID"_s, resendSourceCampaignID);
    return writer;
}

// The first read that fails throws, so a partly filled campaign is never returned. The order of
// the reads decides which of several problems is reported.
Campaign Campaign::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    using json::recordElement;
    // Starts from the field defaults, among them a random id. Every field that is not optional is
    // then overwritten by a required read, so none of those defaults survives decoding.
    Campaign c;
    c.id = reader.requiredUuid(u"id");
    c.title = reader.requiredString(u"title");
    c.createdAt = reader.requiredTime(u"createdAt");
    c.updatedAt = reader.requiredTime(u"updatedAt");
    // The step is stored as a number and needs the range check of requiredStep, whereas the status
    // goes through its own parser.
    c.step = requiredStep(reader);
    c.status = reader.requiredEnum(u"status", parseCampaignStatus);
    c.senderAddress = reader.requiredString(u"senderAddress");
    c.subjectTemplate = reader.requiredString(u"subjectTemplate");
    c.bodyRTF = reader.requiredData(u"bodyRTF");
    c.recipients = reader.requiredList<Recipient>(u"recipients", recordElement(Recipient::fromJson));
    c.attachments = reader.requiredList<AttachmentRecord>(u"attachments", recordElement(AttachmentRecord::fromJson));
    c.settings = reader.requiredRecord<SendingSettings>(u"settings", SendingSettings::fromJson);
    c.testSentAt = reader.optionalTime(u"testSentAt");
    c.requiresTestEmailBeforeSending = reader.optionalBool(u"requiresTestEmailBeforeSending");
    c.isStarterExample = reader.optionalBool(u"isStarterExample");
    c.languageCode = reader.optionalString(u"languageCode");
    c.customFieldNames = reader.optionalList<QString>(u"customFieldNames", json::stringElement);
    c.additionalVariants =
        reader.optionalList<MessageVariant>(u"additionalVariants", recordElement(MessageVariant::fromJson));
    c.deliveryLog = reader.optionalList<DeliveryLogEntry>(u"deliveryLog", recordElement(DeliveryLogEntry::fromJson));
    c.senderPlan = reader.optionalList<CampaignSender>(u"senderPlan", recordElement(CampaignSender::fromJson));
    c.recipientSenderAssignments =
        reader.optionalRecord<SenderAssignments>(u"recipientSenderAssignments", json::stringMapFromObject);
    // Each entry's value is read with requiredTime under the entry's own key, so one bad date
    // fails the whole campaign and is not skipped.
    c.senderTestDates = reader.optionalRecord<QMap<QString, Timestamp>>(u"senderTestDates", [](const QJsonObject &o) {
        return json::mapFromObject<Timestamp>(o, &json::Reader::requiredTime);
    });
    c.recipientSourceListID = reader.optionalUuid(u"recipientSourceListID");
    c.recipientSourceListName = reader.optionalString(u"recipientSourceListName");
    c.recipientSourceSnapshotAt = reader.optionalTime(u"recipientSourceSnapshotAt");
    c.recipientSourceModified = reader.optionalBool(u"recipientSourceModified");
    c.textStyle = reader.optionalRecord<MailTextStyle>(u"textStyle", MailTextStyle::fromJson);
    c.schedule = reader.optionalRecord<CampaignSchedule>(u"schedule", CampaignSchedule::fromJson);
    // Works like the test dates, but requiredRecord also needs the decoder of the snapshot, hence
    // the inner lambda.
    c.deliveryMessages =
        reader.optionalRecord<QMap<QString, DeliveryMessageSnapshot>>(u"deliveryMessages", [](const QJsonObject &o) {
            return json::mapFromObject<DeliveryMessageSnapshot>(o, [](const json::Reader &r, const QString &key) {
                return r.requiredRecord<DeliveryMessageSnapshot>(key, DeliveryMessageSnapshot::fromJson);
            });
        });
    c.resendSourceCampaignID = reader.optionalUuid(u"resendSourceCampaignID");
    return c;
}

bool Campaign::operator==(const Campaign &o) const
{
    // nfcEqual accepts several parameter types, so its bare name cannot be passed to
    // optionalEqual. These lambdas pick the version for one text and for a list.
    const auto nfcText = [](const QString &a, const QString &b) { return nfcEqual(a, b); };
    const auto nfcList = [](const QStringList &a, const QStringList &b) { return nfcEqual(a, b); };
    const auto plain = [](const auto &a, const auto &b) { return a == b; };
    // The chain stops at the first difference, so campaigns with different ids are told apart
    // without comparing any text or lists.
    return id == o.id && nfcEqual(title, o.title) && createdAt == o.createdAt && updatedAt == o.updatedAt
        && step == o.step && status == o.status && nfcEqual(senderAddress, o.senderAddress)
        && nfcEqual(subjectTemplate, o.subjectTemplate) && bodyRTF == o.bodyRTF && recipients == o.recipients
        && attachments == o.attachments && settings == o.settings && testSentAt == o.testSentAt
        && requiresTestEmailBeforeSending == o.requiresTestEmailBeforeSending && isStarterExample == o.isStarterExample
        && optionalEqual(languageCode, o.languageCode, nfcText)
        && optionalEqual(customFieldNames, o.customFieldNames, nfcList) && additionalVariants == o.additionalVariants
        && deliveryLog == o.deliveryLog
        && optionalEqual(senderPlan, o.senderPlan,
                         [](const auto &a, const auto &b) {
                             // Senders are compared by address and position, so the same two
                             // addresses in swapped order make the plans unequal.
                             if (a.size() != b.size())
                                 return false;
                             for (qsizetype i = 0; i < a.size(); ++i) {
                                 if (!nfcEqual(a.at(i).address, b.at(i).address))
                                     return false;
                             }
                             return true;
                         })
        && optionalEqual(recipientSenderAssignments, o.recipientSenderAssignments,
                         [](const SenderAssignments &a, const SenderAssignments &b) { return nfcEqual(a, b); })
        && optionalEqual(senderTestDates, o.senderTestDates, nfcKeyedEqual<Timestamp>)
        && recipientSourceListID == o.recipientSourceListID
        && optionalEqual(recipientSourceListName, o.recipientSourceListName, nfcText)
        && recipientSourceSnapshotAt == o.recipientSourceSnapshotAt
        && recipientSourceModified == o.recipientSourceModified && optionalEqual(textStyle, o.textStyle, plain)
        && schedule == o.schedule
        && optionalEqual(deliveryMessages, o.deliveryMessages, nfcKeyedEqual<DeliveryMessageSnapshot>)
        && resendSourceCampaignID == o.resendSourceCampaignID;
}

// Each line passes its result on as the seed of the next. Equal campaigns must hash alike, so any
// text that operator== compares by canonical equivalence has to be normalised here too.
size_t qHash(const Campaign &c, size_t seed)
{
    const auto nfcTextHash = [](const QString &text, size_t s) { return nfcHash(text, s); };
    const auto listOf = [](const auto &list, size_t s) { return listHash(list, s); };
    seed = qHashMulti(seed, c.id, nfc(c.title), c.createdAt, c.updatedAt, rawValue(c.step), rawValue(c.status),
                      nfc(c.senderAddress), nfc(c.subjectTemplate), c.bodyRTF);
    seed = listHash(c.recipients.list(), seed);
    seed = listHash(c.attachments, seed);
    seed = qHash(c.settings, seed);
    seed = optionalHash(c.testSentAt, seed);
    seed = optionalHash(c.requiresTestEmailBeforeSending, seed);
    seed = optionalHash(c.isStarterExample, seed);
    seed = nfcHash(c.languageCode, seed);
    seed = presenceHash(c.customFieldNames, seed, [](const QStringList &names, size_t s) { return nfcHash(names, s); });
    seed = presenceHash(c.additionalVariants, seed, listOf);
    seed = presenceHash(c.deliveryLog, seed, listOf);
    // Hashes what the comparison looks at: the number of senders and their addresses in order.
    // Anything more could give equal plans different hashes.
    seed = presenceHash(c.senderPlan, seed, [](const QList<CampaignSender> &senders, size_t s) {
        s = qHashMulti(s, senders.size());
        for (const CampaignSender &sender : senders)
            s = nfcHash(sender.address, s);
        return s;
    });
    seed = presenceHash(c.recipientSenderAssignments, seed,
                        [](const SenderAssignments &map, size_t s) { return nfcHash(map, s); });
    // The inner qHash gets no seed, so an entry's hash depends on that entry alone, as the sum in
    // mapHash requires.
    seed = presenceHash(c.senderTestDates, seed, [](const QMap<QString, Timestamp> &map, size_t s) {
        return mapHash(map, s, [](Timestamp time) { return qHash(time); });
    });
    seed = optionalHash(c.recipientSourceListID, seed);
    seed = presenceHash(c.recipientSourceListName, seed, nfcTextHash);
    seed = optionalHash(c.recipientSourceSnapshotAt, seed);
    seed = optionalHash(c.recipientSourceModified, seed);
    seed = presenceHash(c.textStyle, seed, [](const MailTextStyle &style, size_t s) { return qHash(style, s); });
    seed =
        presenceHash(c.schedule, seed, [](const CampaignSchedule &schedule, size_t s) { return qHash(schedule, s); });
    // The keys are normalised inside mapHash, which matches nfcKeyedEqual in the comparison.
    seed = presenceHash(c.deliveryMessages, seed, [](const QMap<QString, DeliveryMessageSnapshot> &map, size_t s) {
        return mapHash(map, s, [](const DeliveryMessageSnapshot &snapshot) { return qHash(snapshot); });
    });
    return optionalHash(c.resendSourceCampaignID, seed);
}

} // namespace kestrelay
