#pragma once

#include "model/Recipient.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>

// A campaign's recipients: a list of Recipient that may still be the JSON array it was read from,
// decoded when something first reads it. A large store holds many campaigns that a session never
// opens; reading their recipients at start would cost most of the start and of the memory.
//
// Reading goes through the const members, which decode once and share the decoded list with every
// copy; any non-const member makes the list this copy's own first (decoded, no longer tied to what
// was read), as a QList detaches before a write. The count, the count of each status, the field
// names and the identifiers are known without decoding. A plain value like the QList it stands
// for, and as safe to read from several threads.

namespace kestrelay {

// What was read, and what the store needs to know of the recipients before they are decoded.
// The reader makes one only after checking that the bytes decode, so decoding later does not fail.
class EncodedRecipients
{
public:
    using StatusCounts = std::array<qsizetype, allRecipientStatuses.size()>;
    using Decoder = QList<Recipient> (*)(const QByteArray &json);

    struct Facts
    {
        StatusCounts statusCounts{};
        // Each field name once, in the order first met.
        QStringList fieldNames;
        // The recipients' identifiers, in order.
        QList<QUuid> ids;
        bool anyPreferredSender = false;
    };

    // `json` is the array exactly as it was read; `decode` turns it into the list.
    EncodedRecipients(QByteArray json, Facts facts, Decoder decode);
    EncodedRecipients(const EncodedRecipients &) = delete;
    EncodedRecipients &operator=(const EncodedRecipients &) = delete;

    // Decoded on the first call, on whichever thread makes it.
    const QList<Recipient> &value() const;
    bool isDecoded() const { return m_decoded.load(std::memory_order_acquire); }
    qsizetype size() const { return m_facts.ids.size(); }
    const Facts &facts() const { return m_facts; }
    // The JSON array exactly as it was read.
    const QByteArray &storedForm() const { return m_json; }

private:
    QByteArray m_json;
    Facts m_facts;
    Decoder m_decode;
    mutable std::once_flag m_decoding;
    mutable QList<Recipient> m_value;
    mutable std::atomic<bool> m_decoded = false;
};

class RecipientList
{
public:
    using value_type = Recipient;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = Recipient &;
    using const_reference = const Recipient &;
    using iterator = QList<Recipient>::iterator;
    using const_iterator = QList<Recipient>::const_iterator;

    RecipientList() = default;
    RecipientList(QList<Recipient> recipients)
        : m_own(std::move(recipients))
    {}
    RecipientList(std::initializer_list<Recipient> recipients)
        : m_own(recipients)
    {}
    explicit RecipientList(std::shared_ptr<const EncodedRecipients> encoded)
        : m_encoded(std::move(encoded))
    {}

    // --- Reading
    const QList<Recipient> &list() const { return m_encoded ? m_encoded->value() : m_own; }
    operator const QList<Recipient> &() const { return list(); }
    qsizetype size() const { return m_encoded ? m_encoded->size() : m_own.size(); }
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }
    // How many recipients have the status; without decoding when still as read.
    qsizetype countWithStatus(RecipientStatus status) const;
    const Recipient &at(qsizetype i) const { return list().at(i); }
    const Recipient &operator[](qsizetype i) const { return list().at(i); }
    const Recipient &first() const { return list().first(); }
    const Recipient &last() const { return list().last(); }
    const Recipient &constFirst() const { return list().constFirst(); }
    const Recipient &constLast() const { return list().constLast(); }
    const Recipient &front() const { return list().front(); }
    const Recipient &back() const { return list().back(); }
    const_iterator begin() const { return list().begin(); }
    const_iterator end() const { return list().end(); }
    const_iterator cbegin() const { return list().cbegin(); }
    const_iterator cend() const { return list().cend(); }
    const_iterator constBegin() const { return list().constBegin(); }
    const_iterator constEnd() const { return list().constEnd(); }
    QList<Recipient> mid(qsizetype position, qsizetype length = -1) const { return list().mid(position, length); }
    bool isSharedWith(const RecipientList &other) const
    {
        return m_encoded ? m_encoded == other.m_encoded : !other.m_encoded && m_own.isSharedWith(other.m_own);
    }

    // --- Changing: the list becomes this copy's own
    QList<Recipient> &edit();
    Recipient &operator[](qsizetype i) { return edit()[i]; }
    Recipient &first() { return edit().first(); }
    Recipient &last() { return edit().last(); }
    Recipient &front() { return edit().front(); }
    Recipient &back() { return edit().back(); }
    iterator begin() { return edit().begin(); }
    iterator end() { return edit().end(); }
    void append(const Recipient &recipient) { edit().append(recipient); }
    void append(Recipient &&recipient) { edit().append(std::move(recipient)); }
    void append(const QList<Recipient> &recipients) { edit().append(recipients); }
    void push_back(const Recipient &recipient) { edit().push_back(recipient); }
    void prepend(const Recipient &recipient) { edit().prepend(recipient); }
    iterator insert(qsizetype i, const Recipient &recipient) { return edit().insert(i, recipient); }
    void removeAt(qsizetype i) { edit().removeAt(i); }
    void removeFirst() { edit().removeFirst(); }
    void removeLast() { edit().removeLast(); }
    template<typename Predicate>
    qsizetype removeIf(Predicate predicate)
    {
        return edit().removeIf(predicate);
    }
    void clear() { *this = RecipientList(); }
    void reserve(qsizetype size) { edit().reserve(size); }
    void resize(qsizetype size) { edit().resize(size); }

    // What this list still is as read, unchanged since; none once it is a list of its own.
    const std::shared_ptr<const EncodedRecipients> &encoded() const { return m_encoded; }

    // Two lists that still share what was read are equal without decoding.
    friend bool operator==(const RecipientList &a, const RecipientList &b)
    {
        if (a.m_encoded && a.m_encoded == b.m_encoded)
            return true;
        return a.size() == b.size() && a.list() == b.list();
    }
    friend bool operator==(const RecipientList &a, const QList<Recipient> &b) { return a.list() == b; }

private:
    std::shared_ptr<const EncodedRecipients> m_encoded;
    QList<Recipient> m_own;
    // What this list was read as, kept once it became its own list: a reference that a const
    // member gave out before stays valid, as it would into a QList.
    std::shared_ptr<const EncodedRecipients> m_formerlyEncoded;
};

} // namespace kestrelay
