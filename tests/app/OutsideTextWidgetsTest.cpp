#include "AppTestSupport.h"
#include "support/HostileTexts.h"
#include "support/RecordBuilders.h"

#include "app/CampaignSidebarRow.h"
#include "app/ContactListSidebarRow.h"
#include "app/RunningCampaignBanner.h"
#include "store/CampaignStore.h"
#include "views/components/ElidedLabel.h"
#include "views/contacts/CampaignPickBanner.h"
#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ContactTableModel.h"
#include "views/contacts/LibraryEmptyState.h"
#include "views/compose/ComposeCollapsedSenderCard.h"
#include "views/compose/ComposeDisclosureSection.h"
#include "views/compose/LockedSendersCardView.h"
#include "views/compose/SenderCard.h"
#include "views/review/PreviewHeader.h"
#include "views/review/ReviewRecipientPicker.h"
#include "views/review/ReviewWarningPanel.h"
#include "views/settings/GeneralSettingsRules.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Every widget that shows a campaign title, a list name, a sender, a recipient or a file name,
// with hostile texts in them: plain text, isolated, nothing hidden.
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
    // An eliding label cuts what it shows to its width; its accessible name keeps the text as it is.
    static void expectElidedShown(const ElidedLabel *label, const HostileText &hostile)
    {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->fullText(), hostile.shown);
        EXPECT_EQ(label->accessibleName(), hostile.text);
    }

    std::unique_ptr<AppServices> m_services;
};

} // namespace

TEST_F(OutsideTextWidgetsTest, ContactLibraryShowsTheCampaignAndContactNamesAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        CampaignPickBanner banner;
        banner.setCampaignTitle(hostile.text);
        EXPECT_EQ(banner.detailText(), u"Den valda listan kopieras till “"_s + hostile.shown + u"”."_s);

        const ContactViewProjection projection =
            makeContactViewProjection({contact(hostile.text, u"anna@example.com"_s)}, std::nullopt, QString(), {});
        ContactTableModel rows;
        rows.setProjection(&projection);
        EXPECT_EQ(rows.index(0, 0).data(Qt::DisplayRole).toString(), hostile.shown);
        EXPECT_EQ(rows.index(0, 0).data(Qt::AccessibleTextRole).toString(), hostile.text);
    }
}

TEST_F(OutsideTextWidgetsTest, SidebarRowsAndRunningBannerShowTitlesAndListNamesAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        const CampaignSidebarRow row(titledCampaign(hostile.text), {}, false);
        expectElidedShown(row.findChild<ElidedLabel *>(u"campaign-row-title"_s), hostile);

        const ContactListSidebarRow listRow(contactList(hostile.text), {});
        const QLabel *listName = listRow.findChild<QLabel *>(u"contact-list-name"_s);
        ASSERT_NE(listName, nullptr);
        EXPECT_EQ(listName->textFormat(), Qt::PlainText);
        // Cut to the column's width: the start of the shown text.
        EXPECT_EQ(listName->text(), listName->fontMetrics().elidedText(hostile.shown, Qt::ElideRight, 170));

        // Wide enough that the title is not cut short.
        RunningCampaignBanner banner;
        banner.resize(4000, 80);
        banner.show();
        QCoreApplication::processEvents();
        banner.setCampaignTitle(hostile.text);
        expectShown(banner.findChild<QLabel *>(u"running-campaign-title"_s), hostile);
    }
}

// Senders come from the mail client's accounts; summaries name lists and senders.
TEST_F(OutsideTextWidgetsTest, ComposeSenderCardsAndSummariesShowNamesAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        SenderCardState state;
        state.profile = MailSenderProfile{hostile.text, QString(), hostile.text, u"ACC-1"_s};
        SenderCard card;
        card.setState(state, SenderSelectionMode::single);
        expectElidedShown(card.findChild<ElidedLabel *>(u"sender-display-label"_s), hostile);
        expectElidedShown(card.findChild<ElidedLabel *>(u"sender-account"_s), hostile);

        LockedSendersCard lockedCard;
        lockedCard.hasProblem = true;
        lockedCard.shownAddresses = {hostile.text};
        LockedSendersCardView locked;
        locked.setCard(lockedCard);
        expectShown(locked.findChild<QLabel *>(u"locked-senders-address"_s), hostile);

        ComposeDisclosureHeader header;
        header.setHeader(ComposeSectionHeader{u"Mottagare"_s, u"person.3.sequence.fill"_s, true, hostile.text}, false);
        expectElidedShown(header.findChild<ElidedLabel *>(u"summary"_s), hostile);
        EXPECT_EQ(header.summaryText(), hostile.text);

        ComposeCollapsedSenderCard collapsed(nullptr);
        collapsed.resize(4000, 80);
        collapsed.show();
        QCoreApplication::processEvents();
        collapsed.setSummary(hostile.text);
        const auto *summary = collapsed.findChild<ElidedLabel *>(u"compose-sender-summary-text"_s);
        expectElidedShown(summary, hostile);
        // Wide enough, the summary is shown whole, not cut.
        EXPECT_EQ(summary->shownText(), hostile.shown);
    }
}

TEST_F(OutsideTextWidgetsTest, ReviewShowsRecipientsHeadersAndWarningsAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        Recipient chosen = recipient(u"anna@example.com"_s);
        chosen.name = hostile.text;
        ReviewRecipientPicker picker;
        picker.setRecipients({chosen});
        picker.setSelectedRecipientID(chosen.id);
        const auto *button = picker.findChild<QPushButton *>(u"review-recipient-picker-button"_s);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), hostile.shown);

        QWidget page;
        auto *grid = new QGridLayout(&page);
        const PreviewHeader subject(*grid, 0, u"Ämne:"_s, hostile.text, true);
        expectShown(page.findChild<QLabel *>(u"preview-header-value"_s), hostile);

        // The review's warnings list the tokens the message uses; a token is whatever the user
        // wrote. The text is ours around them: plain, not isolated as a whole.
        const std::unique_ptr<QWidget> line(reviewSymbolLabel(u"exclamationmark.triangle.fill"_s, hostile.text, QColor()));
        const auto *label = line->findChild<QLabel *>(u"text"_s);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), hostile.text);
    }
}

// Contact names and addresses from contact files, column names from their headers, what the user
// searched for, the addresses the setup stored.
TEST_F(OutsideTextWidgetsTest, ContactSheetsAndSettingsShowNamesAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        ContactPickerDialog picker(ContactPickerModel({contact(hostile.text, u"anna@example.com"_s)}, {}), m_clock,
                                   [](const QSet<QUuid> &) {});
        const auto *rows = picker.findChild<QListView *>(u"contact-picker-list"_s);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->model()->index(0, 0).data(Qt::DisplayRole).toString(), hostile.shown);
        EXPECT_EQ(rows->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), hostile.text);

        ContactListFieldsDialog fields({u"Alla kontakter"_s, [&] { return QStringList{hostile.text}; },
                                        [] { return QStringList(); }, [](const QString &) {}, [](const QString &) {},
                                        [](const QList<int> &, int) {}});
        const auto *columns = fields.findChild<QListWidget *>(u"contact-fields-columns"_s);
        ASSERT_NE(columns, nullptr);
        ASSERT_EQ(columns->count(), 1);
        QLabel *columnName = nullptr;
        for (QLabel *label : columns->itemWidget(columns->item(0))->findChildren<QLabel *>()) {
            if (label->objectName().isEmpty())
                columnName = label;
        }
        expectShown(columnName, hostile);

        // The common fields offered for adding come from contact files too; in a menu "&" marks a
        // mnemonic, so a field named with one shows it doubled.
        ContactListFieldsDialog suggesting({u"Alla kontakter"_s, [] { return QStringList(); },
                                            [&] { return QStringList{hostile.text, u"Ort & län"_s}; },
                                            [](const QString &) {}, [](const QString &) {},
                                            [](const QList<int> &, int) {}});
        const auto *common = suggesting.findChild<QPushButton *>(u"contact-fields-common"_s);
        ASSERT_NE(common, nullptr);
        emit common->menu()->aboutToShow();
        QStringList items;
        for (const QAction *action : common->menu()->actions())
            items.append(action->text());
        EXPECT_EQ(items, (QStringList{hostile.shown, isolatedText(u"Ort && län"_s)}));

        LibraryEmptyStateInput search;
        search.searchText = hostile.text;
        search.storeHasListsOrContacts = true;
        search.registerHasContacts = true;
        const std::optional<LibraryEmptyState> noMatch = emptyStateFor(search);
        ASSERT_TRUE(noMatch);
        EXPECT_EQ(noMatch->message, u"Ingen kontakt matchar “"_s + hostile.shown + u"”."_s);

        const std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
        settings->setValue(u"testRecipientEmail"_s, hostile.text);
        EXPECT_EQ(GeneralSettingsRules::storedAddressText(*settings, u"testRecipientEmail"_s), hostile.shown);
    }
}
