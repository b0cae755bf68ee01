/*
 * Keeps notifications in memory instead of showing them. An added reminder enters both a history
 * and the map of pending ones; posting or removing its identifier takes it out of the map alone,
 * so the history stays whole. No timer runs, so a reminder stays pending however few seconds it
 * was given.
 */
#include "support/FakeNotificationCenter.h"

namespace kestrelay::test {

QCoro::Task<bool> FakeNotificationCenter::requestAuthorization()
{
    ++m_authorizationRequests;
    if (m_authorization == Authorization::fails)
        throw NotificationError(QStringLiteral("The notification service did not answer."));
    co_return m_authorization == Authorization::granted;
}

QCoro::Task<> FakeNotificationCenter::addReminder(const QString &identifier, const QString &title, const QString &body,
                                                  double seconds)
{
    if (m_addFailure)
        throw NotificationError(*m_addFailure);
    const Notification reminder{identifier, title, body, seconds};
    m_added.append(reminder);
    // A second reminder under the same identifier replaces the pending one, while m_added keeps
    // both.
    m_pending.insert(identifier, reminder);
    m_log.append(QStringLiteral("add:") + identifier);
    co_return;
}

void FakeNotificationCenter::postNow(const QString &identifier, const QString &title, const QString &body)
{
    m_pending.remove(identifier);
    m_posted.append({identifier, title, body, 0.0});
    m_log.append(QStringLiteral("post:") + identifier);
}

void FakeNotificationCenter::removePending(const QStringList &identifiers)
{
    for (const QString &identifier : identifiers)
        m_pending.remove(identifier);
    // Recorded as asked, including identifiers that were not pending.
    m_removals.append(identifiers);
    m_log.append(QStringLiteral("remove:") + identifiers.join(u','));
}

QStringList FakeNotificationCenter::pendingIdentifiers() const
{
    // QMap gives its keys sorted, not in the order of adding.
    return m_pending.keys();
}

std::optional<FakeNotificationCenter::Notification> FakeNotificationCenter::pending(const QString &identifier) const
{
    const auto it = m_pending.constFind(identifier);
    if (it == m_pending.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace kestrelay::test
