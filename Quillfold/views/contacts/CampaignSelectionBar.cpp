/*
 * Builds the bar's widgets once in the constructor and afterwards changes only what setContent()
 * receives. Clicks and menu choices go straight to the callbacks in m_actions, so the bar keeps no
 * state about lists or campaigns itself. The owner answers a callback and passes new content in to
 * refresh the status text, the menu and the buttons.
 */
#include "views/contacts/CampaignSelectionBar.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignSelectionBar::CampaignSelectionBar(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(u"campaign-selection-bar"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sunkenDivider(this));
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(16, 16, 16, 16);
    column->addLayout(layout);

    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), this);
    cancel->setObjectName(u"campaign-selection-cancel"_s);
    cancel->setAutoDefault(false);
    // The callbacks are called without a test, so the owner must fill in all four; calling an
    // empty std::function throws std::bad_function_call.
    connect(cancel, &QPushButton::clicked, this, [this] { m_actions.cancel(); });
    layout->addWidget(cancel);
    layout->addSpacing(8);
    layout->addStretch(1);

    m_status = new QLabel(this);
    m_status->setObjectName(u"campaign-selection-status"_s);
    m_status->setFont(AppFonts::subheadline());
    m_status->setForegroundRole(QPalette::PlaceholderText);
    // Plain text keeps markup characters in the status from being read as rich text.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignCenter);
    // At most two lines.
    m_status->setMaximumHeight(2 * m_status->fontMetrics().lineSpacing() + 2);
    // Stretch 4 between two stretches of 1 gives the status most of the spare width and keeps it
    // roughly centred.
    layout->addWidget(m_status, 4);
    layout->addSpacing(8);
    layout->addStretch(1);

    m_more = new QToolButton(this);
    m_more->setObjectName(u"campaign-selection-more"_s);
    m_more->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fler")));
    m_more->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership of the menu, so the button is made its parent.
    auto *menu = new QMenu(m_more);
    m_addToCampaign = menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till i utskicket")));
    connect(m_addToCampaign, &QAction::triggered, this, [this] { m_actions.addToCampaign(); });
    m_saveRecipients = menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara utskickets mottagare i listan")));
    connect(m_saveRecipients, &QAction::triggered, this, [this] { m_actions.saveRecipientsInList(); });
    m_more->setMenu(menu);
    layout->addWidget(m_more);

    m_use = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Använd listan")), this);
    m_use->setObjectName(u"campaign-selection-use"_s);
    m_use->setAutoDefault(false);
    ButtonStyles::makeProminent(*m_use);
    connect(m_use, &QPushButton::clicked, this, [this] { m_actions.useList(); });
    layout->addWidget(m_use);
    // Comes last because setContent() writes through the widget and action pointers, which have no
    // value until the lines above set them.
    setContent({});
}

void CampaignSelectionBar::setContent(const CampaignSelectionBarContent &content)
{
    m_status->setText(content.status);
    m_more->setVisible(content.hasList);
    m_addToCampaign->setEnabled(content.canApply);
    m_saveRecipients->setVisible(content.offersSavingRecipients);
    m_use->setEnabled(content.canApply);
}

} // namespace kestrelay
