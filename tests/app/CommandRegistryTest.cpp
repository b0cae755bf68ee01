/*
 * Checks a registry, owned by a window, in which objects publish commands for others in that
 * window to look up. Each value belongs to the publisher that set it last: withdrawing that
 * publisher, or destroying it, clears the value, while an earlier publisher no longer has a hold
 * on it. A signal spy counts the changes, so the tests also pin down when nothing is reported.
 */
#include "app/CommandRegistry.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class CommandRegistryTest : public ::testing::Test
{
protected:
    QWidget m_window;
    // The window owns the registry as its child and deletes it. The spy is declared after both, so
    // it is gone before the registry is.
    CommandRegistry *m_registry = new CommandRegistry(&m_window);
    QSignalSpy m_changed{m_registry, &CommandRegistry::changed};
};

TEST_F(CommandRegistryTest, AWidgetFindsTheRegistryOfItsWindowOnly)
{
    auto *screen = new QWidget(&m_window);
    auto *nested = new QWidget(screen);
    EXPECT_EQ(CommandRegistry::forWidget(nested), m_registry);
    EXPECT_EQ(CommandRegistry::forWidget(&m_window), m_registry);

    QWidget otherWindow;
    QWidget inOther(&otherWindow);
    // A widget without a parent is its own window, and this one has no registry.
    QWidget loose;
    EXPECT_EQ(CommandRegistry::forWidget(&inOther), nullptr);
    EXPECT_EQ(CommandRegistry::forWidget(&loose), nullptr);
    EXPECT_EQ(CommandRegistry::forWidget(nullptr), nullptr);
}

TEST_F(CommandRegistryTest, PublishingAgainReplacesTheValueAndSignalsEachChange)
{
    QObject root;
    int created = 0;
    m_registry->publishNewItem(root, {u"Nytt utskick"_s, [&] { ++created; }});
    // Adds 10 where the first action adds 1, so the sum tells which ran: 10 is the second alone,
    // 11 would be both.
    m_registry->publishNewItem(root, {u"Ny kontaktlista"_s, [&] { created += 10; }});

    const auto value = m_registry->newItem();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->title, u"Ny kontaktlista"_s);
    value->action();
    EXPECT_EQ(created, 10);
    EXPECT_EQ(m_changed.count(), 2);
    EXPECT_FALSE(m_registry->navigation().has_value());
    EXPECT_FALSE(m_registry->contacts().has_value());
    EXPECT_FALSE(m_registry->workflow().has_value());
}

TEST_F(CommandRegistryTest, WithdrawingRemovesOnlyThePublishersOwnValues)
{
    QObject root;
    QObject library;
    KestrelayNavigationCommands navigation;
    navigation.canDuplicateSelectedCampaign = true;
    m_registry->publishNavigation(root, navigation);
    m_registry->publishNewItem(root, {u"Nytt utskick"_s, [] {}});
    ContactLibraryCommands contacts;
    contacts.canEditSelectedContact = true;
    m_registry->publishContacts(library, contacts);
    // Drops the signals of the three publishes above, so that the counts below start from 0.
    m_changed.clear();

    m_registry->withdraw(library);
    EXPECT_FALSE(m_registry->contacts().has_value());
    EXPECT_TRUE(m_registry->navigation().has_value());
    EXPECT_TRUE(m_registry->newItem().has_value());
    EXPECT_EQ(m_changed.count(), 1);

    m_registry->withdraw(library);
    EXPECT_EQ(m_changed.count(), 1) << "nothing left to withdraw, nothing changed";

    m_registry->withdraw(root);
    EXPECT_FALSE(m_registry->navigation().has_value());
    EXPECT_FALSE(m_registry->newItem().has_value());
    EXPECT_EQ(m_changed.count(), 2) << "one change for everything a publisher withdraws";
}

TEST_F(CommandRegistryTest, AValueGoesWithItsPublisher)
{
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    m_registry->publishWorkflow(*first, {});
    // A later screen takes the value over; the earlier one going away must not remove it.
    CampaignWorkflowCommands workflow;
    // Only the second publisher's value sets this function, so calling it later shows whose value
    // the registry holds.
    workflow.isEnabled = [](CampaignStep) { return true; };
    m_registry->publishWorkflow(*second, workflow);
    first.reset();
    ASSERT_TRUE(m_registry->workflow().has_value());
    EXPECT_TRUE(m_registry->workflow()->isEnabled(CampaignStep::review));

    m_changed.clear();
    second.reset();
    EXPECT_FALSE(m_registry->workflow().has_value());
    EXPECT_EQ(m_changed.count(), 1);
}

} // namespace
