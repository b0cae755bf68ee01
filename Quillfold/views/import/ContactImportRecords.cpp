/*
 * Gives the import's column roles and review filters their fixed lists, identifiers and translated
 * titles, and computes the figures for reviewing an import. The identifiers from rawValue are the
 * same in every language, while title goes through uiText, so only the former suit storing or
 * comparing. contactImportColumnRole is the way back from identifier to role and depends on both
 * the list and rawValue. ContactImportReviewAnalysis::of makes a single pass over the recipients
 * and keeps nothing between calls.
 */
#include "views/import/ContactImportRecords.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kestrelay {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. A new role must be added here too, or contactImportColumnRole will not find it.
const QList<ContactImportColumnRole> &allContactImportColumnRoles()
{
    using R = ContactImportColumnRole;
    static const QList<R> roles{R::skip,  R::email,   R::fullName,       R::firstName, R::lastName,
                                R::title, R::company, R::customerNumber, R::sender,    R::custom};
    return roles;
}

// No default case, so compilers can warn when a new role is left out. The null string at the end
// serves only values outside the enumeration.
QString rawValue(ContactImportColumnRole role)
{
    switch (role) {
    case ContactImportColumnRole::skip:
        return u"skip"_s;
    case ContactImportColumnRole::email:
        return u"email"_s;
    case ContactImportColumnRole::fullName:
        return u"fullName"_s;
    case ContactImportColumnRole::firstName:
        return u"firstName"_s;
    case ContactImportColumnRole::lastName:
        return u"lastName"_s;
    case ContactImportColumnRole::title:
        return u"title"_s;
    case ContactImportColumnRole::company:
        return u"company"_s;
    case ContactImportColumnRole::customerNumber:
        return u"customerNumber"_s;
    case ContactImportColumnRole::sender:
        return u"sender"_s;
    case ContactImportColumnRole::custom:
        return u"custom"_s;
    }
    return QString();
}

// Tries each listed role and compares exactly, case included: "fullName" gives the role, while
// "fullname" and an empty value give nullopt.
std::optional<ContactImportColumnRole> contactImportColumnRole(QStringView value)
{
    for (const ContactImportColumnRole role : allContactImportColumnRoles()) {
        if (rawValue(role) == value)
            return role;
    }
    return std::nullopt;
}

QString title(ContactImportColumnRole role)
{
    switch (role) {
    case ContactImportColumnRole::skip:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera inte"));
    case ContactImportColumnRole::email:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-post"));
    case ContactImportColumnRole::fullName:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"));
    case ContactImportColumnRole::firstName:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förnamn"));
    case ContactImportColumnRole::lastName:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Efternamn"));
    case ContactImportColumnRole::title:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Titel"));
    case ContactImportColumnRole::company:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Företag"));
    case ContactImportColumnRole::customerNumber:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kundnummer"));
    case ContactImportColumnRole::sender:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare"));
    case ContactImportColumnRole::custom:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Eget fält"));
    }
    return QString();
}

// False for skip and custom, which several columns may share, and true for the other eight. It
// only classifies; keeping a role to one column is up to the caller.
bool isSingleUse(ContactImportColumnRole role)
{
    return role != ContactImportColumnRole::skip && role != ContactImportColumnRole::custom;
}

const QList<ContactImportReviewFilter> &allContactImportReviewFilters()
{
    static const QList<ContactImportReviewFilter> filters{
        ContactImportReviewFilter::all, ContactImportReviewFilter::duplicates, ContactImportReviewFilter::invalid};
    return filters;
}

QString rawValue(ContactImportReviewFilter filter)
{
    switch (filter) {
    case ContactImportReviewFilter::all:
        return u"all"_s;
    case ContactImportReviewFilter::duplicates:
        return u"duplicates"_s;
    case ContactImportReviewFilter::invalid:
        return u"invalid"_s;
    }
    return QString();
}

QString title(ContactImportReviewFilter filter)
{
    switch (filter) {
    case ContactImportReviewFilter::all:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla"));
    case ContactImportReviewFilter::duplicates:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dubbletter"));
    case ContactImportReviewFilter::invalid:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ogiltiga"));
    }
    return QString();
}

// Addresses and statuses are tallied independently. With one pending and two duplicate rows for
// the same valid address, duplicateEmailAddresses holds one entry, summary.duplicates is 2 and
// summary.imported is 1.
ContactImportReviewAnalysis ContactImportReviewAnalysis::of(const QList<Recipient> &recipients, qint64 emptyRows,
                                                            const QStringList &headers)
{
    ContactImportReviewAnalysis analysis;
    QHash<QString, int> countByAddress;
    for (const Recipient &recipient : recipients) {
        if (isValidEmailAddress(recipient.email)) {
            // A missing key starts at 0, so the second row with an address brings its count to
            // exactly 2 and inserts it once; a third makes it 3 and adds nothing. Counting the
            // normalized form makes spellings that normalize alike count as one.
            if (++countByAddress[normalizedEmail(recipient.email)] == 2)
                analysis.duplicateEmailAddresses.insert(normalizedEmail(recipient.email));
        } else {
            // Invalid addresses are counted but never compared, so two rows with the same broken
            // address don't make a duplicate.
            ++analysis.invalidCount;
        }
        // Rows with any other status add to neither figure, so the two need not sum to the number
        // of recipients.
        if (recipient.status == RecipientStatus::duplicate)
            ++analysis.summary.duplicates;
        else if (recipient.status == RecipientStatus::pending)
            ++analysis.summary.imported;
    }
    // Copied after the loop, when the count is final, so that both fields agree.
    analysis.summary.invalid = analysis.invalidCount;
    // Taken from the caller as it stands, since the recipients are not examined for empty rows
    // here.
    analysis.summary.emptyRows = emptyRows;
    analysis.summary.headers = headers;
    return analysis;
}

} // namespace kestrelay
