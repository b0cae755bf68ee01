#pragma once

namespace kestrelay {

struct Campaign;

// After the message, the senders, the attachments or the language of a campaign changed, or a
// contact list was applied to it: its test mails no longer prove anything, and a schedule must be
// looked at again before it may start. A held schedule is flagged, not dropped; a running or
// paused campaign keeps its status, any other becomes a draft.
void resetAfterContentChange(Campaign &campaign);

} // namespace kestrelay
