#pragma once

#include "text/MailDraftSuggestion.h"

#include <QString>

namespace kestrelay {

// Where the drafting sheet stands: nothing asked yet, a draft being made, a checked draft offered,
// or the last request failed with a text for the user.
struct DraftAssistantState
{
    enum class Kind { idle, loading, ready, failed };

    Kind kind = Kind::idle;
    // Only in `ready`.
    MailDraftSuggestion suggestion;
    // Only in `failed`: the error's description.
    QString failureText;

    static DraftAssistantState idle() { return {}; }
    static DraftAssistantState loading() { return {Kind::loading, {}, {}}; }
    static DraftAssistantState ready(MailDraftSuggestion suggestion)
    {
        return {Kind::ready, std::move(suggestion), {}};
    }
    static DraftAssistantState failed(QString text) { return {Kind::failed, {}, std::move(text)}; }

    friend bool operator==(const DraftAssistantState &, const DraftAssistantState &) = default;
};

} // namespace kestrelay
