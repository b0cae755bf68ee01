/*
 * Turns an attention target into the fixed word for its case; a value outside the three cases
 * gives a null string.
 */
#include "views/compose/ComposeAttentionTarget.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString toString(ComposeAttentionTarget target)
{
    switch (target) {
    case ComposeAttentionTarget::message:
        return u"message"_s;
    case ComposeAttentionTarget::sender:
        return u"sender"_s;
    case ComposeAttentionTarget::recipients:
        return u"recipients"_s;
    }
    return QString();
}

} // namespace kestrelay
