/*
 * Checks the text form in which dragged contacts travel: a fixed prefix followed by identifiers
 * separated by commas. Writing sorts the identifiers, while reading keeps the order of the text
 * and gives nothing if any part is malformed. The same text is then followed through QMimeData,
 * where it lies under a type of its own, so ordinary text drags are not taken for contacts.
 */
#include "contacts/ContactDragPayload.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The three differ in their first digit and ascend, so the sorted order is first, second, third.
const QUuid first = QUuid(u"11111111-aaaa-4bbb-8ccc-000000000001"_s);
const QUuid second = QUuid(u"22222222-aaaa-4bbb-8ccc-000000000002"_s);
const QUuid third = QUuid(u"33333333-aaaa-4bbb-8ccc-000000000003"_s);

// Written out in upper case because QUuid itself prints lower-case letters in braces, which is not
// the form the payload uses.
const QString firstText = u"11111111-AAAA-4BBB-8CCC-000000000001"_s;
const QString secondText = u"22222222-AAAA-4BBB-8CCC-000000000002"_s;
const QString thirdText = u"33333333-AAAA-4BBB-8CCC-000000000003"_s;

} // namespace

TEST(ContactDragPayloadTest, WritesSortedUpperCaseIdentifiersAfterThePrefix)
{
    struct Case
    {
        const char *name;
        QList<QUuid> ids;
        QString text;
    };
    const Case cases[] = {
        {"descending order comes out ascending",
         {third, first, second},
         u"kestrelay-contact-ids:"_s + firstText + u',' + secondText + u',' + thirdText},
        {"a repeated identifier is written each time",
         {second, first, second},
         u"kestrelay-contact-ids:"_s + firstText + u',' + secondText + u',' + secondText},
        {"no identifiers give the prefix alone", {}, u"kestrelay-contact-ids:"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContactDragPayload{c.ids}.plainTextRepresentation(), c.text);
    }
}

TEST(ContactDragPayloadTest, ReadsOnlyWellFormedTexts)
{
    const QString prefix = u"kestrelay-contact-ids:"_s;
    struct Case
    {
        const char *name;
        QString text;
        std::optional<QList<QUuid>> ids;
    };
    // One bad identifier refuses the whole text rather than being skipped, so a drop never acts on
    // part of a selection. QUuid would accept an identifier in braces, so refusing it takes a
    // stricter check than a plain QUuid conversion. Empty parts between commas are the exception
    // and are passed over, but at least one identifier must remain.
    const Case cases[] = {
        {"identifiers keep the order of the text", prefix + thirdText + u',' + firstText, QList<QUuid>{third, first}},
        {"lower-case identifiers", prefix + firstText.toLower(), QList<QUuid>{first}},
        {"a trailing comma and doubled commas are skipped",
         prefix + u",,"_s + firstText + u",,"_s + secondText + u","_s, QList<QUuid>{first, second}},
        {"the same identifier twice is kept twice", prefix + firstText + u',' + firstText, QList<QUuid>{first, first}},
        {"the prefix alone", prefix, std::nullopt},
        {"the prefix and commas only", prefix + u",,,"_s, std::nullopt},
        {"the prefix in other letter case", u"Kestrelay-Contact-IDs:"_s + firstText, std::nullopt},
        {"text before the prefix", u" "_s + prefix + firstText, std::nullopt},
        {"a space after a comma", prefix + firstText + u", "_s + secondText, std::nullopt},
        {"a damaged second identifier", prefix + firstText + u',' + secondText.chopped(1), std::nullopt},
        {"an identifier in braces", prefix + u'{' + firstText + u'}', std::nullopt},
        {"a line break at the end", prefix + firstText + u'\n', std::nullopt},
        {"empty text", QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto payload = ContactDragPayload::fromPlainText(c.text);
        // Must be an ASSERT: the block below reads both optionals after testing only one of them.
        ASSERT_EQ(payload.has_value(), c.ids.has_value());
        if (payload) {
            EXPECT_EQ(payload->contactIDs, *c.ids);
        }
    }
}

TEST(ContactDragPayloadTest, RoundTripKeepsTheIdentifiersButNotTheirOrder)
{
    const ContactDragPayload payload{{third, first}};
    const auto back = ContactDragPayload::fromPlainText(payload.plainTextRepresentation());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->contactIDs, (QList<QUuid>{first, third}));
    // Equality takes order into account, so a payload that was not sorted differs from its own
    // round trip.
    EXPECT_NE(*back, payload);
}

TEST(ContactDragPayloadTest, DragDataCarriesOnlyTheTextUnderTheOwnType)
{
    // The test owns the returned object and has to delete it, hence the unique_ptr.
    const std::unique_ptr<QMimeData> data(ContactDragPayload{{second, first}}.toMimeData());
    EXPECT_EQ(data->formats(), QStringList{u"com.quarrytale.Kestrelay.contact-ids"_s});
    // Without a plain-text form, a text field has no text to insert when the contacts are dropped
    // on it.
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(QString::fromUtf8(data->data(ContactDragPayload::pasteboardType())),
              u"kestrelay-contact-ids:"_s + firstText + u',' + secondText);
    EXPECT_TRUE(ContactDragPayload::canDecode(*data));
    EXPECT_EQ(ContactDragPayload::fromMimeData(*data), (ContactDragPayload{{first, second}}));
}

TEST(ContactDragPayloadTest, DragDataWithoutTheTypeOrWithBadTextIsRefused)
{
    QMimeData plainTextOnly;
    // The text itself is well formed; it is refused because it lies under the plain-text type.
    plainTextOnly.setText(u"kestrelay-contact-ids:"_s + firstText);
    EXPECT_FALSE(ContactDragPayload::canDecode(plainTextOnly));
    EXPECT_EQ(ContactDragPayload::fromMimeData(plainTextOnly), std::nullopt);

    QMimeData damaged;
    damaged.setData(ContactDragPayload::pasteboardType(), QByteArray("kestrelay-contact-ids:not-an-id"));
    // Only the presence of the type is checked here, not the content. A drop handler must
    // therefore still test the optional that fromMimeData gives.
    EXPECT_TRUE(ContactDragPayload::canDecode(damaged));
    EXPECT_EQ(ContactDragPayload::fromMimeData(damaged), std::nullopt);
}
