#pragma once

// The stress store of the store's benchmarks: 50,000 contacts and 20 campaigns of 5,000
// recipients each, a third of them already handed over (about 34 MB on disk). Built once per
// process and kept.

#include "contacts/SavedContact.h"
#include "model/Campaign.h"
#include "store/CampaignStoredState.h"

using namespace Qt::StringLiterals;

namespace kestrelay::stress {

constexpr int contactCount = 50'000;
constexpr int campaignCount = 20;
constexpr int recipientsPerCampaign = 5'000;

inline QMap<QString, QString> fieldsFor(int i)
{
    return {{u"Ort"_s, u"Göteborg"_s}, {u"Kundnummer"_s, QString::number(100000 + i)}};
}

inline SavedContact contact(int i)
{
    SavedContact contact;
    contact.name = u"Förnamn%1 Efternamn"_s.arg(i);
    contact.email = u"person%1@exempel-foretag.se"_s.arg(i);
    contact.company = u"Företag %1 AB"_s.arg(i % 500);
    contact.fields = fieldsFor(i);
    contact.createdAt = contact.updatedAt = Timestamp(787000000.5 + i);
    return contact;
}

inline Campaign campaign(int c)
{
    Campaign campaign;
    campaign.title = u"Utskick %1"_s.arg(c);
    // As every campaign the app has saved since its first start: without a language, each load
    // would fill it in and write the whole store at once, which only the first start after an
    // upgrade does.
    campaign.languageCode = u"sv"_s;
    // Likewise the custom field's column, which a load fills in from the recipients when absent.
    campaign.customFieldNames = QStringList{u"Eget fält"_s};
    campaign.subjectTemplate = u"Hej {{Förnamn}}, nyheter från oss"_s;
    campaign.bodyRTF = QByteArray(4000, 'x');
    for (int i = 0; i < recipientsPerCampaign; ++i) {
        Recipient r;
        r.name = u"Mottagare %1"_s.arg(i);
        r.email = u"mottagare%1.%2@exempel.se"_s.arg(c).arg(i);
        r.company = u"Bolaget AB"_s;
        r.fields = fieldsFor(i);
        r.status = i % 3 == 0 ? RecipientStatus::sentViaMail : RecipientStatus::pending;
        if (r.status == RecipientStatus::sentViaMail)
            r.handedToMailAt = Timestamp(787000000.25 + i);
        campaign.recipients.append(r);
    }
    return campaign;
}

inline const CampaignStoredState &state()
{
    static const CampaignStoredState state = [] {
        CampaignStoredState s;
        for (int c = 0; c < campaignCount; ++c)
            s.campaigns.append(campaign(c));
        for (int i = 0; i < contactCount; ++i)
            s.contacts.append(contact(i));
        s.suppressionEntries.emplace();
        s.starterCampaignInstalled = true;
        return s;
    }();
    return state;
}

} // namespace kestrelay::stress
