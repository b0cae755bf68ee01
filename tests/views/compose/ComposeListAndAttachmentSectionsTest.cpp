/*
 * Tests the recipient list and attachments sections inside a complete compose step, where the
 * sections, the step's alerts, the model and the store have to agree. A test opens a campaign,
 * works the widgets by object name as a user would, and then reads the outcome from the alert, the
 * model's pending list and the stored campaign. List choices are settled within the call, while
 * accepted files are copied in the background and have to be waited for through the model's
 * signal.
 */
#include "ComposeTestSupport.h"

#include "store/CampaignStore.h"
#include "views/compose/AttachmentsSection.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/RecipientListSection.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The recipient list and attachments sections in the compose step, as the workspace plugs them.
class ComposeListAndAttachmentSectionsTest : public ComposeFixture
{
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The sections are
    // made from the finished view and placed in it before it is shown, so the first layout already
    // includes them.
    void open(const Campaign &campaign)
    {
        const QUuid id = add(campaign);
        view = std::make_unique<ComposeStepView>(ComposeStepView::Inputs{
            .document = document(id),
            .mailService = services->mailService(),
            .clock = m_clock,
            .editorBus = services->editorBus(),
            .announcer = services->announcer(),
            .settings = m_settings,
            .accessibility = &services->accessibilityPreferences(),
            .showContacts = [this](const std::optional<QUuid> &listID) { shownLists.append(listID); },
            .preferredLanguages = {u"sv-SE"_s}});
        recipients = RecipientListSection::forComposeStep(*view);
        view->setSectionBody(ComposeSection::recipients, recipients);
        attachments = AttachmentsSection::forComposeStep(*view);
        view->setSectionBody(ComposeSection::attachments, attachments);
        view->resize(1000, 700);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // A missing widget is reported under its object name. EXPECT is used because ASSERT cannot
    // appear in a function that returns a value.
    template<typename Widget>
    Widget *find(const QString &name) const
    {
        auto *widget = view->findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The text must match in full, isolation marks and count included, or findText gives -1. Tests
    // then emit activated() with the index themselves, since setting the current index from code
    // does not send that signal.
    int pickerIndexOf(const QString &text) const { return recipients->picker()->findText(text); }
    // Sends the entering drag before the drop, as a real drag does, and returns the drop's answer.
    // Both events are handled before the function returns, so the mime data may live on the stack.
    bool dropOn(QWidget &target, const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        return drop.isAccepted();
    }

    std::unique_ptr<ComposeStepView> view;
    // Plain pointers to the sections placed in the view; they are used only while the view lives.
    RecipientListSection *recipients = nullptr;
    AttachmentsSection *attachments = nullptr;
    QList<std::optional<QUuid>> shownLists;
};

TEST_F(ComposeListAndAttachmentSectionsTest, ListChoicesGoThroughTheStepsConfirmation)
{
    const ContactList examples = addList(u"Exempel"_s, {u"anna@example.com"_s});
    // One usable address, one malformed, and one that repeats the first in capitals. The picker
    // therefore counts 3 contacts, while the section later reports 1 ready, 1 invalid and 1
    // duplicate.
    const ContactList customers = addList(u"Kunder"_s, {u"kund@firma.se"_s, u"fel"_s, u"KUND@firma.se"_s});
    Campaign campaign = composeCampaign({anna}, 0);
    open(campaign);
    store().contactRegister().applyContactList(examples.id, view->model().campaignID(), true);
    // A precondition for the steps below: only because these are samples may the next list be
    // copied without a question.
    ASSERT_EQ(stored(view->model().campaignID()).recipients.first().status, RecipientStatus::sample);

    // "Uppdatera" asks even when only samples would be replaced; "Avbryt" keeps them.
    find<QPushButton>(u"compose-recipients-refresh"_s)->click();
    ASSERT_NE(view->listAlert(), nullptr);
    // The list is held as pending while the alert is open, and the campaign is not changed until
    // the user confirms.
    EXPECT_EQ(view->model().pendingRecipientList(), std::optional(examples));
    find<QPushButton>(u"compose-list-alert-cancel"_s)->click();
    EXPECT_EQ(recipients->picker()->currentText(), u"\u2068Exempel\u2069 · 1 kontakt"_s);

    // Over samples another list is copied at once, and the section says what it skipped.
    emit recipients->picker()->activated(pickerIndexOf(u"\u2068Kunder\u2069 · 3 kontakter"_s));
    EXPECT_EQ(view->model().pendingRecipientList(), std::nullopt);
    EXPECT_EQ(recipients->picker()->currentText(), u"\u2068Kunder\u2069 · 3 kontakter"_s);
    EXPECT_EQ(find<QLabel>(u"compose-recipients-ready"_s)->text(), u"1 mottagare redo"_s);
    EXPECT_EQ(find<QLabel>(u"compose-recipients-skipped-text"_s)->text(),
              u"1 ogiltig adress och 1 dubblett hoppades över."_s);

    // Over real recipients the step asks first; cancelled, the picker stays on the campaign's list.
    emit recipients->picker()->activated(pickerIndexOf(u"\u2068Exempel\u2069 · 1 kontakt"_s));
    ASSERT_NE(view->listAlert(), nullptr);
    find<QPushButton>(u"compose-list-alert-cancel"_s)->click();
    EXPECT_EQ(recipients->picker()->currentText(), u"\u2068Kunder\u2069 · 3 kontakter"_s);
    // The picker's text could be right on its own; this shows that the store kept the list too.
    EXPECT_EQ(stored(view->model().campaignID()).recipientSourceListID, std::optional(customers.id));

    // The button passes on the campaign's current list, so the contacts screen can open on it.
    find<QPushButton>(u"compose-recipients-lists"_s)->click();
    EXPECT_EQ(shownLists, QList<std::optional<QUuid>>{customers.id});
}

TEST_F(ComposeListAndAttachmentSectionsTest, FilesDroppedOnTheCardAreAddedAndAFolderIsExplained)
{
    open(composeCampaign({anna}));
    auto *card = find<QWidget>(u"compose-card-attachments"_s);
    const QDir folder(m_dir.path());
    QFile file(folder.filePath(u"Program.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    ASSERT_TRUE(folder.mkpath(u"Mapp"_s));

    // Copied on a worker thread: attached once the copy is whole.
    QSignalSpy imported(&view->model(), &ComposeModel::attachmentsImported);
    // Accepting the drop says only that the copy was started. The spy exists beforehand so the
    // signal cannot be missed, and wait() runs the event loop that delivers it, for at most ten
    // seconds.
    EXPECT_TRUE(dropOn(*card, {QUrl::fromLocalFile(file.fileName())}));
    ASSERT_TRUE(imported.wait(10000));
    EXPECT_EQ(stored(view->model().campaignID()).attachments.size(), 1);
    EXPECT_EQ(view->attachmentAlert(), nullptr);

    // A folder is refused before any copying starts, so the alert is there as soon as the drop
    // returns and there is nothing to wait for.
    EXPECT_TRUE(dropOn(*card, {QUrl::fromLocalFile(folder.filePath(u"Mapp"_s))}));
    QMessageBox *alert = view->attachmentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Bilagan kunde inte läggas till"_s);
    EXPECT_TRUE(alert->informativeText().contains(u"Mapp"_s));
    EXPECT_EQ(stored(view->model().campaignID()).attachments.size(), 1);

    // The card moves into its own section in the single column and still takes drops.
    view->resize(700, 700);
    // Closes the folder's alert before the next drop.
    find<QPushButton>(u"compose-attachment-alert-ok"_s)->click();
    EXPECT_TRUE(dropOn(*card, {QUrl::fromLocalFile(file.fileName())}));
    ASSERT_TRUE(imported.wait(10000));
    // The same file dropped again becomes a second attachment; files are not merged by name or
    // path.
    EXPECT_EQ(stored(view->model().campaignID()).attachments.size(), 2);
}

} // namespace
