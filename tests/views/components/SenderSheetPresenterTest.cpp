/*
 * Checks what makeClosingEditorRequest puts in front of the user when a sender's closing is opened
 * for editing. The fixture builds one MailService holding a single Swedish closing, and both tests
 * ask that service for a request: "sv" finds the stored text, while "en" finds none and falls back
 * to a greeting made from the profile. Bodies are RTF data, so they are either turned back into
 * plain text or compared with RTF built from the expected text and style.
 */
#include "views/components/SenderSheetPresenter.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "richtext/RichTextConversion.h"
#include "support/AbsentMailClient.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class ClosingEditorRequestTest : public ::testing::Test
{
protected:
    ClosingEditorRequestTest()
        : mail(mailClient.seams(), SettingsStore::inMemory(), options())
    {}

    static MailService::Options options()
    {
        MailService::Options options;
        options.configuration = MailConfiguration();
        // The address differs in case from the profile's, so the closing is found only if the
        // lookup ignores case.
        options.senderClosings = QList<SenderLocalizedClosing>{
            {u"Anna@Work.example"_s, u"sv"_s, rtfDataFromPlainText(u"Hälsningar Anna"_s, MailTextStyle())}};
        return options;
    }

    // Must stay declared before mail: members are built in this order, and the service's
    // constructor takes its seams from this client.
    test::AbsentMailClient mailClient;
    MailService mail;
    // The spaces around the name must not reach the greeting, which is expected to read "Anna
    // Berg".
    const MailSenderProfile anna{u"Arbete"_s, u" Anna Berg "_s, u"anna@work.example"_s, u"A1"_s};
};

} // namespace

TEST_F(ClosingEditorRequestTest, StartsFromTheStoredClosingOfTheLanguage)
{
    int saves = 0;
    const ClosingEditorRequest request =
        makeClosingEditorRequest(mail, anna, u"sv"_s, std::nullopt, [&saves] { ++saves; });
    EXPECT_EQ(plainTextFromRTF(request.bodyRTF), u"Hälsningar Anna"_s);
    EXPECT_EQ(request.profile, anna);
    EXPECT_EQ(request.languageCode, u"sv"_s);
    // Nothing has run the callback yet, so a count of 1 shows that onSave is the function passed
    // in.
    request.onSave();
    EXPECT_EQ(saves, 1);
}

TEST_F(ClosingEditorRequestTest, WithoutAClosingStartsFromTheGreetingInTheCampaignStyle)
{
    struct Case
    {
        const char *name;
        MailSenderProfile profile;
        std::optional<MailTextStyle> style;
        MailTextStyle expectedStyle;
        QString expectedText;
    };
    // The fractional size must come out whole: 14.4 becomes 14 in the first case, much as 99
    // becomes 36 in the last.
    const MailTextStyle georgia{u"Georgia"_s, 14.4, u"#336699"_s};
    const Case cases[] = {
        {"another language than the stored closing",
         anna,
         georgia,
         {u"Georgia"_s, 14, u"#336699"_s},
         u"Kind regards,\nAnna Berg"_s},
        {"no campaign style: Helvetica 12 black", anna, std::nullopt, MailTextStyle(), u"Kind regards,\nAnna Berg"_s},
        {"a blank display name greets with the address",
         {u"Arbete"_s, u"  "_s, u"bo@work.example"_s, u"A1"_s},
         std::nullopt,
         MailTextStyle(),
         u"Kind regards,\nbo@work.example"_s},
        {"an unreadable style is normalised", anna, MailTextStyle{u"Comic"_s, 99, u"red"_s},
         MailTextStyle{u"Helvetica"_s, 36, u"#000000"_s}, u"Kind regards,\nAnna Berg"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ClosingEditorRequest request = makeClosingEditorRequest(mail, c.profile, u"en"_s, c.style, {});
        EXPECT_EQ(request.defaultTextStyle, c.expectedStyle);
        // Comparing the whole RTF covers the style of the text as well as its words.
        EXPECT_EQ(request.bodyRTF, rtfDataFromPlainText(c.expectedText, c.expectedStyle));
    }
}
