/*
 * Tests the section that ties a campaign to a saved contact list, over a store with one campaign.
 * The section asks its owner to request, refresh or show lists through callbacks; the fixture
 * records those requests and, when told to, plays an owner who confirms a refresh. Tests click or
 * emit a choice, then check both what was asked for and which notices, counts and picker entries
 * are shown. Several tests change the store after the section is built, so they also check that it
 * follows such changes.
 */
#include "views/compose/RecipientListSection.h"

#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"

#include "model/Campaign.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The section over a store with one campaign; what the section asks its owner for is recorded.
class RecipientListSectionTest : public DocumentFixture
{
protected:
    RecipientListSectionTest()
    {
        Campaign campaign = titledCampaign(u"Vår"_s);
        m_campaignID = addCampaign(campaign);
    }

    // Builds and shows the section at a fixed size. The callbacks capture the fixture, so the
    // section must not outlive it; the tests hold it in a local variable, which is destroyed
    // first.
    std::unique_ptr<RecipientListSection> makeSection()
    {
        RecipientListSection::Actions actions;
        actions.requestList = [this](const ContactList &list) { m_requested.append(list.name); };
        actions.refreshList = [this](const ContactList &list) {
            m_refreshed.append(list.name);
            // Plays the owner who agrees to the refresh: the list is applied and its import
            // summary kept. The summary is not passed on to the section from here, so the test has
            // to call setSelectionSummary() itself. When the flag is off, the request is recorded
            // and the store stays untouched.
            if (m_confirmRefresh)
                m_summary = m_store->contactRegister().applyContactList(list.id, m_campaignID, true);
        };
        actions.showContacts = [this](const std::optional<QUuid> &listID) { m_shownLists.append(listID); };
        auto section = std::make_unique<RecipientListSection>(document(m_campaignID), std::move(actions));
        section->resize(340, 400);
        section->show();
        return section;
    }

    // Refers into the store's own list, unlike a snapshot. Copy the parts you need before changing
    // the store, or they may change or vanish underneath you.
    const Campaign &stored() const { return m_store->campaigns().first(); }
    // Edits a copy and seeds the store with it as the only campaign. Fields that the change leaves
    // alone keep their values, including the id that the open document uses.
    void changeCampaign(const std::function<void(Campaign &)> &change)
    {
        Campaign campaign = stored();
        change(campaign);
        seedCampaigns({campaign});
    }

    static QStringList pickerTexts(const RecipientListSection &section)
    {
        QStringList texts;
        for (int i = 0; i < section.picker()->count(); ++i)
            texts.append(section.picker()->itemText(i));
        return texts;
    }
    template<typename T = QWidget>
    static T *part(const RecipientListSection &section, const QString &name)
    {
        // A missing part is a recorded failure with null returned, so shows() checks for null
        // while callers that use the part directly do not.
        T *found = section.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static bool shows(const RecipientListSection &section, const QString &name)
    {
        QWidget *found = part(section, name);
        // Asks whether the part would be visible if the section were, which leaves out whether the
        // test's window is actually on screen.
        return found && found->isVisibleTo(&section);
    }

    QUuid m_campaignID;
    QStringList m_requested;
    QStringList m_refreshed;
    QList<std::optional<QUuid>> m_shownLists;
    bool m_confirmRefresh = false;
    ImportSummary m_summary;
};

TEST_F(RecipientListSectionTest, WithoutSavedListsItOffersToCreateOne)
{
    const auto section = makeSection();

    EXPECT_TRUE(shows(*section, u"compose-recipients-prompt"_s));
    EXPECT_TRUE(shows(*section, u"compose-recipients-empty"_s));
    EXPECT_FALSE(shows(*section, u"compose-recipients-picker"_s));
    EXPECT_FALSE(shows(*section, u"compose-recipients-status"_s));

    // "Öppna listor" opens the library without a list; "Listor" on the campaign's list, which has
    // none here and then one that was deleted since.
    QTest::mouseClick(part<QPushButton>(*section, u"compose-recipients-open-lists"_s), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(*section, u"compose-recipients-lists"_s), Qt::LeftButton);
    const QUuid gone = QUuid::createUuid();
    changeCampaign([&](Campaign &campaign) { campaign.recipientSourceListID = gone; });
    QTest::mouseClick(part<QPushButton>(*section, u"compose-recipients-lists"_s), Qt::LeftButton);
    // The order follows the clicks: the first two pass no list, the third passes the id just set.
    // That id has no list behind it and is still handed on as it is, so the owner has to cope with
    // an unknown one.
    EXPECT_EQ(m_shownLists, (QList<std::optional<QUuid>>{std::nullopt, std::nullopt, gone}));
    EXPECT_EQ(part<QPushButton>(*section, u"compose-recipients-lists"_s)->toolTip(), u"Visa kontakthanteringen"_s);
}

TEST_F(RecipientListSectionTest, ThePickerOffersTheListsByNameAndAsksForTheChosenOne)
{
    const SavedContact bo = addContact(u"Bo"_s, u"bo@firma.se"_s);
    // "b" is created before "A", so the expected order shows that the lists are sorted by name and
    // not by creation.
    addList(u"b"_s, {bo.id});
    addList(u"A"_s);
    const auto section = makeSection();

    // Entry 0 is a placeholder, so list entries start at 1. The count takes the plural at zero and
    // the singular at one.
    EXPECT_EQ(
        pickerTexts(*section),
        (QStringList{u"Välj en sparad lista"_s, u"\u2068A\u2069 · 0 kontakter"_s, u"\u2068b\u2069 · 1 kontakt"_s}));
    EXPECT_EQ(section->picker()->accessibleName(), u"Kontaktlista"_s);
    EXPECT_LE(section->picker()->maximumWidth(), 520);
    EXPECT_FALSE(shows(*section, u"compose-recipients-empty"_s));
    EXPECT_FALSE(shows(*section, u"compose-recipients-legacy"_s));

    // The placeholder stands for no list and must ask for nothing, so the single request recorded
    // comes from index 2, the list "b".
    emit section->picker()->activated(0);
    emit section->picker()->activated(2);

    EXPECT_EQ(m_requested, QStringList{u"b"_s});
    // The choice waits for the owner: the picker goes on showing the campaign's (lack of a) list.
    EXPECT_EQ(section->picker()->currentIndex(), 0);
}

TEST_F(RecipientListSectionTest, TheCampaignsOwnListIsNotRequestedAgainButUpdateAlwaysAsks)
{
    // Example addresses only: the copy is samples, and "Uppdatera" still goes to the owner.
    const SavedContact sample = addContact(u"Exempel"_s, u"anna@example.com"_s);
    const ContactList list = addList(u"Kunder"_s, {sample.id});
    m_store->contactRegister().applyContactList(list.id, m_campaignID, true);
    // Guards the setup: the count of zero further down only means something if the copied
    // recipient really is a sample.
    ASSERT_EQ(stored().recipients.first().status, RecipientStatus::sample);
    const auto section = makeSection();
    ASSERT_EQ(section->picker()->currentText(), u"\u2068Kunder\u2069 · 1 kontakt"_s);

    // Choosing the entry already selected is not a new choice, so no request follows. The refresh
    // button is the way to fetch the same list again, and it asks even though no recipient is
    // ready.
    emit section->picker()->activated(section->picker()->currentIndex());
    QTest::mouseClick(part<QPushButton>(*section, u"compose-recipients-refresh"_s), Qt::LeftButton);

    EXPECT_EQ(m_requested, QStringList());
    EXPECT_EQ(m_refreshed, QStringList{u"Kunder"_s});
    EXPECT_FALSE(shows(*section, u"compose-recipients-prompt"_s));
    EXPECT_TRUE(shows(*section, u"compose-recipients-status"_s));
    EXPECT_EQ(part<QLabel>(*section, u"compose-recipients-ready"_s)->text(), u"0 mottagare redo"_s);
    EXPECT_EQ(part<QPushButton>(*section, u"compose-recipients-refresh"_s)->toolTip(),
              u"Hämta en ny kopia efter att listan har ändrats"_s);
}

TEST_F(RecipientListSectionTest, UpdatingACompletedCampaignKeepsTheDeliveredOutcomes)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@firma.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@firma.se"_s);
    const SavedContact bad = addContact(u"Fel"_s, u"fel.firma.se"_s);
    ContactList list = addList(u"Kunder"_s, {anna.id, bo.id});
    m_store->contactRegister().applyContactList(list.id, m_campaignID, true);
    // Marks both recipients as sent with a time, so a refresh that rebuilt them from the contacts
    // would lose visible data.
    changeCampaign([](Campaign &campaign) {
        for (Recipient &recipient : campaign.recipients) {
            recipient.status = RecipientStatus::sentViaMail;
            recipient.handedToMailAt = Timestamp(900.0);
        }
        campaign.status = CampaignStatus::completed;
    });
    // A copy, so the refresh below cannot alter what it is compared with.
    const QList<Recipient> delivered = stored().recipients;
    // The list gains a new address, an invalid one and Anna a second time.
    const SavedContact cilla = addContact(u"Cilla"_s, u"cilla@firma.se"_s);
    const SavedContact annaAgain = addContact(u"Anna igen"_s, u"ANNA@firma.se"_s);
    // Adds one valid address, one without an "@" and one that differs from Anna's only in letter
    // case. The seeding that follows is needed because this changes just the local list.
    list.contactIDs += {cilla.id, bad.id, annaAgain.id};
    seedLists({list});
    m_confirmRefresh = true;
    const auto section = makeSection();

    QTest::mouseClick(part<QPushButton>(*section, u"compose-recipients-refresh"_s), Qt::LeftButton);
    section->setSelectionSummary(m_summary);

    // Two sent recipients plus three added contacts make five. The first two are unchanged, Cilla
    // is pending, and only she counts as ready, since the sent, invalid and duplicate ones do not.
    // The summary line names the other two: one invalid, one duplicate.
    ASSERT_EQ(stored().recipients.size(), 5);
    EXPECT_EQ(stored().recipients.mid(0, 2), delivered);
    EXPECT_EQ(stored().recipients.at(2).status, RecipientStatus::pending);
    EXPECT_EQ(part<QLabel>(*section, u"compose-recipients-ready"_s)->text(), u"1 mottagare redo"_s);
    EXPECT_TRUE(shows(*section, u"compose-recipients-skipped"_s));
    EXPECT_EQ(part<QLabel>(*section, u"compose-recipients-skipped-text"_s)->text(),
              u"1 ogiltig adress och 1 dubblett hoppades över."_s);
}

TEST_F(RecipientListSectionTest, RecipientsWithoutAListShowTheLegacyNoticeUntilAListIsChosen)
{
    addList(u"Kunder"_s);
    // Gives the campaign a recipient but no source list, the state in which the legacy notice
    // appears together with the prompt to choose a list.
    changeCampaign([](Campaign &campaign) { campaign.recipients = {recipient(u"hand@firma.se"_s)}; });
    const auto section = makeSection();

    EXPECT_TRUE(shows(*section, u"compose-recipients-legacy"_s));
    EXPECT_TRUE(shows(*section, u"compose-recipients-prompt"_s));
    EXPECT_FALSE(shows(*section, u"compose-recipients-status"_s));
    EXPECT_FALSE(shows(*section, u"compose-recipients-skipped"_s));

    // Deleting the campaign's list later brings the notice back; the recipients stay.
    const ContactList other = addList(u"Styrelsen"_s);
    m_store->contactRegister().applyContactList(other.id, m_campaignID, true);
    EXPECT_FALSE(shows(*section, u"compose-recipients-legacy"_s));
    // "Styrelsen" has no contacts, so a recipient is set by hand for the notice to concern. The
    // edited copy keeps the list's id, and it is deleting the list that brings the notice back,
    // with the picker returning to its placeholder.
    changeCampaign([](Campaign &campaign) { campaign.recipients = {recipient(u"hand@firma.se"_s)}; });
    m_store->contactRegister().deleteContactList(other.id);
    EXPECT_TRUE(shows(*section, u"compose-recipients-legacy"_s));
    EXPECT_EQ(section->picker()->currentIndex(), 0);
}

} // namespace
