/*
 * Holds one slot per kind of command for a window and tells listeners through changed() when a
 * slot's content changes. Publishing fills a slot and ties it to the publisher's life, while
 * withdrawing or destroying the publisher empties it.
 */
#include "app/CommandRegistry.h"

#include <QWidget>

namespace kestrelay {

CommandRegistry::CommandRegistry(QWidget *window)
    : QObject(window)
{
    setObjectName(QStringLiteral("command-registry"));
}

// A widget without a parent is its own window(), so the search then finds nothing and the result
// is nullptr.
CommandRegistry *CommandRegistry::forWidget(const QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    return widget->window()->findChild<CommandRegistry *>(QString(), Qt::FindDirectChildrenOnly);
}

// When another publisher takes the slot, the old connection is cut first. Otherwise, if screen A
// published, then B, A's later destruction would wipe B's value.
template<typename Value>
void CommandRegistry::publish(Slot<Value> &slot, QObject &publisher, Value value)
{
    if (slot.publisher != &publisher) {
        disconnect(slot.onPublisherDestroyed);
        // The slot is a member, so it lives as long as the connection's context (this).
        slot.onPublisherDestroyed = connect(&publisher, &QObject::destroyed, this, [this, &slot] {
            if (clear(slot))
                emit changed();
        });
        slot.publisher = &publisher;
    }
    slot.value = std::move(value);
    emit changed();
}

template<typename Value>
bool CommandRegistry::clear(Slot<Value> &slot)
{
    // Both parts are tested because the QPointer already reads null when its publisher is being
    // destroyed, while the value is still there.
    if (!slot.value && slot.publisher.isNull())
        return false;
    disconnect(slot.onPublisherDestroyed);
    slot = {};
    return true;
}

void CommandRegistry::publishNewItem(QObject &publisher, NewMailMergeItemCommand value)
{
    publish(m_newItem, publisher, std::move(value));
}

void CommandRegistry::publishNavigation(QObject &publisher, KestrelayNavigationCommands value)
{
    publish(m_navigation, publisher, std::move(value));
}

void CommandRegistry::publishContacts(QObject &publisher, ContactLibraryCommands value)
{
    publish(m_contacts, publisher, std::move(value));
}

void CommandRegistry::publishWorkflow(QObject &publisher, CampaignWorkflowCommands value)
{
    publish(m_workflow, publisher, std::move(value));
}

void CommandRegistry::withdraw(const QObject &publisher)
{
    bool cleared = false;
    const auto clearIfOwned = [&](auto &slot) {
        // clear() stands first so that `||` cannot skip it once an earlier slot was cleared.
        if (slot.publisher == &publisher)
            cleared = clear(slot) || cleared;
    };
    clearIfOwned(m_newItem);
    clearIfOwned(m_navigation);
    clearIfOwned(m_contacts);
    clearIfOwned(m_workflow);
    if (cleared)
        emit changed();
}

} // namespace kestrelay
