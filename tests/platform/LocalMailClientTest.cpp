/*
 * Exercises a simulated mail program that is driven as the real one is: by script texts, by an
 * accessibility tree of windows, and by clicks and key chords. A message is composed by script
 * with a marker as its body, the marker is found on screen and replaced by pasting, the result is
 * verified by script, and a key chord sends it. Client and tests share one pasteboard and one
 * hand-moved clock, so delays pass only when a test advances the time or a script takes some.
 * Faults are switched on to see that each leaves its own trace.
 */
#include "platform/LocalMailClient.h"

#include "foundation/Localization.h"
#include "mail/MailScripts.h"
#include "platform/Pasteboard.h"
#include "richtext/RichTextConversion.h"
#include "support/InterfaceLanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Gives an empty text when the file cannot be opened, so a missing fixture shows up as a failed
// script in the calling test.
QString fixture(const char *name)
{
    QFile file(QStringLiteral(KESTRELAY_FIXTURES_DIR "/mail-scripts/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Stands as the body of a freshly composed message. Its being unique lets findValue pick out the
// body element, and its absence later proves that the paste replaced it.
const QString marker = u"Kestrelay-RTF-0F8E4C9A-1B2D-4E3F-8A7B-6C5D4E3F2A1B"_s;

// Makes an enabled account; a test that needs one switched off changes the flag afterwards.
LocalMailAccount account(const QString &id, const QString &name, const QString &fullName, QStringList addresses)
{
    LocalMailAccount a;
    a.identifier = id;
    a.name = name;
    a.fullName = fullName;
    a.emailAddresses = addresses;
    a.enabled = true;
    return a;
}

class LocalMailClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_client.setAccounts(
            {account(u"ACC-1"_s, u"Arbete"_s, u"Ann Ek"_s, {u"ann@example.com"_s, u"info@example.com"_s})});
    }

    void TearDown() override
    {
        // A script text the client does not know is a fault of the caller unless the test asked
        // for one.
        if (!m_expectUnmatched) {
            EXPECT_TRUE(m_client.unmatchedScripts().isEmpty())
                << m_client.unmatchedScripts().join(u"\n---\n"_s).toStdString();
        }
    }

    // The name and subject hold quotes, a backslash, a CR LF pair and a character outside the BMP,
    // so a script that escapes or encodes them wrongly fails in the tests that use this mail.
    OutgoingMail mail(const QString &sender = u"ann@example.com"_s) const
    {
        OutgoingMail m;
        m.recipientEmail = u"bo@example.se"_s;
        m.recipientName = u"Bo \"Q\" Berg"_s;
        m.senderAddress = sender;
        m.subject = u"Hej \"Bo\"\\ välkommen\r\n😀"_s;
        m.body = AttributedText(u"Hej Bo!\n\nVälkommen."_s);
        return m;
    }

    // Runs the compose script and returns the new message's identifier. A failed run or a result
    // that is not a number gives 0, and the failure is recorded without ending the test, because a
    // function that returns a value cannot use ASSERT.
    qint64 compose(const OutgoingMail &m)
    {
        const ScriptOutcome outcome = m_client.run(composeScript(m, marker));
        EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::succeeded)
            << outcome.errorMessage.value_or(QString()).toStdString();
        return outcome.value.value_or(QString()).toLongLong();
    }

    // For attributes that must be readable. A test that expects an error asks the client directly,
    // since a failed reading here counts as a failure.
    AccessibilityValue read(const AccessibilityElement &element, const QString &attribute)
    {
        const AccessibilityReading reading = m_client.attributeValue(element, attribute);
        EXPECT_TRUE(reading.isOk()) << attribute.toStdString() << " " << int(reading.error);
        return reading.value;
    }

    // Asks anew at each call, so windows that opened or closed since the last call are reflected.
    QList<AccessibilityElement> windows()
    {
        QList<AccessibilityElement> result;
        const AccessibilityReading reading =
            m_client.attributeValue(m_client.applicationElement(LocalMailClient::processId), ax::windows);
        const std::vector<AccessibilityValue> list = reading.value.listValue();
        for (const AccessibilityValue &v : list)
            result.append(v.elementValue());
        return result;
    }

    // The first element below `from` whose value begins with `prefix`, depth first.
    std::optional<AccessibilityElement> findValue(const AccessibilityElement &from, const QString &prefix)
    {
        // An element without a readable value is no match, but its children are still searched, as
        // containers often have none.
        const AccessibilityReading value = m_client.attributeValue(from, ax::value);
        if (value.isOk() && value.value.textValue().startsWith(prefix))
            return from;
        const AccessibilityReading children = m_client.attributeValue(from, ax::children);
        for (const AccessibilityValue &child : children.value.listValue()) {
            if (auto found = findValue(child.elementValue(), prefix))
                return found;
        }
        return std::nullopt;
    }

    // Compares the whole title. No window and a window with another title give the same empty
    // result.
    std::optional<AccessibilityElement> composeWindow(const QString &title)
    {
        for (const AccessibilityElement &window : windows()) {
            if (m_client.attributeValue(window, ax::title).value.textValue() == title)
                return window;
        }
        return std::nullopt;
    }

    // Clicks need a point on the screen: an element at (100, 200) sized 400 by 300 gives (300,
    // 350).
    QPointF middle(const AccessibilityElement &element)
    {
        const QPointF origin = read(element, ax::position).pointValue();
        const QSizeF size = read(element, ax::size).sizeValue();
        return origin + QPointF(size.width() / 2, size.height() / 2);
    }

    // Puts the body on the pasteboard, clicks the body showing the marker, selects all and
    // pastes, as the handoff does.
    void pasteBody(const AccessibilityElement &window, const AttributedText &body)
    {
        // Offers the body both as RTF and as plain text, so the receiver can take the richest form
        // it reads.
        m_pasteboard.setItems({PasteboardItem{{{pasteboardType::rtf, rtfDataFromAttributedString(body)},
                                               {pasteboardType::plainText, body.text().toUtf8()}}}});
        // A failed assertion ends only this helper and not the calling test.
        const auto text = findValue(window, marker);
        ASSERT_TRUE(text);
        // The order matters: the click gives the body focus, without which the chords do not reach
        // it, and selecting all makes the paste replace the marker instead of adding to it.
        m_client.postMouseClick(middle(*text));
        m_client.postKeyChord(keyChords::selectAll);
        m_client.postKeyChord(keyChords::paste);
    }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    ProcessPasteboard m_pasteboard;
    // Declared last of the four objects, because it is built from the folder, the clock and the
    // pasteboard and has to be destroyed before them.
    LocalMailClient m_client{m_dir.path(), m_clock, m_pasteboard};
    // Set by a test that sends unknown texts on purpose; otherwise TearDown turns each unmatched
    // script into a failure.
    bool m_expectUnmatched = false;
};

} // namespace

TEST_F(LocalMailClientTest, AnswersEveryScriptForm)
{
    QFile attachment(m_dir.filePath(u"Prislista 2026.pdf"_s));
    ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
    attachment.write("%PDF-1.4\n");
    attachment.close();

    const qint64 id = compose(mail());
    ASSERT_GT(id, 0);
    m_clock.advance(1);

    struct Case
    {
        const char *name;
        QString script;
        QString result;
    };
    // The cases run in order on one message, and the checks after the loop read the state they
    // leave. In the account list U+001F parts the fields and U+001E the records, with one record
    // per address, so the one account with two addresses gives two records ending in the same
    // identifier.
    const Case cases[] = {
        {"accounts", fixture("accounts.txt"),
         u"Arbete\u001FAnn Ek\u001Fann@example.com\u001FACC-1\u001EArbete\u001FAnn Ek\u001Finfo@example.com\u001FACC-1"_s},
        {"visible messages", fixture("readiness.txt"), u"1"_s},
        {"sender without attachments", senderAndAttachmentsScript(id, u"ann@example.com"_s, u"Ann Ek"_s, {}), u"OK"_s},
        {"sender with an attachment",
         senderAndAttachmentsScript(id, u"ann@example.com"_s, std::nullopt,
                                    {QUrl::fromLocalFile(attachment.fileName())}),
         u"OK"_s},
        {"verification", verificationScript(id, mail()), u"OK"_s},
        {"outbox count", outboxCountScript(id), u"1"_s},
        {"outbox count of another message", outboxCountScript(id + 1), u"0"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptOutcome outcome = m_client.run(c.script);
        EXPECT_EQ(outcome, ScriptOutcome::success(c.result)) << outcome.errorMessage.value_or(QString()).toStdString();
    }
    const auto message = m_client.outgoingMessage(id);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->subject, mail().subject);
    EXPECT_EQ(message->to, (QList<LocalMailRecipient>{{u"bo@example.se"_s, u"Bo \"Q\" Berg"_s}}));
    // The last sender script gave no display name, yet the sender must still carry the account's
    // full name.
    EXPECT_EQ(message->senderText(), u"Ann Ek <ann@example.com>"_s);
    EXPECT_EQ(message->attachmentPaths, QStringList{attachment.fileName()});
    // Nothing has been pasted, so the body is still the marker.
    EXPECT_EQ(message->content.text(), marker);
}

TEST_F(LocalMailClientTest, RefusesEveryDeviatingTextAsSyntaxError)
{
    m_expectUnmatched = true;
    const QString compose = composeScript(mail(), marker);
    QString containsCheck = compose;
    // The changed scripts are made by replacing a phrase in a valid one. Should the generator's
    // wording change, the replacement does nothing, the client recognises the text, and the case
    // fails, which tells that the phrase here has to follow.
    containsCheck.replace(u"if (extract address from actualSender) is not senderEmail then"_s,
                          u"if actualSender does not contain senderEmail then"_s);
    QString badBase64 = compose;
    // The asterisk is outside the Base64 alphabet, so the script has the right form and only its
    // value is bad.
    badBase64.replace(appleScriptBase64(marker), u"not*base64"_s);
    QString badEscape = verificationScript(42, mail());
    badEscape.replace(u"\\\"Bo\\\""_s, u"\\qBo\\q"_s);
    QString addedCondition = outboxCountScript(42);
    addedCondition.replace(u"whose id is 42"_s, u"whose id is 42 or id is 43"_s);

    struct Case
    {
        const char *name;
        QString script;
    };
    const Case cases[] = {
        {"empty text", u""_s},
        {"final line feed", outboxCountScript(42) + u"\n"_s},
        {"CR LF line ends", outboxCountScript(42).replace(u"\n"_s, u"\r\n"_s)},
        {"one blank too many", outboxCountScript(42).replace(u"    tell"_s, u"     tell"_s)},
        {"a contains sender check", containsCheck},
        {"value that is not Base64", badBase64},
        {"literal with an unknown escape", badEscape},
        {"an added condition", addedCondition},
        {"two empty lines where three belong",
         senderAndAttachmentsScript(42, u"ann@example.com"_s, std::nullopt, {}).replace(u"\n\n\n\n"_s, u"\n\n\n"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptOutcome outcome = m_client.run(c.script);
        EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::failed);
        EXPECT_EQ(outcome.errorNumber, scriptError::syntaxError);
    }
    // Each refused text is kept for inspection, also the ones that differ from a valid script by a
    // single blank. None of them may have had an effect, so no message exists either.
    EXPECT_EQ(m_client.unmatchedScripts().size(), qsizetype(std::size(cases)));
    EXPECT_TRUE(m_client.outgoingMessages().isEmpty());
}

TEST_F(LocalMailClientTest, SenderCheckComparesTheWholeAddress)
{
    // "joann@example.com" contains "ann@example.com": only equality of the extracted address
    // tells them apart.
    m_client.setAccounts({account(u"ACC-2"_s, u"Privat"_s, u"Jo Ann"_s, {u"joann@example.com"_s})});
    struct Case
    {
        const char *name;
        QString sender;
        std::optional<QString> error;
    };
    // The refusal names the address asked for. Letter case does not count, so the second sender
    // matches the account although it is written differently.
    const Case cases[] = {
        {"another address that contains it", u"ann@example.com"_s,
         u"Adressen ann@example.com är inte tillagd som avsändare i Apple Mail på den här datorn."_s},
        {"the account's address in other case", u"JoAnn@Example.com"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptOutcome outcome = m_client.run(composeScript(mail(c.sender), marker));
        if (c.error) {
            EXPECT_EQ(outcome, ScriptOutcome::failure(-2700, *c.error));
        } else {
            EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::succeeded);
        }
    }
}

TEST_F(LocalMailClientTest, SendsFromAnAliasThroughTheAccountThatOwnsIt)
{
    // Listed first and of the alias's domain, so a search that overlooks the enabled flag would
    // pick it.
    LocalMailAccount off = account(u"ACC-0"_s, u"Gammalt"_s, u"Gamla Ek"_s, {u"ann@ekkonsult.se"_s});
    off.enabled = false;
    // The last address is written with a display name and a domain in capitals; finding the
    // account by domain must see through both.
    const QList<LocalMailAccount> accounts{
        off, account(u"ACC-1"_s, u"Arbete"_s, u"Ann Ek"_s, {u"ann@example.com"_s}),
        account(u"ACC-2"_s, u"Konsult"_s, u"Ann på Ek"_s, {u"Ann <ann@EKKONSULT.se>"_s})};
    struct Case
    {
        const char *name;
        QList<LocalMailAccount> accounts;
        LocalSenderAlias alias;
        // "Name <address>" as the client takes it, or none when it refuses the alias.
        std::optional<QString> sender;
    };
    const Case cases[] = {
        {"the account chosen for it, with the alias's own name",
         accounts,
         {u"info@ekkonsult.se"_s, u"Info"_s, u"ACC-1"_s},
         u"Info <info@ekkonsult.se>"_s},
        {"a chosen account gone: the enabled one of its domain",
         accounts,
         {u"info@ekkonsult.se"_s, {}, u"ACC-9"_s},
         u"Ann på Ek <info@ekkonsult.se>"_s},
        {"a chosen account switched off: the enabled one of its domain",
         accounts,
         {u"info@ekkonsult.se"_s, {}, u"ACC-0"_s},
         u"Ann på Ek <info@ekkonsult.se>"_s},
        {"no account of its domain: the first enabled one",
         accounts,
         {u"info@annat.se"_s, {}, u"ACC-9"_s},
         u"Ann Ek <info@annat.se>"_s},
        {"no enabled account at all", {off}, {u"info@ekkonsult.se"_s, {}, u"ACC-0"_s}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.setAccounts(c.accounts);
        m_client.setSenderAliases({c.alias});
        // The sender is asked for in other letter case than the alias was added in.
        const QString asked = c.alias.address.toUpper();
        const ScriptOutcome outcome = m_client.run(composeScript(mail(asked), marker));
        // A refused alias makes no message, so there is nothing further to look at.
        if (!c.sender) {
            EXPECT_EQ(outcome.errorNumber, -2700);
            continue;
        }
        ASSERT_EQ(outcome.kind, ScriptOutcome::Kind::succeeded)
            << outcome.errorMessage.value_or(QString()).toStdString();
        const auto message = m_client.outgoingMessage(outcome.value->toLongLong());
        ASSERT_TRUE(message);
        // Although the address was asked for in capitals, the message carries the spelling of the
        // alias.
        EXPECT_EQ(message->senderText(), *c.sender);
    }

    // An alias is for sending only: the account script lists what the accounts list.
    m_client.setAccounts(accounts);
    const ScriptOutcome listed = m_client.run(fixture("accounts.txt"));
    // The alias of the last case is still set at this point, so its absence from the list is a
    // real result.
    EXPECT_FALSE(listed.value.value_or(QString()).contains(u"info@"_s));
    m_client.setSenderAliases({});
    // With the alias gone the address is refused again, though an enabled account of its domain
    // exists; the domain alone does not entitle a sender.
    EXPECT_EQ(m_client.run(composeScript(mail(u"info@ekkonsult.se"_s), marker)).errorNumber, -2700);
}

TEST_F(LocalMailClientTest, HandsOffSendsAndWritesTheSentMessage)
{
    const OutgoingMail m = mail();
    const qint64 id = compose(m);
    const auto window = composeWindow(m.subject);
    ASSERT_TRUE(window);

    pasteBody(*window, m.body);
    EXPECT_FALSE(findValue(*window, marker)) << "the marker is replaced";

    // The count is read before copying, since the pasteboard already holds the same text from the
    // paste and its content alone would not show that a copy took place.
    const qint64 before = m_pasteboard.changeCount();
    m_client.postKeyChord(keyChords::selectAll);
    m_client.postKeyChord(keyChords::copy);
    EXPECT_GT(m_pasteboard.changeCount(), before);
    EXPECT_EQ(m_pasteboard.string(), m.body.text());

    // Has to run before the message is sent, while the prepared message can still be compared with
    // the mail.
    EXPECT_EQ(m_client.run(verificationScript(id, m)), ScriptOutcome::success(u"OK"_s));
    m_client.postKeyChord(keyChords::sendMessage);
    // An element of a closed window stays a valid object in the test but can no longer be read.
    EXPECT_FALSE(m_client.attributeValue(*window, ax::role).isOk()) << "the window closed";
    // Sending first moves the message to the outbox, where it is counted until time passes: 1 at
    // once, 0 after half a second on the clock.
    EXPECT_EQ(m_client.run(outboxCountScript(id)), ScriptOutcome::success(u"1"_s));
    m_clock.advance(0.5);
    EXPECT_EQ(m_client.run(outboxCountScript(id)), ScriptOutcome::success(u"0"_s));

    const QList<LocalMailMessage> sent = m_client.sentMessages();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().content.text(), m.body.text());
    QFile eml(sent.first().emlPath);
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    const QByteArray text = eml.readAll();
    EXPECT_TRUE(text.startsWith("From: \"Ann Ek\" <ann@example.com>\r\n"));
    EXPECT_TRUE(text.contains("Content-Type: text/plain; charset=utf-8"));
    EXPECT_TRUE(text.contains("Content-Type: text/html; charset=utf-8"));
    // The 20 bytes of the body become 28 Base64 characters, which fit on one line, so the encoded
    // text can be searched for unbroken.
    EXPECT_TRUE(text.contains(QByteArray("Hej Bo!\n\nVälkommen.").toBase64()));
}

TEST_F(LocalMailClientTest, ScriptFaultsAnswerAsTheRealClientWould)
{
    struct Case
    {
        const char *name;
        SimulatedMailFault fault;
        bool running;
        ScriptOutcome expected;
    };
    // In the last case the fault concerns composing and does not touch the outbox script, so only
    // the stopped state matters: the script starts the client and then counts 0 for the unknown
    // message 7.
    const Case cases[] = {
        {"automation refused", SimulatedMailFault::automationDenied, true,
         ScriptOutcome::failure(-1743, u"Not authorized to send Apple events to Mail."_s)},
        {"script cannot be made", SimulatedMailFault::scriptNotCreated, true, ScriptOutcome::notCreated()},
        {"time-out", SimulatedMailFault::outboxCountTimesOut, true,
         ScriptOutcome::failure(-1712, u"Mail got an error: AppleEvent timed out."_s)},
        {"not running and cannot start", SimulatedMailFault::launchFails, false,
         ScriptOutcome::failure(-600, u"Mail got an error: Application isn’t running."_s)},
        {"not running starts it", SimulatedMailFault::composeTimesOut, false, ScriptOutcome::success(u"0"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.clearFaults();
        m_client.setRunning(c.running);
        m_client.setFault(c.fault);
        EXPECT_EQ(m_client.run(outboxCountScript(7)), c.expected);
    }
    // Holds only because the last case started the client; the launch failure before it left the
    // client stopped.
    EXPECT_TRUE(m_client.isRunning());
}

TEST_F(LocalMailClientTest, PreparedMessageFaultsFailTheirCheck)
{
    struct Case
    {
        const char *name;
        SimulatedMailFault fault;
        QString error;
    };
    // Each fault has an error text of its own, so a case passes only if the check that belongs to
    // the deviation caught it, not merely some check.
    const Case cases[] = {
        {"message deleted", SimulatedMailFault::messageGoneBeforeVerification, u"Missing prepared message"_s},
        {"second recipient", SimulatedMailFault::recipientAddedBeforeVerification, u"Recipient mismatch"_s},
        {"cc myself", SimulatedMailFault::ccSenderAutomatically, u"Unexpected CC"_s},
        {"bcc myself", SimulatedMailFault::bccSenderAutomatically, u"Unexpected BCC"_s},
        {"sender back to default", SimulatedMailFault::senderRevertsBeforeVerification, u"Sender mismatch"_s},
        {"subject edited", SimulatedMailFault::subjectChangedBeforeVerification, u"Subject mismatch"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.clearFaults();
        // In place before composing, so that faults which act on the new message and those which
        // act at verification can share one path.
        m_client.setFault(c.fault);
        // The default sender is info@, so a reverted sender is visible.
        const OutgoingMail m = mail(u"info@example.com"_s);
        const qint64 id = compose(m);
        EXPECT_EQ(m_client.run(verificationScript(id, m)), ScriptOutcome::failure(-2700, c.error));
    }
    m_client.clearFaults();
    // The message is composed normally and vanishes only when the sender script looks for it, so
    // the failure must come from the second step.
    m_client.setFault(SimulatedMailFault::messageGoneBeforeSenderScript);
    const qint64 id = compose(mail());
    EXPECT_EQ(m_client.run(senderAndAttachmentsScript(id, u"ann@example.com"_s, std::nullopt, {})),
              ScriptOutcome::failure(-2700, u"Det formaterade meddelandet kunde inte hittas."_s));
}

TEST_F(LocalMailClientTest, ComposeFaults)
{
    m_client.setFault(SimulatedMailFault::missingMessageIdentifier);
    // The script itself succeeds but its result is no identifier. It is run directly because
    // compose() would turn the text into 0 and hide it.
    EXPECT_EQ(m_client.run(composeScript(mail(), marker)), ScriptOutcome::success(u"missing value"_s));

    m_client.clearFaults();
    // Refused in other letter case than the mail asks for, so the comparison must ignore case.
    m_client.refuseSender(u"ANN@example.com"_s);
    EXPECT_EQ(m_client.run(composeScript(mail(), marker)).errorNumber, -2700);

    // Also lifts the refusal of the sender, or the compose below would fail.
    m_client.clearFaults();
    m_client.setFault(SimulatedMailFault::quitsAfterCompose);
    EXPECT_EQ(m_client.run(composeScript(mail(), marker)).kind, ScriptOutcome::Kind::succeeded);
    // A successful compose does not mean that the client is still there for the next step.
    EXPECT_TRUE(m_client.runningApplications().isEmpty());
}

TEST_F(LocalMailClientTest, InputFaultsLeaveTheirTrace)
{
    // What can be observed in turn: whether the marker survives the paste, whether copying changes
    // the pasteboard, whether the copy equals the body, and after the send chord the outbox count
    // and whether the window is still open.
    struct Case
    {
        const char *name;
        SimulatedMailFault fault;
        bool markerStays;
        bool copied;
        bool copyMatches;
        QString countAfterSend;
        bool windowAfterSend;
    };
    // The first case sets a fault of the account script, which is not run here, so it shows the
    // undisturbed course. An ignored paste still allows a copy, but the copy holds the marker.
    // Without focus no chord reaches the message: nothing is replaced, copied or sent. A stuck
    // outbox and an open window are opposites: the first closes the window but keeps counting 1,
    // the second empties the outbox but keeps the window.
    const Case cases[] = {
        {"no fault", SimulatedMailFault::accountsTimeOut, false, true, true, u"0"_s, false},
        {"paste ignored", SimulatedMailFault::pasteIgnored, true, true, false, u"0"_s, false},
        {"focus refused", SimulatedMailFault::focusRefused, true, false, false, u"1"_s, true},
        {"copy ignored", SimulatedMailFault::copyIgnored, false, false, false, u"0"_s, false},
        {"copy altered", SimulatedMailFault::copyBackAltered, false, true, false, u"0"_s, false},
        {"send key ignored", SimulatedMailFault::sendKeyIgnored, false, true, true, u"1"_s, true},
        {"outbox stuck", SimulatedMailFault::outboxStuck, false, true, true, u"1"_s, false},
        {"window stays open", SimulatedMailFault::windowStaysOpen, false, true, true, u"0"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.clearFaults();
        m_client.setFault(c.fault);
        OutgoingMail m = mail();
        // The case name as subject gives each window a title of its own to be found by.
        m.subject = QString::fromUtf8(c.name);
        const qint64 id = compose(m);
        m_clock.advance(0.3);
        const auto window = composeWindow(m.subject);
        ASSERT_TRUE(window);
        pasteBody(*window, m.body);
        EXPECT_EQ(findValue(*window, marker).has_value(), c.markerStays);

        // The pasteboard still holds the body from the paste, so without emptying it an ignored
        // copy would seem to match. The count is taken after this step, so that the emptying is
        // not mistaken for a copy.
        m_pasteboard.setItems({});
        const qint64 before = m_pasteboard.changeCount();
        m_client.postKeyChord(keyChords::selectAll);
        m_client.postKeyChord(keyChords::copy);
        EXPECT_EQ(m_pasteboard.changeCount() != before, c.copied);
        EXPECT_EQ(m_pasteboard.string() == m.body.text(), c.copyMatches);

        m_client.postKeyChord(keyChords::sendMessage);
        // Long enough for a normal send to leave the outbox, so a count of 1 afterwards means the
        // message is stuck or was not sent.
        m_clock.advance(5);
        EXPECT_EQ(m_client.run(outboxCountScript(id)), ScriptOutcome::success(c.countAfterSend));
        EXPECT_EQ(windows().contains(*window), c.windowAfterSend);
        // Some faults leave the message and its window behind; removing them keeps the next case
        // apart.
        m_client.deleteMessage(id);
    }
}

TEST_F(LocalMailClientTest, WindowsShowTheStatesTheReadinessCheckLooksFor)
{
    const AccessibilityElement app = m_client.applicationElement(LocalMailClient::processId);
    // With nothing composed the only window is the main one, and it counts as a standard window
    // that is not modal.
    ASSERT_EQ(windows().size(), 1);
    const AccessibilityElement viewer = windows().first();
    EXPECT_EQ(read(viewer, ax::subrole).textValue(), ax::standardWindowSubrole);
    EXPECT_FALSE(read(viewer, ax::modal).booleanValue());

    // Faults add up, so the three states are present together: the sheet is a child of the main
    // window, the modal flag sits on that window, and the dialog is a window of its own.
    m_client.setFault(SimulatedMailFault::sheetOpen);
    m_client.setFault(SimulatedMailFault::modalWindow);
    m_client.setFault(SimulatedMailFault::dialogOpen);
    QStringList childRoles;
    const AccessibilityValue children = read(viewer, ax::children);
    for (const AccessibilityValue &child : children.listValue())
        childRoles.append(read(child.elementValue(), ax::role).textValue());
    EXPECT_TRUE(childRoles.contains(ax::sheetRole));
    EXPECT_TRUE(read(viewer, ax::modal).booleanValue());
    ASSERT_EQ(windows().size(), 2);
    // The dialog comes before the main window in the list.
    EXPECT_EQ(read(windows().first(), ax::subrole).textValue(), ax::dialogSubrole);

    m_client.setFault(SimulatedMailFault::windowListUnreadable);
    EXPECT_EQ(m_client.attributeValue(app, ax::windows).error, AccessibilityError::cannotComplete);
    // Without permission even the role of the application cannot be read, and the error differs
    // from that of an unreadable window list, so a caller can tell the two apart.
    m_client.setFault(SimulatedMailFault::accessibilityDenied);
    EXPECT_FALSE(m_client.isProcessTrusted());
    EXPECT_EQ(m_client.attributeValue(app, ax::role).error, AccessibilityError::apiDisabled);
}

TEST_F(LocalMailClientTest, ComposeWindowFaults)
{
    struct Case
    {
        const char *name;
        SimulatedMailFault fault;
        bool titled;
        bool bodyHasFrame;
    };
    // A window with the wrong title looks the same as a missing one to a search by title. In the
    // third case the window and its body are found, but the body has no position, so there is no
    // point to click.
    const Case cases[] = {
        {"never appears", SimulatedMailFault::composeWindowNever, false, false},
        {"other title", SimulatedMailFault::composeWindowMistitled, false, false},
        {"body without frame", SimulatedMailFault::bodyWithoutFrame, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.clearFaults();
        m_client.setFault(c.fault);
        OutgoingMail m = mail();
        m.subject = QString::fromUtf8(c.name);
        compose(m);
        // Time enough passes that a missing window cannot be taken for one that is merely late.
        m_clock.advance(10);
        const auto window = composeWindow(m.subject);
        EXPECT_EQ(window.has_value(), c.titled);
        if (window) {
            const auto text = findValue(*window, marker);
            ASSERT_TRUE(text);
            EXPECT_EQ(m_client.attributeValue(*text, ax::position).isOk(), c.bodyHasFrame);
        }
    }
}

TEST_F(LocalMailClientTest, LateWindowAppearsAfterItsDelay)
{
    // Counted from the making of the message, which the compose script's own delay is part of.
    m_client.setComposeWindowDelay(2.5);
    const OutgoingMail m = mail();
    compose(m);
    // The window is due 2.5 s after the message was made. It is absent after 2.1 s and there after
    // 2.15 s, so the compose script itself must account for at least 0.35 s and less than 0.4 s; a
    // change to its delay shifts these numbers.
    m_clock.advance(2.1);
    EXPECT_FALSE(composeWindow(m.subject));
    m_clock.advance(0.05);
    EXPECT_TRUE(composeWindow(m.subject));
}

TEST(LocalMailAccountsTest, TheExampleAccountIsNamedInTheInterfaceLanguage)
{
    struct Case
    {
        QString language;
        QString name;
        QString fullName;
        QString address;
    };
    const Case cases[] = {
        {u"sv"_s, u"Exempelkonto"_s, u"Exempel Avsändare"_s, u"avsandare@example.com"_s},
        {u"en"_s, u"Example Account"_s, u"Example Sender"_s, u"sender@example.com"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        // Set before the account is made, because its names are chosen in that call.
        const test::InterfaceLanguage language(c.language);
        const LocalMailAccount account = exampleLocalMailAccount();
        EXPECT_EQ(account.name, c.name);
        EXPECT_EQ(account.fullName, c.fullName);
        EXPECT_EQ(account.emailAddresses, QStringList{c.address});
    }
}

TEST(LocalMailAccountsTest, FirstStartWritesOneExampleAccountAndKeepsEdits)
{
    QTemporaryDir dir;
    VirtualClock clock;
    ProcessPasteboard pasteboard;
    {
        LocalMailClient client(dir.path(), clock, pasteboard);
        // An empty folder gets the example account, and its file and the folder for sent mail
        // exist as soon as the client is constructed.
        EXPECT_EQ(client.accounts(), QList<LocalMailAccount>{exampleLocalMailAccount()});
        EXPECT_TRUE(QFile::exists(QDir(client.folder()).filePath(u"accounts.json"_s)));
        EXPECT_TRUE(QDir(client.sentFolder()).exists());
        LocalMailAccount unreadable; // nothing readable but the addresses
        unreadable.emailAddresses = QStringList{u"x@example.com"_s, u""_s};
        LocalMailAccount disabled = exampleLocalMailAccount();
        disabled.enabled = false;
        // Written to the folder before the first client is destroyed, so the second client below
        // can only know these accounts from the file.
        client.setAccounts({unreadable, disabled});
    }
    LocalMailClient client(dir.path(), clock, pasteboard);
    // One record remains: the disabled account and the empty address are left out. The missing
    // name is filled with "Apple Mail", which also serves as the identifier, while the full name
    // stays empty. The example account must not come back, since the file already exists.
    EXPECT_EQ(client.run(fixture("accounts.txt")),
              ScriptOutcome::success(u"Apple Mail\u001F\u001Fx@example.com\u001FApple Mail"_s));
}
