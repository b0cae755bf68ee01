#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>

// The compose step's latest subject draft of every message variant shown since it opened, keyed
// by the variant's identifier, so that switching back to a variant shows what was last typed in
// it before the store has it. Nobody observes it: writing a draft redraws nothing; the compose
// step reads it when it builds a subject field. Entries stay when a draft is handed over; only
// removing a variant removes its entry. GUI thread only.

namespace kestrelay {

class MessageSubjectDraftBuffer
{
public:
    std::optional<QString> value(const QUuid &variantID) const;
    void setValue(const QUuid &variantID, const QString &draft) { m_values.insert(variantID, draft); }
    void remove(const QUuid &variantID) { m_values.remove(variantID); }

    const QHash<QUuid, QString> &values() const { return m_values; }

private:
    QHash<QUuid, QString> m_values;
};

} // namespace kestrelay
