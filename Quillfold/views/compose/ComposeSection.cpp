/*
 * Maps attention targets to sections and turns the section and mode enums into their case names.
 */
#include "views/compose/ComposeSection.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

ComposeSection composeSection(ComposeAttentionTarget target)
{
    switch (target) {
    case ComposeAttentionTarget::message:
        return ComposeSection::message;
    case ComposeAttentionTarget::sender:
        return ComposeSection::sender;
    case ComposeAttentionTarget::recipients:
        return ComposeSection::recipients;
    }
    // Reached only by a value outside the enum, as each case returns; the message section then
    // stands in.
    return ComposeSection::message;
}

QString toString(ComposeSection section)
{
    switch (section) {
    case ComposeSection::message:
        return u"message"_s;
    case ComposeSection::sender:
        return u"sender"_s;
    case ComposeSection::recipients:
        return u"recipients"_s;
    case ComposeSection::attachments:
        return u"attachments"_s;
    }
    // A value outside the enum ends here and gives a null string.
    return {};
}

QString toString(SenderSelectionMode mode)
{
    return mode == SenderSelectionMode::single ? u"single"_s : u"multiple"_s;
}

} // namespace kestrelay
