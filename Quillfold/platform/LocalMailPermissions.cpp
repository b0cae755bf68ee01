/*
 * Keeps two Boolean permissions in a small JSON file. Loading starts from the struct's defaults
 * and falls back to them on every failure, while saving reports whether the file was written.
 */
#include "platform/LocalMailPermissions.h"

#include "platform/AtomicFileWrite.h"
#include "platform/RegularFileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr qint64 maxPermissionsFileBytes = 64 * 1024;

} // namespace

LocalMailPermissions loadLocalMailPermissions(const QString &path)
{
    LocalMailPermissions permissions;
    if (!QFileInfo::exists(path))
        return permissions;
    const RegularFileBytes file = RegularFileBytes::read(path, maxPermissionsFileBytes);
    if (file.failure)
        return permissions;
    // Malformed JSON gives a null document whose object is empty, so both lookups below fall
    // through to their default of true.
    const QJsonObject object = QJsonDocument::fromJson(file.bytes).object();
    permissions.accessibility = object.value(u"accessibility"_s).toBool(true);
    permissions.automation = object.value(u"automation"_s).toBool(true);
    return permissions;
}

bool saveLocalMailPermissions(const QString &path, const LocalMailPermissions &permissions)
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QJsonObject object{{u"accessibility"_s, permissions.accessibility},
                             {u"automation"_s, permissions.automation}};
    return !writeFileAtomically(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace kestrelay
