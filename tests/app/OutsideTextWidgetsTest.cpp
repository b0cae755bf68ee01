#include "AppTestSupport.h"
#include "support/HostileTexts.h"
#include "support/RecordBuilders.h"

#include "app/CampaignSidebarRow.h"
#include "app/ContactListSidebarRow.h"
#include "app/RunningCampaignBanner.h"
#include "mail/MailService.h"
#include "store/CampaignStore.h"
#include "support/AbsentMailClient.h"
#include "views/components/ElidedLabel.h"
#include "views/compose/ComposeCollapsedSenderCard.h"
#include "views/compose/ComposeDisclosureSection.h"
#include "views/compose/LockedSendersCardView.h"
#include "views/compose/SenderCard.h"
#include "views/contacts/CampaignPickBanner.h"
#include "views/contacts/ContactEditorDialog.h"
#include "views/contacts/ContactListFieldsDialog.h"
#include "views/contacts/ContactPickerDialog.h"
#include "views/contacts/ContactTableModel.h"
#include "views/contacts/LibraryEmptyState.h"
#include "views/import/ImportReviewModel.h"
#include "views/import/ImportReviewTableModel.h"
#include "views/review/PreviewHeader.h"
#include "views/review/ReviewRecipientPicker.h"
#include "views/review/ReviewScreenModel.h"
#include "views/review/ReviewWarningPanel.h"
#include "views/send/RecoveryStatusDelegate.h"
#include "views/send/RecoveryTableModel.h"
#include "views/settings/GeneralSettingsRules.h"
#include "views/settings/SetupFlow.h"
#include "views/settings/SetupPages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocumentFragment>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// What a person sees of a text Qt shows: a label or a tool tip that looks like markup, unless set
// to plain text, is read as rich text.
QString seenText(const QString &text, bool plain)
{
    return !plain && Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Whether a text on screen shows the hostile text unsafely: its markup read, its control characters
// raw, or the text not isolated from what surrounds it.
bool leaks(const QString &seen, const HostileText &hostile)
{
    for (const QChar c : {QChar(0x202E), QChar(0x07), QChar(0x1B)}) {
        if (seen.contains(c))
            return true;
    }
    if (seen.contains(u"Rad ett\nRad två"_s))
        return true;
    if (seen.contains(u"Rea"_s) && !seen.contains(u"<b>Rea"_s))
        return true;
    // Wherever the text begins on screen, an isolate begins right before it.
    const QString start = hostile.shown.mid(1, 8);
    for (qsizetype at = seen.indexOf(start); at >= 0; at = seen.indexOf(start, at + 1)) {
        if (at == 0 || seen.at(at - 1) != QChar(0x2068))
            return true;
    }
    return false;
}

// Every label (form labels included), button, group title, tool tip and item shown in `root`
// must show the hostile text safely. Accessible names keep the text as it is and are not looked
// at.
void expectNothingLeaks(QWidget &root, const HostileText &hostile)
{
    QList<QWidget *> widgets{&root};
    widgets += root.findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        const QString name = widget->objectName().isEmpty() ? QString::fromUtf8(widget->metaObject()->className())
                                                            : widget->objectName();
        QStringList seen{seenText(widget->toolTip(), false)};
        if (auto *label = qobject_cast<QLabel *>(widget))
            seen.append(seenText(label->text(), label->textFormat() == Qt::PlainText));
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            seen.append(button->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            seen.append(group->title());
        // A menu shows its items' tool tips only when asked to.
        const auto *menu = qobject_cast<QMenu *>(widget);
        for (const QAction *action : widget->actions()) {
            seen.append(action->text());
            if (!menu || menu->toolTipsVisible())
                seen.append(seenText(action->toolTip(), false));
        }
        // A header shows its table's model, which the table itself is asked for.
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (view && view->model() && !qobject_cast<QHeaderView *>(view)) {
            const QAbstractItemModel &model = *view->model();
            for (int column = 0; column < model.columnCount(); ++column)
                seen.append(model.headerData(column, Qt::Horizontal).toString());
            // A delegate of its own paints the items itself; Qt's own paints what the model gives.
            const bool paintedAsGiven =
                view->itemDelegate() && view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject;
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int column = 0; column < model.columnCount(); ++column) {
                    // An item drawn in no colour is there for assistive technology alone.
                    const QModelIndex item = model.index(row, column);
                    const QVariant colour = item.data(Qt::ForegroundRole);
                    const bool hidden = colour.canConvert<QBrush>() && colour.value<QBrush>().color().alpha() == 0;
                    if (paintedAsGiven && !hidden)
                        seen.append(item.data(Qt::DisplayRole).toString());
                    seen.append(seenText(item.data(Qt::ToolTipRole).toString(), false));
                }
            }
        }
        for (const QString &text : std::as_const(seen))
            EXPECT_FALSE(leaks(text, hostile)) << name.toStdString() << " shows: " << text.toStdString();
    }
}

// Every widget that shows a campaign title, a list name, a sender, a recipient or a file name,
// with hostile texts in them: plain text, isolated, nothing hidden, in its labels, form labels and
// tool tips alike.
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
        expectNothingLeaks(banner, hostile);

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
        CampaignSidebarRow row(titledCampaign(hostile.text), {}, false);
        expectElidedShown(row.findChild<ElidedLabel *>(u"campaign-row-title"_s), hostile);
        expectNothingLeaks(row, hostile);

        ContactListSidebarRow listRow(contactList(hostile.text), {});
        expectNothingLeaks(listRow, hostile);
        EXPECT_EQ(seenText(listRow.toolTip(), false), u"Visa kontaktlistan "_s + hostile.shown);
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
        expectNothingLeaks(banner, hostile);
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
        expectNothingLeaks(card, hostile);

        LockedSendersCard lockedCard;
        lockedCard.hasProblem = true;
        lockedCard.shownAddresses = {hostile.text};
        LockedSendersCardView locked;
        locked.setCard(lockedCard);
        expectShown(locked.findChild<QLabel *>(u"locked-senders-address"_s), hostile);
        expectNothingLeaks(locked, hostile);

        ComposeDisclosureHeader header;
        header.setHeader(ComposeSectionHeader{u"Mottagare"_s, u"person.3.sequence.fill"_s, true, hostile.text}, false);
        expectElidedShown(header.findChild<ElidedLabel *>(u"summary"_s), hostile);
        EXPECT_EQ(header.summaryText(), hostile.text);
        expectNothingLeaks(header, hostile);

        ComposeCollapsedSenderCard collapsed(nullptr);
        collapsed.resize(4000, 80);
        collapsed.show();
        QCoreApplication::processEvents();
        collapsed.setSummary(hostile.text);
        const auto *summary = collapsed.findChild<ElidedLabel *>(u"compose-sender-summary-text"_s);
        expectElidedShown(summary, hostile);
        // Wide enough, the summary is shown whole, not cut.
        EXPECT_EQ(summary->shownText(), hostile.shown);
        expectNothingLeaks(collapsed, hostile);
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
        expectNothingLeaks(picker, hostile);

        QWidget page;
        auto *grid = new QGridLayout(&page);
        const PreviewHeader subject(*grid, 0, u"Ämne:"_s, hostile.text, true);
        expectShown(page.findChild<QLabel *>(u"preview-header-value"_s), hostile);
        expectNothingLeaks(page, hostile);

        // The review's warning names the tokens that have no value; a token is whatever the
        // message's author or a contact file's header wrote. The text around them is ours.
        RenderedMessage message;
        message.unresolvedTokens = {hostile.text};
        const QStringList notice = ReviewScreenModel::addressNotice(chosen, message);
        ASSERT_EQ(notice.size(), 1);
        EXPECT_EQ(notice.at(0), u"Saknar värde för: "_s + hostile.shown);
        const std::unique_ptr<QWidget> line(
            reviewSymbolLabel(u"exclamationmark.triangle.fill"_s, notice.at(0), QColor()));
        const auto *label = line->findChild<QLabel *>(u"text"_s);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        expectNothingLeaks(*line, hostile);
    }
}

// The send step's recipients: names and addresses from contact files, and status messages, which
// may quote a server or come from a restored backup, in the table, its tool tips and the lines its
// status delegate paints.
TEST_F(OutsideTextWidgetsTest, SendRecoveryTableShowsRecipientsAndStatusMessagesAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        Recipient failed = recipient(u"anna@example.com"_s, RecipientStatus::failed);
        failed.name = hostile.text;
        failed.statusMessage = hostile.text;
        RecoveryTableModel rows;
        rows.setRecipients({failed});
        QTableView view;
        view.setModel(&rows);
        view.setItemDelegate(new RecoveryStatusDelegate(&view));
        expectNothingLeaks(view, hostile);
        // The status delegate paints the message under the badge, line by line.
        const QString painted = RecoveryStatusDelegate::shownMessage(
            rows.index(0, RecoveryTableModel::statusColumn).data(RecoveryTableModel::StatusMessageRole).toString());
        EXPECT_FALSE(leaks(painted, hostile)) << painted.toStdString();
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
        expectNothingLeaks(picker, hostile);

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
        expectNothingLeaks(fields, hostile);

        // The common fields offered for adding come from contact files too; in a menu "&" marks a
        // mnemonic, so a field named with one shows it doubled.
        ContactListFieldsDialog suggesting({u"Alla kontakter"_s, [] { return QStringList(); },
                                            [&] {
                                                return QStringList{hostile.text, u"Ort & län"_s};
                                            },
                                            [](const QString &) {}, [](const QString &) {},
                                            [](const QList<int> &, int) {}});
        const auto *common = suggesting.findChild<QPushButton *>(u"contact-fields-common"_s);
        ASSERT_NE(common, nullptr);
        emit common->menu()->aboutToShow();
        QStringList items;
        for (const QAction *action : common->menu()->actions())
            items.append(action->text());
        EXPECT_EQ(items, (QStringList{hostile.shown, isolatedText(u"Ort && län"_s)}));
        expectNothingLeaks(suggesting, hostile);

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

// A contact's custom fields are named by a file's headers: the editor's form labels show them as
// the other screens do, and so do the contacts table's column titles and the import review's cells.
TEST_F(OutsideTextWidgetsTest, ContactEditorsAndTablesShowFieldNamesAndCellsAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        SavedContact anna = contact(u"Anna"_s, u"anna@example.com"_s);
        anna.fields.insert(hostile.text, u"värde"_s);
        ContactEditorDialog editor({anna, {u"Företag"_s, hostile.text}, [](const SavedContact &) {}}, m_clock);
        expectNothingLeaks(editor, hostile);
        const auto *form = editor.fieldEditor(hostile.text)->parentWidget()->findChild<QFormLayout *>();
        ASSERT_NE(form, nullptr);
        const auto *label = qobject_cast<QLabel *>(form->labelForField(editor.fieldEditor(hostile.text)));
        expectShown(label, hostile);

        const ContactViewProjection projection = makeContactViewProjection({anna}, std::nullopt, QString(), {});
        ContactTableModel table;
        table.setProjection(&projection);
        table.setColumns(ContactTableModel::columnsFor(true, {hostile.text}));
        int custom = -1;
        for (int column = 0; column < table.columnCount(); ++column) {
            if (table.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString() == hostile.text)
                custom = column;
        }
        ASSERT_GE(custom, 0);
        EXPECT_EQ(table.headerData(custom, Qt::Horizontal).toString(), hostile.shown);

        Recipient recipient;
        recipient.name = hostile.text;
        recipient.email = u"anna@example.com"_s;
        ContactImportResult result;
        result.recipients = {recipient};
        ImportReviewModel review(result, m_clock);
        ImportReviewTableModel cells(review);
        QTableView view;
        view.setModel(&cells);
        expectNothingLeaks(view, hostile);
        const QModelIndex name = cells.index(0, ImportReviewTableModel::nameColumn);
        EXPECT_EQ(name.data(Qt::DisplayRole).toString(), hostile.shown);
        EXPECT_EQ(name.data(Qt::EditRole).toString(), hostile.text);
    }
}

// The setup assistant's sender page lists the mail client's accounts by their names.
TEST_F(OutsideTextWidgetsTest, SetupSenderRowsShowAccountsAsPlainText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        test::AbsentMailClient client;
        MailService::Options options;
        options.configuration =
            MailConfiguration{{MailSenderProfile{hostile.text, hostile.text, u"a@example.com"_s, u"K1"_s}}};
        MailService mail(client.seams(), SettingsStore::inMemory(), options);
        const std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
        SetupFlow flow(*settings, mail, u"sv"_s);
        SetupSenderPage page(flow, {}, nullptr);
        ASSERT_EQ(page.rows().size(), 1);
        expectNothingLeaks(page, hostile);
        expectShown(page.findChild<QLabel *>(u"setup-sender-row-account"_s), hostile);
    }
}
