/*
 * Writes a mail body to a pasteboard and checks that the earlier contents can be put back without
 * destroying anything newer. writeBodyToPasteboard returns a snapshot of the old items together
 * with the change count left by its own write, and restore takes that count as its condition for
 * acting. The tests follow this hand-over through an undisturbed round trip, a copy made in
 * between, a repeated restore and a refused write.
 */
#include "mail/PasteboardSnapshot.h"

#include "mail/MailServiceError.h"
#include "richtext/RichTextConversion.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString imageType = u"public.png"_s;
const QString fileType = u"public.file-url"_s;

PasteboardItem item(QList<std::pair<QString, QByteArray>> values)
{
    return PasteboardItem{std::move(values)};
}

TEST(PasteboardSnapshotTest, GivesBackWhateverTheUserHadAfterTheBodyWasWritten)
{
    struct Case
    {
        const char *name;
        QList<PasteboardItem> userItems;
    };
    // The two-file case needs two separate items, so a snapshot that flattened items into one
    // would fail. In the image bytes the hex escape ends at P, which is no hex digit, so the
    // literal holds exactly the six bytes passed as its length.
    const Case cases[] = {
        {"empty-pasteboard", {}},
        {"text-and-image-in-one-item",
         {item({{pasteboardType::plainText, "mina ord"}, {imageType, QByteArray("\x89PNG\r\n", 6)}})}},
        {"two-copied-files",
         {item({{fileType, "file:///home/ann/a.pdf"}}), item({{fileType, "file:///home/ann/b.pdf"}})}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProcessPasteboard pasteboard;
        pasteboard.setItems(c.userItems);

        const PasteboardBodyWrite write = writeBodyToPasteboard(AttributedText(u"Hej Bo!"_s), pasteboard);
        ASSERT_EQ(pasteboard.itemCount(), 1);
        EXPECT_EQ(pasteboard.string(), u"Hej Bo!"_s);
        EXPECT_EQ(pasteboard.data(0, pasteboardType::rtf), rtfDataFromAttributedString(AttributedText(u"Hej Bo!"_s)));
        // The returned count has to be the one after the body was written; a count taken before it
        // would make the restore below look outdated.
        EXPECT_EQ(write.changeCount, pasteboard.changeCount());

        write.snapshot.restore(pasteboard, write.changeCount);
        EXPECT_EQ(pasteboard.items(), c.userItems);
    }
}

TEST(PasteboardSnapshotTest, LeavesOutTypesWhoseDataHasGone)
{
    ProcessPasteboard pasteboard;
    pasteboard.setItems({item({{pasteboardType::plainText, "kvar"}})});
    pasteboard.addUnavailableType(0, imageType);
    // The image type is listed on item 0 but has no data to give. Capture drops that type and
    // still keeps the plain text beside it.
    EXPECT_EQ(PasteboardSnapshot::capture(pasteboard).items,
              QList<PasteboardItem>{item({{pasteboardType::plainText, "kvar"}})});
}

TEST(PasteboardSnapshotTest, NeverOverwritesWhatSomeoneCopiedAfterTheBody)
{
    ProcessPasteboard pasteboard;
    pasteboard.setItems({item({{pasteboardType::plainText, "gammalt"}})});
    const PasteboardBodyWrite write = writeBodyToPasteboard(AttributedText(u"Hej"_s), pasteboard);
    const QList<PasteboardItem> userCopy{item({{pasteboardType::plainText, "nytt"}})};
    // This copy comes after the body, so write.changeCount no longer describes the pasteboard and
    // restore has to leave "nytt" alone.
    pasteboard.setItems(userCopy);

    write.snapshot.restore(pasteboard, write.changeCount);
    EXPECT_EQ(pasteboard.items(), userCopy);
}

TEST(PasteboardSnapshotTest, RestoresOnlyOnceWithTheSameCount)
{
    ProcessPasteboard pasteboard;
    pasteboard.setItems({item({{pasteboardType::plainText, "gammalt"}})});
    const PasteboardBodyWrite write = writeBodyToPasteboard(AttributedText(u"Hej"_s), pasteboard);
    write.snapshot.restore(pasteboard, write.changeCount);
    // Taken between the two calls: the first restore moves the count on, so the second one, still
    // holding the old count, must not write again.
    const qint64 afterFirst = pasteboard.changeCount();
    write.snapshot.restore(pasteboard, write.changeCount);
    EXPECT_EQ(pasteboard.changeCount(), afterFirst);
}

// Refuses the body but takes the restore, as a pasteboard that was busy for a moment would.
class PasteboardRefusingFirstWrite : public ProcessPasteboard
{
public:
    bool writeItems(const QList<PasteboardItem> &items) override
    {
        // The first writeItems call fails and later ones go to the base class. The test relies on
        // setItems not using up that refusal.
        if (m_refused)
            return ProcessPasteboard::writeItems(items);
        m_refused = true;
        return false;
    }

private:
    bool m_refused = false;
};

TEST(PasteboardSnapshotTest, PutsTheUserContentBackWhenTheBodyIsRefused)
{
    PasteboardRefusingFirstWrite pasteboard;
    const QList<PasteboardItem> userItems{item({{pasteboardType::plainText, "mitt"}})};
    pasteboard.setItems(userItems);
    try {
        writeBodyToPasteboard(AttributedText(u"Hej"_s), pasteboard);
        FAIL() << "the refused write was reported as success";
    } catch (const MailServiceError &error) {
        EXPECT_EQ(error, MailServiceError::unavailable(u"Den formaterade texten kunde inte läggas på urklippet."_s));
    }
    // The exception means the caller never receives a snapshot, so writeBodyToPasteboard must have
    // restored the items itself before throwing.
    EXPECT_EQ(pasteboard.items(), userItems);
}

TEST(PasteboardSnapshotTest, CarriesAnEmptyPlainTextBesideTheRtfOfAnEmptyBody)
{
    ProcessPasteboard pasteboard;
    writeBodyToPasteboard(AttributedText(), pasteboard);
    EXPECT_EQ(pasteboard.string(), QString());
    // value_or turns missing RTF into an empty array, so both absent and empty RTF fail here.
    EXPECT_FALSE(pasteboard.data(0, pasteboardType::rtf).value_or(QByteArray()).isEmpty());
}

} // namespace
