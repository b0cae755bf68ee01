/*
 * Keeps the title, status capsule and step bar of a campaign in one band and moves the capsule
 * below the title when the width runs short. The constructor starts in the row form; each resize
 * passes the new width to arrange, which switches form where needed. No flag records the form: the
 * direction of m_titleRow is the state, and isTitleRow reads it back.
 */
#include "views/workspace/CampaignWorkspaceHeader.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/StepBar.h"
#include "views/workspace/CampaignStatusCapsule.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignWorkspaceHeader::CampaignWorkspaceHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"campaign-workspace-header"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, topPadding, horizontalPadding, bottomPadding);
    layout->setSpacing(rowSpacing);
    // The row's width is no minimum: below it the title and the capsule stand in a column.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    m_title = new QLineEdit(this);
    m_title->setObjectName(u"campaign-workspace-title"_s);
    m_title->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namn på utskicket")));
    m_title->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namn på utskicket")));
    m_title->setFont(AppFonts::title2(QFont::DemiBold));
    // A plain field: the title reads as a heading until it is edited.
    m_title->setFrame(false);
    m_title->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_title->setStyleSheet(u"QLineEdit { background: transparent; }"_s);
    m_title->setMinimumWidth(titleMinimumWidth);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_status = new CampaignStatusCapsule(this);
    m_status->setObjectName(u"campaign-workspace-status"_s);

    m_titleRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_titleRow->setSpacing(rowItemSpacing);
    m_titleRow->addWidget(m_title, 1);
    m_titleRow->addWidget(m_status, 0, Qt::AlignVCenter);
    layout->addLayout(m_titleRow);

    m_stepBar = new StepBar(this);
    layout->addWidget(m_stepBar);
}

bool CampaignWorkspaceHeader::isTitleRow() const
{
    return m_titleRow->direction() == QBoxLayout::LeftToRight;
}

QSize CampaignWorkspaceHeader::minimumSizeHint() const
{
    // The column form stacks these three, so the widest one sets the width. The height comes from
    // the layout in its present direction.
    const int content =
        std::max({titleMinimumWidth, m_status->sizeHint().width(), m_stepBar->minimumSizeHint().width()});
    return {2 * horizontalPadding + content, layout()->minimumSize().height()};
}

void CampaignWorkspaceHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void CampaignWorkspaceHeader::arrange(int width)
{
    // The row when the title keeps at least its minimum beside the capsule; else the column.
    const int rowWidth = titleMinimumWidth + rowItemSpacing + m_status->sizeHint().width();
    // With a capsule 100 wide, the row needs 180 + 12 + 100 = 292, so a header of 340 keeps the
    // row and one of 339 turns to the column.
    const bool row = width - 2 * horizontalPadding >= rowWidth;
    // Most resizes do not cross the limit; returning here spares the layout a needless rebuild.
    if (row == isTitleRow())
        return;
    m_titleRow->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_titleRow->setSpacing(row ? rowItemSpacing : columnItemSpacing);
    // In the column the capsule must be aligned left, or the layout could stretch it across the
    // whole width.
    m_titleRow->setAlignment(m_status, row ? Qt::AlignVCenter : Qt::AlignLeft);
}

} // namespace kestrelay
