#pragma once

#include <QString>
#include <QStringList>

// What the compose step gives the drafting sheet for a campaign: the language to write in and the
// tokens a draft may use. Pure; any thread.

namespace kestrelay {

struct Campaign;

struct DraftAssistantInputs
{
    // Normalised: the campaign's language, else the first of the user's preferred languages.
    QString languageCode;
    // The tokens the compose step offers for the campaign, with braces, in menu order.
    QStringList allowedTokens;

    static DraftAssistantInputs of(const Campaign &campaign, const QStringList &preferredLanguages);

    friend bool operator==(const DraftAssistantInputs &, const DraftAssistantInputs &) = default;
};

} // namespace kestrelay
