/*
 * Builds the pictures of the compose step's recipient and attachment sections, each standing alone
 * in a card instead of inside the main window. A builder first brings the demo's store into the
 * state to be shown, then opens the draft's document and hands a new section to inCard, which
 * returns the finished page. That order matters, because the section is built over what the store
 * holds at that moment. The drag picture also needs a second step, run on the finished page, since
 * its state comes from an event and not from stored data.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "model/Campaign.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "views/components/AppCard.h"
#include "views/compose/AttachmentsSection.h"
#include "views/compose/RecipientListSection.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The width of the compose step's right column, where both sections stand in the wide layout.
constexpr int columnWidth = 340;
// 340 for the card plus the 20 pixel margins that inCard sets left and right gives 380. A change
// to either margin has to be followed here.
constexpr QSize shotSize{columnWidth + 40, 330};

// A section in its card on the window background, as the compose step's column shows it.
std::unique_ptr<QWidget> inCard(QWidget *section)
{
    // The page owns everything below it: layout and card are created with it as parent, and adding
    // the section to the card's layout reparents the section. Callers therefore pass a bare new
    // widget and must not delete it.
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(20, 20, 20, 20);
    auto *card = new AppCard(false, nullptr, page.get());
    card->setFixedWidth(columnWidth);
    card->contentLayout()->addWidget(section);
    layout->addWidget(card);
    // The stretch takes the height left over, so the card keeps its natural height at the top of
    // the page.
    layout->addStretch(1);
    return page;
}

// Callbacks that accept their argument and do nothing, so whatever the section reports has no
// effect on the demo.
RecipientListSection::Actions noListActions()
{
    return {[](const ContactList &) {}, [](const ContactList &) {}, [](const std::optional<QUuid> &) {}};
}

std::unique_ptr<QWidget> recipientsWithoutLists(DemoWorld &demo)
{
    // Works on a state taken out of the store. The draft loses its recipients and its source list
    // along with the lists, otherwise it would still point at a list that is gone.
    CampaignStore &store = demo.services().store();
    CampaignStoredState state = store.makeStoredState();
    state.contactLists.clear();
    for (Campaign &campaign : state.campaigns) {
        if (campaign.id == demo.campaigns().draft) {
            campaign.recipients.clear();
            campaign.recipientSourceListID.reset();
        }
    }
    store.replaceState(state);
    return inCard(new RecipientListSection(demo.services().documents().open(demo.campaigns().draft), noListActions()));
}

// The draft's list gains a contact without an address and one whose address is already on it;
// the copy taken afterwards skips both.
std::unique_ptr<QWidget> recipientsWithSkippedRows(DemoWorld &demo)
{
    CampaignStore &store = demo.services().store();
    const QUuid campaignID = demo.campaigns().draft;
    CampaignStoredState state = store.makeStoredState();
    const Campaign *draft = nullptr;
    // The pointer found here points into state.campaigns, so that container must stay unchanged
    // while it is used. The list ID is copied out of it before the state is edited.
    for (const Campaign &campaign : std::as_const(state.campaigns)) {
        if (campaign.id == campaignID)
            draft = &campaign;
    }
    if (!draft || !draft->recipientSourceListID)
        throw std::runtime_error("the demo draft has no list");
    const QUuid listID = *draft->recipientSourceListID;
    for (ContactList &list : state.contactLists) {
        // An empty list has no first contact whose address could be repeated, so it gets no extra
        // rows.
        if (list.id != listID || list.contactIDs.isEmpty())
            continue;
        SavedContact blank;
        blank.name = u"Okänd deltagare"_s;
        SavedContact twin;
        // The twin borrows the address of the list's first contact. The search ends before the two
        // rows are appended, as appending during the loop could invalidate it.
        for (const SavedContact &contact : std::as_const(state.contacts)) {
            if (contact.id == list.contactIDs.first())
                twin.email = contact.email;
        }
        twin.name = u"Dubblett"_s;
        state.contacts += {blank, twin};
        list.contactIDs += {blank.id, twin.id};
    }
    store.replaceState(state);
    // Runs after replaceState so that the register knows the two new rows. The returned summary is
    // what the section is given to show.
    const ImportSummary summary = store.contactRegister().applyContactList(listID, campaignID, true);
    auto *section = new RecipientListSection(demo.services().documents().open(campaignID), noListActions());
    section->setSelectionSummary(summary);
    return inCard(section);
}

// The section comes back without a parent; inCard takes it over.
AttachmentsSection *attachmentsOf(DemoWorld &demo)
{
    return new AttachmentsSection(demo.services().documents().open(demo.campaigns().draft),
                                  {[] {}, [](const QStringList &) {}});
}

std::unique_ptr<QWidget> attachmentsWhileDragging(DemoWorld &demo)
{
    return inCard(attachmentsOf(demo));
}

void dragFileOver(QWidget &screen, DemoWorld &)
{
    auto *section = screen.findChild<AttachmentsSection *>();
    if (!section)
        throw std::runtime_error("no attachments section");
    QMimeData data;
    // Just a URL is made; nothing is written at that path here.
    data.setUrls({QUrl::fromLocalFile(u"/tmp/Program.pdf"_s)});
    // The event points to the data without owning it. That works because sendEvent returns after
    // the handling is done, while both are still in scope. No leave or drop follows, so the
    // section stays a drop target for the picture.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(section, &enter);
    if (!section->isDropTarget())
        throw std::runtime_error("the drag was not taken");
}

std::unique_ptr<QWidget> twoAttachments(DemoWorld &demo)
{
    QTemporaryDir folder;
    // Sizes the file with resize instead of writing content, so 1'840'000 gives a file of that
    // many bytes. The file is closed when the lambda returns, before the store gets its path.
    const auto write = [&](const QString &name, qint64 size) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            throw std::runtime_error("cannot write a demo attachment");
        return path;
    };
    // Copied into the store's own folder, so the sources may go with the temporary folder.
    demo.services().store().addAttachments(
        demo.campaigns().draft, {write(u"Vårprogram 2026.pdf"_s, 1'840'000), write(u"Anmälan.docx"_s, 48'200)});
    return inCard(attachmentsOf(demo));
}

// Added files being copied into the store's folder: the bar under the header, 40 % of the way.
std::unique_ptr<QWidget> attachmentsCopying(DemoWorld &demo)
{
    // No file is copied for this picture; the progress is set by hand on a section over the
    // unchanged draft.
    AttachmentsSection *section = attachmentsOf(demo);
    section->setCopyProgress(0.4);
    return inCard(section);
}

} // namespace

QList<Shot> composeSectionShots()
{
    return {
        {u"compose-recipients-no-lists"_s, recipientsWithoutLists, {}, shotSize},
        {u"compose-recipients-skipped"_s, recipientsWithSkippedRows, {}, shotSize},
        {u"compose-attachments-dragging"_s, attachmentsWhileDragging, dragFileOver, shotSize},
        {u"compose-attachments-two"_s, twoAttachments, {}, shotSize},
        {u"compose-attachments-copying"_s, attachmentsCopying, {}, shotSize},
    };
}

} // namespace kestrelay::shots
