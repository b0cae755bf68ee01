#pragma once

#include "app/AppServices.h"
#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"
#include "foundation/SettingsStore.h"
#include "model/Campaign.h"
#include "platform/Clock.h"
#include "views/compose/ComposeModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kestrelay::test {

// The application's services over a temporary folder and a virtual clock that moves only when
// the test moves it. The mail client offers three senders: Anna, Bertil and Carl.
class ComposeFixture : public ::testing::Test
{
protected:
    static const QString anna;
    static const QString bertil;
    static const QString carl;
    static const QString unknownSender;

    ComposeFixture();
    ~ComposeFixture() override;

    // Puts the campaign first in the store and selects it.
    QUuid add(const Campaign &campaign);
    // A saved list of new contacts, one per address (each with the locked sender of the same
    // position in `lockedSenders`, when there is one); the contacts join the register.
    ContactList addList(const QString &name, const QStringList &emails, const QStringList &lockedSenders = {});

    ComposeModel::Inputs modelInputs(const QUuid &campaignID);
    // The campaign's document, as the workspace opens it.
    CampaignDocument &document(const QUuid &campaignID) const;

    CampaignStore &store() const;
    Campaign stored(const QUuid &id) const;

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppServices> services;
};

// A campaign on the compose step with the given senders as its plan, pending recipients at
// customer addresses (not the reserved example domains, which count as samples) and a subject.
Campaign composeCampaign(const QStringList &senders, int pendingRecipients = 1);
Recipient composeRecipient(const QString &email, RecipientStatus status = RecipientStatus::pending,
                           const std::optional<QString> &lockedSender = std::nullopt);

} // namespace kestrelay::test
