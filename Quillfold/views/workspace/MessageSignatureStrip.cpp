/*
 * Shows which closing goes out under a message for one sender and language. The chosen preview
 * address is only stored; update then resolves the sender, asks the mail service about that
 * sender's closing, colours the header and fills the preview. The address and the closing flag
 * found there stay in members, which tint and the accessors read until the next update.
 */
#include "views/workspace/MessageSignatureStrip.h"

#include "editor/RichTextPreview.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "model/Campaign.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"
#include "sending/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The form in which addresses are compared: outer spaces and letter case make no difference.
QString normalizedAddress(const QString &address)
{
    return address.trimmed().toLower();
}

} // namespace

MessageSignatureStrip::MessageSignatureStrip(MailService &mailService, QWidget *parent)
    : QWidget(parent)
    , m_mailService(mailService)
{
    setObjectName(u"compose-signature-strip"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(u"signature-strip-header"_s);
    m_header->setAutoFillBackground(true);
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(12, 12, 12, 12);
    headerLayout->setSpacing(10);
    auto *symbol = new QLabel(m_header);
    symbol->setObjectName(u"signature-strip-symbol"_s);
    symbol->setFixedWidth(20);
    headerLayout->addWidget(symbol, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_headerTitle = new QLabel(m_header);
    m_headerTitle->setObjectName(u"signature-strip-title"_s);
    m_headerTitle->setFont(AppFonts::subheadline(QFont::Medium));
    // An address may hold characters that look like markup; plain text stops QLabel from guessing
    // at rich text.
    m_headerTitle->setTextFormat(Qt::PlainText);
    m_headerLanguage = new QLabel(m_header);
    m_headerLanguage->setFont(AppFonts::subheadline());
    m_headerLanguage->setTextFormat(Qt::PlainText);
    texts->addWidget(m_headerTitle);
    texts->addWidget(m_headerLanguage);
    headerLayout->addLayout(texts, 1);
    layout->addWidget(m_header);

    m_previewArea = new QWidget(this);
    auto *previewLayout = new QVBoxLayout(m_previewArea);
    previewLayout->setContentsMargins(12, 0, 12, 12);
    previewLayout->setSpacing(8);
    m_preview = new RichTextPreview(m_previewArea);
    m_preview->setObjectName(u"signature-strip-preview"_s);
    m_preview->setShowsVerticalScroller(false);
    m_preview->setFixedHeight(previewMinimumHeight);
    // The preview grows with its content, since its scroller is hidden: a content height of 50
    // gives the minimum of 80, one of 200 gives 200.
    connect(m_preview, &RichTextPreview::contentHeightChanged, this,
            [this](int height) { m_preview->setFixedHeight(qMax(previewMinimumHeight, height)); });
    previewLayout->addWidget(m_preview);
    layout->addWidget(m_previewArea);

    // Drawn on the white card: light colours, whatever the desktop's.
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, QColor(0x1D, 0x1D, 0x1F));
    light.setColor(QPalette::PlaceholderText, QColor(0x6E, 0x6E, 0x73));
    // Child widgets inherit these roles from the strip, so the labels need no colours of their
    // own.
    setPalette(light);
    m_headerLanguage->setForegroundRole(QPalette::PlaceholderText);
}

void MessageSignatureStrip::setPreviewSenderAddress(const std::optional<QString> &address)
{
    // Nothing is redrawn here; the choice takes effect at the next update.
    m_previewSenderAddress = address ? std::optional<QString>(normalizedAddress(*address)) : std::nullopt;
}

std::optional<QString> MessageSignatureStrip::shownSenderAddress(const Campaign &campaign,
                                                                 const std::optional<QString> &previewSenderAddress)
{
    const QList<CampaignSender> senders = campaign.activeSenders();
    if (senders.isEmpty())
        return std::nullopt;
    if (previewSenderAddress) {
        for (const CampaignSender &sender : senders) {
            // The choice is only lower-cased here, so it must arrive trimmed, as
            // setPreviewSenderAddress stores it. The campaign's own spelling is returned, not the
            // normalised one.
            if (normalizedAddress(sender.address) == previewSenderAddress->toLower())
                return sender.address;
        }
    }
    // Reached without a choice or when the chosen sender is no longer active. The list cannot be
    // empty after the check above.
    return senders.first().address;
}

QColor MessageSignatureStrip::tint() const
{
    // The accent colour at 4 % or orange at 7 %, laid over the card's white.
    const QColor hue = m_hasClosing ? statusToneColor(StatusTone::blue, palette())
                                    : statusToneColor(StatusTone::orange, palette());
    const qreal opacity = m_hasClosing ? 0.04 : 0.07;
    // Each channel is mixed with white by hand, which gives an opaque colour. A channel of 0
    // becomes 0.96 at 4 % and 0.93 at 7 %, while a channel of 1 stays 1.
    return QColor::fromRgbF(1 - opacity * (1 - hue.redF()), 1 - opacity * (1 - hue.greenF()),
                            1 - opacity * (1 - hue.blueF()));
}

// This name hides the update overloads of QWidget, so a plain repaint of the strip has to be asked
// for as QWidget::update().
void MessageSignatureStrip::update(const Campaign &campaign, const QString &languageCode)
{
    m_address = shownSenderAddress(campaign, m_previewSenderAddress);
    m_header->setVisible(m_address.has_value());
    // Without an active sender both areas are hidden. m_hasClosing keeps its earlier value, so it
    // has meaning only while shownAddress holds one.
    if (!m_address) {
        m_previewArea->hide();
        return;
    }
    // Must be set before the lines below: tint, the symbol's colour and the title all depend on
    // it.
    m_hasClosing = m_mailService.hasClosing(*m_address, languageCode);

    QPalette headerPalette = m_header->palette();
    headerPalette.setColor(QPalette::Window, tint());
    m_header->setPalette(headerPalette);
    const QColor symbolColour = m_hasClosing ? statusToneColor(StatusTone::blue, palette())
                                             : statusToneColor(StatusTone::orange, palette());
    // Found by the object name given in the constructor; the two must stay the same, or the lookup
    // returns null.
    m_header->findChild<QLabel *>(u"signature-strip-symbol"_s)
        ->setPixmap(SymbolIcons::pixmap(u"signature", 18, symbolColour, devicePixelRatioF()));
    m_headerTitle->setText(m_hasClosing ? uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Signatur för %@"), {*m_address})
                                        : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Signatur saknas för %@"), {*m_address}));
    m_headerLanguage->setText(CampaignLanguage::displayName(languageCode));

    const std::optional<QByteArray> closing = m_mailService.closingRTF(*m_address, languageCode);
    // The preview follows the closing's data rather than m_hasClosing. Without data only the
    // header remains, and the hidden preview keeps its former content.
    m_previewArea->setVisible(closing.has_value());
    if (closing)
        m_preview->setValue(attributedStringFromRTF(*closing));
}

} // namespace kestrelay
