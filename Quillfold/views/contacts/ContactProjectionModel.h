#pragma once

#include "store/ContactLibraryChange.h"
#include "views/contacts/ContactSearchIndex.h"
#include "views/contacts/ContactViewProjection.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

// Publishes the contact table's projection for one contact library screen. A rebuild works out
// the whole projection (scope, lookups, known field names) and prepares its context for
// searching and sorting; an update only filters and orders that context again and replaces the
// rows, so typing in the search field never touches the register. A change of the register that
// only edits contacts or adds them after the context's own (an import, the contact editor) is
// followed in place: only those contacts are worked out again, and the projection ends as a
// rebuild would have made it.
//
// Over a large context, what searching and sorting need and lacks (the search texts, a sort
// field's order) is made on a pool thread; until it is there the table keeps the rows it shows
// (or, for a new context, shows it unsorted and unfiltered), and isPreparing() is true. Then the
// rows follow the search and sort asked for last. GUI thread only.

namespace kestrelay {

class ContactProjectionModel : public QObject
{
    Q_OBJECT

public:
    // From this many contacts in the context on, missing parts are made away from the GUI thread.
    static constexpr qsizetype backgroundContextSize = 20'000;
    // A change of more contacts than this is not placed contact by contact: the parts are made
    // again.
    static constexpr qsizetype placeLimit = 1'000;

    // The first projection: the contacts in scope, no search, the given sort.
    ContactProjectionModel(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                           const ContactSortOrder &sortOrder, QObject *parent = nullptr);

    const ContactViewProjection &projection() const { return m_projection; }

    void rebuild(const QList<SavedContact> &contacts, const std::optional<ContactList> &list, const QString &searchText,
                 const ContactSortOrder &sortOrder);
    // Replaces only displayedContacts.
    void update(const QString &searchText, const ContactSortOrder &sortOrder);
    // The register's contacts changed as `changes` says: followed in place where it can be,
    // rebuilt otherwise.
    void follow(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                const ContactRecordChanges &changes, const QString &searchText, const ContactSortOrder &sortOrder);

    // Parts are being made on a pool thread.
    bool isPreparing() const { return m_preparing; }
    // Runs blocking work away from the GUI thread (a pool thread when none is given); tests hold
    // the work behind a gate.
    using BackgroundRunner = std::function<QCoro::Task<>(std::function<void()>)>;
    void setBackgroundRunner(BackgroundRunner runner);
    void setBackgroundContextSize(qsizetype size) { m_backgroundContextSize = size; }

signals:
    // After every rebuild and update, and when parts made away from the GUI thread are in.
    void projectionChanged();

private:
    // Takes the change in place; false (nothing changed) when it is not one it can follow.
    bool followInPlace(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                       const ContactRecordChanges &changes);
    void build(const QList<SavedContact> &contacts, const std::optional<ContactList> &list, const QString &searchText,
               const ContactSortOrder &sortOrder);

    // The rows for the search and sort; over a large context without the parts they need, keeps
    // the rows shown (`keepRows`) or shows the context as it is, and has the parts made.
    void showRows(const QString &searchText, const ContactSortOrder &sortOrder, bool keepRows);
    QCoro::Task<> prepare(ContactSearchIndex::Needs needs);

    ContactViewProjection m_projection;
    ContactSearchIndex m_index;
    // Counts the contexts: parts made for an earlier one are dropped.
    quint64 m_generation = 0;
    bool m_preparing = false;
    QString m_searchText;
    ContactSortOrder m_sortOrder;
    BackgroundRunner m_background;
    qsizetype m_backgroundContextSize = backgroundContextSize;
};

} // namespace kestrelay
