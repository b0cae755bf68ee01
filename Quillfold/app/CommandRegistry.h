#pragma once

#include "views/contacts/ContactLibraryCommands.h"
#include "views/workspace/CampaignWorkflowCommands.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The commands a window's screens offer its menus. Each screen publishes a small value of
// closures while it is shown; the menus read the values of the key window and stay disabled
// where a value is absent, so they never need to know which screen is behind a command.
//
// A value belongs to the object that published it: publishing again replaces it, and it is gone
// once its publisher withdraws it or is destroyed, so a closure never outlives what it captured.
// Readers get copies and should read again when a command runs: running one may change the
// registry (a duplicated campaign is selected, a screen goes away). GUI thread only.

class QWidget;

namespace kestrelay {

// The item behind Ctrl+N: what it is called on the current screen and what it makes.
struct NewMailMergeItemCommand
{
    QString title;
    std::function<void()> action;
};

// Switching the sidebar between campaigns and contacts, and duplicating the selected campaign.
struct KestrelayNavigationCommands
{
    std::function<void()> showCampaigns;
    std::function<void()> showContacts;
    std::function<void()> duplicateSelectedCampaign;
    bool canDuplicateSelectedCampaign = false;
};

class CommandRegistry : public QObject
{
    Q_OBJECT
public:
    // A window's registry is a direct child of the window, made before the screens it hosts.
    explicit CommandRegistry(QWidget *window);

    // The registry of the window that shows `widget`; nullptr when the widget is not in a window
    // yet or the window has none (the settings window publishes nothing).
    static CommandRegistry *forWidget(const QWidget *widget);

    void publishNewItem(QObject &publisher, NewMailMergeItemCommand value);
    void publishNavigation(QObject &publisher, KestrelayNavigationCommands value);
    void publishContacts(QObject &publisher, ContactLibraryCommands value);
    void publishWorkflow(QObject &publisher, CampaignWorkflowCommands value);

    // Removes every value `publisher` holds; values others published stay.
    void withdraw(const QObject &publisher);

    std::optional<NewMailMergeItemCommand> newItem() const { return m_newItem.value; }
    std::optional<KestrelayNavigationCommands> navigation() const { return m_navigation.value; }
    std::optional<ContactLibraryCommands> contacts() const { return m_contacts.value; }
    std::optional<CampaignWorkflowCommands> workflow() const { return m_workflow.value; }

signals:
    // A value was published, replaced or withdrawn.
    void changed();

private:
    template<typename Value>
    struct Slot
    {
        QPointer<QObject> publisher;
        std::optional<Value> value;
        QMetaObject::Connection onPublisherDestroyed;
    };

    template<typename Value>
    void publish(Slot<Value> &slot, QObject &publisher, Value value);
    template<typename Value>
    bool clear(Slot<Value> &slot);

    Slot<NewMailMergeItemCommand> m_newItem;
    Slot<KestrelayNavigationCommands> m_navigation;
    Slot<ContactLibraryCommands> m_contacts;
    Slot<CampaignWorkflowCommands> m_workflow;
};

} // namespace kestrelay
