/*
 * Exercises the models and text builders behind the library's removals, suppression changes and
 * use of a list as campaign recipients, without building the screen. A test calls a model, then
 * reads the result from three places: the store, the model's pending state (an undo, a question or
 * an error) and the spoken announcements. Questions take two steps, in which a request records
 * candidates and a later call carries them out or drops them. Undo holds one removal at a time and
 * expires on the fixture's clock, so the order and timing of calls matter throughout.
 */
#include "ContactLibraryFixture.h"
#include "support/InterfaceTable.h"
#include "support/RecordBuilders.h"

#include "store/ContactLibraryDocument.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/contacts/ContactLibraryBars.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The library's removals over a real store, on a clock that moves only when the test moves it.
class ContactRemovalTest : public ContactLibraryFixture
{
protected:
    ContactRemovalTest() { m_clock.setAutoAdvance(false); }

    // Adds the accessibility preferences to the fixture's inputs by pointer, so a test can switch
    // reduced motion on after the model is built. The preferences belong to the fixture and
    // outlive the model.
    std::unique_ptr<ContactLibraryModels> makeModel()
    {
        ContactLibraryModels::Inputs inputs = libraryInputs();
        inputs.accessibility = &m_accessibility;
        return std::make_unique<ContactLibraryModels>(inputs);
    }

    // Looks the list up by name at each call, so it gives the members as stored now, in the list's
    // order. The ContactList values held by the tests are copies from the moment of creation.
    QList<QUuid> members(const QString &listName) const { return listNamed(listName).contactIDs; }

    AccessibilityPreferences m_accessibility{m_defaults};
};

TEST_F(ContactRemovalTest, RemovingFromAListTakesOnlyMembersAndUndoPutsThemBack)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    m_selection = list.id;
    auto model = makeModel();
    // Bo is selected too though he is not in the list, to tell apart what was chosen from what can
    // be removed.
    model->library().setSelectedContactIDs({anna.id, bo.id});

    // Two chosen, one of them a member: one removed, one spoken of.
    model->removal().removeFromList({anna.id, bo.id}, list.id);
    EXPECT_TRUE(members(u"Kunder"_s).isEmpty());
    // Anna leaves the selection along with the list, while Bo, who was not removed, stays
    // selected.
    EXPECT_EQ(model->library().selectedContactIDs(), QSet<QUuid>{bo.id});
    ASSERT_TRUE(model->removal().contactRemovalUndo());
    EXPECT_EQ(model->removal().contactRemovalUndo()->message, u"Kontakten togs bort från listan"_s);
    EXPECT_EQ(announced(), (QStringList{u"1 kontakter togs bort från listan. Åtgärden kan ångras."_s}));

    model->removal().undoContactRemoval();
    // Undo brings back the membership and spends itself, so nothing is left to undo a second time.
    EXPECT_EQ(members(u"Kunder"_s), QList<QUuid>{anna.id});
    EXPECT_FALSE(model->removal().contactRemovalUndo());
    EXPECT_EQ(announced().constLast(), u"Raderingen ångrades."_s);
    EXPECT_EQ(contacts().size(), 2) << "a list removal leaves the register alone";

    // None of them members: nothing changes, no banner, nothing said.
    m_announcer.clearHistory();
    // Bo is in the register but not in the list. The history was cleared just before, so an empty
    // one proves that this call was silent.
    model->removal().removeFromList({bo.id}, list.id);
    EXPECT_FALSE(model->removal().contactRemovalUndo());
    EXPECT_TRUE(announced().isEmpty());
}

TEST_F(ContactRemovalTest, ASecondRemovalReplacesTheBannerWhichLivesSevenSecondsFromIt)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    const SavedContact cai = addContact(u"Cai"_s, u"cai@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id, bo.id, cai.id});
    auto model = makeModel();
    // Records each change of the pending undo. The signal's first argument tells whether the
    // banner should move with animation.
    QSignalSpy changes(&model->removal(), &ContactRemovalModel::removalUndoChanged);

    model->removal().removeFromList({anna.id}, list.id);
    m_clock.advance(5.0);
    // Made at 5 seconds, so this banner is due to go at 5 + 7 = 12.
    model->removal().removeFromList({bo.id, cai.id}, list.id);
    EXPECT_EQ(model->removal().contactRemovalUndo()->message, u"2 kontakter togs bort från listan"_s);
    // The first removal's seven seconds end here; the banner is the second's.
    m_clock.advance(5.0);
    ASSERT_TRUE(model->removal().contactRemovalUndo());
    // Brings the clock to 5 + 5 + 1.99 = 11.99 seconds, just inside the limit; the next 0.02
    // passes it.
    m_clock.advance(1.99);
    ASSERT_TRUE(model->removal().contactRemovalUndo());
    m_clock.advance(0.02);
    EXPECT_FALSE(model->removal().contactRemovalUndo());
    // One signal each for the first banner, its replacement and its expiry. The steps of the clock
    // in between must not signal.
    EXPECT_EQ(changes.size(), 3);
    EXPECT_TRUE(changes.constLast().at(0).toBool()) << "the banner leaves animated";

    // Undo within the time undoes the latest removal only.
    library().addToList({anna.id}, list.id);
    // By now the list has been emptied by the two earlier removals, and Anna alone has been put
    // back, so this removal concerns her only.
    model->removal().removeFromList({anna.id}, list.id);
    EXPECT_TRUE(members(u"Kunder"_s).isEmpty());
    model->removal().undoContactRemoval();
    // The second call finds nothing pending and must do nothing. If older removals were stacked
    // up, it would bring back Bo and Cai.
    model->removal().undoContactRemoval();
    EXPECT_EQ(members(u"Kunder"_s), QList<QUuid>{anna.id}) << "Bo and Cai stay out";
}

TEST_F(ContactRemovalTest, UndoingADeletionRestoresEveryFieldAndExactlyTheOldMemberships)
{
    // Built in memory and filled in before seedContacts stores it, so that the stored contact has
    // a company, a field and a preferred sender to lose.
    SavedContact anna = contact(u"Anna"_s, u"anna@x.se"_s);
    anna.company = u"Berg AB"_s;
    anna.fields = {{u"Kundnummer"_s, u"17"_s}};
    anna.preferredSenderAddress = u"sälj@x.se"_s;
    const SavedContact bo = contact(u"Bo"_s, u"bo@x.se"_s);
    const SavedContact cai = contact(u"Cai"_s, u"cai@x.se"_s);
    seedContacts({anna, bo, cai});
    // The lists cover three situations: both deleted contacts are members, neither is, and one of
    // them is.
    addList(u"Kunder"_s, {bo.id, anna.id});
    addList(u"Nyhetsbrev"_s, {cai.id});
    addList(u"Mässa"_s, {anna.id});
    auto model = makeModel();
    // One selected contact is about to be deleted and the other is not, so the selection must
    // shrink to Cai and not be cleared.
    model->library().setSelectedContactIDs({anna.id, cai.id});

    // Records the two ids as candidates for the question and deletes nothing. The deletion itself
    // comes with the next call, which also clears the candidates.
    model->removal().requestDeletion({anna.id, bo.id});
    EXPECT_EQ(model->removal().contactDeletionCandidateIDs(), (QSet<QUuid>{anna.id, bo.id}));
    model->removal().deleteFromRegister({anna.id, bo.id});
    EXPECT_TRUE(model->removal().contactDeletionCandidateIDs().isEmpty());
    EXPECT_EQ(contacts(), QList<SavedContact>{cai});
    EXPECT_EQ(model->library().selectedContactIDs(), QSet<QUuid>{cai.id});
    EXPECT_EQ(model->removal().contactRemovalUndo()->message, u"2 kontakter raderades"_s);
    EXPECT_EQ(announced(), (QStringList{u"2 kontakter raderades. Åtgärden kan ångras."_s}));
    // The undo carries one of several payloads. std::get throws if it is not the register
    // deletion, so a wrong kind fails the test here.
    const auto &deletion = std::get<ContactRegisterDeletion>(model->removal().contactRemovalUndo()->payload);
    EXPECT_EQ(deletion.memberships.size(), 2) << "Nyhetsbrev lost nobody";

    model->removal().undoContactRemoval();
    ASSERT_EQ(contacts().size(), 3);
    // Anna was first in the register before the deletion. After the undo she is expected at index
    // 1, so what is restored is the contact and its fields, not its old place.
    EXPECT_EQ(contacts().at(1).company, u"Berg AB"_s);
    EXPECT_EQ(contacts().at(1).fields, anna.fields);
    EXPECT_EQ(contacts().at(1).preferredSenderAddress, anna.preferredSenderAddress);
    // Compared as sets, because this test demands the same members but not the same order. The
    // other two lists have one member each, where order plays no part.
    EXPECT_EQ(QSet<QUuid>(members(u"Kunder"_s).cbegin(), members(u"Kunder"_s).cend()), (QSet<QUuid>{anna.id, bo.id}));
    EXPECT_EQ(members(u"Nyhetsbrev"_s), QList<QUuid>{cai.id});
    EXPECT_EQ(members(u"Mässa"_s), QList<QUuid>{anna.id});
}

TEST_F(ContactRemovalTest, TheConfirmationNamesOneContactAndCountsTheRest)
{
    const SavedContact anna = addContact(QString(), u"anna@x.se"_s);
    // An id that no contact has, standing for one that vanished before the question was put.
    const QUuid gone = QUuid::createUuid();
    const QString tail =
        u" tas bort från kontaktregistret och alla sparade listor. Befintliga utskick påverkas inte."_s;
    // The title depends on the number of ids alone and takes no contacts, which is why an unknown
    // id can be counted in it further down.
    EXPECT_EQ(deletionConfirmationTitle({anna.id}), u"Radera kontakten?"_s);
    // Named by its display name: the address when it has no name.
    EXPECT_EQ(deletionConfirmationMessage({anna.id}, contacts()), u"“\u2068anna@x.se\u2069”"_s + tail);
    // With one id but no contact behind it there is no name to show, so the message falls back to
    // the counted form. The marks around a name in the other form are Unicode isolates, which keep
    // its writing direction from disturbing the sentence.
    EXPECT_EQ(deletionConfirmationMessage({gone}, contacts()), u"1 kontakter"_s + tail);
    EXPECT_EQ(deletionConfirmationTitle({anna.id, gone}), u"Radera kontakterna?"_s);
    EXPECT_EQ(deletionConfirmationMessage({anna.id, gone}, contacts()), u"2 kontakter"_s + tail);
}

TEST_F(ContactRemovalTest, ClosingKeepsTheRemovalAndADeletedListTakesItsBannerSilently)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id});
    auto model = makeModel();
    QSignalSpy changes(&model->removal(), &ContactRemovalModel::removalUndoChanged);

    model->removal().removeFromList({anna.id}, list.id);
    // Closing the banner gives up the chance to undo but carries out nothing: Anna is still out of
    // the list afterwards.
    model->removal().dismissRemovalUndo();
    EXPECT_FALSE(model->removal().contactRemovalUndo());
    EXPECT_FALSE(changes.constLast().at(0).toBool()) << "closed by hand: no animation";
    EXPECT_TRUE(members(u"Kunder"_s).isEmpty());

    library().addToList({anna.id}, list.id);
    model->removal().removeFromList({anna.id}, list.id);
    m_announcer.clearHistory();
    // With the list gone there is nowhere to put the member back, so the pending undo must go too.
    // The announcements were cleared first to show that it goes without a word.
    m_store->contactRegister().deleteContactList(list.id);
    EXPECT_FALSE(model->removal().contactRemovalUndo());
    EXPECT_TRUE(announced().isEmpty());

    // Reduced motion: the banner comes and goes without animation.
    m_accessibility.setReducesMotion(true);
    const ContactList other = addList(u"Mässa"_s, {anna.id});
    // A fresh list is needed, as the first one was just deleted. The preference is read at the
    // time of the removal, not when the model was built.
    model->removal().removeFromList({anna.id}, other.id);
    EXPECT_FALSE(changes.constLast().at(0).toBool());
    // Exactly seven seconds are enough for the banner to expire. Unlike the expiry with normal
    // motion, which signals true, this one must signal false.
    m_clock.advance(7.0);
    EXPECT_FALSE(model->removal().contactRemovalUndo());
    EXPECT_FALSE(changes.constLast().at(0).toBool());
}

TEST_F(ContactRemovalTest, SuppressionItemsCountAddressesOnceAndSayWhatIsListed)
{
    // An absent optional means that the menu must not have the item at all, which differs from an
    // item that is there but disabled.
    struct Case
    {
        const char *name;
        SuppressionCandidates candidates;
        // The title expected and whether the item is enabled.
        std::optional<std::pair<QString, bool>> add;
        std::optional<QString> allow;
    };
    // The candidates are given as new addresses first, then those already listed. Numbers appear
    // in the titles when both groups have addresses, as in 2 to add beside 1 to allow; with one
    // group alone the title has no number. With no addresses at all the add item stays, disabled,
    // and with nothing but listed ones it disappears.
    const Case cases[] = {
        {"only-new", {{u"a@x.se"_s}, {}}, std::pair{u"Lägg i Skicka inte"_s, true}, std::nullopt},
        {"two-new-one-listed",
         {{u"a@x.se"_s, u"b@x.se"_s}, {u"c@x.se"_s}},
         std::pair{u"Lägg 2 adresser i Skicka inte"_s, true},
         u"Tillåt utskick till 1 adress igen…"_s},
        {"one-new-two-listed",
         {{u"a@x.se"_s}, {u"b@x.se"_s, u"c@x.se"_s}},
         std::pair{u"Lägg 1 adress i Skicka inte"_s, true},
         u"Tillåt utskick till 2 adresser igen…"_s},
        {"no-valid-address", {{}, {}}, std::pair{u"Lägg i Skicka inte"_s, false}, std::nullopt},
        {"all-listed", {{}, {u"a@x.se"_s}}, std::nullopt, u"Tillåt utskick igen…"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SuppressionItems items = SuppressionItems::of(c.candidates);
        // Presence is asserted before the contents are read, since reading an empty optional is
        // undefined. A mismatch ends the whole test, not just this row.
        ASSERT_EQ(items.add.has_value(), c.add.has_value());
        if (c.add) {
            EXPECT_EQ(items.add->title, c.add->first);
            EXPECT_EQ(items.add->enabled, c.add->second);
            // The item carries the addresses it will act on, so the caller can pass them straight
            // on without working them out again.
            EXPECT_EQ(items.add->addresses, c.candidates.toAdd);
        }
        ASSERT_EQ(items.allow.has_value(), c.allow.has_value());
        if (c.allow) {
            EXPECT_EQ(items.allow->title, *c.allow);
            EXPECT_EQ(items.allow->addresses, c.candidates.alreadySuppressed);
        }
    }
}

TEST_F(ContactRemovalTest, AddingAndAllowingAgainGoThroughTheStoreAndAreSpoken)
{
    // Capitals and a trailing space on purpose: once normalised it is the same address as the next
    // contact's, so two contacts count as one address.
    const SavedContact upper = addContact(u"Anna"_s, u"A@x.se "_s);
    const SavedContact lower = addContact(u"Anna igen"_s, u"a@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    const SavedContact cai = addContact(u"Cai"_s, u"cai@x.se"_s);
    auto model = makeModel();
    // Hidden by the search, still counted.
    model->search().setSearchText(u"Bo"_s);
    // Applies the search at once, so the test need not move the clock to get Anna's two contacts
    // out of the rows.
    model->search().refreshDisplayedContacts();

    // Asked by id and not by row, which is how contacts hidden by the search can still be counted.
    const SuppressionItems items = model->suppression().suppressionItems({upper.id, lower.id});
    ASSERT_TRUE(items.add);
    EXPECT_EQ(items.add->title, u"Lägg i Skicka inte"_s);
    model->suppression().addToSuppression(items.add->addresses);
    EXPECT_EQ(announced(), (QStringList{u"1 adress lades till i Skicka inte."_s}));
    EXPECT_TRUE(model->suppression().suppressedEmails().contains(u"a@x.se"_s)) << "the cached set follows the store";

    model->suppression().addToSuppression(model->suppression().suppressionItems({bo.id, cai.id}).add->addresses);
    // By now all three addresses are listed, including the one stored with capitals, so there is
    // nothing to add and the allow item stands alone, without a number.
    const SuppressionItems listed = model->suppression().suppressionItems({upper.id, bo.id, cai.id});
    EXPECT_FALSE(listed.add);
    ASSERT_TRUE(listed.allow);
    EXPECT_EQ(listed.allow->title, u"Tillåt utskick igen…"_s);

    // "Avbryt" changes nothing.
    model->suppression().requestAllowance({u"bo@x.se"_s, u"cai@x.se"_s});
    model->suppression().cancelAllowance();
    EXPECT_EQ(m_store->suppression().addressSet().size(), 3);

    m_announcer.clearHistory();
    model->suppression().requestAllowance({u"bo@x.se"_s, u"cai@x.se"_s});
    EXPECT_EQ(allowanceConfirmationTitle(2), u"Tillåta utskick till 2 adresser igen?"_s);
    // Acts on the addresses recorded by the request and takes none itself, so it has to follow
    // requestAllowance. It also clears them, which closes the question.
    model->suppression().allowAgain();
    EXPECT_TRUE(model->suppression().allowanceCandidateEmails().isEmpty());
    EXPECT_EQ(announced(), (QStringList{u"Kestrelay kan nu skicka till 2 adresser igen."_s}));

    // Allowed elsewhere meanwhile: nothing to say.
    m_announcer.clearHistory();
    model->suppression().requestAllowance({u"a@x.se"_s});
    // Goes to the store behind the model's back while the question is open. The confirmation then
    // has no address left to remove and so must not announce a success.
    m_store->suppression().remove({u"a@x.se"_s});
    model->suppression().allowAgain();
    EXPECT_TRUE(announced().isEmpty());
}

TEST_F(ContactRemovalTest, UsingAListAsksBeforeReplacingRealRecipients)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    // Two ids, of which one belongs to no contact. The question counts both, while applying the
    // list gives one recipient; the two numbers are checked separately below.
    const ContactList list = addList(u"Kunder"_s, {anna.id, QUuid::createUuid()});
    Campaign sampleOnly = titledCampaign(u"Vår"_s);
    // A recipient with the sample status does not count as real, so this campaign can be
    // overwritten without a question. The next one has an ordinary recipient and cannot.
    sampleOnly.recipients = {recipient(u"exempel@x.se"_s, RecipientStatus::sample)};
    Campaign real = titledCampaign(u"Höst"_s);
    real.recipients = {recipient(u"kund@x.se"_s)};
    // The order of these two calls fixes the positions used below: index 0 is the campaign with
    // the sample and index 1 the one with a real recipient.
    const QUuid sampleID = addCampaign(sampleOnly);
    const QUuid realID = addCampaign(real);

    int done = 0;
    QList<ImportSummary> summaries;
    // Builds a separate model for each campaign while the callbacks of both add to the same
    // counter and list. Those are declared earlier and so outlive the models.
    const auto modelFor = [&](const QUuid &campaignID) {
        ContactLibraryModels::Inputs inputs = libraryInputs();
        inputs.campaign = &document(campaignID);
        inputs.campaignSelectionMode = true;
        inputs.done = [&done] { ++done; };
        inputs.applied = [&summaries](const ImportSummary &summary) { summaries.append(summary); };
        return std::make_unique<ContactLibraryModels>(inputs);
    };

    // Samples are replaced unasked.
    auto samples = modelFor(sampleID);
    samples->picker().useList(list);
    EXPECT_FALSE(samples->picker().replacementCandidate());
    EXPECT_EQ(done, 1);
    ASSERT_EQ(summaries.size(), 1);
    // The sample is gone and the id without a contact was skipped, which leaves Anna alone.
    EXPECT_EQ(m_store->campaigns().at(0).recipients.size(), 1);
    EXPECT_EQ(m_store->campaigns().at(0).recipients.at(0).email, u"anna@x.se"_s);

    // A real recipient: asked first, counting every id of the list; "Avbryt" keeps the campaign.
    auto asking = modelFor(realID);
    // Here useList stops at the question. The list is kept as the candidate, and neither callback
    // runs until applyList is called.
    asking->picker().useList(list);
    ASSERT_TRUE(asking->picker().replacementCandidate());
    EXPECT_EQ(replacementConfirmationMessage(*asking->picker().replacementCandidate()),
              u"Utskickets mottagare ersätts med 2 kontakter från “\u2068Kunder\u2069”."_s);
    asking->picker().cancelReplacement();
    EXPECT_EQ(m_store->campaigns().at(1).recipients.at(0).email, u"kund@x.se"_s);
    EXPECT_EQ(done, 1);
    // Cancelling dropped the candidate, so the list has to be chosen again before there is one to
    // apply.
    asking->picker().useList(list);
    asking->picker().applyList(*asking->picker().replacementCandidate(), true);
    EXPECT_FALSE(asking->picker().replacementCandidate());
    EXPECT_EQ(m_store->campaigns().at(1).recipients.at(0).email, u"anna@x.se"_s);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(summaries.size(), 2);

    // The campaign starts sending while the question is open: "Ersätt" changes nothing, says
    // why, and the screen stays.
    QList<Campaign> campaigns = m_store->campaigns();
    campaigns[1].recipients = {recipient(u"kund@x.se"_s)};
    campaigns[1].status = CampaignStatus::running;
    seedCampaigns(campaigns);
    // The campaign is already running at this point and the question is still asked. The refusal
    // comes from applyList, which makes that call the one that guards a running campaign.
    asking->picker().useList(list);
    ASSERT_TRUE(asking->picker().replacementCandidate());
    asking->picker().applyList(*asking->picker().replacementCandidate(), true);
    // A refusal also closes the question. The reason is kept separately as an error that stays
    // until it is cleared.
    EXPECT_FALSE(asking->picker().replacementCandidate());
    EXPECT_EQ(asking->picker().listUseError(),
              u"Utskicket skickas just nu, så dess mottagare kan inte ändras. Försök igen när det är pausat."_s);
    EXPECT_EQ(m_store->campaigns().at(1).recipients.at(0).email, u"kund@x.se"_s);
    // Both counts are unchanged since the last replacement: a refused one must not report
    // completion, or the screen would close over the error.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(summaries.size(), 2);
    asking->picker().clearListUseError();
    EXPECT_FALSE(asking->picker().listUseError());
}

TEST_F(ContactRemovalTest, TheBarsCountTheSelectionAndOfferWhatApplies)
{
    // One new address and none listed, which gives a single suppression item for the bars below to
    // include.
    const SuppressionItems add = SuppressionItems::of({{u"a@x.se"_s}, {}});
    // The numbers are the selected, the shown and the total contacts. With nothing selected and no
    // search there is a count but no action, even though a list is shown.
    const ContactSelectionBarContent none = ContactSelectionBarContent::of(0, 3, 10, {}, true, QString());
    EXPECT_TRUE(none.selectionText.isEmpty());
    EXPECT_EQ(none.countText, u"3 av 10 kontakter"_s);
    EXPECT_FALSE(none.hasActions());

    const ContactSelectionBarContent one = ContactSelectionBarContent::of(1, 3, 10, add, true, u" "_s);
    EXPECT_EQ(one.selectionText, u"1 kontakt markerad"_s);
    QStringList titles;
    for (const SelectionBarAction &action : one.selectionActions)
        titles.append(action.title);
    // The order counts as well: suppression first, then leaving the list, then deletion, with
    // deselecting last.
    EXPECT_EQ(titles,
              (QStringList{u"Lägg i Skicka inte"_s, u"Ta bort från listan"_s, u"Radera från kontaktregistret…"_s,
                           u"Avmarkera"_s}));
    ASSERT_TRUE(one.clearSearch) << "a search of one space can be cleared";
    EXPECT_EQ(one.clearSearch->title, u"Rensa sökning"_s);

    const ContactSelectionBarContent two = ContactSelectionBarContent::of(2, 3, 3, add, false, QString());
    EXPECT_EQ(two.selectionText, u"2 kontakter markerade"_s);
    // The same contents as before but for the removal from the list: four actions less one.
    EXPECT_EQ(two.selectionActions.size(), 3) << "no list, no removal from it";

    {
        // A list of one: the noun goes with the number in scope.
        const InterfaceTable english(u"en"_s);
        EXPECT_EQ(ContactSelectionBarContent::of(0, 1, 1, {}, true, QString()).countText, u"1 of 1 contact"_s);
        // The noun follows the total and not the number shown: 0 of 1 is still "contact", while 1
        // of 2 is "contacts".
        EXPECT_EQ(ContactSelectionBarContent::of(0, 0, 1, {}, true, QString()).countText, u"0 of 1 contact"_s);
        EXPECT_EQ(ContactSelectionBarContent::of(0, 1, 2, {}, true, QString()).countText, u"1 of 2 contacts"_s);
    }

    ContactList empty = contactList(u"Tom"_s);
    ContactList full = contactList(u"Kunder"_s, {QUuid::createUuid()});
    struct Case
    {
        const char *name;
        std::optional<ContactList> list;
        bool locked;
        bool canApply;
        QString status;
    };
    // Applying needs a chosen list that has members and a campaign that is not locked. The last
    // two rows differ in the lock alone: it takes away the button but leaves the status text as it
    // is.
    const Case cases[] = {
        {"no-list", std::nullopt, false, false, u"Välj en sparad lista i vänsterspalten"_s},
        {"empty-list", empty, false, false, u"0 kontakter i “\u2068Tom\u2069”"_s},
        {"locked", full, true, false, u"1 kontakt i “\u2068Kunder\u2069”"_s},
        {"usable", full, false, true, u"1 kontakt i “\u2068Kunder\u2069”"_s},
    };
    // One member reads in the singular, in the bar and in the question before replacing.
    const InterfaceTable swedish(u"sv"_s);
    EXPECT_EQ(replacementConfirmationMessage(full),
              u"Utskickets mottagare ersätts med 1 kontakt från “\u2068Kunder\u2069”."_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignSelectionBarContent bar = CampaignSelectionBarContent::of(c.list, c.locked, true, true);
        EXPECT_EQ(bar.canApply, c.canApply);
        EXPECT_EQ(bar.status, c.status);
        // Checked apart from canApply, because an empty list counts as chosen though it cannot be
        // used.
        EXPECT_EQ(bar.hasList, c.list.has_value());
    }
    // The two calls differ in the last argument only, so that argument alone decides whether
    // saving the recipients is offered.
    EXPECT_FALSE(CampaignSelectionBarContent::of(full, false, true, false).offersSavingRecipients);
    EXPECT_TRUE(CampaignSelectionBarContent::of(full, false, true, true).offersSavingRecipients);
}

} // namespace
