/*
 * Picks one of two texts by the count, a fixed singular or one with the number filled in at %1,
 * and hands the result to the Announcer.
 */
#include "store/SuppressionAnnouncements.h"

#include "foundation/Localization.h"
#include "platform/Announcer.h"

namespace kestrelay {

QString suppressionAddedAnnouncement(qint64 count)
{
    // Exactly 1 takes the singular; a count of 0 falls through to the text with %1.
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 adress lades till i Skicka inte."));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 adresser lades till i Skicka inte.")).arg(count);
}

std::optional<QString> suppressionReleasedAnnouncement(qint64 count)
{
    if (count <= 0)
        return std::nullopt;
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay kan nu skicka till 1 adress igen."));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay kan nu skicka till %1 adresser igen.")).arg(count);
}

void announceSuppressionAdded(Announcer &announcer, qint64 count)
{
    announcer.announce(suppressionAddedAnnouncement(count), AnnouncementPriority::medium);
}

void announceSuppressionReleased(Announcer &announcer, qint64 count)
{
    // An empty optional ends here, so a count of 0 or less never reaches the announcer.
    if (const auto text = suppressionReleasedAnnouncement(count))
        announcer.announce(*text, AnnouncementPriority::medium);
}

} // namespace kestrelay
