/*
 * Maps campaign steps and statuses to the forms in which they are stored and shown. A step is
 * stored as an integer and checked on the way in; a status is stored as text, written by
 * rawValue() and read back by parseCampaignStatus(). The title() overloads serve display only, so
 * their wording can change without touching stored data, whereas the raw values cannot.
 */
#include "model/CampaignStatus.h"

#include "foundation/Localization.h"
#include "model/EnumText.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

std::optional<CampaignStep> campaignStepFromRawValue(qint64 rawValue)
{
    // The range is checked before the cast, because the cast itself rejects nothing: 3 gives send,
    // 4 gives nothing. A large value such as 4294967296 would otherwise narrow to 0 in a 32-bit
    // int and pass for recipients.
    if (rawValue < 0 || rawValue > 3)
        return std::nullopt;
    return static_cast<CampaignStep>(rawValue);
}

QString title(CampaignStep step)
{
    switch (step) {
    case CampaignStep::recipients:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare"));
    case CampaignStep::compose:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv"));
    case CampaignStep::review:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Granska"));
    case CampaignStep::send:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka"));
    }
    return QString();
}

QString rawValue(CampaignStatus status)
{
    switch (status) {
    case CampaignStatus::draft:
        return u"draft"_s;
    case CampaignStatus::ready:
        return u"ready"_s;
    case CampaignStatus::scheduled:
        return u"scheduled"_s;
    case CampaignStatus::running:
        return u"running"_s;
    case CampaignStatus::paused:
        return u"paused"_s;
    case CampaignStatus::completed:
        return u"completed"_s;
    case CampaignStatus::cancelled:
        return u"cancelled"_s;
    }
    return QString();
}

std::optional<CampaignStatus> parseCampaignStatus(QStringView text)
{
    // Candidates come from allCampaignStatuses, so a new status must be added there as well as to
    // the switches.
    return enumFromRawValue(text, allCampaignStatuses);
}

QString title(CampaignStatus status)
{
    switch (status) {
    case CampaignStatus::draft:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utkast"));
    case CampaignStatus::ready:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redo"));
    case CampaignStatus::scheduled:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalagd"));
    case CampaignStatus::running:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skickar"));
    case CampaignStatus::paused:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Pausad"));
    case CampaignStatus::completed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klar"));
    case CampaignStatus::cancelled:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbruten"));
    }
    return QString();
}

} // namespace kestrelay
