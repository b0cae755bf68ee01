#pragma once

#include "platform/NotificationCenter.h"

#include <QList>
#include <QMap>

#include <optional>

// A notification center that records every request and answers as the test says: permission
// granted, refused or failing, and adding a reminder succeeding or failing.

namespace kestrelay::test {

class FakeNotificationCenter : public NotificationCenter
{
public:
    enum class Authorization { granted, refused, fails };

    struct Notification
    {
        QString identifier;
        QString title;
        QString body;
        double seconds = 0.0; // reminders: from the moment they were added; 0 for immediate ones

        bool operator==(const Notification &) const = default;
    };

    QCoro::Task<bool> requestAuthorization() override;
    QCoro::Task<> addReminder(const QString &identifier, const QString &title, const QString &body,
                              double seconds) override;
    void postNow(const QString &identifier, const QString &title, const QString &body) override;
    void removePending(const QStringList &identifiers) override;
    QStringList pendingIdentifiers() const override;

    void setAuthorization(Authorization authorization) { m_authorization = authorization; }
    // Every later reminder fails with this description; none to let them succeed again.
    void setAddFailure(std::optional<QString> description) { m_addFailure = std::move(description); }

    int authorizationRequests() const { return m_authorizationRequests; }
    // The reminders that were added (the failed ones are not), in order.
    const QList<Notification> &addedReminders() const { return m_added; }
    const QList<Notification> &postedNow() const { return m_posted; }
    // The argument of each removal, in order.
    const QList<QStringList> &removals() const { return m_removals; }
    // The reminder pending under the identifier.
    std::optional<Notification> pending(const QString &identifier) const;

    // What happened, in order, for tests of the order of removal and posting: "add:ID",
    // "post:ID", "remove:ID,ID".
    const QStringList &log() const { return m_log; }

private:
    Authorization m_authorization = Authorization::granted;
    std::optional<QString> m_addFailure;
    int m_authorizationRequests = 0;
    QList<Notification> m_added;
    QList<Notification> m_posted;
    QList<QStringList> m_removals;
    QMap<QString, Notification> m_pending;
    QStringList m_log;
};

} // namespace kestrelay::test
