/*
 * Maps a check status to its fixed, untranslated word.
 */
#include "sending/DeliveryCheck.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString rawValue(DeliveryCheckStatus status)
{
    switch (status) {
    case DeliveryCheckStatus::passed:
        return u"passed"_s;
    case DeliveryCheckStatus::warning:
        return u"warning"_s;
    case DeliveryCheckStatus::unknown:
        return u"unknown"_s;
    }
    // A value outside the enumerators ends here as a null string.
    return QString();
}

} // namespace kestrelay
