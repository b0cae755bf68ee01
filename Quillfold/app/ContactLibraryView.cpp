/*
 * Shows the selected contact list's name and size, and redraws its labels from the inputs and the
 * store whenever either changes. The setters store their value and then call refresh(), which the
 * store's two signals also reach. The selection lives either with the owner, through a get/set
 * pair, or in m_ownSelection, and reads go through selectedListID().
 */
#include "app/ContactLibraryView.h"

#include "foundation/Localization.h"
#include "store/CampaignStore.h"
#include "views/components/AppFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactLibraryView::ContactLibraryView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"contact-library"_s);
    if (m_inputs.externalSelectedListID)
        m_ownSelection = m_inputs.externalSelectedListID->get();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    m_campaign = new QLabel(this);
    m_campaign->setObjectName(u"contact-library-campaign"_s);
    m_campaign->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_campaign);
    m_listName = new QLabel(this);
    m_listName->setObjectName(u"contact-library-list"_s);
    m_listName->setFont(AppFonts::title3(QFont::Bold));
    layout->addWidget(m_listName);
    m_count = new QLabel(this);
    m_count->setObjectName(u"contact-library-count"_s);
    layout->addWidget(m_count);
    m_cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), this);
    m_cancel->setObjectName(u"contact-library-cancel"_s);
    layout->addWidget(m_cancel, 0, Qt::AlignLeft);
    layout->addStretch();

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_inputs.done)
            m_inputs.done();
    });
    connect(&m_inputs.store, &CampaignStore::contactListsChanged, this, &ContactLibraryView::refresh);
    connect(&m_inputs.store, &CampaignStore::contactsChanged, this, &ContactLibraryView::refresh);
    refresh();
}

// The outer selection wins whenever it is given, even when it is empty; m_ownSelection counts only
// without one.
std::optional<QUuid> ContactLibraryView::selectedListID() const
{
    return m_inputs.externalSelectedListID ? m_inputs.externalSelectedListID->get() : m_ownSelection;
}

// The refresh is needed here because this view listens to the store alone and hears nothing when
// the outer selection changes.
void ContactLibraryView::selectList(const std::optional<QUuid> &listID)
{
    m_ownSelection = listID;
    if (m_inputs.externalSelectedListID)
        m_inputs.externalSelectedListID->set(listID);
    refresh();
}

void ContactLibraryView::setCampaignTitle(const QString &title)
{
    m_inputs.campaignTitle = title;
    refresh();
}

void ContactLibraryView::setCampaignLocked(bool locked)
{
    m_inputs.isCampaignLocked = locked;
    refresh();
}

void ContactLibraryView::setCampaignSelectionMode(bool picking)
{
    m_inputs.campaignSelectionMode = picking;
    refresh();
}

// Only a difference from the last number counts, not its size: going from 0 to 1 makes a list, and
// a second 1 does nothing. The number passed in at construction counts as already handled.
void ContactLibraryView::setCreateListRequest(int request)
{
    if (request == m_inputs.createListRequest)
        return;
    // Stored before the list is made, so a repeated call with the same number during the store's
    // change returns early.
    m_inputs.createListRequest = request;
    selectList(m_inputs.store.contactRegister().createContactList());
}

void ContactLibraryView::refresh()
{
    m_campaign->setText(m_inputs.campaignTitle);
    m_campaign->setVisible(!m_inputs.campaignTitle.isEmpty());
    m_cancel->setVisible(m_inputs.campaignSelectionMode && m_inputs.done);

    const ContactRegister &contacts = m_inputs.store.contactRegister();
    // The defaults stand for no selection, and they also remain when the selected ID matches no
    // list, for example after that list was deleted.
    QString name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter"));
    qsizetype count = contacts.contacts().size();
    if (const std::optional<QUuid> listID = selectedListID()) {
        for (const ContactList &list : contacts.contactLists()) {
            if (list.id == *listID) {
                name = list.name;
                count = list.contactIDs.size();
                break;
            }
        }
    }
    m_listName->setText(name);
    m_count->setText(
        count == 1
            ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 kontakt"))
            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "%lld kontakter")).replace(u"%lld"_s, QString::number(count)));
}

} // namespace kestrelay
