/*
 * Builds two cards that pass presses on as signals and leave the decision to their owner. A press
 * on the toggle changes nothing by itself: the list opens or closes when setShown() is called,
 * which swaps the texts and makes or deletes the recovery table. While it exists, the table is
 * told the sending service's run state. Both cards share the helpers for frame and title.
 */
#include "views/send/SendLogCards.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "sending/SendingService.h"
#include "views/components/AppCard.h"
#include "views/components/AppFonts.h"
#include "views/send/RecipientRecoveryView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *cardTitle(const char *text, QWidget *parent)
{
    auto *title = new QLabel(uiText(text), parent);
    title->setFont(AppFonts::body(QFont::DemiBold));
    return title;
}

// Gives the host its layout, so call it once per host: a widget holds only one. Callers add to the
// returned layout inside the card, not to the host's own.
QVBoxLayout *wrapInCard(QWidget *host, const AccessibilityPreferences *accessibility)
{
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new AppCard(false, accessibility, host);
    outer->addWidget(card);
    return card->contentLayout();
}

} // namespace

RecipientStatusCard::RecipientStatusCard(CampaignDocument &document, SendingService &sending,
                                         const AccessibilityPreferences *accessibility, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_sending(sending)
{
    setObjectName(u"send-recipient-status"_s);
    QVBoxLayout *content = wrapInCard(this, accessibility);
    content->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(cardTitle(QT_TRANSLATE_NOOP("Kestrelay", "Mottagarstatus"), this));
    header->addStretch(1);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(u"send-recipient-status-toggle"_s);
    connect(m_toggle, &QPushButton::clicked, this, &RecipientStatusCard::togglePressed);
    header->addWidget(m_toggle);
    content->addLayout(header);
    m_hint = new QLabel(this);
    m_hint->setObjectName(u"send-recipient-status-hint"_s);
    m_hint->setFont(AppFonts::subheadline());
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    m_hint->setWordWrap(true);
    content->addWidget(m_hint);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_body);
    // Comes last because it uses the toggle and the hint. It gives the toggle its first text and
    // makes no table.
    setShown(false, 0);
}

RecipientRecoveryView *RecipientStatusCard::recoveryView() const
{
    return m_recovery.data();
}

void RecipientStatusCard::setShown(bool shown, qsizetype recipientCount)
{
    m_toggle->setText(shown ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dölj"))
                            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa")));
    m_toggle->setToolTip(shown ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dölj mottagarlistan"))
                               : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa mottagarlistan")));
    m_hint->setVisible(!shown);
    m_hint->setText(
        uiPluralText(QT_TRANSLATE_N_NOOP(
                         "Kestrelay", "%n mottagare · öppna bara listan när du behöver kontrollera enskilda statusar."),
                     qint64(recipientCount)));
    // A repeated call with the list already shown only renews the texts and keeps the table as it
    // is.
    if (shown && !m_recovery) {
        m_recovery = new RecipientRecoveryView(m_document, m_sending, this);
        // Brings the new table up to date at once, without waiting for the next change of the run.
        m_recovery->setRunning(m_sending.runState().running);
        // The callback holds plain pointers to the table and the service, so it may run only while
        // both exist.
        m_sending.followRunActivity(m_recovery, [recovery = m_recovery.data(), sending = &m_sending] {
            recovery->setRunning(sending->runState().running);
        });
        m_body->addWidget(m_recovery);
    } else if (!shown && m_recovery) {
        // The QPointer turns null as the table is destroyed, so the next show builds a new one and
        // recoveryView() returns null until then. The delete is immediate: no code of the table
        // may still be running here.
        delete m_recovery.data();
    }
}

DeliveryLogCard::DeliveryLogCard(const AccessibilityPreferences *accessibility, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-delivery-log"_s);
    QVBoxLayout *content = wrapInCard(this, accessibility);
    auto *row = new QHBoxLayout;
    row->addWidget(cardTitle(QT_TRANSLATE_NOOP("Kestrelay", "Utskickslogg"), this));
    row->addStretch(1);
    m_export = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exportera CSV")), this);
    m_export->setObjectName(u"send-export-log"_s);
    connect(m_export, &QPushButton::clicked, this, &DeliveryLogCard::exportPressed);
    row->addWidget(m_export);
    content->addLayout(row);
}

void DeliveryLogCard::setCanExport(bool canExport)
{
    m_export->setEnabled(canExport);
}

} // namespace kestrelay
