/*
 * Lays out a centred title, message and button, and passes the button's click on as
 * reviewRequested(); what happens next is up to whoever is connected.
 */
#include "views/compose/ResendBanner.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The standard padding around a screen's content.
constexpr int padding = 20;

} // namespace

ResendBanner::ResendBanner(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"resend-banner"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    // Pairs with the stretch added last: the two share the spare height equally, which keeps the
    // block centred vertically.
    layout->addStretch(1);

    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Omskick med sparat innehåll")), this);
    title->setObjectName(u"resend-banner-title"_s);
    title->setFont(AppFonts::title2());
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    auto *message = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                        "Text, signatur, avsändare och bilagor behålls "
                                                        "från det tidigare försöket. Granska mejlen innan "
                                                        "du skickar igen.")),
                               this);
    message->setObjectName(u"resend-banner-message"_s);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setMaximumWidth(messageMaximumWidth);
    // Centred by the space on both sides, so the wrapping label gets its full width.
    auto *messageRow = new QHBoxLayout;
    // The factors 1, 100 and 1 give the label nearly the whole width while the banner is narrow.
    // Once it reaches messageMaximumWidth, the side stretches split the rest: leaving item spacing
    // aside, a row of 1020 has 520 for the text and 250 on each side.
    messageRow->addStretch(1);
    messageRow->addWidget(message, 100);
    messageRow->addStretch(1);
    layout->addLayout(messageRow);

    m_review = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Granska")), this);
    m_review->setObjectName(u"resend-banner-review"_s);
    ButtonStyles::makeProminent(*m_review);
    // Signal to signal, so the banner needs no slot of its own.
    connect(m_review, &QPushButton::clicked, this, &ResendBanner::reviewRequested);
    layout->addWidget(m_review, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

} // namespace kestrelay
