#include "app/CampaignSidebarRow.h"

#include "model/Campaign.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QPixmap dotPixmap(const QColor &color, qreal devicePixelRatio)
{
    const int size = CampaignSidebarRow::dotSize;
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, size, size));
    return pixmap;
}

} // namespace

CampaignSidebarRow::CampaignSidebarRow(const Campaign &campaign, std::function<void()> deleteCampaign,
                                       bool deletionDisabled,
                                       const CampaignSidebarRowContent::Surroundings &surroundings, QWidget *parent)
    : QWidget(parent)
    , m_content(CampaignSidebarRowContent::make(campaign, deletionDisabled, surroundings))
    , m_deleteCampaign(std::move(deleteCampaign))
{
    setObjectName(u"campaign-row"_s);
    setAccessibleName(m_content.title);

    auto *title = new QLabel(m_content.title, this);
    title->setObjectName(u"campaign-row-title"_s);
    title->setTextFormat(Qt::PlainText);
    title->setFont(AppFonts::body(QFont::Medium));

    auto *dot = new QLabel(this);
    dot->setObjectName(u"campaign-row-dot"_s);
    dot->setFixedSize(dotSize, dotSize);
    dot->setPixmap(dotPixmap(statusToneColor(m_content.dotTone, palette()), devicePixelRatioF()));

    auto *status = new QLabel(m_content.statusLine(), this);
    status->setObjectName(u"campaign-row-status"_s);
    status->setTextFormat(Qt::PlainText);
    status->setFont(AppFonts::subheadline());
    status->setForegroundRole(QPalette::PlaceholderText);

    auto *statusLine = new QHBoxLayout;
    statusLine->setSpacing(5);
    statusLine->addWidget(dot, 0, Qt::AlignVCenter);
    statusLine->addWidget(status, 1, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addWidget(title);
    texts->addLayout(statusLine);

    auto *remove = new QToolButton(this);
    remove->setObjectName(u"campaign-row-delete"_s);
    remove->setAutoRaise(true);
    remove->setIcon(SymbolIcons::icon(u"trash"_s, style()));
    remove->setEnabled(!deletionDisabled);
    remove->setToolTip(m_content.deleteToolTip);
    remove->setAccessibleName(m_content.deleteAccessibleName);
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_deleteCampaign)
            m_deleteCampaign();
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(7);
    layout->addLayout(texts, 1);
    layout->addWidget(remove, 0, Qt::AlignVCenter);
}

} // namespace kestrelay
