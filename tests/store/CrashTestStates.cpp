#include "CrashTestStates.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kestrelay::testing {

namespace {

const QList<SavedContact> &register_()
{
    static const QList<SavedContact> contacts = [] {
        QList<SavedContact> list;
        for (int i = 0; i < 3000; ++i) {
            list.append(SavedContact::fromJson(QJsonObject{
                {u"name"_s, u"Kontakt %1 Åberg"_s.arg(i)},
                {u"email"_s, u"kontakt%1@example.se"_s.arg(i)},
                {u"company"_s, u"Företaget %1 AB"_s.arg(i % 97)},
            }));
        }
        return list;
    }();
    return contacts;
}

} // namespace

CampaignStoredState crashTestState(qint64 number)
{
    CampaignStoredState state;
    state.campaigns = {Campaign::fromJson(QJsonObject{{u"title"_s, u"Tillstånd %1"_s.arg(number)},
                                                      {u"number"_s, double(number)}})};
    state.suppressedEmails = {u"nr%1@example.se"_s.arg(number)};
    state.suppressionEntries.emplace();
    state.starterCampaignInstalled = number % 2 == 0;
    state.contacts = register_();
    // A changing tail, so that consecutive files differ in length as well as content.
    for (qint64 i = 0; i < number % 50; ++i)
        state.contacts.append(SavedContact::fromJson(QJsonObject{{u"email"_s, u"extra%1@example.se"_s.arg(i)}}));
    return state;
}

std::optional<qint64> crashTestStateNumber(const CampaignStoredState &state)
{
    if (state.campaigns.size() != 1)
        return std::nullopt;
    const QJsonValue number = state.campaigns.first().toJson().value(u"number"_s);
    if (!number.isDouble())
        return std::nullopt;
    return qint64(number.toDouble());
}

} // namespace kestrelay::testing
