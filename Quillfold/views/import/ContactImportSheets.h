#pragma once

#include "contacts/ContactLibraryImportOutcome.h"
#include "views/import/ContactImportRecords.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the contact library asks of the import sheets: the column mapping sheet, the review sheet,
// the import guide, saving the CSV template, and the two banners. The library's import flow holds
// the pending items and decides what comes next; a presenter only shows and hands back what the
// user did. Tests give the flow a presenter that records the requests. GUI thread only.

namespace kestrelay {

struct ContactMappingSheetRequest
{
    PendingContactImport pending;
    QString subtitle;
    QString actionTitle;
    // Each closes the sheet; at most one of them is called, once.
    std::function<void()> cancel;
    // The effective preview (a split column makes two) and the confirmed mapping.
    std::function<void(const ContactFilePreview &, const ContactColumnMapping &)> importContacts;
};

struct ContactReviewSheetRequest
{
    PendingContactImportReview pending;
    std::function<void()> cancel;
    // The result as the user edited it.
    std::function<void(const ContactImportResult &)> importContacts;
};

class ContactImportSheets
{
public:
    virtual ~ContactImportSheets() = default;

    virtual void showMappingSheet(ContactMappingSheetRequest request) = 0;
    virtual void showReviewSheet(ContactReviewSheetRequest request) = 0;
    virtual void showGuide(std::function<void()> downloadTemplate) = 0;
    // Asks where to save the template and writes it: its path, or none when the user cancelled.
    // Throws an Error carrying the description of a failed write.
    virtual std::optional<QString> saveContactCSVTemplate() = 0;

    // The banners, made for the library's banner area and owned by `parent`.
    virtual QWidget *makeTemplateSavedBanner(const QString &path, std::function<void()> reveal,
                                             std::function<void()> dismiss, QWidget *parent) = 0;
    virtual QWidget *makeImportBanner(const ContactLibraryImportOutcome &outcome,
                                      const std::optional<QString> &listName, std::function<void()> dismiss,
                                      QWidget *parent) = 0;
};

} // namespace kestrelay
