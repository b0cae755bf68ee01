/*
 * Builds a complete campaign store in memory: a fixed register of contacts, three lists drawn from
 * it and eight campaigns in different states of progress. Data flows one way: contacts come first,
 * lists pick contacts by position and keep their ids, and campaigns take their recipients from a
 * list. Handoffs that lie in the past go through the same recipient-marking functions for sent,
 * failed and uncertain results, so recipients and log are filled together. Stored times are
 * offsets from the one `now` passed in, so the picture stays equally old whenever it is built.
 */
#include "DemoStore.h"

#include "foundation/Localization.h"
#include "mail/MailServiceError.h"
#include "model/CampaignScheduleIntegrity.h"
#include "richtext/AttributedText.h"
#include "richtext/RichTextConversion.h"
#include "sending/RecipientOutcomes.h"

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// 86400 seconds, as a double so that fractions and negative offsets work. It is a fixed length:
// across a change to or from summer time, the clock time shifts by an hour.
constexpr double day = 24 * 3600.0;

// `company` and `title` may be empty; `name` is split at its first space when the contact is made.
struct Person
{
    QString name;
    QString email;
    QString company;
    QString title;
};

// The register. Addresses lie in the reserved ".example" domain: they can reach no real mailbox,
// yet are no samples, so a demo run sends to them (into the local mail client's Sent folder).
// One name is written in lower case, as imported files often have them.
const QList<Person> &people()
{
    // The order matters: makeDemoStore picks list members by position, 0 to 19. Add people at the
    // end, since an insertion or removal further up silently gives the lists other members.
    static const QList<Person> list = {
        {u"Astrid Berg"_s, u"astrid@bergsbageri.example"_s, u"Bergs Bageri"_s, u"Ägare"_s},
        {u"Johan Ek"_s, u"johan.ek@ekochson.example"_s, u"Ek & Son"_s, u"Inköpare"_s},
        {u"Maja Holm"_s, u"maja@holmarkitekter.example"_s, u"Holm Arkitekter"_s, u"Arkitekt"_s},
        {u"Oskar Lund"_s, u"oskar.lund@posten.example"_s, QString(), QString()},
        {u"Elsa Nyström"_s, u"elsa@nystromkonsult.example"_s, u"Nyström Konsult"_s, u"Konsult"_s},
        {u"Karl Åberg"_s, u"karl@abergscykel.example"_s, u"Åbergs Cykel"_s, u"Butikschef"_s},
        {u"Ingrid Sjöberg"_s, u"ingrid@sjobergmedia.example"_s, u"Sjöberg Media"_s, u"Projektledare"_s},
        {u"Nils Wallin"_s, u"nils.wallin@wallinbygg.example"_s, u"Wallin Bygg"_s, u"VD"_s},
        {u"Sara Lindqvist"_s, u"sara@lindqvisttryck.example"_s, u"Lindqvist Tryck"_s, u"Säljare"_s},
        {u"erik svensson"_s, u"erik.svensson@posten.example"_s, QString(), QString()},
        {u"Lena Forsberg"_s, u"lena@forsbergsblommor.example"_s, u"Forsbergs Blommor"_s, u"Ägare"_s},
        {u"Gustav Dahl"_s, u"gustav.dahl@dahlredovisning.example"_s, u"Dahl Redovisning"_s, u"Revisor"_s},
        {u"Ebba Engström"_s, u"ebba@engstromhalsa.example"_s, u"Engström Hälsa"_s, u"Fysioterapeut"_s},
        {u"Olle Björk"_s, u"olle@bjorksnickeri.example"_s, u"Björks Snickeri"_s, u"Snickare"_s},
        {u"Frida Hedlund"_s, u"frida.hedlund@hedlundlogistik.example"_s, u"Hedlund Logistik"_s, u"Planerare"_s},
        {u"Anders Nilsson"_s, u"anders@nilssonsel.example"_s, u"Nilssons El"_s, u"Elektriker"_s},
        {u"Tove Strand"_s, u"tove@strandcafe.example"_s, u"Strand Café"_s, u"Ägare"_s},
        {u"Viktor Sandberg"_s, u"viktor@sandbergdata.example"_s, u"Sandberg Data"_s, u"Utvecklare"_s},
        {u"Alva Persson"_s, u"alva.persson@posten.example"_s, QString(), QString()},
        {u"Hugo Ekman"_s, u"hugo@ekmanmusik.example"_s, u"Ekman Musik"_s, u"Lärare"_s},
    };
    return list;
}

// Keeps the register's order, so a position in people() is also the position in the result.
QList<SavedContact> makeContacts(Timestamp now)
{
    QList<SavedContact> contacts;
    qint64 index = 0;
    for (const Person &person : people()) {
        SavedContact contact;
        contact.name = person.name;
        contact.email = person.email;
        contact.company = person.company;
        // The first word becomes Förnamn and all after the first space Efternamn, so a name of
        // three words has two in Efternamn. Case is kept as written. The key Förnamn must match
        // the placeholder in the campaign texts and the lookup in renderedSubject.
        contact.fields.insert(u"Förnamn"_s, person.name.section(u' ', 0, 0));
        contact.fields.insert(u"Efternamn"_s, person.name.section(u' ', 1));
        // Without a title the field is left out altogether, not stored empty.
        if (!person.title.isEmpty())
            contact.fields.insert(u"Titel"_s, person.title);
        // One day apart, oldest first: position 0 was created 60 days ago and position 19 41 days
        // ago, just before the oldest list at 40 days.
        contact.createdAt = now.addingSeconds(-(60 - index) * day);
        contact.updatedAt = contact.createdAt;
        contacts.append(contact);
        ++index;
    }
    return contacts;
}

// `members` are positions in `contacts` and must lie within it. The list keeps ids only, so
// whoever resolves it later needs the same contacts.
ContactList makeList(const QString &name, const QList<SavedContact> &contacts, const QList<int> &members, Timestamp at)
{
    ContactList list;
    list.name = name;
    for (int member : members)
        list.contactIDs.append(contacts.at(member).id);
    list.createdAt = at;
    list.updatedAt = at;
    return list;
}

// Plain text in, RTF out; campaign bodies and the sender's closing both go through here.
QByteArray rtf(const QString &text)
{
    return rtfDataFromAttributedString(AttributedText(text));
}

// A Swedish campaign from the demo sender to the list's members, all pending.
Campaign campaignFor(const QString &title, const QString &subject, const QString &body, const ContactList &list,
                     const QList<SavedContact> &contacts, Timestamp createdAt)
{
    Campaign campaign = Campaign::makeNew(1, u"sv"_s, MailTextStyle(), createdAt, LocalizationBundle::main());
    campaign.title = title;
    campaign.subjectTemplate = subject;
    campaign.bodyRTF = rtf(body);
    campaign.senderAddress = DemoSender::address;
    campaign.senderPlan = QList<CampaignSender>{{DemoSender::address}};
    // The list holds ids, so `contacts` must be the collection it was made from. The source fields
    // below record which list the recipients came from and when.
    campaign.recipients = list.recipients(contacts);
    campaign.recipientSourceListID = list.id;
    campaign.recipientSourceListName = list.name;
    campaign.recipientSourceSnapshotAt = createdAt;
    campaign.recipientSourceModified = false;
    campaign.createdAt = createdAt;
    campaign.updatedAt = createdAt;
    // The starting point for each campaign; those further along overwrite the step, and the draft
    // keeps it.
    campaign.step = CampaignStep::compose;
    return campaign;
}

void markTested(Campaign &campaign, Timestamp at)
{
    campaign.testSentAt = at;
}

// The recipient's message as the run rendered it, for the log.
QString renderedSubject(const Campaign &campaign, const Recipient &recipient)
{
    // Works on a copy, so the template keeps its placeholder for the next recipient. With Förnamn
    // "Eva", "Erbjudande till {{Förnamn}}" becomes "Erbjudande till Eva". A missing field leaves
    // nothing in its place, and a subject without the placeholder comes back unchanged.
    QString subject = campaign.subjectTemplate;
    return subject.replace(u"{{Förnamn}}"_s, recipient.fields.value(u"Förnamn"_s));
}

// An uncertain handoff is recorded as a failure with its uncertain flag set.
enum class Outcome { sent, failed, uncertain };

// Records a handoff on the recipient and in the log, through the steps a run takes.
void recordOutcome(Campaign &campaign, qsizetype index, Outcome outcome, Timestamp at,
                   const QString &failure = QString())
{
    const Recipient &recipient = campaign.recipients.at(index);
    const HandoffRecord record{
        recipient.id,     recipient.name, recipient.email, DemoSender::address, renderedSubject(campaign, recipient),
        mainVariantName()};
    markRecipientPreparing(campaign, recipient.id, at);
    // Four seconds of preparing, well under the 30 seconds between starts in recordSent, so one
    // handoff ends before the next begins.
    const Timestamp handedOver = at.addingSeconds(4);
    if (outcome == Outcome::sent)
        markRecipientSent(campaign, record, handedOver);
    else
        markRecipientFailed(campaign, record, outcome == Outcome::uncertain, failure, handedOver);
}

// Marks the first `count` recipients as sent and leaves the rest untouched; `count` must not
// exceed the number of recipients. The third one starts 60 seconds in and is handed over at 64.
void recordSent(Campaign &campaign, qsizetype count, Timestamp startedAt)
{
    for (qsizetype i = 0; i < count; ++i)
        recordOutcome(campaign, i, Outcome::sent, startedAt.addingSeconds(double(i) * 30));
}

// Call this once the campaign's content is final: the fingerprint is taken from the campaign as it
// stands now.
CampaignSchedule scheduleFor(const Campaign &campaign, Timestamp at, Timestamp createdAt)
{
    CampaignSchedule schedule;
    schedule.scheduledAt = at;
    schedule.timeZoneIdentifier = u"Europe/Stockholm"_s;
    schedule.createdAt = createdAt;
    schedule.closingRTFBySender.insert(DemoSender::address, rtf(DemoSender::closing));
    // Taken after the closing is inserted, because the closings are part of what is fingerprinted.
    // If none can be computed, an empty string is stored.
    schedule.campaignFingerprint =
        CampaignScheduleIntegrity::fingerprint(campaign, schedule.closingRTFBySender).value_or(QString());
    return schedule;
}

} // namespace

DemoStore makeDemoStore(Timestamp now)
{
    DemoStore demo;
    CampaignStoredState &state = demo.state;
    state.starterCampaignInstalled = true;
    state.contacts = makeContacts(now);
    // A reference into the store itself, so lists and campaigns are built from the very contacts
    // that are returned.
    const QList<SavedContact> &contacts = state.contacts;
    // Eight members, and the completed campaign below records an outcome for each of positions 0
    // to 7. Shortening this list would send those calls out of range.
    const ContactList customers =
        makeList(u"Kunder Stockholm"_s, contacts, {0, 1, 2, 4, 5, 6, 7, 8}, now.addingSeconds(-40 * day));
    // Holds the three contacts without company or title (3, 9 and 18), which are in no other list.
    const ContactList newsletter =
        makeList(u"Nyhetsbrev"_s, contacts, {0, 2, 3, 9, 10, 11, 12, 13, 16, 18, 19}, now.addingSeconds(-35 * day));
    const ContactList suppliers =
        makeList(u"Leverantörer"_s, contacts, {1, 7, 13, 14, 15, 17}, now.addingSeconds(-20 * day));
    state.contactLists = {customers, newsletter, suppliers};

    const QString greeting = u"Hej {{Förnamn}},\n\n"_s;

    Campaign draft = campaignFor(u"Vårkampanj 2026"_s, u"Nyheter i vår, {{Förnamn}}"_s,
                                 greeting + u"Våren är här och vi har nyheter att berätta om."_s, newsletter, contacts,
                                 now.addingSeconds(-1 * day));

    Campaign ready = campaignFor(u"Inbjudan till frukostseminarium"_s, u"Välkommen på frukost, {{Förnamn}}"_s,
                                 greeting
                                     + u"Vi bjuder in till frukostseminarium den 26 mars kl. 08.00. "
                                       "Anmäl dig genom att svara på det här mejlet."_s,
                                 customers, contacts, now.addingSeconds(-3 * day));
    ready.status = CampaignStatus::ready;
    ready.step = CampaignStep::review;
    markTested(ready, now.addingSeconds(-2 * day));

    Campaign scheduled = campaignFor(u"Nyhetsbrev april"_s, u"Aprilnytt för {{Förnamn}}"_s,
                                     greeting + u"Här kommer månadens nyheter från Nordljus Design."_s, newsletter,
                                     contacts, now.addingSeconds(-4 * day));
    scheduled.status = CampaignStatus::scheduled;
    scheduled.step = CampaignStep::send;
    markTested(scheduled, now.addingSeconds(-4 * day));
    // Two days less an hour and a half: 172800 - 5400 = 167400 seconds, or 46.5 hours ahead.
    scheduled.schedule = scheduleFor(scheduled, now.addingSeconds(2 * day - 1.5 * 3600), now.addingSeconds(-4 * day));

    Campaign attention =
        campaignFor(u"Påminnelse om faktura"_s, u"Påminnelse, {{Förnamn}}"_s,
                    greeting + u"Det här är en vänlig påminnelse om fakturan som förfaller i veckan."_s, suppliers,
                    contacts, now.addingSeconds(-6 * day));
    attention.status = CampaignStatus::scheduled;
    attention.step = CampaignStep::send;
    markTested(attention, now.addingSeconds(-6 * day));
    // The start lies a day, 1440 minutes, in the past, which agrees with the message below about
    // passing it by more than 60 minutes.
    attention.schedule = scheduleFor(attention, now.addingSeconds(-1 * day), now.addingSeconds(-6 * day));
    attention.schedule->state = CampaignScheduleState::needsAttention;
    // Stored in the interface language, as the schedule coordinator stores it.
    attention.schedule->issueMessage =
        uiText("Starttiden passerades med mer än 60 minuter. Avboka och välj Starta nu eller boka en ny tid.");

    // Stored as ready at the send step, with no outcome recorded: all its recipients are still
    // pending.
    Campaign running = campaignFor(u"Kundträff i maj"_s, u"Kundträff i maj, {{Förnamn}}"_s,
                                   greeting + u"Välkommen till vår kundträff i maj. Vi ses på kontoret!"_s, customers,
                                   contacts, now.addingSeconds(-2 * day));
    running.status = CampaignStatus::ready;
    running.step = CampaignStep::send;
    // One fixed pause, so the run's countdown reads the same in every shot.
    running.settings.minimumDelay = 45;
    running.settings.maximumDelay = 45;
    markTested(running, now.addingSeconds(-1 * day));

    Campaign paused = campaignFor(u"Höstens erbjudanden"_s, u"Erbjudande till {{Förnamn}}"_s,
                                  greeting + u"Som kund hos oss får du 20 % rabatt hela oktober."_s, newsletter,
                                  contacts, now.addingSeconds(-9 * day));
    markTested(paused, now.addingSeconds(-8 * day));
    // Four of the eleven are sent, the last handed over 94 seconds after the start; the other
    // seven stay pending.
    recordSent(paused, 4, now.addingSeconds(-7 * 3600));
    // Left running when the application ended; loading pauses it.
    paused.status = CampaignStatus::running;
    paused.step = CampaignStep::send;

    Campaign completed = campaignFor(u"Julhälsning 2025"_s, u"God jul, {{Förnamn}}!"_s,
                                     greeting + u"Tack för det gångna året. God jul och gott nytt år!"_s, customers,
                                     contacts, now.addingSeconds(-80 * day));
    markTested(completed, now.addingSeconds(-79 * day));
    // Only an offset of 78 days, not a calendar date.
    const Timestamp christmas = now.addingSeconds(-78 * day);
    recordSent(completed, 6, christmas);
    // The six sent ones end at 154 seconds, so starting these two at 200 and 400 keeps the log in
    // time order.
    recordOutcome(completed, 6, Outcome::failed, christmas.addingSeconds(200),
                  MailServiceError::mailRejected(u"Mottagarens server svarade inte."_s).description());
    recordOutcome(completed, 7, Outcome::uncertain, christmas.addingSeconds(400),
                  MailServiceError::timedOut().description());
    // Set after the outcomes are recorded, so that this status is the one that stands.
    completed.status = CampaignStatus::completed;
    completed.step = CampaignStep::send;

    Campaign cancelled = campaignFor(u"Prisuppdatering"_s, u"Nya priser från 1 mars"_s,
                                     greeting + u"Från den 1 mars gäller våra nya priser."_s, suppliers, contacts,
                                     now.addingSeconds(-15 * day));
    markTested(cancelled, now.addingSeconds(-14 * day));
    // Stops halfway: three of six sent, the others still pending when it was cancelled.
    recordSent(cancelled, 3, now.addingSeconds(-13 * day));
    cancelled.status = CampaignStatus::cancelled;
    cancelled.step = CampaignStep::send;

    state.campaigns = {running, draft, ready, scheduled, attention, paused, completed, cancelled};
    state.selectedCampaignID = running.id;
    // Filled by position and in another order than the store's own list above: the draft comes
    // first here, the running one fifth.
    demo.campaigns = {draft.id,   ready.id,  scheduled.id, attention.id,
                      running.id, paused.id, completed.id, cancelled.id};
    return demo;
}

} // namespace kestrelay::shots
