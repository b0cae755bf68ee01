/*
 * Draws one campaign of the sidebar as a title over a status line, with a delete button at the
 * right. The texts, dot tone and button texts come from CampaignSidebarRowContent::make; the
 * widget keeps that result and copies it into its child widgets in showContent(). The constructor
 * builds the children once, and showCampaign() later works out new content and goes through the
 * same showContent(), so a row changes without being rebuilt.
 */
#include "app/CampaignSidebarRow.h"

#include "model/Campaign.h"
#include "views/components/AppFonts.h"
#include "views/components/ElidedLabel.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 the 6-unit dot
// becomes 12 by 12 pixels, and the ellipse is still drawn as 6 by 6.
QPixmap dotPixmap(const QColor &color, qreal devicePixelRatio)
{
    const int size = CampaignSidebarRow::dotSize;
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new QPixmap holds undefined pixels, so the corners around the circle must be cleared
    // before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, size, size));
    return pixmap;
}

} // namespace

// Counts the recipients of the campaign itself, so the campaign must hold them; a copy without its
// recipients belongs in the constructor below, with counts made beforehand.
CampaignSidebarRow::CampaignSidebarRow(const Campaign &campaign, std::function<void()> deleteCampaign,
                                       bool deletionDisabled,
                                       const CampaignSidebarRowContent::Surroundings &surroundings, QWidget *parent)
    : CampaignSidebarRow(campaign, CampaignSidebarRowContent::Counts::of(campaign), std::move(deleteCampaign),
                         deletionDisabled, surroundings, parent)
{}

// The surroundings are kept because showCampaign() takes none: later texts use the same languages,
// locale and time zone as the first.
CampaignSidebarRow::CampaignSidebarRow(const Campaign &campaign, const CampaignSidebarRowContent::Counts &counts,
                                       std::function<void()> deleteCampaign, bool deletionDisabled,
                                       const CampaignSidebarRowContent::Surroundings &surroundings, QWidget *parent)
    : QWidget(parent)
    , m_surroundings(surroundings)
    , m_content(CampaignSidebarRowContent::make(campaign, counts, deletionDisabled, surroundings))
    , m_deleteCampaign(std::move(deleteCampaign))
    , m_deletionDisabled(deletionDisabled)
{
    setObjectName(u"campaign-row"_s);

    // Title and status line end with "…" where the row's width ends, before the delete button;
    // a cut title shows whole in its tool tip.
    m_title = new ElidedLabel(Qt::ElideRight, this);
    m_title->setObjectName(u"campaign-row-title"_s);
    m_title->setToolTipWhenCut(true);
    m_title->setFont(AppFonts::body(QFont::Medium));

    m_dot = new QLabel(this);
    m_dot->setObjectName(u"campaign-row-dot"_s);
    m_dot->setFixedSize(dotSize, dotSize);

    m_status = new ElidedLabel(Qt::ElideRight, this);
    m_status->setObjectName(u"campaign-row-status"_s);
    m_status->setToolTipWhenCut(true);
    m_status->setFont(AppFonts::subheadline());
    m_status->setForegroundRole(QPalette::PlaceholderText);

    auto *statusLine = new QHBoxLayout;
    statusLine->setSpacing(5);
    statusLine->addWidget(m_dot, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the status text all the width beside the fixed dot.
    statusLine->addWidget(m_status, 1, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addWidget(m_title);
    texts->addLayout(statusLine);

    m_delete = new QToolButton(this);
    m_delete->setObjectName(u"campaign-row-delete"_s);
    m_delete->setAutoRaise(true);
    m_delete->setIcon(SymbolIcons::icon(u"trash"_s, style()));
    // An empty callback is allowed, and a click then does nothing; calling an empty std::function
    // would throw.
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (m_deleteCampaign)
            m_deleteCampaign();
    });

    auto *layout = new QHBoxLayout(this);
    // These margins add to the contents margins CampaignListView sets on the row widget itself.
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(7);
    layout->addLayout(texts, 1);
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);
    // Must come last, as showContent() uses every child widget made above.
    showContent();
}

// The delete callback is not replaced here, so the campaign passed must be the one the row was
// made for.
void CampaignSidebarRow::showCampaign(const Campaign &campaign, const CampaignSidebarRowContent::Counts &counts,
                                      bool deletionDisabled)
{
    m_content = CampaignSidebarRowContent::make(campaign, counts, deletionDisabled, m_surroundings);
    m_deletionDisabled = deletionDisabled;
    showContent();
}

void CampaignSidebarRow::showContent()
{
    if (accessibleName() != m_content.title)
        setAccessibleName(m_content.title);
    m_title->setOutsideText(m_content.title);
    m_status->setFullText(m_content.statusLine());
    // m_dotTone is empty until the first call, so the first dot is drawn even for the default
    // tone. After that, going from draft to ready keeps the pixmap, since both are secondary,
    // while running to paused repaints it from blue to orange.
    if (m_dotTone != m_content.dotTone) {
        m_dotTone = m_content.dotTone;
        m_dot->setPixmap(dotPixmap(statusToneColor(m_content.dotTone, palette()), devicePixelRatioF()));
    }
    m_delete->setEnabled(!m_deletionDisabled);
    if (m_delete->toolTip() != m_content.deleteToolTip)
        m_delete->setToolTip(m_content.deleteToolTip);
    if (m_delete->accessibleName() != m_content.deleteAccessibleName)
        m_delete->setAccessibleName(m_content.deleteAccessibleName);
}

} // namespace kestrelay
