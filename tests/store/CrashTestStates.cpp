/*
 * Derives whole stored states from a number, so that a process knowing only the number can make an
 * equal state. crashTestState puts the number into the campaign's title and crashTestStateNumber
 * parses it back from there, so the title's form must change in both at once. The run state takes
 * no number: its campaign has a fixed identifier and its recipients get theirs from their index,
 * through the same functions that callers can use to look them up.
 */
#include "CrashTestStates.h"

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

const QList<SavedContact> &register_()
{
    // Built on the first call and kept for the life of the process; each state is given this same
    // list.
    static const QList<SavedContact> contacts = [] {
        QList<SavedContact> list;
        for (int i = 0; i < 1500; ++i) {
            SavedContact contact;
            // Padded to twelve digits, as the last group of a UUID needs: 7 becomes 000000000007.
            // Unpadded text would not parse, and the contacts would all get the null UUID.
            contact.id = QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0')));
            contact.name = u"Kontakt %1 Åberg"_s.arg(i);
            contact.email = u"kontakt%1@example.se"_s.arg(i);
            contact.company = u"Företaget %1 AB"_s.arg(i % 97);
            contact.createdAt = contact.updatedAt = Timestamp(787000000.25 + i);
            list.append(contact);
        }
        return list;
    }();
    return contacts;
}

} // namespace

CampaignStoredState crashTestState(qint64 number)
{
    CampaignStoredState state;
    Campaign campaign;
    // A version 5 UUID is a hash of its input, so the same number gives the same identifier in
    // every process.
    campaign.id = QUuid::createUuidV5(QUuid(), QString::number(number));
    campaign.title = u"Tillstånd %1"_s.arg(number);
    campaign.createdAt = campaign.updatedAt = Timestamp(787000000.125 + double(number));
    state.campaigns = {campaign};
    state.suppressedEmails = {u"nr%1@example.se"_s.arg(number)};
    state.suppressionEntries.emplace();
    state.starterCampaignInstalled = number % 2 == 0;
    state.contacts = register_();
    // A changing tail, so that consecutive files differ in length as well as content.
    for (qint64 i = 0; i < number % 50; ++i) {
        SavedContact extra = state.contacts.at(i);
        extra.email = u"extra%1@example.se"_s.arg(i);
        state.contacts.append(extra);
    }
    return state;
}

std::optional<qint64> crashTestStateNumber(const CampaignStoredState &state)
{
    if (state.campaigns.size() != 1)
        return std::nullopt;
    const QString title = state.campaigns.first().title;
    bool ok = false;
    // Takes all that follows the first space: "Tillstånd 42" gives 42, while "Utskicket som
    // avbryts" gives "som avbryts", which is no number.
    const qint64 number = title.section(u' ', 1).toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

QUuid crashTestRunCampaignID()
{
    return QUuid::fromString(u"00000000-0000-4000-9000-000000000001"_s);
}

QUuid crashTestRecipientID(int number)
{
    // The fourth group is a000 where the contacts have 8000, so a recipient and a contact with the
    // same index still differ.
    return QUuid::fromString(u"00000000-0000-4000-a000-%1"_s.arg(number, 12, 10, QChar(u'0')));
}

CampaignStoredState crashTestRunState()
{
    Campaign campaign;
    campaign.id = crashTestRunCampaignID();
    campaign.title = u"Utskicket som avbryts"_s;
    campaign.createdAt = campaign.updatedAt = Timestamp(787000000.5);
    campaign.languageCode = u"sv"_s;
    for (int i = 0; i < crashTestRunRecipients; ++i) {
        Recipient recipient;
        recipient.id = crashTestRecipientID(i);
        recipient.name = u"Mottagare %1"_s.arg(i);
        recipient.email = u"mottagare%1@example.se"_s.arg(i);
        campaign.recipients.append(recipient);
    }
    CampaignStoredState state;
    state.campaigns = {campaign};
    state.suppressionEntries.emplace();
    state.starterCampaignInstalled = true;
    return state;
}

} // namespace kestrelay::test
