#pragma once

#include <QString>

// Where the store keeps its files. All paths are fixed when the store is made and never change
// during the run: "campaigns.json", "Attachments" and "Backups" directly inside the support
// folder. The product passes the application's data location; tests pass a temporary folder.

namespace kestrelay {

struct StorePaths
{
    QString supportDirectory;
    QString dataFile;
    QString attachmentsDirectory;
    QString backupsDirectory;

    // An empty folder (the platform reported none) gives empty paths.
    static StorePaths inFolder(const QString &supportDirectory);
    // The user's application data folder (…/Kestrelay), empty when the platform reports none.
    static QString defaultSupportDirectory();

    bool operator==(const StorePaths &) const = default;
};

} // namespace kestrelay
