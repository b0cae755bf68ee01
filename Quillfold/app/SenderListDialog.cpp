/*
 * Shows the mail service's sender profiles in a list, or a hint on connecting Apple Mail when
 * there are none. The constructor builds both widgets, connects the service's change signals to
 * refresh and calls it once for the first fill. Each refresh reads the service again, so the
 * dialog keeps no copy of the profiles beyond the list's items.
 */
#include "app/SenderListDialog.h"

#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "views/components/AppFonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

SenderListDialog::SenderListDialog(MailService &mailService, QWidget *parent)
    : QDialog(parent)
    , m_mailService(mailService)
{
    setObjectName(u"sender-list"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare"));
    setWindowTitle(title);
    setMinimumSize(420, 320);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto *heading = new QLabel(title, this);
    heading->setFont(AppFonts::title3(QFont::DemiBold));
    layout->addWidget(heading);

    m_list = new QListWidget(this);
    m_list->setObjectName(u"sender-list-addresses"_s);
    // Rows are for reading only, so clicking one does not mark it as chosen.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setAccessibleName(title);
    layout->addWidget(m_list, 1);
    m_empty = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail längst ned i sidofältet.")), this);
    m_empty->setObjectName(u"sender-list-empty"_s);
    m_empty->setFont(AppFonts::subheadline());
    m_empty->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_empty);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng")),
                                            QDialogButtonBox::AcceptRole);
    close->setObjectName(u"sender-list-close"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    connect(&m_mailService, &MailService::configurationChanged, this, &SenderListDialog::refresh);
    // Aliases have a signal of their own, and the alias note on a row depends on them, so both
    // signals lead to a rebuild.
    connect(&m_mailService, &MailService::customSenderAliasesChanged, this, &SenderListDialog::refresh);
    refresh();
}

void SenderListDialog::refresh()
{
    // The list is rebuilt from scratch; clear() deletes the old items, so no pointer to an item
    // may be kept across a refresh.
    m_list->clear();
    const QString aliasNote = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alias tillagt i Kestrelay"));
    for (const MailSenderProfile &profile : m_mailService.configuration().senderProfiles) {
        // One item holds all the lines of a profile: label and account, plus the note for an added
        // alias, so an alias takes three lines and other senders two.
        QStringList lines{profile.displayLabel(), profile.accountName};
        if (m_mailService.isCustomSenderAlias(profile.address))
            lines.append(aliasNote);
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto *item = new QListWidgetItem(lines.join(u'\n'), m_list);
        // The plain address is kept with the item, apart from the composed text.
        item->setData(Qt::UserRole, profile.address);
    }
    // Exactly one of the hint and the list is visible: with no profiles the hint, with one or more
    // the list.
    m_empty->setVisible(m_list->count() == 0);
    m_list->setVisible(m_list->count() > 0);
}

} // namespace kestrelay
