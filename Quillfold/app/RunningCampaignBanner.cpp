/*
 * Builds and paints a clickable banner that reports a running or paused campaign. The labels,
 * indicator and chevron sit in a layout, while paintEvent draws only the tint behind them. The
 * full title and the paused flag are the state: both setters derive the visible texts and the
 * accessible name from them, and a resize cuts the title again from the full text.
 */
#include "app/RunningCampaignBanner.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

RunningCampaignBanner::RunningCampaignBanner(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(u"running-campaign-banner"_s);
    setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa det pågående utskicket")));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *busy = new QProgressBar(this);
    busy->setObjectName(u"running-campaign-progress"_s);
    // An equal minimum and maximum of 0 makes the bar show endless activity instead of a
    // percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(18, 6);
    m_busy = busy;

    m_heading = new QLabel(heading(), this);
    m_heading->setObjectName(u"running-campaign-heading"_s);
    m_heading->setFont(AppFonts::subheadline(QFont::DemiBold));
    m_title = new QLabel(this);
    m_title->setObjectName(u"running-campaign-title"_s);
    // A title containing markup is shown as typed, not rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(AppFonts::subheadline());
    m_title->setMinimumWidth(10);
    // The label's own width hint is ignored, so a long title neither widens the banner nor pushes
    // the chevron away; it takes what room is left and the text is cut to fit.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_heading);
    texts->addWidget(m_title);

    auto *chevron = new QLabel(this);
    chevron->setPixmap(SymbolIcons::icon(u"chevron.right"_s, style()).pixmap(12, 12));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(busy, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
}

void RunningCampaignBanner::setCampaignTitle(const QString &title)
{
    // The uncut title is stored, because the label may hold only a shortened form that could not
    // be widened again.
    m_campaignTitle = title;
    setAccessibleName(heading() + u", "_s + title);
    showTitle();
}

void RunningCampaignBanner::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    // m_paused must already be updated here, since heading() chooses its text from it.
    m_heading->setText(heading());
    // Kept in the layout: the banner keeps its place and size.
    QSizePolicy keep = m_busy->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_busy->setSizePolicy(keep);
    m_busy->setVisible(!paused);
    // The accessible name contains the heading, so it has to be rebuilt along with it.
    setAccessibleName(heading() + u", "_s + m_campaignTitle);
}

QString RunningCampaignBanner::heading() const
{
    return m_paused ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är pausat"))
                    : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskick pågår"));
}

QSize RunningCampaignBanner::sizeHint() const
{
    return layout()->sizeHint();
}

QSize RunningCampaignBanner::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void RunningCampaignBanner::paintEvent(QPaintEvent *)
{
    QColor tint = palette().color(QPalette::Highlight);
    // The tint doubles while the button is held down, from 0.1 to 0.2, which is the only pressed
    // feedback painted here.
    tint.setAlphaF(float(isDown() ? tintOpacity * 2 : tintOpacity));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

void RunningCampaignBanner::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // A new width can fit more or less of the title.
    showTitle();
}

void RunningCampaignBanner::showTitle()
{
    // One line, cut short at the end.
    m_title->setText(
        m_title->fontMetrics().elidedText(outsideText(m_campaignTitle), Qt::ElideRight, qMax(m_title->width(), 10)));
}

} // namespace kestrelay
