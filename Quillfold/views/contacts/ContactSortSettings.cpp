/*
 * Reads the two stored sort settings into a one-comparator order and writes an order's first
 * comparator back, leaving the comparator's own defaults in force for whatever is missing or not
 * recognised.
 */
#include "views/contacts/ContactSortSettings.h"

#include "foundation/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactSortOrder contactSortOrderFromDefaults(const SettingsStore &defaults)
{
    ContactSortComparator comparator;
    if (defaults.string(QString::fromLatin1(contactSortFieldKey)) == u"email"_s)
        comparator.field = ContactSortField::email;
    // Read as a variant because the stored type decides how it is interpreted below.
    const QVariant ascending = defaults.value(QString::fromLatin1(contactSortAscendingKey));
    // Only a stored false turns the order round; the file form keeps Booleans as text.
    if (ascending.typeId() == QMetaType::Bool)
        comparator.ascending = ascending.toBool();
    else if (ascending.typeId() == QMetaType::QString)
        comparator.ascending = ascending.toString() != u"false"_s;
    return {comparator};
}

void storeContactSortOrder(SettingsStore &defaults, const ContactSortOrder &order)
{
    // Returns before either write, so the field and direction last stored stay in place as a pair.
    if (order.isEmpty())
        return;
    const ContactSortComparator &first = order.constFirst();
    defaults.setValue(QString::fromLatin1(contactSortFieldKey),
                      first.field == ContactSortField::email ? u"email"_s : u"name"_s);
    defaults.setValue(QString::fromLatin1(contactSortAscendingKey), first.ascending);
}

} // namespace kestrelay
