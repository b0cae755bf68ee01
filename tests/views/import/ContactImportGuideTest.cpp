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
    EXPECT_EQ(example->text(), u"Namn;Epost\n"_s + QString::fromUtf16(contactCsvTemplateExampleRow));
    EXPECT_TRUE(example->textInteractionFlags() & Qt::TextSelectableByMouse);

    guide.findChild<QPushButton *>(u"contact-import-guide-download"_s)->click();
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(guide.isVisible());
    QTest::keyClick(&guide, Qt::Key_Return);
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
        auto *banner = new ContactLibraryImportBanner({3, 0, 3, 0, 0}, u"Kunder"_s, {}, animated, &area);
        area.show();
        banner->show();
        EXPECT_EQ(banner->entrance() != nullptr, animated);
        EXPECT_EQ(banner->graphicsEffect() != nullptr, animated);
        if (banner->entrance())
            banner->entrance()->setCurrentTime(banner->entrance()->totalDuration());
        EXPECT_EQ(banner->graphicsEffect(), nullptr);
    }
}

TEST(ContactImportGuideTest, TheSavedTemplateBannerNamesTheFileAndRevealsIt)
{
    QStringList revealed;
    int dismissed = 0;
    const QString path = u"/tmp/mallar/Kestrelay kontaktmall.csv"_s;
    ContactTemplateSavedBanner banner(path, [&] { revealed.append(path); }, [&] { ++dismissed; }, false);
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
    EXPECT_EQ(dismissed, 1);
}

} // namespace
