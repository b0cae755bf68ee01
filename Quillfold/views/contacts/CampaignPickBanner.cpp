/*
 * Paints a lightly tinted band with an icon, a fixed title and a detail line that says where the
 * picked list is copied. The detail text is made by detailFor() and set through
 * setCampaignTitle(), which the constructor also calls so that the line is filled from the start.
 */
#include "views/contacts/CampaignPickBanner.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignPickBanner::CampaignPickBanner(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"contact-pick-banner"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(10);
    layout->addWidget(SymbolIcons::label(u"person.3.sequence.fill"_s, 20, palette().color(QPalette::Highlight), this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en lista för utskicket")), this);
    title->setObjectName(u"contact-pick-banner-title"_s);
    title->setFont(AppFonts::subheadline(QFont::DemiBold));
    texts->addWidget(title);
    m_detail = new QLabel(this);
    m_detail->setObjectName(u"contact-pick-banner-detail"_s);
    // The line can contain a campaign title, so any markup in it is shown as typed instead of
    // being interpreted.
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setWordWrap(true);
    m_detail->setFont(AppFonts::subheadline());
    m_detail->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(m_detail);
    layout->addLayout(texts, 1);
    setCampaignTitle(QString());
}

QString CampaignPickBanner::detailFor(const QString &campaignTitle)
{
    // An empty title gets a sentence of its own, which avoids a pair of empty quotation marks.
    if (campaignTitle.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Den valda listan kopieras till utskicket."));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Den valda listan kopieras till “%1”."))
        .arg(outsideText(campaignTitle));
}

void CampaignPickBanner::setCampaignTitle(const QString &title)
{
    m_detail->setText(detailFor(title));
}

QString CampaignPickBanner::detailText() const
{
    return m_detail->text();
}

void CampaignPickBanner::paintEvent(QPaintEvent *event)
{
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlphaF(0.07);
    // The painter is a temporary that ends with this statement, so it is no longer active on the
    // widget when the base class handles the event.
    QPainter(this).fillRect(rect(), tint);
    QWidget::paintEvent(event);
}

} // namespace kestrelay
