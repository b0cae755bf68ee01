/*
 * Exercises the import guide dialog and the two banners shown around an import. Each widget gets
 * its actions as callbacks, and the tests pass lambdas that count or record calls, so a click can
 * be checked without saving or revealing a real file. Child widgets are looked up by object name,
 * which makes those names part of what the tests fix. The banner tests also cover the entrance
 * animation and which points of the banner take the mouse.
 */
#include "views/import/ContactImportBanners.h"
#include "views/import/ContactImportGuideView.h"

#include "contacts/ContactCsvTemplate.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

TEST(ContactImportGuideTest, TheTemplateButtonLeavesTheGuideOpenAndReturnClosesIt)
{
    int downloads = 0;
    ContactImportGuideView guide([&downloads] { ++downloads; });
    guide.show();
    EXPECT_GE(guide.width(), ContactImportGuideView::minimumGuideWidth);
    EXPECT_GE(guide.height(), ContactImportGuideView::minimumGuideHeight);
    auto *example = guide.findChild<QLabel *>(u"contact-import-guide-example-text"_s);
    ASSERT_NE(example, nullptr);
    // The example is a header line followed by the row from the template's own constant, so guide
    // and template cannot drift apart. fromUtf16 without a length reads up to the terminating
    // null.
    EXPECT_EQ(example->text(), u"Namn;Epost\n"_s + QString::fromUtf16(contactCsvTemplateExampleRow));
    EXPECT_TRUE(example->textInteractionFlags() & Qt::TextSelectableByMouse);

    guide.findChild<QPushButton *>(u"contact-import-guide-download"_s)->click();
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(guide.isVisible());
    QTest::keyClick(&guide, Qt::Key_Return);
    // Still 1: Return must accept the dialog and not press the download button, even though that
    // button was the last one clicked.
    EXPECT_EQ(downloads, 1);
    EXPECT_FALSE(guide.isVisible());
    EXPECT_EQ(guide.result(), QDialog::Accepted);
}

TEST(ContactImportGuideTest, BannersMoveInUnlessMotionIsReduced)
{
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        QWidget area;
        area.resize(900, 200);
        // Owned by its parent, so it is deleted when area goes out of scope at the end of each
        // round.
        auto *banner = new ContactLibraryImportBanner({3, 0, 3, 0, 0}, u"Kunder"_s, {}, animated, &area);
        area.show();
        banner->show();
        EXPECT_EQ(banner->entrance() != nullptr, animated);
        EXPECT_EQ(banner->graphicsEffect() != nullptr, animated);
        // Jumping to the end of the animation finishes it without waiting. The graphics effect
        // must be gone by then; without animation there was none to begin with.
        if (banner->entrance())
            banner->entrance()->setCurrentTime(banner->entrance()->totalDuration());
        EXPECT_EQ(banner->graphicsEffect(), nullptr);
    }
}

// The banner lies over the top of the library: a control under the room around its capsule
// must still take clicks, while the capsule keeps them, in its corners too.
TEST(ContactImportGuideTest, ABannerTakesClicksOnlyOnItsCapsule)
{
    QWidget area;
    area.resize(900, 200);
    auto *banner = new ContactLibraryImportBanner({3, 0, 3, 0, 0}, u"Kunder"_s, {}, false, &area);
    banner->setGeometry(QRect(QPoint(70, 0), banner->sizeHint()));
    auto *under = new QPushButton(u"Importera fil"_s, &area);
    // Starts 6 pixels above the banner's bottom edge and spans the whole area, so the two overlap
    // in a thin strip.
    under->setGeometry(0, banner->geometry().bottom() - 6, 900, 30);
    // The button was created later and would otherwise lie on top, which would make the first
    // check below pass for the wrong reason.
    banner->raise();
    area.show();
    const QRect place = banner->geometry();
    const int room = ContactImportBannerFrame::shadowRoom;
    // This point is inside both rectangles, 5 pixels below the button's top, so getting the button
    // back shows that the banner lets the click through.
    EXPECT_EQ(area.childAt(QPoint(place.center().x(), place.bottom() - 1)), under);
    // Nothing lies under this corner, so the lookup finds no child at all.
    EXPECT_EQ(area.childAt(place.topLeft() + QPoint(2, 2)), nullptr);
    // The second point is near the rounded left end: past the shadow room by half the banner's
    // height, at mid height.
    for (const QPoint inside : {place.center(), QPoint(place.left() + room + place.height() / 2, place.center().y())}) {
        QWidget *hit = area.childAt(inside);
        EXPECT_TRUE(hit == banner || banner->isAncestorOf(hit)) << inside.x() << "," << inside.y();
    }
}

TEST(ContactImportGuideTest, TheSavedTemplateBannerNamesTheFileAndRevealsIt)
{
    QStringList revealed;
    int dismissed = 0;
    const QString path = u"/tmp/mallar/Kestrelay kontaktmall.csv"_s;
    // The path is only shown and handed back; the test creates no such file.
    ContactTemplateSavedBanner banner(
        path, [&] { revealed.append(path); }, [&] { ++dismissed; }, false);
    banner.show();
    const QString text = banner.findChild<QLabel *>(u"contact-template-saved-banner-text"_s)->text();
    EXPECT_TRUE(text.startsWith(u"CSV-mallen sparades som “"_s));
    EXPECT_TRUE(text.contains(u"Kestrelay kontaktmall.csv"_s));
    EXPECT_TRUE(text.endsWith(u"”."_s));
    banner.findChild<QPushButton *>(u"contact-template-reveal"_s)->click();
    EXPECT_EQ(revealed, QStringList{path});
    auto *close = banner.findChild<QToolButton *>(u"contact-template-saved-banner-close"_s);
    EXPECT_EQ(close->accessibleName(), u"Stäng sparbekräftelsen"_s);
    close->click();
    // Exactly 1 after both clicks, so revealing the file does not dismiss the banner.
    EXPECT_EQ(dismissed, 1);
}

} // namespace
