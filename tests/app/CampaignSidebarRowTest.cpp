/*
 * Builds sidebar rows from made-up campaigns and checks the dot's colour, the status line, the
 * delete button and the cutting of long texts. A row takes a campaign, a delete action, a disabled
 * flag and its surroundings: preferred languages, locale and system time zone. The tests fix those
 * surroundings so that the expected texts do not depend on the machine's own zone or languages.
 * They then find the row's parts by object name and read them back.
 */
#include "app/CampaignSidebarRow.h"
#include "model/Campaign.h"
#include "model/CampaignSchedule.h"
#include "support/RecordBuilders.h"
#include "support/SwedishLocale.h"
#include "views/components/ElidedLabel.h"
#include "views/components/StatusTone.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Tuesday 10 March 2026, 09:00 UTC.
const Timestamp tuesdayMorningUtc =
    Timestamp::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()));

// The first preferred language stands in for a campaign without a language code, and the zone is
// used when a schedule's own is unknown.
CampaignSidebarRowContent::Surroundings swedishInTokyo()
{
    // A system zone far from the schedules' own, so a time shown in the wrong zone is plain.
    return {{u"sv-SE"_s, u"en-US"_s}, QLocale(QLocale::Swedish, QLocale::Sweden), QTimeZone("Asia/Tokyo")};
}

// By default the campaign has one pending recipient and none sent, so a plain call gives a status
// line without a count.
Campaign campaignWith(CampaignStatus status, qint64 sent = 0, qint64 pending = 1)
{
    Campaign campaign = titledCampaign(u"Vårbrev"_s);
    campaign.languageCode = u"sv"_s;
    campaign.status = status;
    // No test mail is asked for, so a ready campaign shows as ready.
    campaign.requiresTestEmailBeforeSending = false;
    // The index keeps the addresses apart: a count of 2 gives sent0 and sent1.
    for (qint64 i = 0; i < sent; ++i)
        campaign.recipients.append(recipient(u"sent%1@example.com"_s.arg(i), RecipientStatus::sentViaMail));
    for (qint64 i = 0; i < pending; ++i)
        campaign.recipients.append(recipient(u"pending%1@example.com"_s.arg(i)));
    return campaign;
}

// The zone is stored as a plain identifier and not checked here, so a test can pass a name that no
// zone database holds.
CampaignSchedule scheduleAt(Timestamp at, const QString &zone,
                            CampaignScheduleState state = CampaignScheduleState::scheduled)
{
    CampaignSchedule schedule;
    schedule.scheduledAt = at;
    schedule.timeZoneIdentifier = zone;
    schedule.state = state;
    return schedule;
}

// Reads the middle pixel, away from the dot's edge where smoothing would mix colours. A pixmap's
// width and height count device pixels, as the image's coordinates do, so the point is the middle
// on a scaled screen too.
QColor centreColour(const QLabel &dot)
{
    return dot.pixmap().toImage().pixelColor(dot.pixmap().width() / 2, dot.pixmap().height() / 2);
}

} // namespace

TEST(CampaignSidebarRowTest, EachStatusHasItsDotLabelAndStatusLine)
{
    const SwedishLocale swedish;
    Campaign scheduled = campaignWith(CampaignStatus::ready);
    // Stockholm is still on winter time (UTC+1) on 10 March, so 09:00 UTC shows as "tis 10:00".
    scheduled.schedule = scheduleAt(tuesdayMorningUtc, u"Europe/Stockholm"_s);
    Campaign needsAttention = campaignWith(CampaignStatus::ready);
    needsAttention.schedule =
        scheduleAt(tuesdayMorningUtc, u"Europe/Stockholm"_s, CampaignScheduleState::needsAttention);
    Campaign unknownZone = campaignWith(CampaignStatus::ready);
    // No such zone exists, so the row uses Tokyo from the surroundings: 09:00 UTC plus nine hours
    // is 18:00.
    unknownZone.schedule = scheduleAt(tuesdayMorningUtc, u"Mars/Olympus_Mons"_s);
    Campaign noLanguage = campaignWith(CampaignStatus::draft);
    noLanguage.languageCode.reset();
    Campaign english = campaignWith(CampaignStatus::draft);
    english.languageCode = u"en"_s;

    struct Case
    {
        const char *name;
        Campaign campaign;
        StatusTone tone;
        QString statusLine;
    };
    // A line joins status, language and an optional detail with " · ". A schedule outranks the
    // ready status in both label and dot; its detail is the start time, or "Kontroll krävs" when
    // it needs attention. The campaigns with sent recipients have the count as detail, and a
    // cancelled one has it in the status label as well, so 2 sent is shown twice.
    const Case cases[] = {
        {"draft", campaignWith(CampaignStatus::draft), StatusTone::secondary, u"Utkast · Svenska"_s},
        {"ready", campaignWith(CampaignStatus::ready), StatusTone::secondary, u"Redo · Svenska"_s},
        {"scheduled, in the schedule's own zone", scheduled, StatusTone::purple, u"Schemalagd · Svenska · tis 10:00"_s},
        {"needs attention", needsAttention, StatusTone::purple, u"Behöver kontroll · Svenska · Kontroll krävs"_s},
        {"a zone nobody knows falls back to the system's", unknownZone, StatusTone::purple,
         u"Schemalagd · Svenska · tis 18:00"_s},
        {"running", campaignWith(CampaignStatus::running, 2), StatusTone::blue, u"Skickar · Svenska · 2 skickade"_s},
        {"paused", campaignWith(CampaignStatus::paused, 1), StatusTone::orange, u"Pausad · Svenska · 1 skickade"_s},
        {"completed", campaignWith(CampaignStatus::completed, 3, 0), StatusTone::green,
         u"Klar · Svenska · 3 skickade"_s},
        {"cancelled with sent shows the count twice", campaignWith(CampaignStatus::cancelled, 2), StatusTone::red,
         u"Avbruten · 2 skickade · Svenska · 2 skickade"_s},
        {"no language code: the first preferred language", noLanguage, StatusTone::secondary, u"Utkast · Svenska"_s},
        {"another language", english, StatusTone::secondary, u"Utkast · Engelska"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignSidebarRow row(c.campaign, {}, false, swedishInTokyo());
        EXPECT_EQ(row.content().dotTone, c.tone);
        const auto *status = row.findChild<ElidedLabel *>(u"campaign-row-status"_s);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->fullText(), c.statusLine);
        const auto *dot = row.findChild<QLabel *>(u"campaign-row-dot"_s);
        ASSERT_NE(dot, nullptr);
        // The expected colour is worked out from the row's own palette and not written as fixed
        // numbers, so another theme does not break the check.
        EXPECT_EQ(centreColour(*dot), statusToneColor(c.tone, row.palette()));
        // U+2068 and U+2069 isolate the title's writing direction from the text around it, and
        // they count as part of the full text.
        EXPECT_EQ(row.findChild<ElidedLabel *>(u"campaign-row-title"_s)->fullText(), u"\u2068Vårbrev\u2069"_s);
    }
}

TEST(CampaignSidebarRowTest, TheDeleteButtonRunsTheActionOnlyWhileEnabled)
{
    struct Case
    {
        const char *name;
        bool disabled;
        QString toolTip;
        int runs;
    };
    const Case cases[] = {
        {"enabled", false, u"Radera utskicket"_s, 1},
        {"disabled while running", true, u"Utskicket kan inte raderas medan det körs"_s, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // The campaign is running in both cases, so the flag alone, not the status, decides
        // whether the button is enabled.
        const CampaignSidebarRow row(
            campaignWith(CampaignStatus::running), [&runs] { ++runs; }, c.disabled, swedishInTokyo());
        auto *remove = row.findChild<QToolButton *>(u"campaign-row-delete"_s);
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->isEnabled(), !c.disabled);
        EXPECT_EQ(remove->toolTip(), c.toolTip);
        EXPECT_EQ(remove->accessibleName(), u"Radera utskicket Vårbrev"_s);
        // A disabled widget drops mouse events, so the count stays 0 in the second case.
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(runs, c.runs);
    }
}

// A row narrower than its texts cuts them with "…" where the row ends, before the delete button;
// the whole text stays in the accessible name and, while cut, in the tool tip. Wide enough, nothing
// is cut and no tool tip is left behind.
TEST(CampaignSidebarRowTest, LongTitleAndStatusLineEndWithAnEllipsisBeforeTheDeleteButton)
{
    const SwedishLocale swedish;
    const QString longTitle = u"Nyhetsbrev till alla medlemmar i föreningen inför vårens årsmöte"_s;
    // A cancelled campaign carries the count twice, so the line is "Avbruten · 12 skickade ·
    // Svenska · 12 skickade", too long for the 220 pixels set below.
    Campaign campaign = campaignWith(CampaignStatus::cancelled, 12);
    campaign.title = longTitle;
    CampaignSidebarRow row(campaign, {}, false, swedishInTokyo());
    row.resize(220, row.sizeHint().height());
    row.show();
    // What is cut depends on the width the labels get from the layout, so the row must be on
    // screen before they are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));

    const auto *title = row.findChild<ElidedLabel *>(u"campaign-row-title"_s);
    const auto *status = row.findChild<ElidedLabel *>(u"campaign-row-status"_s);
    const auto *remove = row.findChild<QToolButton *>(u"campaign-row-delete"_s);
    ASSERT_TRUE(title && status && remove);
    for (const ElidedLabel *label : {title, status}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(label->shownText().contains(QChar(0x2026)));
        // Measures the text as drawn, ellipsis included; the next check then keeps the label
        // itself clear of the button.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), label->width());
        EXPECT_LE(label->geometry().right(), remove->geometry().left());
    }
    // Cut inside its direction isolates, which stay paired.
    EXPECT_TRUE(title->shownText().startsWith(u"\u2068Nyhetsbrev"_s));
    EXPECT_TRUE(title->shownText().endsWith(u"\u2026\u2069"_s));
    // The status line has no isolates here, so its ellipsis is the very last character, while the
    // title's is followed by the closing U+2069.
    EXPECT_TRUE(status->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(title->accessibleName(), longTitle);
    EXPECT_TRUE(title->toolTip().contains(longTitle));
    EXPECT_TRUE(status->toolTip().contains(u"Avbruten"_s));

    row.resize(2000, row.height());
    // Handles layout and resize events that may still be queued, so that the labels are read at
    // their new width.
    QCoreApplication::processEvents();
    EXPECT_EQ(title->shownText(), title->fullText());
    EXPECT_EQ(status->shownText(), status->fullText());
    EXPECT_TRUE(title->toolTip().isEmpty());
    EXPECT_TRUE(status->toolTip().isEmpty());
}
