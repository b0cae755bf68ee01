#pragma once

#include "foundation/Error.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

// The desktop's notification service as Kestrelay uses it: permission to show alerts with sound,
// reminders that show at a later time, notifications shown at once, and removal of reminders not
// yet shown. Every request has an identifier; a new request with an identifier that is still
// pending replaces it.

namespace kestrelay {

// A request to the notification service failed. The description is the service's own text.
class NotificationError : public Error
{
public:
    explicit NotificationError(QString description)
        : m_description(std::move(description))
    {}

    QString description() const override { return m_description; }
    const char *what() const noexcept override { return "notification request failed"; }

private:
    QString m_description;
};

// Used on the GUI thread only.
class NotificationCenter
{
public:
    virtual ~NotificationCenter() = default;

    // Asks for permission to show alerts with sound: true when granted, false when refused.
    // Throws NotificationError when the question could not be asked.
    virtual QCoro::Task<bool> requestAuthorization() = 0;

    // Shows the notification `seconds` from now, once. Throws NotificationError when it cannot
    // be added; nothing is then pending under `identifier`.
    virtual QCoro::Task<> addReminder(const QString &identifier, const QString &title, const QString &body,
                                      double seconds) = 0;

    // Shows the notification at once. Reports nothing: a failure goes unnoticed.
    virtual void postNow(const QString &identifier, const QString &title, const QString &body) = 0;

    // Removes the reminders with these identifiers that have not been shown yet; unknown
    // identifiers are ignored.
    virtual void removePending(const QStringList &identifiers) = 0;

    // The identifiers of the reminders not yet shown, sorted.
    virtual QStringList pendingIdentifiers() const = 0;
};

} // namespace kestrelay
