#pragma once

#include <QObject>
#include <QString>

// Tells whoever shows stored settings that one was written, whichever window wrote it, so that a
// view depending on it can look again. GUI thread only.
namespace kestrelay {

class SettingsNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // After every write or removal of `key`, even when the value stayed the same.
    void changed(const QString &key);
};

} // namespace kestrelay
