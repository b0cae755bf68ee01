/*
 * Looks up a variant's draft and keeps a missing entry distinct from an empty one.
 */
#include "views/compose/MessageSubjectDraftBuffer.h"

namespace kestrelay {

std::optional<QString> MessageSubjectDraftBuffer::value(const QUuid &variantID) const
{
    const auto it = m_values.constFind(variantID);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

} // namespace kestrelay
