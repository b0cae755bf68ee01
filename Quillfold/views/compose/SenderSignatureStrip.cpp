/*
 * Shows the closing of one active sender from a SenderSectionModel that refresh() builds anew on
 * each call. The constructor makes the widgets once; changes in the document, the mail service or
 * the chosen sender lead to refresh(), which fills, shows or hides them. The preview then reports
 * its content height, and updatePreviewHeight() turns that into a fixed height, at once or by
 * animation. Pressing either signature button runs editClosing() for the address that refresh()
 * last stored in m_shownAddress, so that field must be kept in step with what is drawn.
 */
#include "views/compose/SenderSignatureStrip.h"

#include "editor/RichTextPreview.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocument.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/ElidedLabel.h"
#include "views/components/ReadableColours.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SenderSheetPresenter.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/SenderSectionModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Fill strengths of the header tint: a missing closing gets the stronger one, 0.07 against 0.04.
constexpr qreal presentFillOpacity = 0.04;
constexpr qreal missingFillOpacity = 0.07;
constexpr int symbolWidth = 20;

// The message card's colours, whatever the desktop's: a white page with black text.
QPalette lightPalette(QPalette palette)
{
    // Without a colour group, setColor() sets the active, inactive and disabled groups alike, so
    // the page stays white when the window loses focus. Roles not set here, such as Highlight,
    // come from the palette passed in.
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
    palette.setColor(QPalette::Button, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Mid, QColor(0xc8, 0xc8, 0xc8));
    // The grey of secondary text read on the page and the strip's light tints, as everywhere.
    return ReadableColours::readablePalette(palette);
}

QPushButton *signatureButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // Inside a dialog an auto-default button could be pressed by Enter; this one has to be chosen
    // explicitly.
    button->setAutoDefault(false);
    button->setFont(AppFonts::subheadline());
    return button;
}

// Runs on every refresh for both buttons, so a look set for one sender does not linger on the
// next. The button must have a parent, whose palette it takes back.
void styleButton(QPushButton &button, const SignatureStripState &strip)
{
    button.setText(strip.buttonTitle);
    if (strip.buttonProminent) {
        ButtonStyles::makeProminent(button);
    } else {
        // Back to the strip's own colours after a prominent look.
        button.setPalette(button.parentWidget()->palette());
    }
}

} // namespace

// The target height is computed from m_measuredHeight, which works because the header declares
// that member first. Both start at 80, so the preview has its minimum height before it has
// reported anything.
SenderSignatureStrip::SenderSignatureStrip(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_measuredHeight(SignaturePreviewHeight::minimum)
    , m_targetHeight(SignaturePreviewHeight::frameHeight(m_measuredHeight))
    , m_heightAnimation(new QVariantAnimation(this))
{
    m_heightAnimation->setDuration(heightAnimationMilliseconds);
    m_heightAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // The lambda reads m_preview when a value arrives, not now: the preview is created further
    // down, and the animation gets its values in updatePreviewHeight().
    connect(m_heightAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_preview->setFixedHeight(value.toInt()); });
    setObjectName(u"signature-strip"_s);
    // Set before the children are made, so that they inherit the light colours; the automatic fill
    // below then paints the white Window colour behind them.
    setPalette(lightPalette(palette()));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new RoundedPanel(0, areaPadding, 8, this);
    m_header->setObjectName(u"signature-header"_s);
    layout->addWidget(m_header);

    auto *headerRow = new QHBoxLayout;
    headerRow->setSpacing(10);
    m_header->contentLayout()->addLayout(headerRow);
    m_symbol = new QLabel(m_header);
    m_symbol->setFixedWidth(symbolWidth);
    m_symbol->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(m_symbol);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new ElidedLabel(Qt::ElideMiddle, m_header);
    title->setObjectName(u"signature-title"_s);
    title->setFont(AppFonts::subheadline(QFont::Medium));
    m_title = title;
    texts->addWidget(m_title);
    m_language = new QLabel(m_header);
    m_language->setObjectName(u"signature-language"_s);
    m_language->setFont(AppFonts::subheadline());
    m_language->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(m_language);
    headerRow->addLayout(texts, 1);
    headerRow->addSpacing(8);
    m_headerButton = signatureButton(u"signature-button"_s, m_header);
    connect(m_headerButton, &QPushButton::clicked, this, &SenderSignatureStrip::editClosing);
    headerRow->addWidget(m_headerButton);

    m_switcherRow = new QWidget(m_header);
    auto *switcherRow = new QHBoxLayout(m_switcherRow);
    switcherRow->setContentsMargins(0, 0, 0, 0);
    switcherRow->setSpacing(10);
    m_switcher = new QComboBox(m_switcherRow);
    m_switcher->setObjectName(u"signature-sender-switcher"_s);
    m_switcher->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")));
    m_switcher->setMaximumWidth(switcherMaximumWidth);
    // The box grows with the entries that refresh() puts in, up to the maximum width set above.
    m_switcher->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is emitted for the user's choices, not for changes made in code, so refilling the
    // box in refresh() does not come back here. The address is copied out first because
    // setPreviewSenderAddress() can refresh, which clears the items.
    connect(m_switcher, &QComboBox::activated, this, [this](int index) {
        const QString address = m_switcher->itemData(index).toString();
        setPreviewSenderAddress(address);
        emit previewSenderChosen(address);
    });
    switcherRow->addWidget(m_switcher);
    switcherRow->addStretch(1);
    // This button shares its object name and its slot with the header's. buttonInHeader() is the
    // opposite of showsSwitcher, so at most one of the two is visible, and a lookup by name can
    // find either.
    m_switcherButton = signatureButton(u"signature-button"_s, m_switcherRow);
    connect(m_switcherButton, &QPushButton::clicked, this, &SenderSignatureStrip::editClosing);
    switcherRow->addWidget(m_switcherButton);
    m_header->contentLayout()->addWidget(m_switcherRow);

    m_previewArea = new QWidget(this);
    m_previewArea->setObjectName(u"signature-preview-area"_s);
    auto *previewLayout = new QVBoxLayout(m_previewArea);
    previewLayout->setContentsMargins(areaPadding, 0, areaPadding, areaPadding);
    previewLayout->setSpacing(8);
    previewLayout->addWidget(plainDivider(m_previewArea));
    auto *previewTitle =
        new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förhandsvisning av signatur")), m_previewArea);
    previewTitle->setObjectName(u"signature-preview-title"_s);
    previewTitle->setFont(AppFonts::subheadline(QFont::DemiBold));
    previewTitle->setForegroundRole(QPalette::PlaceholderText);
    previewLayout->addWidget(previewTitle);
    m_preview = new RichTextPreview(m_previewArea);
    m_preview->setObjectName(u"signature-preview"_s);
    m_preview->setShowsVerticalScroller(false);
    m_preview->setFixedHeight(m_targetHeight);
    connect(m_preview, &RichTextPreview::contentHeightChanged, this,
            [this](int height) { updatePreviewHeight(height); });
    previewLayout->addWidget(m_preview);
    layout->addWidget(m_previewArea);

    // Changes to other parts of the campaign are skipped, which spares a new model and a new
    // preview for each of them.
    connect(&m_inputs.document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & (CampaignPart::senders | CampaignPart::message))
            refresh();
    });
    connect(&m_inputs.mailService, &MailService::configurationChanged, this, &SenderSignatureStrip::refresh);
    connect(&m_inputs.mailService, &MailService::senderClosingsChanged, this, &SenderSignatureStrip::refresh);
    refresh();
}

SenderSignatureStrip *SenderSignatureStrip::forComposeStep(ComposeStepView &screen, QWidget *parent)
{
    const ComposeStepView::Inputs &inputs = screen.inputs();
    auto *strip = new SenderSignatureStrip({.document = inputs.document,
                                            .mailService = inputs.mailService,
                                            .senderSheets = inputs.senderSheets,
                                            .accessibility = inputs.accessibility},
                                           parent);
    ComposeModel *model = &screen.model();
    // The step's current choice is taken over before the connections exist, so this first call
    // reports nothing back.
    strip->setPreviewSenderAddress(model->previewSenderAddress());
    connect(model, &ComposeModel::changed, strip,
            [strip, model] { strip->setPreviewSenderAddress(model->previewSenderAddress()); });
    // Together with the connection above this forms a circle: a choice in the switcher reaches the
    // model, whose change returns to the strip. It ends in setPreviewSenderAddress(), which
    // returns early when the normalised address is the one already kept.
    connect(strip, &SenderSignatureStrip::previewSenderChosen, model,
            [model](const QString &address) { model->setPreviewSenderAddress(address); });
    return strip;
}

void SenderSignatureStrip::setPreviewSenderAddress(const std::optional<QString> &address)
{
    // No address stays no address, and the model then falls back to the first active sender.
    // Comparing the normalised forms means that a spelling differing only in case or outer spaces
    // causes no redraw.
    std::optional<QString> normalized;
    if (address)
        normalized = normalizedEmail(*address);
    if (normalized == m_previewSenderAddress)
        return;
    m_previewSenderAddress = normalized;
    refresh();
}

void SenderSignatureStrip::updatePreviewHeight(double height)
{
    if (!SignaturePreviewHeight::accepts(m_measuredHeight, height))
        return;
    // The measured height is kept even when the frame stays as it is. With 80 kept, a report of 50
    // is accepted and stored, but its frame height is still 80, so the function ends at the
    // comparison below.
    m_measuredHeight = height;
    const int target = SignaturePreviewHeight::frameHeight(height);
    if (target == m_targetHeight)
        return;
    m_targetHeight = target;
    // Stopped before either branch, so that a running animation cannot overwrite the height set
    // below.
    m_heightAnimation->stop();
    if (m_inputs.accessibility && m_inputs.accessibility->reducesMotion()) {
        m_preview->setFixedHeight(target);
        return;
    }
    // Starts from the height on screen rather than the old target. If a run from 80 to 200 has
    // reached 140 when 120 is reported, the preview eases from 140 to 120 without a jump.
    m_heightAnimation->setStartValue(m_preview->height());
    m_heightAnimation->setEndValue(target);
    m_heightAnimation->start();
}

void SenderSignatureStrip::refresh()
{
    const Campaign campaign = m_inputs.document.campaign();
    const SenderSectionModel model(
        campaign, SenderMailContext::fromService(m_inputs.mailService, SenderSectionModel::campaignLanguage(campaign)),
        SenderSelectionMode::single);
    const std::optional<SignatureStripState> strip = model.signatureStrip(m_previewSenderAddress);
    m_header->setVisible(strip.has_value());
    // Clearing the address makes isEmpty() true and turns editClosing() into a no-op. The widgets
    // keep their old contents, hidden, until a later refresh fills them again.
    if (!strip) {
        m_previewArea->setVisible(false);
        m_shownAddress.clear();
        return;
    }
    m_shownAddress = strip->address;

    // One tone serves both the header's tint and the symbol, so the two change together when a
    // closing is added or removed.
    const QColor tone =
        strip->hasClosing ? palette().color(QPalette::Highlight) : statusToneColor(StatusTone::orange, palette());
    m_header->setFill(withOpacity(tone, strip->hasClosing ? presentFillOpacity : missingFillOpacity));
    m_symbol->setPixmap(SymbolIcons::pixmap(u"signature"_s, symbolWidth, tone, devicePixelRatioF()));
    // m_title is declared as a plain QLabel, but the constructor stores an ElidedLabel in it. The
    // cast depends on that, so the two places must change together.
    static_cast<ElidedLabel *>(m_title)->setFullText(strip->title);
    m_language->setText(strip->languageName);

    m_headerButton->setVisible(strip->buttonInHeader());
    styleButton(*m_headerButton, *strip);
    m_switcherRow->setVisible(strip->showsSwitcher);
    styleButton(*m_switcherButton, *strip);
    // The list is rebuilt each time, and the selection is found again by the lower-cased tag, not
    // by the spelling shown. A tag that is not in the list gives -1, which leaves the box without
    // a selection.
    m_switcher->clear();
    for (const SignatureStripState::SwitcherEntry &entry : strip->switcherEntries)
        m_switcher->addItem(entry.text, entry.tag);
    m_switcher->setCurrentIndex(m_switcher->findData(strip->switcherTag));

    // Visibility follows the closing text itself, not hasClosing. Without a text the preview keeps
    // its previous value while hidden.
    m_previewArea->setVisible(strip->closingRTF.has_value());
    if (strip->closingRTF)
        m_preview->setValue(attributedStringFromRTF(*strip->closingRTF));
}

void SenderSignatureStrip::editClosing()
{
    if (!m_inputs.senderSheets || m_shownAddress.isEmpty())
        return;
    // The campaign and model are read afresh, so the editor opens with the present language and
    // text style.
    const Campaign campaign = m_inputs.document.campaign();
    const QString language = SenderSectionModel::campaignLanguage(campaign);
    const SenderSectionModel model(campaign, SenderMailContext::fromService(m_inputs.mailService, language),
                                   SenderSelectionMode::single);
    CampaignDocument *document = &m_inputs.document;
    const MailSenderProfile profile = model.closingProfile(m_shownAddress);
    // The callback captures the document and a copy of the address instead of the strip, so it
    // does not depend on the strip still existing when it runs. The document must still exist
    // then.
    m_inputs.senderSheets->showClosingEditor(
        this,
        makeClosingEditorRequest(m_inputs.mailService, profile, language, campaign.textStyle,
                                 [document, address = profile.address] { document->clearSenderTestDates(address); }));
}

} // namespace kestrelay
