/*
 * Serves recipient lists that may still be stored JSON. Reads share one lazy decode, and the first
 * write copies the decoded list into the list's own storage.
 */
#include "model/RecipientList.h"

#include <algorithm>

namespace kestrelay {

EncodedRecipients::EncodedRecipients(QByteArray json, Facts facts, Decoder decode)
    : m_json(std::move(json))
    , m_facts(std::move(facts))
    , m_decode(decode)
{}

const QList<Recipient> &EncodedRecipients::value() const
{
    // If the decoder throws, call_once leaves the flag unset, so a later call tries again.
    std::call_once(m_decoding, [this] {
        m_value = m_decode(m_json);
        m_decoded.store(true, std::memory_order_release);
    });
    return m_value;
}

qsizetype RecipientList::countWithStatus(RecipientStatus status) const
{
    if (m_encoded)
        return m_encoded->facts().statusCounts[size_t(status)];
    return std::count_if(m_own.cbegin(), m_own.cend(),
                         [status](const Recipient &recipient) { return recipient.status == status; });
}

QList<Recipient> &RecipientList::edit()
{
    if (m_encoded) {
        // The copy comes before the move, which empties m_encoded and sends later calls straight
        // to m_own.
        m_own = m_encoded->value();
        m_formerlyEncoded = std::move(m_encoded);
    }
    return m_own;
}

} // namespace kestrelay
