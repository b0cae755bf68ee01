/*
 * Checks how the terms text is chosen for a language and read from its file. The fixture's tests
 * write files into a temporary bundle, so that missing, damaged and unmatched files can be tried;
 * the last test reads the texts shipped with the program. No value means there are no usable
 * terms, otherwise the result is the text as read.
 */
#include "app/TermsText.h"
#include "app/AppLanguage.h"
#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString version = QString::fromUtf16(SetupSettings::currentTermsVersion);

// A bundle with Swedish and English, whose terms files the tests write.
class TermsTextTest : public ::testing::Test
{
protected:
    QString termsPath(const QString &localization) const
    {
        // Each localization has its own folder directly under the temporary directory, so the
        // Swedish file lies in "sv".
        return QDir(m_dir.path()).filePath(localization + u'/' + QString::fromUtf16(termsResourceName));
    }
    void writeTerms(const QString &localization, const QByteArray &bytes)
    {
        QDir(m_dir.path()).mkpath(localization);
        writeFile(termsPath(localization), bytes);
    }

    QTemporaryDir m_dir;
    // Declared after m_dir because it takes that directory's path. It names both localizations
    // whether or not their files exist.
    MapLocalizationBundle m_bundle{{u"sv"_s, u"en"_s}, {}, m_dir.path()};
};

TEST_F(TermsTextTest, OnlyAFileThatReadsAsUtf8AndHoldsMoreThanBlanksGivesTerms)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> file; // none: no file at all
        std::optional<QString> expected;
    };
    // Blanks alone count as no terms, but blanks around real text are kept. One bad sequence
    // rejects the whole file: 0xff never occurs in UTF-8, 0xe4 and 0xc3 lack the bytes that must
    // follow them, and the last case encodes the surrogate U+D800.
    const Case cases[] = {
        {"no file", std::nullopt, std::nullopt},
        {"plain terms", "Villkor 1.4\nText\n", u"Villkor 1.4\nText\n"_s},
        {"leading blank lines are kept, as read", "\n\n  \nVillkor\n", u"\n\n  \nVillkor\n"_s},
        {"non-ASCII text", "Gäller från 6 oktober", u"Gäller från 6 oktober"_s},
        {"blank lines only", " \n\t\n\r\n  ", std::nullopt},
        {"empty", "", std::nullopt},
        {"a byte that is no UTF-8", "Villkor \xff text", std::nullopt},
        {"Latin-1 instead of UTF-8", "G\xe4ller", std::nullopt},
        {"a character cut off at the end", "Villkor \xc3", std::nullopt},
        {"an encoded surrogate", "Villkor \xed\xa0\x80", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(termsPath(u"sv"_s));
        if (c.file)
            writeTerms(u"sv"_s, *c.file);
        EXPECT_EQ(termsText(u"sv"_s, m_bundle), c.expected);
    }
}

TEST_F(TermsTextTest, AFileThatCannotBeReadGivesNone)
{
    // A folder where the file should be exists but does not read.
    ASSERT_TRUE(QDir().mkpath(termsPath(u"sv"_s)));
    EXPECT_EQ(termsText(u"sv"_s, m_bundle), std::nullopt);
}

TEST_F(TermsTextTest, TheLanguageIsMatchedToALocalizationAndNeverBorrowsAnothersFile)
{
    writeTerms(u"sv"_s, "Svenska villkor");
    writeTerms(u"en"_s, "English terms");
    // Surrounding blanks and the region are ignored, so " sv_SE " finds "sv". German is not in the
    // bundle and falls back to English.
    EXPECT_EQ(termsText(u" sv_SE "_s, m_bundle), u"Svenska villkor"_s);
    EXPECT_EQ(termsText(u"de"_s, m_bundle), u"English terms"_s);
    EXPECT_EQ(termsText(QString(), m_bundle), u"English terms"_s);

    // Swedish is chosen for "sv" even when only English has a file: no English text instead.
    QFile::remove(termsPath(u"sv"_s));
    EXPECT_EQ(termsText(u"sv"_s, m_bundle), std::nullopt);
}

TEST(ShippedTermsTest, EveryInterfaceLanguageShipsTermsWhoseFirstLineNamesTheVersion)
{
    QStringList firstLines;
    for (const QString &language : interfaceLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const std::optional<QString> text = termsText(language, LocalizationBundle::main());
        ASSERT_TRUE(text.has_value());
        // Leading blank lines are kept as read, so terms starting with one would give an empty
        // first line and fail here.
        const QString firstLine = text->section(u'\n', 0, 0);
        EXPECT_TRUE(firstLine.contains(version)) << firstLine.toStdString();
        // Collected for the comparison below: a set drops equal lines, so it ends up smaller when
        // two languages share one.
        firstLines.append(firstLine);
    }
    // Each language has its own text, not a copy of another's.
    EXPECT_EQ(QSet<QString>(firstLines.cbegin(), firstLines.cend()).size(), firstLines.size());
}

} // namespace
