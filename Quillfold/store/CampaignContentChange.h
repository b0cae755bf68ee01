#pragma once

class QString;

namespace kestrelay {

struct Campaign;

// After the message, the senders, the attachments or the language of a campaign changed, or a
// contact list was applied to it: its test mails no longer prove anything, and a schedule must be
// looked at again before it may start. A held schedule is flagged, not dropped; a running or
// paused campaign keeps its status, any other becomes a draft.
void resetAfterContentChange(Campaign &campaign);

// Whether `edited` differs from `stored` in what a test mail or a schedule vouches for: the single
// sender, the main subject and body, the additional variants, the attachments (order included) or
// the effective language. An absent language counts as `defaultLanguageCode`; both sides are
// normalised before they are compared.
bool changesContent(const Campaign &stored, const Campaign &edited, const QString &defaultLanguageCode);

} // namespace kestrelay
