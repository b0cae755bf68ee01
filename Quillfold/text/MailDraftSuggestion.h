#pragma once

#include <QString>

namespace kestrelay {

// A drafted message that passed the checks and is offered to the user: a trimmed subject and a
// plain-text body whose lines are separated by line feeds.
struct MailDraftSuggestion
{
    QString subject;
    QString body;

    friend bool operator==(const MailDraftSuggestion &, const MailDraftSuggestion &) = default;
};

} // namespace kestrelay
