/*
 * Checks the alerts that ask before a campaign or contact list is deleted or the example campaign
 * is reset. A test puts a candidate in a slot of the navigation; the alert opens in the next turn
 * of the event loop, and the button pressed decides whether the store and the reminders change.
 * Either answer empties the slot. The fixture joins a real store, a fake notification center and
 * an active campaign id set by the tests, so that each outcome can be read back from the store,
 * the recorded removals and the navigation.
 */
#include "AppTestSupport.h"
#include "support/FakeNotificationCenter.h"
#include "support/RecordBuilders.h"

#include "app/ConfirmationAlerts.h"
#include "foundation/UuidText.h"
#include "store/CampaignStore.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

TEST(RootConfirmationsTest, MessagesQuoteTheNameUnchangedAndEndByWhatIsLost)
{
    Campaign campaign = titledCampaign(u"Vår \"stora\" ”nyhet”"_s);
    // Isolated, so that a right-to-left name cannot turn the sentence around it.
    EXPECT_EQ(
        RootConfirmations::campaignDeletionMessage(campaign),
        u"“\u2068Vår \"stora\" ”nyhet”\u2069” och dess lokala historik raderas. Skickade mejl finns kvar i Apple Mail."_s);
    // A default schedule is enough for the campaign to count as scheduled, and the sentence then
    // names the planned start in place of the local history.
    campaign.schedule = CampaignSchedule();
    EXPECT_EQ(
        RootConfirmations::campaignDeletionMessage(campaign),
        u"“\u2068Vår \"stora\" ”nyhet”\u2069” och dess schemalagda start tas bort. Skickade mejl finns kvar i Apple Mail."_s);
    // The "%@" belongs to the name and must come out as typed, not be taken for a placeholder when
    // the message is put together.
    EXPECT_EQ(RootConfirmations::contactListDeletionMessage(contactList(u"Kunder %@"_s)),
              u"“\u2068Kunder %@\u2069” raderas. Kontakterna finns kvar under Alla kontakter."_s);
}

// The alerts over a real store, a fake notification center and an engine the test sets active.
class ConfirmationAlertsTest : public AppServicesFixture
{
protected:
    // Runs before SetUp, so the services made there get settings in memory and not the fixture's
    // settings file.
    ConfirmationAlertsTest() { m_settings = SettingsStore::inMemory(); }

    void SetUp() override
    {
        m_services = makeServices();
        m_scheduled.title = u"Schemalagd"_s;
        m_scheduled.schedule = CampaignSchedule();
        m_starter.isStarterExample = true;
        // The example has a schedule but gets no reminder below; the reset test adds that one
        // itself.
        m_starter.schedule = CampaignSchedule();
        // Starts from the store's own state and replaces only these fields, so the rest stays as a
        // new store has it.
        CampaignStoredState state = store().makeStoredState();
        state.campaigns = {m_plain, m_scheduled, m_starter};
        state.selectedCampaignID = m_plain.id;
        state.contactLists = {m_kunder, m_leverantorer};
        store().replaceState(state);
        // A pending reminder of the scheduled campaign and one the tests must not touch.
        QCoro::waitFor(m_notifications.addReminder(uuidText(m_scheduled.schedule->id), u"t"_s, u"b"_s, 60));
        QCoro::waitFor(m_notifications.addReminder(u"OTHER"_s, u"t"_s, u"b"_s, 60));
        // The active campaign is passed as a callback, so the alerts see the value m_active has
        // when they ask and not the one it had here.
        m_alerts = std::make_unique<ConfirmationAlerts>(
            RootConfirmations::Services{
                .store = store(), .notifications = m_notifications, .activeCampaignID = [this] { return m_active; }},
            m_navigation, &m_window);
    }
    CampaignStore &store() { return m_services->store(); }
    bool hasCampaign(const QUuid &id)
    {
        for (const Campaign &campaign : store().campaigns()) {
            if (campaign.id == id)
                return true;
        }
        return false;
    }
    // The alert opens in the next turn of the event loop.
    QMessageBox *openAlert(const QString &name)
    {
        // Filling the slot must not open the alert at once, and one left from an earlier round
        // would be mistaken for the new one. This is EXPECT because a fatal assertion works only
        // in a function that returns void.
        EXPECT_EQ(m_window.findChild<QMessageBox *>(name), nullptr);
        QCoreApplication::processEvents();
        return m_window.findChild<QMessageBox *>(name);
    }
    // Finds the button by object name, so its text does not matter. The extra turn of the event
    // loop lets work queued by the click finish before the test looks at the result. The alert
    // must not be null, and the tests do not use its pointer after this call.
    void press(QMessageBox *alert, const QString &button)
    {
        alert->findChild<QPushButton *>(button)->click();
        QCoreApplication::processEvents();
    }

    Campaign m_plain = titledCampaign(u"Vanlig"_s);
    Campaign m_scheduled = titledCampaign();
    Campaign m_starter = titledCampaign(u"Exempel"_s);
    ContactList m_kunder = contactList(u"Kunder"_s);
    ContactList m_leverantorer = contactList(u"Leverantörer"_s);
    // The campaign whose run is under way; empty means that nothing is being sent.
    std::optional<QUuid> m_active;
    FakeNotificationCenter m_notifications;
    RootNavigation m_navigation;
    QWidget m_window;
    std::unique_ptr<AppServices> m_services;
    // Declared last, so the alerts are destroyed before the services, window, navigation and
    // notification center they were built with.
    std::unique_ptr<ConfirmationAlerts> m_alerts;
};

TEST_F(ConfirmationAlertsTest, DeletingAScheduledCampaignRemovesExactlyItsReminderFirst)
{
    m_navigation.setDeleteCandidate(m_scheduled);
    QMessageBox *alert = openAlert(u"confirm-delete-campaign"_s);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Radera utskicket?"_s);
    EXPECT_EQ(alert->informativeText(), RootConfirmations::campaignDeletionMessage(m_scheduled));
    EXPECT_EQ(alert->findChild<QPushButton *>(u"confirm-button"_s)->text(), u"Radera"_s);
    press(alert, u"confirm-button"_s);

    EXPECT_FALSE(hasCampaign(m_scheduled.id));
    // One removal call with one identifier, which is the schedule's id and not the campaign's.
    EXPECT_EQ(m_notifications.removals(), (QList<QStringList>{{uuidText(m_scheduled.schedule->id)}}));
    EXPECT_EQ(m_notifications.pendingIdentifiers(), QStringList{u"OTHER"_s});
    EXPECT_FALSE(m_navigation.deleteCandidate());
}

// A title that looks like markup is shown as the text it is, and opens nothing.
TEST_F(ConfirmationAlertsTest, TheDeleteAlertShowsAHostileTitleAsPlainText)
{
    // The title holds a link, an image, a right-to-left override and a bell character. The markup
    // must come out as typed, while the override becomes U+FFFD and the bell its visible symbol
    // U+2407.
    Campaign hostile = titledCampaign(u"<a href=\"https://x.example\">Klicka</a><img src=\"/etc/x\">\u202Egpj.exe\a"_s);
    m_navigation.setDeleteCandidate(hostile);
    QMessageBox *alert = openAlert(u"confirm-delete-campaign"_s);
    ASSERT_NE(alert, nullptr);
    // This is the name Qt itself gives the label, which QMessageBox creates only once it has an
    // informative text.
    auto *informative = alert->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(informative->textFormat(), Qt::PlainText);
    EXPECT_FALSE(informative->openExternalLinks());
    EXPECT_EQ(informative->text(),
              u"“\u2068<a href=\"https://x.example\">Klicka</a><img src=\"/etc/x\">\uFFFDgpj.exe\u2407\u2069” och dess "
              "lokala historik raderas. Skickade mejl finns kvar i Apple Mail."_s);
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    press(alert, u"cancel-button"_s);
}

TEST_F(ConfirmationAlertsTest, DeletingAnUnscheduledCampaignTouchesNoNotification)
{
    m_navigation.setDeleteCandidate(m_plain);
    press(openAlert(u"confirm-delete-campaign"_s), u"confirm-button"_s);
    EXPECT_FALSE(hasCampaign(m_plain.id));
    EXPECT_TRUE(m_notifications.removals().isEmpty());
    // The store selects the first remaining campaign.
    EXPECT_EQ(store().selectedCampaignID(), m_scheduled.id);
}

TEST_F(ConfirmationAlertsTest, CancellingAnyAlertLeavesTheStoreAndEmptiesTheSlot)
{
    // Each row fills one slot and tells whether that slot is still held, so the same steps run for
    // all three alerts.
    const struct
    {
        const char *alert;
        std::function<void()> ask;
        std::function<bool()> slotHolds;
    } rows[] = {
        {"confirm-delete-campaign", [this] { m_navigation.setDeleteCandidate(m_scheduled); },
         [this] { return m_navigation.deleteCandidate().has_value(); }},
        {"confirm-delete-contact-list", [this] { m_navigation.setContactListDeletionCandidate(m_kunder); },
         [this] { return m_navigation.contactListDeletionCandidate().has_value(); }},
        {"confirm-reset-example", [this] { m_navigation.setResetExampleCandidate(m_starter); },
         [this] { return m_navigation.resetExampleCandidate().has_value(); }},
    };
    const CampaignStoredState before = store().makeStoredState();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.alert);
        row.ask();
        QMessageBox *alert = openAlert(QString::fromLatin1(row.alert));
        ASSERT_NE(alert, nullptr);
        press(alert, u"cancel-button"_s);
        EXPECT_FALSE(row.slotHolds());
        // Compares the whole stored state, so a cancel that changed a list or the selection would
        // show as well as one that removed a campaign.
        EXPECT_EQ(store().makeStoredState(), before);
    }
    EXPECT_TRUE(m_notifications.removals().isEmpty());
}

TEST_F(ConfirmationAlertsTest, DeletingTheLastCampaignLeavesANewSelectedOne)
{
    CampaignStoredState state = store().makeStoredState();
    state.campaigns = {m_plain};
    store().replaceState(state);
    m_navigation.setDeleteCandidate(m_plain);
    press(openAlert(u"confirm-delete-campaign"_s), u"confirm-button"_s);
    ASSERT_EQ(store().campaigns().size(), 1);
    // The store is not left without a campaign: deleting the only one gives a fresh one with
    // another id, which also becomes the selected one.
    EXPECT_NE(store().campaigns().first().id, m_plain.id);
    EXPECT_EQ(store().selectedCampaignID(), store().campaigns().first().id);
}

TEST_F(ConfirmationAlertsTest, DeletingAListClearsTheChoiceOnlyWhenItWasChosen)
{
    const struct
    {
        const char *name;
        ContactList deleted;
        std::optional<QUuid> chosenAfter;
    } rows[] = {
        {"another list chosen", m_leverantorer, m_kunder.id},
        {"the chosen list", m_kunder, std::nullopt},
    };
    // The rounds share one store but delete different lists. In the first, Leverantörer goes and
    // Kunder stays chosen; in the second, Kunder itself goes and the choice becomes empty.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        m_navigation.setSelectedContactListID(m_kunder.id);
        m_navigation.setContactListDeletionCandidate(row.deleted);
        // Both rounds open an alert of this name, so the first must be gone before the second is
        // asked for.
        QMessageBox *alert = openAlert(u"confirm-delete-contact-list"_s);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->text(), u"Radera kontaktlistan?"_s);
        press(alert, u"confirm-button"_s);
        for (const ContactList &list : store().contactRegister().contactLists())
            EXPECT_NE(list.id, row.deleted.id);
        EXPECT_EQ(m_navigation.selectedContactListID(), row.chosenAfter);
        EXPECT_FALSE(m_navigation.contactListDeletionCandidate());
    }
}

TEST_F(ConfirmationAlertsTest, ResettingAScheduledExampleRemovesItsReminderAndRebuildsIt)
{
    // SetUp adds no reminder for the example, so without this line the reset would have none to
    // remove.
    QCoro::waitFor(m_notifications.addReminder(uuidText(m_starter.schedule->id), u"t"_s, u"b"_s, 60));
    m_navigation.setResetExampleCandidate(m_starter);
    QMessageBox *alert = openAlert(u"confirm-reset-example"_s);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Återställ exempelkampanjen?"_s);
    EXPECT_EQ(alert->informativeText(),
              u"Text, mottagare och egna fält återgår till det ursprungliga säkra exemplet."_s);
    EXPECT_EQ(alert->findChild<QPushButton *>(u"confirm-button"_s)->text(), u"Återställ"_s);
    press(alert, u"confirm-button"_s);
    EXPECT_EQ(m_notifications.removals(), (QList<QStringList>{{uuidText(m_starter.schedule->id)}}));
    // The reset keeps the campaign's id, so the rebuilt example is found by it; the missing
    // schedule and the new title show that its contents were replaced.
    const Campaign rebuilt = *std::find_if(store().campaigns().cbegin(), store().campaigns().cend(),
                                           [this](const Campaign &c) { return c.id == m_starter.id; });
    EXPECT_FALSE(rebuilt.isScheduled());
    EXPECT_NE(rebuilt.title, m_starter.title);
}

TEST_F(ConfirmationAlertsTest, ACampaignWhoseRunStartedWhileTheAlertWasOpenIsKept)
{
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "delete");
        const Campaign &candidate = reset ? m_starter : m_scheduled;
        if (reset)
            m_navigation.setResetExampleCandidate(candidate);
        else
            m_navigation.setDeleteCandidate(candidate);
        QMessageBox *alert = openAlert(reset ? u"confirm-reset-example"_s : u"confirm-delete-campaign"_s);
        ASSERT_NE(alert, nullptr);
        // The run starts only once the alert is open, so a check made when the question is asked
        // would miss it; the id must be compared when the button is pressed.
        m_active = candidate.id;
        press(alert, u"confirm-button"_s);
        // Cleared so that the next round opens its alert with no run under way.
        m_active.reset();
        ASSERT_TRUE(hasCampaign(candidate.id));
        // Compares the whole campaign, since the id alone would not reveal a reset: that keeps the
        // id and changes the contents.
        EXPECT_TRUE(std::find(store().campaigns().cbegin(), store().campaigns().cend(), candidate)
                    != store().campaigns().cend());
        // The campaign is kept with its schedule, so its reminder must stay too.
        EXPECT_TRUE(m_notifications.removals().isEmpty());
        EXPECT_FALSE(m_navigation.deleteCandidate());
        EXPECT_FALSE(m_navigation.resetExampleCandidate());
    }
}

} // namespace
