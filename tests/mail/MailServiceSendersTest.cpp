/*
 * Checks how MailService keeps sender aliases and closings per address and language, both through
 * its methods and in the settings store. The service gets its discovered senders through its
 * options, so no test refreshes a connection first. All services in a test share one store backed
 * by a file in a temporary folder; making a second service therefore plays the part of a restart
 * and loads what the first one saved. The last test starts from stored lists that cannot be parsed
 * and follows them through the next write.
 */
#include "MailServiceTestSupport.h"
#include "support/AbsentMailClient.h"

#include "mail/MailService.h"
#include "mail/SenderAliasError.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The three Work profiles share an account name and identifier and differ only in address, so they
// count as one account with several senders.
const MailSenderProfile workA{u"Work"_s, u""_s, u"anna@work.example"_s, u"ID-W"_s};
const MailSenderProfile workB{u"Work"_s, u""_s, u"bo@work.example"_s, u"ID-W"_s};
const MailSenderProfile workC{u"Work"_s, u""_s, u"cy@work.example"_s, u"ID-W"_s};
const MailSenderProfile home{u"Home"_s, u"Me"_s, u"me@home.example"_s, u"ID-H"_s};

// Expected and saved closings both come from this helper, so the tests can compare RTF bytes
// directly.
QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

class MailServiceSendersTest : public ::testing::Test
{
protected:
    // A service that discovered three Work addresses and one Home address.
    std::unique_ptr<MailService> makeService(std::optional<QList<SenderLocalizedClosing>> closings = std::nullopt)
    {
        MailService::Options options;
        options.configuration = MailConfiguration{{workA, workB, workC, home}};
        // With std::nullopt the service reads its closings from the settings; a list, even an
        // empty one, is handed over as the starting set.
        options.senderClosings = std::move(closings);
        return std::make_unique<MailService>(absentClient.seams(engine), settings, std::move(options));
    }

    QTemporaryDir folder;
    RecordingScriptEngine engine;
    test::AbsentMailClient absentClient;
    // Declared after the folder because its path comes from there.
    std::shared_ptr<SettingsStore> settings = SettingsStore::atPath(folder.filePath(u"settings.ini"_s));
};

} // namespace

TEST_F(MailServiceSendersTest, AddSenderAliasChecksInOrderAndChangesNothingOnError)
{
    const MailSenderProfile unknownAccount{u"Gone"_s, u""_s, u"x@gone.example"_s, u"ID-G"_s};
    const MailSenderProfile workByNameOnly{u"Work"_s, u""_s, u""_s, u""_s};
    struct Case
    {
        const char *name;
        QString address;
        MailSenderProfile account;
        SenderAliasError::Kind expected;
    };
    const Case cases[] = {
        {"blank address", u"   "_s, workA, SenderAliasError::Kind::invalidAddress},
        {"invalid address before unknown account", u"no-at-sign"_s, unknownAccount,
         SenderAliasError::Kind::invalidAddress},
        {"account not discovered", u"new@work.example"_s, unknownAccount, SenderAliasError::Kind::missingAccount},
        {"name-only account must match a name exactly", u"new@work.example"_s,
         MailSenderProfile{u"work"_s, u""_s, u""_s, u""_s}, SenderAliasError::Kind::missingAccount},
        {"address discovered in another case", u" BO@Work.Example "_s, workByNameOnly,
         SenderAliasError::Kind::alreadyExists},
    };
    const std::unique_ptr<MailService> service = makeService();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            service->addSenderAlias(c.address, u"Name"_s, c.account);
            // Reached only when addSenderAlias returns instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const SenderAliasError &error) {
            EXPECT_EQ(error.kind(), c.expected);
        }
        // The rows share one service and one store, so anything a refused alias left behind would
        // show here. Not even an empty list may have been written.
        EXPECT_TRUE(service->customSenderAliases().isEmpty());
        EXPECT_FALSE(settings->contains(u"customSenderAliases"_s));
    }
}

TEST_F(MailServiceSendersTest, AliasesJoinTheConfigurationAndSurviveARestart)
{
    {
        const std::unique_ptr<MailService> service = makeService();
        QSignalSpy configurationChanges(service.get(), &MailService::configurationChanged);
        // Address and name are trimmed but keep their case. The account name and identifier are
        // taken from workC, while its address plays no part in the result.
        service->addSenderAlias(u"  Bea@Work.example\n"_s, u"  Bea  "_s, workC);
        const MailSenderProfile alias{u"Work"_s, u"Bea"_s, u"Bea@Work.example"_s, u"ID-W"_s};
        EXPECT_EQ(service->customSenderAliases(), QList<MailSenderProfile>{alias});
        // The alias is sorted in by address with case ignored: anna, Bea, bo, cy, me. A plain
        // comparison would put the capital B before anna.
        EXPECT_EQ(service->configuration().senderProfiles,
                  (QList<MailSenderProfile>{workA, alias, workB, workC, home}));
        EXPECT_EQ(configurationChanges.count(), 1);
        EXPECT_TRUE(service->isKnownSender(u"bea@work.example"_s));
        EXPECT_TRUE(service->isCustomSenderAlias(u" BEA@work.example"_s));
        EXPECT_FALSE(service->isCustomSenderAlias(u"anna@work.example"_s));
        // One profile stands for each account, the Work one being anna's, and Home now comes
        // before Work although the configuration lists it last.
        EXPECT_EQ(service->mailAccounts(), (QList<MailSenderProfile>{home, workA}));
    }
    settings->sync();
    const std::unique_ptr<MailService> reloaded = makeService();
    ASSERT_EQ(reloaded->customSenderAliases().size(), 1);
    reloaded->removeSenderAlias(u"BEA@WORK.EXAMPLE"_s);
    EXPECT_TRUE(reloaded->customSenderAliases().isEmpty());
    EXPECT_FALSE(reloaded->isKnownSender(u"bea@work.example"_s));
    // Removing the last alias leaves an empty array under the key; the key itself stays.
    EXPECT_EQ(settings->data(u"customSenderAliases"_s), QByteArray("[]"));
}

TEST_F(MailServiceSendersTest, AliasWithADiscoveredAddressIsNotCustom)
{
    // An alias stored before its address became an account address of the client.
    settings->setValue(
        u"customSenderAliases"_s,
        uR"([{"accountName":"Work","displayName":"Old","address":"anna@work.example","accountIdentifier":"ID-W"}])"_s
            .toUtf8());
    const std::unique_ptr<MailService> service = makeService();
    EXPECT_FALSE(service->isCustomSenderAlias(u"anna@work.example"_s));
    // The discovered profile wins over the stored alias: the result has workA's empty display
    // name, not "Old".
    EXPECT_EQ(service->configuration().senderProfile(u"anna@work.example"), workA);
}

TEST_F(MailServiceSendersTest, FindsClosingsByNormalisedAddressAndLanguage)
{
    const QList<SenderLocalizedClosing> stored{
        {u"Anna@Work.example"_s, u"sv"_s, rtf(u"Hälsningar, Anna"_s)},
        {u"anna@work.example"_s, u"zh-Hant"_s, rtf(u"Anna TW"_s)},
        {u"bo@work.example"_s, u"en"_s, QByteArray("not rtf at all")},
        {u"cy@work.example"_s, u"en"_s, rtf(u" \n\t"_s)},
    };
    const std::unique_ptr<MailService> service = makeService(stored);
    struct Case
    {
        const char *name;
        QString address;
        QString language;
        std::optional<QByteArray> rtf;
        bool has;
    };
    // A row's rtf and has can differ. closingRTF returns the stored bytes whatever they hold,
    // while hasClosing also wants them to be readable and not blank. Languages are reduced before
    // the lookup: sv-SE and sv_FI become sv, EN-us becomes en, but zh-Hant-TW keeps its script as
    // zh-Hant. Anna has no English closing, and none of her others is offered in its place.
    const Case cases[] = {
        {"region dropped", u" anna@work.example "_s, u"sv-SE"_s, stored[0].bodyRTF, true},
        {"underscore form", u"ANNA@WORK.EXAMPLE"_s, u"sv_FI"_s, stored[0].bodyRTF, true},
        {"script kept for Chinese", u"anna@work.example"_s, u"zh-Hant-TW"_s, stored[1].bodyRTF, true},
        {"other language", u"anna@work.example"_s, u"en"_s, std::nullopt, false},
        {"unreadable RTF is no closing", u"bo@work.example"_s, u"en"_s, stored[2].bodyRTF, false},
        {"blank text is no closing", u"cy@work.example"_s, u"EN-us"_s, stored[3].bodyRTF, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service->closingRTF(c.address, c.language), c.rtf);
        EXPECT_EQ(service->hasClosing(c.address, c.language), c.has);
    }
}

TEST_F(MailServiceSendersTest, SavingClosingsReplacesRemovesAndKeepsOrder)
{
    const std::unique_ptr<MailService> service = makeService(QList<SenderLocalizedClosing>{});
    QSignalSpy closingChanges(service.get(), &MailService::senderClosingsChanged);
    service->saveClosing(rtf(u"B en"_s), u"b@x.example"_s, u"en"_s);
    service->saveClosing(rtf(u"a sv"_s), u"a@x.example"_s, u"sv-SE"_s);
    service->saveClosing(rtf(u"A de"_s), u" A@x.example "_s, u"de"_s);
    service->saveClosing(rtf(u"b sv"_s), u"b@x.example"_s, u"sv"_s);
    service->saveClosing(rtf(u"B EN again"_s), u"  B@X.example"_s, u"en_GB"_s);

    const QList<SenderLocalizedClosing> expected{
        {u"A@x.example"_s, u"de"_s, rtf(u"A de"_s)},
        {u"a@x.example"_s, u"sv"_s, rtf(u"a sv"_s)},
        {u"B@X.example"_s, u"en"_s, rtf(u"B EN again"_s)},
        {u"b@x.example"_s, u"sv"_s, rtf(u"b sv"_s)},
    };
    EXPECT_EQ(service->senderClosings(), expected);

    service->saveClosing(rtf(u" \n \n"_s), u"b@x.example"_s, u"EN"_s);
    EXPECT_EQ(service->senderClosings(), (QList<SenderLocalizedClosing>{expected[0], expected[1], expected[3]}));
    service->saveClosing(rtf(u""_s), u"nobody@x.example"_s, u"en"_s);
    EXPECT_EQ(service->senderClosings().size(), 3);
    // Five saves, one removal and one blank closing for an address that had none make seven: the
    // signal came for that last call too, though the list stayed the same.
    EXPECT_EQ(closingChanges.count(), 7);

    settings->sync();
    EXPECT_EQ(makeService()->senderClosings(), service->senderClosings()) << "written whole after every change";
}

TEST_F(MailServiceSendersTest, UnreadableStoredListIsKeptAsideBeforeTheNextWrite)
{
    struct Case
    {
        const char *name;
        QString key;
        QVariant stored;
    };
    // Each row fails at a different point: JSON syntax, an entry without displayName, an object in
    // place of the array, and a bodyRTF that does not decode.
    const Case cases[] = {
        {"aliases: not JSON", u"customSenderAliases"_s, QByteArray("{broken")},
        {"aliases: entry missing a key", u"customSenderAliases"_s,
         QByteArray(R"([{"accountName":"Work","address":"x@work.example","accountIdentifier":"ID-W"}])")},
        {"closings: not an array", u"senderLocalizedClosings"_s, QByteArray(R"({"senderAddress":"x"})")},
        {"closings: bad Base64", u"senderLocalizedClosings"_s,
         QByteArray(R"([{"senderAddress":"a@x.example","languageCode":"sv","bodyRTF":"%%%"}])")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows in turn use the same key, so the sentinel left by the one before has to go
        // first.
        settings->remove(c.key + u".unreadable"_s);
        settings->setValue(c.key, c.stored);
        const std::unique_ptr<MailService> service = makeService();
        EXPECT_TRUE(service->customSenderAliases().isEmpty());
        EXPECT_TRUE(service->senderClosings().isEmpty());
        EXPECT_EQ(settings->value(c.key), c.stored) << "loading leaves the stored list alone";

        // The two lists have separate keys, so the write must go to the one this row has spoiled.
        if (c.key == u"customSenderAliases"_s)
            service->addSenderAlias(u"new@work.example"_s, u""_s, workA);
        else
            service->saveClosing(rtf(u"Hej"_s), u"a@x.example"_s, u"sv"_s);
        // The first write moves the old bytes to the .unreadable key before the new list takes
        // their place.
        EXPECT_EQ(settings->value(c.key + u".unreadable"_s), c.stored);
        EXPECT_NE(settings->value(c.key), c.stored);

        // A marker takes the place of the kept copy, so a second copy made by the calls below
        // would overwrite it and be noticed.
        settings->setValue(c.key + u".unreadable"_s, u"sentinel"_s);
        service->removeSenderAlias(u"nobody@x.example"_s);
        service->saveClosing(QByteArray(), u"nobody@x.example"_s, u"sv"_s);
        EXPECT_EQ(settings->value(c.key + u".unreadable"_s), u"sentinel"_s) << "kept aside only once";
        // The next service must start with both lists empty. Without this, the alias added in the
        // second row would be loaded in the third, which expects none.
        settings->remove(u"customSenderAliases"_s);
        settings->remove(u"senderLocalizedClosings"_s);
    }
}
