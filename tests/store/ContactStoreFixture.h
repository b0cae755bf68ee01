#pragma once

#include "StoreTestSupport.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kestrelay::testing {

// A store on a temporary folder with a virtual clock, for the register's operations. A save
// request is visible as a pending save until the clock reaches it.
class ContactStoreTest : public ::testing::Test
{
public:
    enum class Saving { none, atOnce, afterTypingPause };

protected:
    CampaignStoredState &state() { return m_store->state(); }

    // How the last operation asked to save: nothing pending, due now, or due after the pause.
    // Runs what is due, so that the next operation starts with nothing pending.
    Saving takeSaveRequest()
    {
        if (!m_store->hasPendingSave())
            return Saving::none;
        m_clock.advance(0);
        if (!m_store->hasPendingSave())
            return Saving::atOnce;
        m_clock.advance(CampaignStore::typingPauseMilliseconds / 1000.0);
        return Saving::afterTypingPause;
    }

    ContactList &listNamed(const QString &name)
    {
        for (ContactList &list : state().contactLists) {
            if (list.name == name)
                return list;
        }
        ADD_FAILURE() << "no list " << name.toStdString();
        static ContactList none;
        return none;
    }

    SavedContact addContact(const QString &name, const QString &email, Timestamp at = Timestamp(1000.0))
    {
        SavedContact contact;
        contact.name = name;
        contact.email = email;
        contact.createdAt = at;
        contact.updatedAt = at;
        state().contacts.append(contact);
        return contact;
    }

    ContactList addList(const QString &name, const QList<QUuid> &members = {}, const QStringList &fields = {})
    {
        ContactList list;
        list.name = name;
        list.contactIDs = members;
        list.customFieldNames = fields;
        list.createdAt = Timestamp(1000.0);
        list.updatedAt = Timestamp(1000.0);
        state().contactLists.append(list);
        return list;
    }

    QTemporaryDir m_dir;
    VirtualClock m_clock{Timestamp(800000000.0)};
    std::unique_ptr<TestStore> m_store = std::make_unique<TestStore>(m_dir.path(), SettingsStore::inMemory(), m_clock);
};

inline std::ostream &operator<<(std::ostream &out, ContactStoreTest::Saving saving)
{
    const char *names[] = {"none", "atOnce", "afterTypingPause"};
    return out << names[static_cast<int>(saving)];
}

} // namespace kestrelay::testing
