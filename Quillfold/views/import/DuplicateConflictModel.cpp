/*
 * Holds the chosen row of each group of clashing rows and turns rows into the texts the sheet
 * shows. Choices are kept by the group's normalized address and not by its position, so choose and
 * chosen first translate an index into that address. The text functions are static and use none of
 * this state.
 */
#include "views/import/DuplicateConflictModel.h"

#include "contacts/LocalizedSort.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "views/import/ImportReviewModel.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QString conflictDetailPart(const QString &label, const QString &value)
{
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@: %@"), {label, value});
}

} // namespace

// Each group needs an address of its own, because canResolve compares the number of choices with
// the number of groups: two groups with one address would make 1 entry against 2. A group without
// rows gets no entry here, so canResolve stays false until choose is called for it.
DuplicateConflictModel::DuplicateConflictModel(QList<ContactDuplicateGroup> groups)
    : m_groups(std::move(groups))
{
    for (const ContactDuplicateGroup &group : std::as_const(m_groups)) {
        if (!group.recipients.isEmpty())
            m_choices.insert(group.normalizedEmail, group.recipients.constFirst().id);
    }
}

std::optional<QUuid> DuplicateConflictModel::chosen(int group) const
{
    if (group < 0 || group >= m_groups.size())
        return std::nullopt;
    const ContactDuplicateGroup &shown = m_groups.at(group);
    if (const auto found = m_choices.constFind(shown.normalizedEmail); found != m_choices.constEnd())
        return *found;
    if (shown.recipients.isEmpty())
        return std::nullopt;
    return shown.recipients.constFirst().id;
}

// An index out of range changes nothing; a later choice for the same address replaces the earlier
// one.
void DuplicateConflictModel::choose(int group, const QUuid &id)
{
    if (group < 0 || group >= m_groups.size())
        return;
    m_choices.insert(m_groups.at(group).normalizedEmail, id);
}

QString DuplicateConflictModel::groupTitle(const ContactDuplicateGroup &group)
{
    if (group.recipients.isEmpty())
        return group.normalizedEmail;
    return trimmed(group.recipients.constFirst().email);
}

QString DuplicateConflictModel::displayName(const Recipient &recipient)
{
    return importReviewDisplayName(recipient);
}

QString DuplicateConflictModel::detailLine(const Recipient &recipient)
{
    QStringList parts;
    if (const QString company = trimmed(recipient.company); !company.isEmpty())
        parts.append(conflictDetailPart(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Företag")), company));
    QStringList names = recipient.fields.keys();
    // Sorted by the stored names, while the line shows localizedFieldDisplayName of each.
    sortStringsLocalizedCaseInsensitively(names);
    for (const QString &name : std::as_const(names)) {
        if (const QString value = trimmed(recipient.fields.value(name)); !value.isEmpty())
            parts.append(conflictDetailPart(localizedFieldDisplayName(name), value));
    }
    if (const std::optional<QString> sender = recipient.normalizedPreferredSenderAddress())
        parts.append(conflictDetailPart(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")), *sender));
    return parts.join(u" · "_s);
}

} // namespace kestrelay
