#pragma once

#include <QString>

#include <optional>

namespace kestrelay {

class Announcer;

// What the contact register says after it changed the suppression list ("Skicka inte"), in the
// interface language. Adding is always reported; allowing addresses again only when some were.
QString suppressionAddedAnnouncement(qint64 count);
std::optional<QString> suppressionReleasedAnnouncement(qint64 count);

// Hands the texts above to the announcer, with medium priority.
void announceSuppressionAdded(Announcer &announcer, qint64 count);
void announceSuppressionReleased(Announcer &announcer, qint64 count);

} // namespace kestrelay
