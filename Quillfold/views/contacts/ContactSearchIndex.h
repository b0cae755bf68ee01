#pragma once

#include "contacts/SavedContact.h"
#include "views/contacts/ContactViewProjection.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringMatcher>

#include <array>
#include <optional>
#include <vector>

// The contacts of one projection context made ready for searching and sorting again and again:
// each contact's searchable texts folded once, and for each sort field the contacts in ascending
// collation order of it (worked out once, from one collation sort key per contact). A search
// then only filters, and a sort walks that order: nothing is collated or copied per keystroke or
// per sort. These parts are made at their first use, or ahead of it and away from the GUI thread
// (makeParts, adopt) when the context is large.
//
// When the register changes by contacts edited or added at the end (an import, the editor), the
// index takes the new context and places only the changed and the new contacts again, so it ends
// as a new index of that context would; past a limit it drops the parts instead, to be made
// again. A plain value; GUI thread only, but for makeParts.

namespace kestrelay {

class ContactSearchIndex
{
public:
    // The contacts in ascending order of one field: rows, ascending by collation key, rows of
    // equal keys in row order (what a stable sort gives). equalToPrevious[i] says the key of
    // ascending[i] equals that of ascending[i - 1].
    struct FieldOrder
    {
        std::vector<qsizetype> ascending;
        std::vector<char> equalToPrevious;
        bool operator==(const FieldOrder &) const = default;
    };
    // What searching and sorting need, made for one context.
    struct Parts
    {
        std::optional<QStringList> searchTexts;
        std::array<std::optional<FieldOrder>, 2> orders;
    };
    // The parts a search and sort need.
    struct Needs
    {
        bool searchTexts = false;
        std::array<bool, 2> orders{};
        bool any() const { return searchTexts || orders[0] || orders[1]; }
    };

    explicit ContactSearchIndex(ContactRows contacts = {}, const QLocale &locale = QLocale());

    const ContactRows &contacts() const { return m_contacts; }
    const QLocale &locale() const { return m_locale; }
    // Rows of contacts() that match, in the sort order. Makes the parts it lacks.
    QList<qsizetype> rows(const QString &searchText, const ContactSortOrder &sortOrder);
    ContactRows displayedContacts(const QString &searchText, const ContactSortOrder &sortOrder);

    // The parts that rows() would have to make first.
    Needs missing(const QString &searchText, const ContactSortOrder &sortOrder) const;
    // Pure, over shared data: safe on any thread.
    static Parts makeParts(const ContactRows &contacts, const QLocale &locale, const Needs &needs);
    // Parts made for this index's contacts.
    void adopt(Parts parts);

    // The context after a change: its first rows are the rows of the current context, each the
    // same contact (by id) at the same register position, possibly edited; `editedRows` names
    // those whose values may differ. Rows past the current ones are new. Places up to
    // `placeLimit` changed contacts one by one; past it, the parts they touch are dropped.
    void update(ContactRows contacts, const QList<qsizetype> &editedRows, qsizetype placeLimit);

    // The form both the texts and the needle are compared in: NFC, case folded.
    static QString searchFolded(QStringView text);

private:
    static QString searchText(const SavedContact &contact);
    static FieldOrder makeOrder(const ContactRows &contacts, const QLocale &locale, ContactSortField field);
    bool matches(qsizetype row, const QString &needle, const QStringMatcher &matcher) const;
    FieldOrder &order(ContactSortField field);
    // Each row's place among the distinct keys of the field: equal keys share a rank.
    static std::vector<qsizetype> ranks(const FieldOrder &order);
    void placeAgain(FieldOrder &order, ContactSortField field, const ContactRows &before,
                    const QList<qsizetype> &editedRows);

    ContactRows m_contacts;
    QLocale m_locale;
    // Per contact, its folded searchable texts joined by a separator no typed text holds.
    std::optional<QStringList> m_searchTexts;
    // The last search over these texts: a needle that holds it can only match rows it matched.
    QString m_lastNeedle;
    std::vector<char> m_lastMatched;
    std::array<std::optional<FieldOrder>, 2> m_orders;
};

} // namespace kestrelay
