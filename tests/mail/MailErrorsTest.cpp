/*
 * Pins the Swedish wording of mail and sender alias errors, and the equality of mail errors. A
 * mail error is a case plus, for some cases, a text, which `description` puts into a fixed
 * sentence. The comparison is exact, so even a changed blank fails its row.
 */
#include "mail/MailServiceError.h"
#include "mail/SenderAliasError.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(MailErrorsTest, DescriptionsEmbedTheirTextUnchanged)
{
    struct Case
    {
        const char *name;
        MailServiceError error;
        QString description;
    };
    // A text given to an error is inserted as it is. `%1` inside it must not be taken for a
    // placeholder of `QString::arg`, and the untrimmed sender gives two spaces on each side: one
    // from the sentence, one from the text.
    const Case cases[] = {
        {"rejected with empty message keeps the blank", MailServiceError::mailRejected(u""_s),
         u"Apple Mail kunde inte skicka meddelandet: "_s},
        {"rejected message with a placeholder-like text", MailServiceError::mailRejected(u"100 %1 fel"_s),
         u"Apple Mail kunde inte skicka meddelandet: 100 %1 fel"_s},
        {"unavailable", MailServiceError::unavailable(u"Apple Mail kunde inte hittas."_s),
         u"Apple Mail är inte tillgängligt: Apple Mail kunde inte hittas."_s},
        {"sender untrimmed and in its own case", MailServiceError::invalidSender(u" Ann@Example.com "_s),
         u"Avsändaren  Ann@Example.com  finns inte bland de aktiva kontona i Apple Mail. Anslut Apple Mail igen och välj en av adresserna i listan."_s},
        {"automation", MailServiceError::automationDenied(),
         u"Kestrelay saknar tillåtelse att använda Apple Mail. Öppna Systeminställningar och tillåt automatisering."_s},
        {"time-out", MailServiceError::timedOut(),
         u"Apple Mail svarade inte i tid. Meddelandet kan ha skickats och får därför osäker status."_s},
        {"accessibility", MailServiceError::accessibilityRequired(),
         u"För att placera den formaterade texten i rätt skrivfönster behöver Kestrelay tillåtelse under Systeminställningar › Integritet och säkerhet › Hjälpmedel. Tillåt appen där och försök igen."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.description(), c.description);
    }
}

TEST(MailErrorsTest, EqualityComparesCaseAndText)
{
    EXPECT_EQ(MailServiceError::mailRejected(u"a"_s), MailServiceError::mailRejected(u"a"_s));
    EXPECT_NE(MailServiceError::mailRejected(u"a"_s), MailServiceError::mailRejected(u"b"_s));
    // The same text in another case is another error. The hand-off tests rely on this when they
    // compare a whole error instead of its description.
    EXPECT_NE(MailServiceError::mailRejected(u"a"_s), MailServiceError::unavailable(u"a"_s));
    EXPECT_EQ(MailServiceError::timedOut(), MailServiceError::timedOut());
}

TEST(MailErrorsTest, SenderAliasDescriptions)
{
    // These errors are made from a kind alone, so the kind decides the whole sentence.
    EXPECT_EQ(SenderAliasError(SenderAliasError::Kind::invalidAddress).description(),
              u"Ange en giltig e-postadress."_s);
    EXPECT_EQ(SenderAliasError(SenderAliasError::Kind::missingAccount).description(),
              u"Välj vilket Apple Mail-konto adressen ska skickas via."_s);
    EXPECT_EQ(SenderAliasError(SenderAliasError::Kind::alreadyExists).description(),
              u"Adressen finns redan bland avsändarna."_s);
}
