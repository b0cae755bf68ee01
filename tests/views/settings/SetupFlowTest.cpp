/*
 * Tests the logic behind the setup steps without a page: which step is current, whether it is
 * complete, what advancing and going back do, and how sender, test address and signature are
 * filled in. Step, sender and test address live in the settings, which tests write directly; the
 * flow reacts to such writes, for instance by loading a closing. make() builds a mail service from
 * a preset World and the flow over it. The signature stays in the flow until advancing saves it to
 * the service. The order in which a test writes sender, step and signature therefore matters.
 */
#include "views/settings/SetupFlow.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"
#include "support/LocalClientSeams.h"
#include "support/NoScripts.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const MailSenderProfile annaWork{u"Arbete"_s, u"Anna Berg"_s, u"anna@work.example"_s, u"K1"_s};
// Its mixed-case address shows that a match ignores case while the profile's spelling is what
// comes out.
const MailSenderProfile boWork{u"Arbete"_s, u""_s, u"Bo@Work.example"_s, u"K1"_s};

QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

// What a case presets: the mail client's profiles (none: not connected), whether the process was
// trusted at launch, the stored closings.
struct World
{
    // No value leaves the service without a configuration; an empty list gives it one that has no
    // profiles.
    std::optional<QList<MailSenderProfile>> profiles = QList<MailSenderProfile>{annaWork, boWork};
    bool trustedAtLaunch = true;
    QList<SenderLocalizedClosing> closings;
};

World withProfiles(std::optional<QList<MailSenderProfile>> profiles)
{
    World world;
    world.profiles = std::move(profiles);
    return world;
}

World trusted(bool atLaunch)
{
    World world;
    world.trustedAtLaunch = atLaunch;
    return world;
}

// A flow over settings in memory and a mail service whose configuration, trust and closings a
// case presets. The trust is the local mail client's: untrusted while its fault is on, read when
// the service is made (at launch) and again whenever the flow asks.
class SetupFlowTest : public ::testing::Test
{
protected:
    // The fault is set before the service is made, because that is when trust at launch is read.
    // The settings are not replaced, so a second make() in a test goes on with the stored step,
    // sender and test address. The new flow reports no accessibility until trustNow() has it read.
    void make(const World &world = World())
    {
        client.setFault(SimulatedMailFault::accessibilityDenied, !world.trustedAtLaunch);
        MailService::Options options;
        if (world.profiles)
            options.configuration = MailConfiguration{*world.profiles};
        options.senderClosings = world.closings;
        mail = std::make_unique<MailService>(test::localClientSeams(client, pasteboard, clock, scripts), settings,
                                             options);
        flow = std::make_unique<SetupFlow>(*settings, *mail, u"sv"_s);
    }
    void trustNow(bool trusted)
    {
        client.setFault(SimulatedMailFault::accessibilityDenied, !trusted);
        flow->refreshAccessibility();
    }
    // Writes the raw value past the flow, which allows numbers that name no step. The flow notices
    // the change: on step 2 it loads a signature, on step 3 it fills in an empty test address.
    void setStep(qint64 step) { settings->setValue(u"kestrelay.setup.step"_s, step); }
    qint64 storedStep() const { return settings->integer(u"kestrelay.setup.step"_s).value_or(0); }
    QString stored(const QString &key) const { return settings->string(key).value_or(u"<none>"_s); }
    void setSender(const QString &address) { settings->setValue(u"kestrelay.defaultSenderAddress"_s, address); }
    void setTestAddress(const QString &address) { settings->setValue(u"testRecipientEmail"_s, address); }

    QTemporaryDir dir;
    VirtualClock clock;
    ProcessPasteboard pasteboard;
    LocalMailClient client{QDir(dir.path()).filePath(u"Mail"_s), clock, pasteboard};
    std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    test::NoScripts scripts;
    std::unique_ptr<MailService> mail;
    std::unique_ptr<SetupFlow> flow;
};

TEST_F(SetupFlowTest, StoredValuesNameStepsAndOthersActAsTheMailStep)
{
    struct Case
    {
        qint64 stored;
        KestrelaySetupStep step;
        int position;
        int completed;
        bool back;
    };
    // From -1 to 3 the position is the stored number plus 2, so 2 gives 4. One step fewer is
    // completed, except at -1, where the installed step already counts as done. The numbers
    // outside that range give the same results as 0.
    const Case cases[] = {
        {-2, KestrelaySetupStep::mailAccess, 2, 1, false}, {-1, KestrelaySetupStep::installed, 1, 1, false},
        {0, KestrelaySetupStep::mailAccess, 2, 1, false},  {1, KestrelaySetupStep::defaultSender, 3, 2, true},
        {2, KestrelaySetupStep::signature, 4, 3, true},    {3, KestrelaySetupStep::testRecipient, 5, 4, true},
        {4, KestrelaySetupStep::mailAccess, 2, 1, false},  {9, KestrelaySetupStep::mailAccess, 2, 1, false},
    };
    make();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        setStep(c.stored);
        EXPECT_EQ(flow->currentStep(), c.step);
        EXPECT_EQ(flow->position(), c.position);
        EXPECT_EQ(flow->completedCount(), c.completed);
        EXPECT_EQ(flow->showsBack(), c.back);
        // Reading never rewrites the stored value.
        EXPECT_EQ(storedStep(), c.stored);
    }
}

TEST_F(SetupFlowTest, CardsAreCompletedBeforeTheCurrentStep)
{
    make();
    using S = KestrelaySetupStep;
    using C = SetupFlow::CardState;
    struct Case
    {
        qint64 stored;
        QList<C> cards; // installed ... testRecipient
    };
    // At -1 no card is current: the installed step shows as completed and the rest wait. The
    // unknown 9 gives the cards of the mail step.
    const Case cases[] = {
        {-1, {C::completed, C::upcoming, C::upcoming, C::upcoming, C::upcoming}},
        {2, {C::completed, C::completed, C::completed, C::current, C::upcoming}},
        {9, {C::completed, C::current, C::upcoming, C::upcoming, C::upcoming}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        setStep(c.stored);
        QList<C> cards;
        for (S step : SetupStep::allSteps())
            cards.append(flow->cardState(step));
        EXPECT_EQ(cards, c.cards);
    }
}

TEST_F(SetupFlowTest, ReadinessFollowsTheMailClientTheSettingsAndTheSignature)
{
    struct Case
    {
        const char *name;
        QString storedSender;
        QByteArray signature;
        QString testAddress;
        QString expectedSender;
        bool hasContent;
    };
    // The sender is trimmed and matched without regard to case, and comes out in the profile's
    // spelling; an address that no profile has comes out empty. The test address passes through
    // untouched, spaces included. Whitespace, no bytes and unreadable bytes all count as a
    // signature without content.
    const Case cases[] = {
        {"CaseAndSpacesMatch", u"  ANNA@work.EXAMPLE "_s, rtf(u"Hej"_s), u" t@x.se "_s, u"anna@work.example"_s, true},
        {"ProfileSpellingKept", u"bo@work.example"_s, rtf(u" \n\t "_s), u""_s, u"Bo@Work.example"_s, false},
        {"UnlistedAddress", u"cleo@work.example"_s, QByteArray(), u"x"_s, u""_s, false},
        {"Unreadable", u""_s, QByteArray("not rtf at all"), u""_s, u""_s, false},
    };
    make();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSender(c.storedSender);
        setTestAddress(c.testAddress);
        flow->setSignatureRTF(c.signature);
        const KestrelaySetupReadiness ready = flow->readiness();
        EXPECT_TRUE(ready.mailConnected);
        EXPECT_EQ(ready.defaultSenderAddress, c.expectedSender);
        EXPECT_EQ(ready.signatureHasContent, c.hasContent);
        EXPECT_EQ(ready.testRecipientEmail, c.testAddress);
    }
}

TEST_F(SetupFlowTest, TrustGrantedWhileRunningIsNotInEffectUntilTheNextLaunch)
{
    struct Case
    {
        bool atLaunch;
        bool now;
        bool activated;
        bool mailStepDone;
    };
    // activated is false in one case only: trusted now but not at launch. With no trust now there
    // is nothing waiting for a restart, so it stays true, yet the step is not done; that takes
    // trust at both times.
    const Case cases[] = {
        {false, false, true, false},
        {false, true, false, false},
        {true, true, true, true},
        {true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.atLaunch << c.now);
        make(trusted(c.atLaunch));
        EXPECT_FALSE(flow->readiness().accessibilityAllowed); // until read
        trustNow(c.now);
        EXPECT_EQ(flow->readiness().accessibilityAllowed, c.now);
        EXPECT_EQ(flow->readiness().accessibilityActivatedForCurrentLaunch, c.activated);
        EXPECT_EQ(flow->canContinue(), c.mailStepDone);
    }
}

TEST_F(SetupFlowTest, TheMailStepWaitsForTheConnection)
{
    // Trust is given at launch and now, so the missing connection alone holds the step back.
    make(withProfiles(std::nullopt));
    trustNow(true);
    EXPECT_FALSE(flow->readiness().mailConnected);
    EXPECT_FALSE(flow->canContinue());
    EXPECT_EQ(flow->statusText(), u"Tillåt Hjälpmedel och anslut sedan Apple Mail"_s);
}

TEST_F(SetupFlowTest, EachStepHasItsHintItsTitleAndItsMoves)
{
    struct Case
    {
        qint64 stored;
        QString incompleteHint;
        QString completeHint;
        QString title;
        qint64 afterAdvance; // when complete
        qint64 afterBack;
    };
    // Going back ends at the mail step at the lowest: 1, 0, -1 and the unknown 9 all give 0.
    // Advancing from 9 gives 1, as from 0. Step 3 stays at 3, because finishing is announced by a
    // signal and not stored as a step.
    const Case cases[] = {
        {-1, u""_s, u"Gå till nästa steg"_s, u"Fortsätt"_s, 0, 0},
        {0, u"Tillåt Hjälpmedel och anslut sedan Apple Mail"_s, u"Gå till nästa steg"_s, u"Fortsätt"_s, 1, 0},
        {9, u"Tillåt Hjälpmedel och anslut sedan Apple Mail"_s, u"Gå till nästa steg"_s, u"Fortsätt"_s, 1, 0},
        {1, u"Välj en avsändaradress först"_s, u"Gå till nästa steg"_s, u"Fortsätt"_s, 2, 0},
        // No profile for the sender: there is nothing to save the signature for.
        {2, u"Välj en avsändaradress först"_s, u"Gå till nästa steg"_s, u"Spara och fortsätt"_s, 3, 1},
        {3, u"Skriv en giltig e-postadress först"_s, u"Spara inställningen och öppna Kestrelay"_s,
         u"Slutför inställningen"_s, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Leaves nothing done for the steps after the first: no trust, a sender without a profile,
        // an address with a space inside and no signature. Whichever of them the case stores, its
        // own hint has to show and advance() has to leave the step alone.
        make(trusted(false));
        setStep(c.stored);
        setSender(u"unknown@work.example"_s);
        setTestAddress(u"a b@c.se"_s);
        flow->setSignatureRTF({});
        EXPECT_EQ(flow->continueTitle(), c.title);
        if (!c.incompleteHint.isEmpty()) {
            ASSERT_FALSE(flow->canContinue());
            EXPECT_EQ(flow->statusText(), c.incompleteHint);
            flow->advance();
            EXPECT_EQ(storedStep(), c.stored);
        }

        // Everything done.
        make();
        // The settings were kept, so the new flow still stands on the case's step and advancing
        // starts from there.
        trustNow(true);
        setSender(u"anna@work.example"_s);
        setTestAddress(u"test@kund.se"_s);
        // Set after the sender, since a new sender on the signature step loads its own text over
        // the one held.
        flow->setSignatureRTF(rtf(u"Hälsningar"_s));
        ASSERT_TRUE(flow->canContinue());
        EXPECT_EQ(flow->statusText(), c.completeHint);
        flow->advance();
        EXPECT_EQ(storedStep(), c.afterAdvance);

        setStep(c.stored);
        flow->goBack();
        EXPECT_EQ(storedStep(), c.afterBack);
    }
}

TEST_F(SetupFlowTest, TheSignatureIsSavedForTheDefaultSendersProfile)
{
    make();
    setStep(2);
    // Matched despite the leading space and the capitals; the closing can then be read under the
    // profile's address, in sv but not in en.
    setSender(u" ANNA@work.example"_s);
    flow->setSignatureRTF(rtf(u"Hälsningar Anna"_s));
    flow->advance();
    EXPECT_EQ(storedStep(), 3);
    ASSERT_TRUE(mail->closingRTF(u"anna@work.example"_s, u"sv"_s));
    EXPECT_EQ(plainTextFromRTF(*mail->closingRTF(u"anna@work.example"_s, u"sv"_s)), u"Hälsningar Anna"_s);
    EXPECT_FALSE(mail->hasClosing(u"anna@work.example"_s, u"en"_s));

    // A blank signature cannot be saved.
    setStep(2);
    flow->setSignatureRTF(rtf(u" \n"_s));
    EXPECT_FALSE(flow->canContinue());
    EXPECT_EQ(flow->statusText(), u"Skriv en signatur först"_s);

    // Without a profile for the stored sender there is nothing to save it for.
    setStep(2);
    setSender(u"cleo@work.example"_s);
    flow->setSignatureRTF(rtf(u"Hälsningar Cleo"_s));
    EXPECT_FALSE(flow->canContinue());
    EXPECT_EQ(flow->statusText(), u"Välj en avsändaradress först"_s);
    flow->advance();
    EXPECT_EQ(storedStep(), 2);
    EXPECT_FALSE(mail->hasClosing(u"cleo@work.example"_s, u"sv"_s));
}

// The last step stores no further step: advance() emits one signal carrying the sender exactly as
// stored, surrounding spaces included, and the step stays 3. Spaces around the test address do not
// make it invalid.
TEST_F(SetupFlowTest, TheLastStepFinishesWithTheSenderAsStored)
{
    make();
    setStep(3);
    setSender(u" anna@work.example "_s);
    setTestAddress(u" test@kund.se "_s);
    QSignalSpy finished(flow.get(), &SetupFlow::finishRequested);
    ASSERT_TRUE(flow->canContinue());
    flow->advance();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), u" anna@work.example "_s);
    EXPECT_EQ(storedStep(), 3);
}

TEST_F(SetupFlowTest, TheDefaultSenderIsTakenFromTheMailClient)
{
    struct Case
    {
        const char *name;
        std::optional<QList<MailSenderProfile>> profiles;
        std::optional<QString> stored;
        QString expected;
    };
    // Without profiles the setting is left alone, whether filled or missing. Otherwise a match is
    // rewritten in the profile's spelling, and an unknown or missing sender becomes the first
    // profile; Bo is listed first in one case, so the order of the list decides.
    const Case cases[] = {
        {"NoProfilesKeepsIt", QList<MailSenderProfile>{}, u"cleo@x.se"_s, u"cleo@x.se"_s},
        {"NoProfilesWritesNothing", QList<MailSenderProfile>{}, std::nullopt, u"<none>"_s},
        {"OtherCaseRewritten", QList<MailSenderProfile>{annaWork, boWork}, u" bo@WORK.example "_s,
         u"Bo@Work.example"_s},
        {"UnknownTakesTheFirst", QList<MailSenderProfile>{boWork, annaWork}, u"cleo@x.se"_s, u"Bo@Work.example"_s},
        {"NoneTakesTheFirst", QList<MailSenderProfile>{annaWork}, std::nullopt, u"anna@work.example"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings = SettingsStore::inMemory();
        if (c.stored)
            setSender(*c.stored);
        make(withProfiles(c.profiles));
        flow->syncDefaultSender();
        EXPECT_EQ(stored(u"kestrelay.defaultSenderAddress"_s), c.expected);
    }
}

TEST_F(SetupFlowTest, TheTestStepStartsFromTheDefaultSenderOnlyWhenEmpty)
{
    struct Case
    {
        std::optional<QString> stored;
        QString expected;
    };
    // Only a missing or empty value is filled in. A single space counts as something entered and
    // stays.
    const Case cases[] = {{std::nullopt, u"anna@work.example"_s}, {u""_s, u"anna@work.example"_s}, {u" "_s, u" "_s}};
    for (const Case &c : cases) {
        settings = SettingsStore::inMemory();
        if (c.stored)
            setTestAddress(*c.stored);
        make();
        // Has to be stored before the step, as entering step 3 is what copies it.
        setSender(u"anna@work.example"_s);
        setStep(3); // the new step is prepared
        EXPECT_EQ(stored(u"testRecipientEmail"_s), c.expected);
    }
}

TEST_F(SetupFlowTest, TheSignatureLoadsTheSendersClosingOrGreetingOnce)
{
    const QByteArray stored = rtf(u"Mvh Bo"_s);
    World world;
    world.closings = {{u"bo@work.example"_s, u"sv"_s, stored}};
    make(world);
    setSender(u"anna@work.example"_s);
    setStep(2);
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Vänliga hälsningar,\nAnna Berg"_s);
    EXPECT_EQ(flow->signatureSenderAddress(), u"anna@work.example"_s);

    // The user's edits survive a load that is not forced; a forced one starts over.
    const QUuid editor = flow->signatureEditorID();
    flow->setSignatureRTF(rtf(u"Egen text"_s));
    flow->loadSignature(false);
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Egen text"_s);
    EXPECT_EQ(flow->signatureEditorID(), editor);
    flow->loadSignature(true);
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Vänliga hälsningar,\nAnna Berg"_s);
    EXPECT_NE(flow->signatureEditorID(), editor);

    // A new default sender brings its own closing; the same sender written again changes nothing.
    setSender(u"Bo@Work.example"_s);
    EXPECT_EQ(flow->signatureRTF(), stored);
    flow->setSignatureRTF(rtf(u"Bos utkast"_s));
    // Writing the same value keeps the draft; a reload here would have brought back Mvh Bo.
    setSender(u"Bo@Work.example"_s);
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Bos utkast"_s);

    // A sender without a display name is greeted by address.
    setSender(u"cleo@work.example"_s);
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Bos utkast"_s); // no profile: nothing loads
}

TEST_F(SetupFlowTest, ANewConfigurationPicksTheSenderAndPreparesTheStep)
{
    make(withProfiles(std::nullopt));
    setStep(2);
    EXPECT_TRUE(flow->signatureRTF().isEmpty());
    LocalMailAccount account;
    account.identifier = u"K9"_s;
    account.name = u"Hem"_s;
    account.emailAddresses = QStringList{u"dora@home.example"_s};
    account.enabled = true;
    client.setAccounts({account});
    // Scripts are the client's: the service reads the accounts from it.
    mail = std::make_unique<MailService>(test::localClientSeams(client, pasteboard, clock), settings);
    flow = std::make_unique<SetupFlow>(*settings, *mail, u"sv"_s);
    // The arriving configuration does the rest: the only address becomes the default sender, and
    // because the stored step is still 2, its greeting is loaded too. The account was given no
    // display name, so the address stands in its place.
    QCoro::waitFor(mail->refreshConnection());
    EXPECT_EQ(stored(u"kestrelay.defaultSenderAddress"_s), u"dora@home.example"_s);
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Vänliga hälsningar,\ndora@home.example"_s);
}

TEST_F(SetupFlowTest, ASelectedStepIsStoredAndNothingIsSaved)
{
    make();
    setStep(2);
    setSender(u"anna@work.example"_s);
    flow->setSignatureRTF(rtf(u"Utkast"_s));
    // Selecting a step is not advancing: the draft stays in the flow but is not stored in the
    // service.
    flow->selectStep(KestrelaySetupStep::mailAccess);
    EXPECT_EQ(storedStep(), 0);
    EXPECT_FALSE(mail->hasClosing(u"anna@work.example"_s, u"sv"_s));
    EXPECT_EQ(plainTextFromRTF(flow->signatureRTF()), u"Utkast"_s);
}

} // namespace
