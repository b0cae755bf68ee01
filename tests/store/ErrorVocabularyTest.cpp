/*
 * Throws errors of several types, each built around a text the user might have given, and catches
 * them all through the common base class. Each row of the table names a case, raises its error and
 * says which part of the text to look for; one loop then checks both of the error's texts. A type
 * that did not derive from Error would pass the handler by and fail the test.
 */
#include "contacts/ContactImportError.h"
#include "foundation/Error.h"
#include "mail/MailServiceError.h"
#include "sending/DnsLookupError.h"
#include "store/AttachmentFileError.h"
#include "store/CampaignBackupError.h"
#include "store/CampaignSchedulingError.h"

#include <functional>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// A screen catches any of the core's errors alike and shows description(); a log line or a test
// failure prints what(), which must never carry what the user gave.
TEST(ErrorVocabularyTest, ScreensReadEveryErrorByOneNameAndLogsNeverSeeThePrivateText)
{
    struct Case
    {
        const char *name;
        // A callable and not a stored error, so that each is thrown as its own type and the
        // handler has to catch it by the base.
        std::function<void()> raise;
        // The part to look for, which can be less than what was given: of /a/b/offert-anna.pdf
        // only the file name must appear in the description.
        QString privateText;
    };
    const Case cases[] = {
        {"attachment file",
         [] {
             throw AttachmentFileError(AttachmentFileError::Kind::unreadable, u"lön-anna.pdf"_s,
                                       u"Permission denied"_s);
         },
         u"lön-anna.pdf"_s},
        {"backup file",
         [] {
             throw BackupFileError(BackupFileError::Kind::notCopied, u"/a/b/offert-anna.pdf"_s, u"Disken är full"_s);
         },
         u"offert-anna.pdf"_s},
        {"backup file failing as a save would",
         [] {
             // Here the path sits in a wrapped PersistenceError, so both checks cover what the
             // outer error passes on.
             throw BackupFileError(
                 PersistenceError{PersistenceError::Kind::fileNotWritten, u"/home/anna.lind/campaigns.json"_s});
         },
         u"anna.lind"_s},
        {"closing not locked for a sender", [] { throw CampaignSchedulingError::missingSignature(u"sara@firma.se"_s); },
         u"sara@firma.se"_s},
        {"sender not among the accounts", [] { throw MailServiceError::invalidSender(u"sara@firma.se"_s); },
         u"sara@firma.se"_s},
        {"mail client rejection quoting an address",
         [] { throw MailServiceError::mailRejected(u"Kan inte nå sara@firma.se"_s); }, u"sara@firma.se"_s},
        {"contact file without an address column",
         [] {
             throw ContactImportError::missingEmailColumn({u"Anna Lind"_s, u"Telefon"_s});
         },
         u"Anna Lind"_s},
        {"lookup tool explaining itself with the name",
         [] { throw DnsLookupError::unavailable(u"dig: couldn't get address for 'ns.anna-lind.se'"_s); },
         u"anna-lind.se"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            // Reached only when raise() returns normally. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "nothing was thrown";
        } catch (const Error &error) {
            EXPECT_TRUE(error.description().contains(c.privateText)) << error.description().toStdString();
            // Read as UTF-8 so that a leaked "lön-anna.pdf" is recognised; with another decoding
            // the ö would not match and the check would pass wrongly.
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(c.privateText)) << error.what();
        }
    }
}
