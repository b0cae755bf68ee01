#include "AppTestSupport.h"
#include "support/RecordBuilders.h"

#include "app/CampaignSidebarRow.h"
#include "app/ContactLibraryView.h"
#include "app/RunningCampaignBanner.h"
#include "model/ImportSummary.h"
#include "store/CampaignStore.h"
#include "views/review/ReviewWarningPanel.h"

#include <QCoreApplication>
#include <QLabel>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

struct HostileText
{
    const char *name;
    QString text;
    // As a label shows it: isolatedText, hidden characters made visible, markup as text.
    QString shown;
};

QString isolatedText(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

const HostileText hostileTexts[] = {
    {"markup", u"<b>Rea</b> <a href=\"https://x.example\">här</a> <img src=\"/etc/x\">"_s,
     isolatedText(u"<b>Rea</b> <a href=\"https://x.example\">här</a> <img src=\"/etc/x\">"_s)},
    {"right-to-left override", u"Faktura \u202Efdp.exe"_s, isolatedText(u"Faktura \uFFFDfdp.exe"_s)},
    {"bell and escape", u"Vår\a \x1B[2J"_s, isolatedText(u"Vår\u2407 \u241B[2J"_s)},
    {"line break", u"Rad ett\nRad två"_s, isolatedText(u"Rad ett\u240ARad två"_s)},
};

// Every label that shows a campaign title, a list name or a file name, with hostile texts in them:
// plain text, isolatedText, nothing hidden.
class OutsideTextWidgetsTest : public AppServicesFixture
{
protected:
    void SetUp() override { m_services = makeServices(); }
    CampaignStore &store() { return m_services->store(); }

    static void expectShown(const QLabel *label, const HostileText &hostile)
    {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), hostile.shown);
    }

    std::unique_ptr<AppServices> m_services;
};

} // namespace

TEST_F(OutsideTextWidgetsTest, ContactLibraryShowsTheCampaignAndListNamesAsPlainText)
{
    for (const HostileText &hostile : hostileTexts) {
        SCOPED_TRACE(hostile.name);
        const QUuid listID = store().contactRegister().createContactList(hostile.text);
        ContactLibraryView library(ContactLibraryView::Inputs{
            .store = store(),
            .campaignID = std::nullopt,
            .campaignTitle = hostile.text,
            .externalSelectedListID = ContactLibraryView::ListSelection{[listID] { return listID; },
                                                                        [](const std::optional<QUuid> &) {}},
            .showsListSidebar = false,
            .isCampaignLocked = false,
            .campaignSelectionMode = false,
            .createListRequest = 0,
            .done = {},
            .applied = [](const ImportSummary &) {},
        });
        library.refresh();
        expectShown(library.findChild<QLabel *>(u"contact-library-campaign"_s), hostile);
        expectShown(library.findChild<QLabel *>(u"contact-library-list"_s), hostile);
    }
}

TEST_F(OutsideTextWidgetsTest, SidebarRowAndRunningBannerShowTheTitleAsPlainText)
{
    for (const HostileText &hostile : hostileTexts) {
        SCOPED_TRACE(hostile.name);
        const CampaignSidebarRow row(titledCampaign(hostile.text), {}, false);
        expectShown(row.findChild<QLabel *>(u"campaign-row-title"_s), hostile);

        // Wide enough that the title is not cut short.
        RunningCampaignBanner banner;
        banner.resize(4000, 80);
        banner.show();
        QCoreApplication::processEvents();
        banner.setCampaignTitle(hostile.text);
        expectShown(banner.findChild<QLabel *>(u"running-campaign-title"_s), hostile);
    }
}

// The review's warnings list the tokens the message uses; a token is whatever the user wrote.
TEST_F(OutsideTextWidgetsTest, ReviewWarningsShowTheirTextAsPlainText)
{
    for (const HostileText &hostile : hostileTexts) {
        SCOPED_TRACE(hostile.name);
        const std::unique_ptr<QWidget> line(reviewSymbolLabel(u"exclamationmark.triangle.fill"_s, hostile.text, QColor()));
        const auto *label = line->findChild<QLabel *>(u"text"_s);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), hostile.text);
    }
}
