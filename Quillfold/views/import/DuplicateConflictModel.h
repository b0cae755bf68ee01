#pragma once

#include "views/import/ContactImportRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The state of the duplicate conflict sheet and what it shows, without widgets: the groups of rows
// that share an address and contradict each other, one chosen row per group (the first row of
// every group that has rows, at first), each group's title and each row's name and detail line.
// The sheet may resolve once every group has a chosen row. A plain value, GUI thread.

namespace kestrelay {

class DuplicateConflictModel
{
public:
    explicit DuplicateConflictModel(QList<ContactDuplicateGroup> groups);

    const QList<ContactDuplicateGroup> &groups() const { return m_groups; }
    // The chosen row of the group: its choice, else its first row; none for a group without rows.
    std::optional<QUuid> chosen(int group) const;
    void choose(int group, const QUuid &id);
    // Address (normalized) → the chosen row's id, as the review applies it.
    const QHash<QString, QUuid> &choices() const { return m_choices; }
    bool canResolve() const { return m_choices.size() == m_groups.size(); }

    // The address as the user wrote it in the group's first row (trimmed); the normalized address
    // for a group without rows.
    static QString groupTitle(const ContactDuplicateGroup &group);
    // The row's name trimmed, else its address as stored.
    static QString displayName(const Recipient &recipient);
    // "Företag: …", the non-blank custom fields by name, "Avsändare: …", joined by " · "; empty when
    // the row has none of them.
    static QString detailLine(const Recipient &recipient);

private:
    QList<ContactDuplicateGroup> m_groups;
    QHash<QString, QUuid> m_choices;
};

} // namespace kestrelay
