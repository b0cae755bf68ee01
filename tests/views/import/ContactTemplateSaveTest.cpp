/*
 * Checks that saving the contact template asks for a place, writes there and reports how it went.
 * A scripted chooser gives prepared answers and records each request, so no dialog opens, while
 * the writing is done for real in a temporary folder. The outcomes covered are a cancel, a
 * replaced file and a failed write; the last test looks at the translated header lines instead.
 */
#include "support/ScriptedFileChooser.h"
#include "support/TestFiles.h"

#include "contacts/ContactCsvTemplate.h"
#include "foundation/Localization.h"
#include "views/import/ContactTemplateSave.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// A UTF-8 byte order mark, then fields parted by semicolons and lines ended by CRLF. The escape
// ends after BF only because N is no hex digit.
const QByteArray swedishTemplate = "\xEF\xBB\xBFNamn;Epost\r\nAnna Exempel;anna.exempel@example.com\r\n";

TEST(ContactTemplateSaveTest, AskingWritesTheTemplateWhereTheUserSaysAndNothingOnCancel)
{
    QTemporaryDir folder;
    ScriptedFileChooser chooser;
    chooser.answers = {std::nullopt};
    EXPECT_EQ(saveContactCSVTemplate(chooser), std::nullopt);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    ASSERT_EQ(chooser.requests.size(), 1);
    const FileChooser::Request &request = chooser.requests.constFirst();
    EXPECT_EQ(request.title, u"Spara CSV-mall"_s);
    EXPECT_EQ(request.message, u"Mallen innehåller rätt kolumnrubriker och en exempelrad som du kan ersätta."_s);
    EXPECT_EQ(request.prompt, u"Spara mall"_s);
    EXPECT_EQ(request.proposedFileName, u"Kestrelay kontaktmall.csv"_s);
    EXPECT_TRUE(request.canCreateFolders);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A machine may have no desktop folder; the request then names no start folder.
    EXPECT_EQ(request.startFolder, QDir(desktop).exists() ? desktop : QString());

    // An existing longer file is replaced whole.
    const QString path = folder.filePath(u"Kestrelay kontaktmall.csv"_s);
    // Longer than the template, so a write that did not empty the file first would leave some x at
    // the end.
    test::writeFile(path, QByteArray(500, 'x'));
    chooser.answers = {path};
    EXPECT_EQ(saveContactCSVTemplate(chooser), path);
    EXPECT_EQ(test::readFile(path), swedishTemplate);
}

TEST(ContactTemplateSaveTest, AFailedWriteIsThrownWithTheSystemsDescription)
{
    QTemporaryDir folder;
    // A folder no one can write in, whoever runs the test: its place is taken by a file.
    const QString notAFolder = folder.filePath(u"fil"_s);
    test::writeFile(notAFolder, "x");
    ScriptedFileChooser chooser;
    chooser.answers = {notAFolder + u"/mall.csv"_s};
    // Caught by hand rather than with EXPECT_THROW, so that the description can be read. Its
    // wording is the system's, so it only has to be non-empty.
    try {
        saveContactCSVTemplate(chooser);
        FAIL() << "the write did not fail";
    } catch (const ContactTemplateSaveError &error) {
        EXPECT_FALSE(error.description().trimmed().isEmpty());
    }
    EXPECT_EQ(test::readFile(notAFolder), QByteArray("x"));
}

TEST(ContactTemplateSaveTest, EveryShippedHeaderLineHasTwoFields)
{
    const LocalizationBundle &bundle = LocalizationBundle::main();
    QStringList checked;
    for (const QString &localization : bundle.localizations()) {
        // The Swedish line is itself the lookup key. A language without an entry for it is passed
        // over.
        const std::optional<QString> header = bundle.lookup(localization, u"Namn;Epost"_s);
        if (!header)
            continue;
        SCOPED_TRACE(localization.toStdString());
        // The semicolon parts the fields, so one more in a translation would add a column.
        EXPECT_EQ(header->count(u';'), 1);
        checked.append(localization);
    }
    // Makes sure that the loop has checked at least English and did not pass by skipping
    // everything.
    EXPECT_TRUE(checked.contains(u"en"_s));
}

} // namespace
