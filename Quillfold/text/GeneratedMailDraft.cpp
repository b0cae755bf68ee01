/*
 * Describes a subject-and-body answer for the model and reads the reply back by the same two
 * property names, which must stay equal in both methods or replies would be refused.
 */
#include "text/GeneratedMailDraft.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

GenerationSchema GeneratedMailDraft::schema()
{
    return {u"GeneratedMailDraft"_s,
            u"An editable business email draft without a signature"_s,
            {{u"subject"_s, u"A concise email subject without prefixes such as Subject"_s},
             {u"body"_s, u"The complete plain-text email body without a signature"_s}}};
}

std::optional<GeneratedMailDraft> GeneratedMailDraft::fromContent(const GeneratedContent &content)
{
    const auto subject = content.constFind(u"subject"_s);
    const auto body = content.constFind(u"body"_s);
    // Only a missing property is refused; an empty one passes.
    if (subject == content.constEnd() || body == content.constEnd())
        return std::nullopt;
    return GeneratedMailDraft{*subject, *body};
}

} // namespace kestrelay
