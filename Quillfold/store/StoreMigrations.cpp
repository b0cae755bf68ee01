/*
 * Rewrites decoded records from older conventions into the current ones, in place except for the
 * suppression entries, which are built as a new list. The in-place passes look for the old form
 * first, so a record already converted keeps its content; sender assignments are the exception and
 * are computed anew each time. Sender columns take the most steps: one test on folded names
 * decides which fields and listed names go, and their values become preferred senders before the
 * assignments are spread.
 */
#include "store/StoreMigrations.h"

#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "richtext/RichTextConversion.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay::StoreMigrations {

namespace {

// The style the replaced bodies were written in, whatever the user's default is today: the
// bodies being replaced were written in it too.
MailTextStyle replacementBodyStyle()
{
    MailTextStyle style;
    style.fontFamily = u"Helvetica"_s;
    style.pointSize = 12.0;
    style.textColorHex = u"#000000"_s;
    return style;
}

const QSet<QString> &foldedSenderColumnNames()
{
    // Built once, on first use. The names are folded here and the name asked about is folded in
    // isSenderColumnName, so both sides of the lookup have the same form.
    static const QSet<QString> names = [] {
        QSet<QString> folded;
        for (const QString &name : senderColumnNames())
            folded.insert(foldedName(name));
        return folded;
    }();
    return names;
}

// The common part of contacts and recipients: both keep their columns in `fields` and may have a
// preferred sender.
void moveSenderColumn(ContactFields &fields, std::optional<QString> &preferredSenderAddress)
{
    // The keys are gathered before anything is removed, because removing from `fields` during the
    // walk would upset its iterators.
    QStringList senderKeys;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (isSenderColumnName(it.key()))
            senderKeys.append(it.key());
    }
    if (senderKeys.isEmpty())
        return;
    // A preferred sender already set wins over the columns, which are removed all the same.
    // Without one, a blank "Från" beside a filled "Sender" sets nothing: F sorts before S, so
    // "Från" decides, and both columns go.
    if (!preferredSenderAddress) {
        sortByCodePoints(senderKeys);
        // The first column decides, even when it is empty: a second column is not consulted.
        const QString address = trimmed(fields.value(senderKeys.constFirst()));
        if (!address.isEmpty())
            preferredSenderAddress = address;
    }
    for (const QString &key : std::as_const(senderKeys))
        fields.remove(key);
}

// Field names repeat from record to record: each distinct one is folded once.
class SenderColumnFinder
{
public:
    bool hasSenderColumn(const ContactFields &fields)
    {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            auto known = m_known.constFind(it.key());
            if (known == m_known.cend())
                known = m_known.insert(it.key(), isSenderColumnName(it.key()));
            if (*known)
                return true;
        }
        return false;
    }

private:
    QHash<QString, bool> m_known;
};

// Only the records that have a sender column are touched, so that a list without any (nearly
// every list) keeps sharing its storage with the loaded document.
template<typename Record>
void moveSenderColumns(QList<Record> &records, SenderColumnFinder &finder)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Read through at(), which does not detach; the first records[i] below is what gives the
        // list its own storage.
        if (finder.hasSenderColumn(records.at(i).fields)) {
            Record &record = records[i];
            moveSenderColumn(record.fields, record.preferredSenderAddress);
        }
    }
}

void removeSenderColumnNames(QStringList &names)
{
    names.removeIf([](const QString &name) { return isSenderColumnName(name); });
}

void fillStarterExampleFieldNames(Campaign &campaign)
{
    const QString column = u"Kundnummer"_s;
    campaign.customFieldNames = QStringList{column};
    // Three samples of which the second already holds "77" end up with "K-1001", "77" and
    // "K-1003". Recipients that are not samples neither get a number nor use one up.
    int counter = 1001;
    for (Recipient &recipient : campaign.recipients) {
        if (recipient.status != RecipientStatus::sample)
            continue;
        const QString existing = recipient.customValue();
        recipient.setFieldValue(existing.isEmpty() ? u"K-"_s + QString::number(counter) : existing, column);
        // Counted by position among the samples, so a sample that already had a number still
        // takes its place in the sequence.
        ++counter;
    }
}

} // namespace

void moveRecipientsStepToCompose(QList<Campaign> &campaigns)
{
    for (Campaign &campaign : campaigns) {
        if (campaign.step == CampaignStep::recipients)
            campaign.step = CampaignStep::compose;
    }
}

QList<SuppressionEntry> suppressionEntriesFromAddresses(const QStringList &suppressedEmails, Timestamp createdAt)
{
    // Sorted in a copy, so the caller's list keeps its order.
    QStringList addresses = suppressedEmails;
    sortByCodePoints(addresses);
    QList<SuppressionEntry> entries;
    entries.reserve(addresses.size());
    for (const QString &address : std::as_const(addresses))
        entries.append(SuppressionEntry{address, SuppressionReason::manual, createdAt});
    return entries;
}

void addEntryAddresses(QStringList &suppressedEmails, const QList<SuppressionEntry> &entries)
{
    // Holds the NFC forms for comparison only; the list itself keeps its addresses as stored. It
    // grows with each address added, so two entries that differ only in letter case add one
    // address.
    QSet<QString> present;
    for (const QString &address : std::as_const(suppressedEmails))
        present.insert(nfc(address));
    for (const SuppressionEntry &entry : entries) {
        const QString address = normalizedEmail(entry.email);
        if (!present.contains(nfc(address))) {
            present.insert(nfc(address));
            suppressedEmails.append(address);
        }
    }
}

const QString &oldBuiltInBody1()
{
    // Compared with the text of stored bodies, so it must stay exactly as it is: with a word
    // changed, old documents would no longer be recognised.
    static const QString text =
        u"Hej {{Name}},\n\nSkriv ditt meddelande här.\n\nMed vänlig hälsning,\nDitt namn\nDitt företag"_s;
    return text;
}

const QString &builtInBodyReplacement1()
{
    static const QString text = u"Hej {{Name}},\n\nSkriv ditt meddelande här."_s;
    return text;
}

const QString &builtInBodyReplacement2()
{
    static const QString text =
        u"Hej {{Name}},\n\nTack för vårt senaste samtal. Jag ville följa upp och höra hur det går för er på "
        "{{Company}}.\n\nDu kan svara direkt på det här mejlet, så hjälper jag dig gärna."_s;
    return text;
}

const QString &oldBuiltInBody2()
{
    // Built from the replacement, so the two differ only in the closing lines. Rewording the
    // replacement would therefore also change which old bodies are recognised.
    static const QString text =
        builtInBodyReplacement2() + u"\n\nVänliga hälsningar,\nDitt namn\nDitt företag\nTelefonnummer"_s;
    return text;
}

bool migrateBuiltInMessageBodies(QList<Campaign> &campaigns, const QString &defaultLanguageCode)
{
    // Set by either of two independent repairs, the language code and the body. The replacement
    // texts match neither old body, so a second pass over the same campaigns finds nothing to do
    // and returns false.
    bool changed = false;
    for (Campaign &campaign : campaigns) {
        if (!campaign.languageCode) {
            campaign.languageCode = defaultLanguageCode;
            changed = true;
        }
        // Unreadable RTF gives the empty text, which matches neither body and so stays untouched.
        const QString text = trimmed(plainTextFromRTF(campaign.bodyRTF));
        // Points at one of the function-local static texts, which live as long as the program;
        // null means the body is kept.
        const QString *replacement = nullptr;
        if (nfcEqual(text, oldBuiltInBody1()))
            replacement = &builtInBodyReplacement1();
        else if (nfcEqual(text, oldBuiltInBody2()))
            replacement = &builtInBodyReplacement2();
        if (replacement) {
            campaign.bodyRTF = rtfDataFromPlainText(*replacement, replacementBodyStyle());
            changed = true;
        }
    }
    return changed;
}

const QStringList &senderColumnNames()
{
    static const QStringList names{u"avsändare"_s, u"avsandare"_s, u"avsändaradress"_s, u"avsandaradress"_s,
                                   u"från"_s,      u"fran"_s,      u"from"_s,           u"sender"_s};
    return names;
}

bool isSenderColumnName(QStringView fieldName)
{
    return foldedSenderColumnNames().contains(foldedName(fieldName));
}

void migrateSenderColumns(QList<Campaign> &campaigns, QList<SavedContact> &contacts, QList<ContactList> &contactLists)
{
    // Shared by contacts and the recipients of all campaigns, so a field name met in both is
    // judged once.
    SenderColumnFinder finder;
    moveSenderColumns(contacts, finder);
    for (ContactList &list : contactLists)
        removeSenderColumnNames(list.customFieldNames);
    for (Campaign &campaign : campaigns) {
        // Recipients still as read are decoded only when they hold a sender column to move.
        const std::shared_ptr<const EncodedRecipients> encoded = campaign.recipients.encoded();
        // Without an encoded form there are no facts to ask, so the recipients go straight to the
        // finder, which looks at each record.
        if (!encoded
            || std::any_of(encoded->facts().fieldNames.cbegin(), encoded->facts().fieldNames.cend(),
                           [](const QString &name) { return isSenderColumnName(name); }))
            moveSenderColumns(campaign.recipients.edit(), finder);
        if (campaign.customFieldNames)
            removeSenderColumnNames(*campaign.customFieldNames);
        // Every campaign, changed or not: assignments written by older versions may name senders
        // the plan no longer has, or miss recipients added since.
        const SenderAssignments current = campaign.recipientSenderAssignments.value_or(SenderAssignments());
        // Asked again rather than reusing `encoded`, which may describe the recipients as they
        // were before the edit above. When no recipient has a preferred sender the ids are enough
        // to spread the assignments, and the recipients can stay encoded; otherwise the records
        // themselves are needed.
        if (const auto &still = campaign.recipients.encoded(); still && !still->facts().anyPreferredSender) {
            campaign.recipientSenderAssignments =
                preferredSenderAssignments(still->facts().ids, campaign.activeSenders(), current, true);
        } else {
            campaign.recipientSenderAssignments =
                Campaign::preferredSenderAssignments(campaign.recipients, campaign.activeSenders(), current, true);
        }
    }
}

void fillCustomFieldNames(QList<Campaign> &campaigns)
{
    for (Campaign &campaign : campaigns) {
        // An empty list counts as present, so a campaign given one by an earlier pass is not
        // examined again.
        if (campaign.customFieldNames)
            continue;
        if (campaign.isStarterExample.value_or(false)) {
            fillStarterExampleFieldNames(campaign);
            continue;
        }
        // One recipient with a value is enough, and the search stops there; a campaign without
        // recipients gets the empty list.
        const bool anyCustomValue = std::any_of(campaign.recipients.cbegin(), campaign.recipients.cend(),
                                                [](const Recipient &r) { return !r.customValue().isEmpty(); });
        campaign.customFieldNames = anyCustomValue ? QStringList{u"Eget fält"_s} : QStringList();
    }
}

const QString &interruptedPreparationMessage()
{
    static const QString text =
        u"Appen avslutades medan meddelandet förbereddes. Kontrollera Apple Mail innan du fortsätter."_s;
    return text;
}

void pauseInterruptedRuns(QList<Campaign> &campaigns)
{
    for (Campaign &campaign : campaigns) {
        // Paused campaigns are let through too, since they can also hold a recipient caught in
        // preparation.
        if (campaign.status != CampaignStatus::running && campaign.status != CampaignStatus::paused)
            continue;
        campaign.status = CampaignStatus::paused;
        // The loop below walks the recipients as changeable, so a campaign with none to change is
        // left before it. With one of five in preparation, that one becomes uncertain and the
        // other four keep their status and message.
        if (campaign.recipients.countWithStatus(RecipientStatus::preparing) == 0)
            continue;
        for (Recipient &recipient : campaign.recipients) {
            if (recipient.status == RecipientStatus::preparing) {
                recipient.status = RecipientStatus::uncertain;
                recipient.statusMessage = interruptedPreparationMessage();
            }
        }
    }
}

} // namespace kestrelay::StoreMigrations
