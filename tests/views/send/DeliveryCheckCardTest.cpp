/*
 * Checks how the state of a delivery preflight becomes a presentation, and how the card shows that
 * presentation. The first test feeds completed, checking and idle states to the presentation and
 * compares groups, titles and texts, without a widget. The second gives one card a busy
 * presentation and then a finished one, and finds its parts by object name. Whether the details
 * are open is passed in by the caller with each setContent, while the card's signal only reports
 * what the user asked for.
 */
#include "SendStepTestSupport.h"

#include "views/send/DeliveryCheckCard.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Wraps the checks in a finished state with a fixed domain and time, so that the checks are the
// one thing that differs between cases.
DeliveryPreflightService::State completed(const QList<DeliveryCheck> &checks)
{
    return DeliveryPreflightService::State::complete({u"work.example"_s, Timestamp(10), checks});
}

// Reduces checks to their ids in order, which makes a failed comparison readable and also catches
// a changed order.
QStringList ids(const QList<DeliveryCheck> &checks)
{
    QStringList result;
    for (const DeliveryCheck &check : checks)
        result.append(check.id);
    return result;
}

TEST(DeliveryCheckPresentationTest, GroupsTheOutcomeAndListsPassedChecksWithTheSuppressionLine)
{
    const DeliveryCheck spf = deliveryCheck(u"spf"_s, DeliveryCheckStatus::passed);
    const DeliveryCheck dmarc = deliveryCheck(u"dmarc"_s, DeliveryCheckStatus::passed);
    const QString suppression = QString::fromLatin1(DeliveryCheckPresentation::suppressionLineID);
    struct Case
    {
        const char *name;
        QList<DeliveryCheck> checks;
        bool allClear;
        QString warningTitle;
        QStringList warnings;
        QString unknownTitle;
        QStringList unknowns;
        QStringList details;
    };
    // Each row gives the input checks and the groups expected from them. Warnings and unknowns
    // leave the details list, which keeps the passed checks and ends with the suppression line. In
    // the second row w1 becomes a warning, u1 and u2 become unknowns, and the details are spf and
    // that line. The counts 1, 2 and 3 cover the singular and plural titles, and an empty group
    // has an empty title.
    const QList<Case> cases{
        {"all passed", {spf, dmarc}, true, {}, {}, {}, {}, {u"spf"_s, u"dmarc"_s, suppression}},
        {"one warning and two unknown",
         {deliveryCheck(u"w1"_s, DeliveryCheckStatus::warning), spf,
          deliveryCheck(u"u1"_s, DeliveryCheckStatus::unknown), deliveryCheck(u"u2"_s, DeliveryCheckStatus::unknown)},
         false,
         u"1 rekommendation"_s,
         {u"w1"_s},
         u"2 kontroller kunde inte genomföras"_s,
         {u"u1"_s, u"u2"_s},
         {u"spf"_s, suppression}},
        {"one unknown only",
         {deliveryCheck(u"u1"_s, DeliveryCheckStatus::unknown), spf},
         false,
         {},
         {},
         u"1 kontroll kunde inte genomföras"_s,
         {u"u1"_s},
         {u"spf"_s, suppression}},
        {"three warnings and nothing passed",
         {deliveryCheck(u"w1"_s, DeliveryCheckStatus::warning), deliveryCheck(u"w2"_s, DeliveryCheckStatus::warning),
          deliveryCheck(u"w3"_s, DeliveryCheckStatus::warning)},
         false,
         u"3 rekommendationer"_s,
         {u"w1"_s, u"w2"_s, u"w3"_s},
         {},
         {},
         {suppression}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DeliveryCheckPresentation p = DeliveryCheckPresentation::of(completed(c.checks), 0);
        EXPECT_FALSE(p.busy);
        EXPECT_EQ(p.allClear, c.allClear);
        EXPECT_EQ(p.warningTitle, c.warningTitle);
        EXPECT_EQ(ids(p.warnings), c.warnings);
        EXPECT_EQ(p.unknownTitle, c.unknownTitle);
        EXPECT_EQ(ids(p.unknowns), c.unknowns);
        EXPECT_EQ(ids(p.details), c.details);
        // The suppression line comes last and counts as passed, even in the case where no check
        // passed. last() needs a list that isn't empty, which that line ensures for a completed
        // state.
        EXPECT_EQ(p.details.last().status, DeliveryCheckStatus::passed);
    }

    EXPECT_TRUE(DeliveryCheckPresentation::of(DeliveryPreflightService::State::checking(), 3).busy);
    // An idle state has no details at all, not even the suppression line, although the count
    // passed in is 3.
    EXPECT_TRUE(DeliveryCheckPresentation::of(DeliveryPreflightService::State::idle(), 3).details.isEmpty());
    EXPECT_EQ(DeliveryCheckPresentation::suppressionLine(3).detail,
              u"3 adresser från Skicka inte hoppas över automatiskt."_s);
    EXPECT_EQ(DeliveryCheckPresentation::suppressionLine(0).detail,
              u"Inga adresser från Skicka inte finns i denna mottagarlista."_s);
    EXPECT_EQ(DeliveryCheckPresentation::suppressionLine(0).title, u"Skicka inte"_s);
}

TEST(DeliveryCheckCardTest, ShowsTheBusyRowOrTheOutcomeAndTheDetailsWhenAsked)
{
    DeliveryCheckCard card;
    card.setContent(DeliveryCheckPresentation::of(DeliveryPreflightService::State::checking(), 0), false);
    EXPECT_FALSE(card.findChild<QWidget *>(u"send-checks-busy"_s)->isHidden());
    // While the check is running there are no details to open, so the toggle is hidden along with
    // the outcome.
    EXPECT_TRUE(card.findChild<QToolButton *>(u"send-checks-details-toggle"_s)->isHidden());

    const DeliveryCheckPresentation done =
        DeliveryCheckPresentation::of(completed({deliveryCheck(u"spf"_s, DeliveryCheckStatus::passed)}), 2);
    card.setContent(done, false);
    EXPECT_TRUE(card.findChild<QWidget *>(u"send-checks-busy"_s)->isHidden());
    // The heading is looked for among all labels by its text, so the test doesn't depend on where
    // the card places it.
    QStringList texts;
    for (QLabel *label : card.findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Leveranskontrollen är klar"_s));
    EXPECT_TRUE(card.findChild<QWidget *>(u"send-checks-details"_s)->isHidden());

    // Starts as false so that the check below passes only if the click emitted the signal with
    // true.
    bool toggled = false;
    QObject::connect(&card, &DeliveryCheckCard::detailsToggled, [&](bool shown) { toggled = shown; });
    card.findChild<QToolButton *>(u"send-checks-details-toggle"_s)->click();
    EXPECT_TRUE(toggled);
    // The second argument opens the details. The test passes the new value back itself, as the
    // owner of the card would after the signal.
    card.setContent(done, true);
    // isHidden is used because the card itself is not shown: isVisible would be false for each
    // child, while isHidden tells whether the child was hidden on its own account.
    EXPECT_FALSE(card.findChild<QWidget *>(u"send-checks-details"_s)->isHidden());
    // Two rows: the one passed check, spf, and the suppression line.
    EXPECT_EQ(card.findChild<QWidget *>(u"send-checks-details"_s)->findChildren<QWidget *>(u"send-check-row"_s).size(),
              2);
}

} // namespace
