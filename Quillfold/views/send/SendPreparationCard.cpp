/*
 * Lays out a centred waiting card and switches it between preparing and failed. It starts as
 * preparing, with the button back available; setFailed() and setCanGoBackToReview() touch
 * different widgets, so they can be called in either order. A press on the button only leaves as a
 * signal.
 */
#include "views/send/SendPreparationCard.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/RoundedPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

SendPreparationCard::SendPreparationCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-preparation"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new RoundedPanel(14, 24, 12, this);
    panel->setFill(palette().color(QPalette::Base));
    panel->setStroke(palette().color(QPalette::Mid), 1.0);
    outer->addWidget(panel);
    QVBoxLayout *layout = panel->contentLayout();
    layout->setAlignment(Qt::AlignHCenter);

    m_bar = new QProgressBar(panel);
    // A minimum and maximum of 0 make Qt show a busy bar without a percentage.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setFixedWidth(barWidth);
    // The bar shows no text, so assistive tools need a name for it.
    m_bar->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder Skicka")));
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);

    m_headline = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder Skicka")), panel);
    m_headline->setObjectName(u"send-preparation-title"_s);
    m_headline->setFont(AppFonts::body(QFont::DemiBold));
    layout->addWidget(m_headline, 0, Qt::AlignHCenter);

    auto *line = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar mottagare och variabler…")), panel);
    line->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(line, 0, Qt::AlignHCenter);

    m_back = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillbaka till Granska")), panel);
    m_back->setObjectName(u"send-preparation-back"_s);
    connect(m_back, &QPushButton::clicked, this, &SendPreparationCard::backToReviewPressed);
    layout->addWidget(m_back, 0, Qt::AlignHCenter);
}

void SendPreparationCard::setCanGoBackToReview(bool canGoBack)
{
    m_back->setVisible(canGoBack);
}

// Works both ways, so a new attempt can bring back the bar and the headline. The flag is stored
// separately because a widget's visibility is also false while its parent is hidden.
void SendPreparationCard::setFailed(bool failed)
{
    m_failed = failed;
    m_bar->setVisible(!failed);
    m_headline->setText(failed ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förberedelsen avbröts"))
                               : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder Skicka")));
}

} // namespace kestrelay
