#include "platform/MailPasswords.h"

#include "foundation/AsyncEvent.h"
#include "platform/KeychainSecretStore.h"
#include "support/MailTestServers.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString key = u"ACC-1"_s;

// Answers once the test sets `answered`, as a user who takes their time. Called with named values
// only: g++ 12 destroys a temporary passed by value to a coroutine twice.
QCoro::Task<std::optional<PasswordPromptAnswer>> answerWhen(std::shared_ptr<AsyncEvent> answered,
                                                            std::optional<PasswordPromptAnswer> answer)
{
    co_await *answered;
    co_return answer;
}

// The passwords of the mail client over a secret store in memory, with a prompt the test answers.
class MailPasswordsTest : public ::testing::Test
{
protected:
    MailPasswordsTest()
    {
        m_passwords.setPrompt([this](PasswordPromptRequest request) {
            m_prompts.append(request);
            const std::shared_ptr<AsyncEvent> answered = m_answered;
            const std::optional<PasswordPromptAnswer> answer = m_answer;
            return answerWhen(answered, answer);
        });
    }

    MailPasswordRequest request(std::optional<QString> refused = std::nullopt) const
    {
        return {key, u"Arbete"_s, u"smtp.firma.se:587"_s, u"sara"_s, refused};
    }

    InMemorySecretStore m_secrets;
    MailPasswords m_passwords{m_secrets};
    QList<PasswordPromptRequest> m_prompts;
    std::shared_ptr<AsyncEvent> m_answered = std::make_shared<AsyncEvent>();
    std::optional<PasswordPromptAnswer> m_answer = PasswordPromptAnswer{u"nytt"_s, true};
};

} // namespace

TEST_F(MailPasswordsTest, AStoredPasswordIsUsedWithoutAsking)
{
    m_secrets.secrets.insert(key, u"sparat"_s);
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), u"sparat"_s);
    EXPECT_TRUE(m_prompts.isEmpty());
}

// Two transfers that lack the same password wait for one question; both get its answer, and the
// store keeps it.
TEST_F(MailPasswordsTest, TwoRequestsForAMissingPasswordAskOnce)
{
    QCoro::Task<std::optional<QString>> first = m_passwords.password(request());
    QCoro::Task<std::optional<QString>> second = m_passwords.password(request());
    m_answered->set();
    EXPECT_EQ(QCoro::waitFor(std::move(first)), u"nytt"_s);
    EXPECT_EQ(QCoro::waitFor(std::move(second)), u"nytt"_s);
    ASSERT_EQ(m_prompts.size(), 1);
    EXPECT_FALSE(m_prompts.at(0).refused);
    EXPECT_EQ(m_secrets.secrets.value(key), u"nytt"_s);
}

// A transfer refused with the old password while another asked for a new one tries the new one.
TEST_F(MailPasswordsTest, ARefusedPasswordAlreadyReplacedIsNotAskedForAgain)
{
    m_secrets.secrets.insert(key, u"gammalt"_s);
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), u"gammalt"_s);
    m_answered->set();
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request(u"gammalt"_s))), u"nytt"_s);
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request(u"gammalt"_s))), u"nytt"_s);
    ASSERT_EQ(m_prompts.size(), 1);
    EXPECT_TRUE(m_prompts.at(0).refused);
}

// Without a secret service the question says the password is kept for this session only, and it
// is: nothing is written, the next request needs no question.
TEST_F(MailPasswordsTest, WithoutASecretServiceThePasswordIsKeptForTheSession)
{
    m_secrets.unavailable = true;
    m_answered->set();
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), u"nytt"_s);
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), u"nytt"_s);
    ASSERT_EQ(m_prompts.size(), 1);
    EXPECT_TRUE(m_prompts.at(0).sessionOnly);
    EXPECT_TRUE(m_secrets.secrets.isEmpty());
}

TEST_F(MailPasswordsTest, ACancelledQuestionGivesNoPasswordAndKeepsNothing)
{
    m_answer.reset();
    m_answered->set();
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), std::nullopt);
    EXPECT_TRUE(m_secrets.secrets.isEmpty());
}

TEST_F(MailPasswordsTest, APasswordNotToBeRememberedStaysOutOfTheStore)
{
    m_answer = PasswordPromptAnswer{u"nytt"_s, false};
    m_answered->set();
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), u"nytt"_s);
    EXPECT_EQ(QCoro::waitFor(m_passwords.password(request())), u"nytt"_s);
    EXPECT_EQ(m_prompts.size(), 1);
    EXPECT_TRUE(m_secrets.secrets.isEmpty());
}

// A desktop without a session bus has no secret store: the desktop's store says so, as "not
// there", so that the password is kept for the session and the dialog says it will be.
TEST(KeychainSecretStoreTest, WithoutASessionBusNothingIsThere)
{
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    KeychainSecretStore store;
    EXPECT_EQ(QCoro::waitFor(store.read(u"ACC-1"_s)).status, SecretResult::Status::unavailable);
    EXPECT_EQ(QCoro::waitFor(store.write(u"ACC-1"_s, u"hemligt"_s)).status, SecretResult::Status::unavailable);
}
