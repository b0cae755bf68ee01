/*
 * Shows the licence terms and lets the user go on only after ticking a checkbox, and only when the
 * terms text was available. The constructor stacks header, text and acceptance block in one
 * content widget, which resizeEvent places by hand. Ticking the box, directly or through its
 * label, runs showAcceptance, which enables the accept button from canAccept; a click on that
 * button or a plain Return then leads to the accept callback. The inputs are stored before the
 * parts are built, because the parts read them.
 */
#include "views/settings/LicenseAgreementView.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SymbolIcons.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int sidePadding = 24;
constexpr int headerSpacing = 16;
constexpr int headerTextSpacing = 6;
constexpr int headerMinimumTrailingSpace = 12;
constexpr int termsCornerRadius = 10;
constexpr int termsPadding = 10;
constexpr int acceptanceSpacing = 16;
constexpr int linkRowSpacing = 10;
constexpr qreal termsBorderOpacity = 0.7;

// The application's icon, or the product's symbol where the desktop gave the application none.
QPixmap applicationIcon(const QWidget &view)
{
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(QSize(LicenseAgreementView::iconSize, LicenseAgreementView::iconSize),
                           view.devicePixelRatioF());
    return SymbolIcons::pixmap(u"paperplane.circle.fill", LicenseAgreementView::iconSize,
                               view.palette().color(QPalette::Highlight), view.devicePixelRatioF(), view.style());
}

} // namespace

LicenseAgreementView::LicenseAgreementView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"terms-view"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Innan du börjar"));
    // Set before makeHeader runs, which reads the accessible name back as the visible title.
    setAccessibleName(title);

    m_content = new QWidget(this);
    m_content->setObjectName(u"terms-content"_s);
    // resizeEvent reads this maximum back when it sizes the column, so the limit is set in one
    // place.
    m_content->setMaximumSize(maximumContentWidth, maximumContentHeight);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(plainDivider(m_content));
    column->addWidget(makeTermsArea(), 1);
    column->addWidget(plainDivider(m_content));
    column->addWidget(makeAcceptanceBlock());

    // The buttons are created in the order web, privacy, quit, accept. These calls make Tab go
    // from the checkbox to accept, then quit and the two links. They need the widgets that
    // makeAcceptanceBlock creates, so they come after it.
    setTabOrder(m_acceptsTerms, m_acceptButton);
    setTabOrder(m_acceptButton, m_quitButton);
    setTabOrder(m_quitButton, m_webLink);
    setTabOrder(m_webLink, m_privacyLink);
    // The checkbox has not sent toggled yet, so the accept button's first state, disabled, is set
    // by hand.
    showAcceptance();
}

// This view has no layout of its own, and a plain QWidget without one reports no valid size hint.
// Both hints are therefore taken from the content widget.
QSize LicenseAgreementView::sizeHint() const
{
    return m_content->sizeHint();
}

QSize LicenseAgreementView::minimumSizeHint() const
{
    return m_content->minimumSizeHint();
}

void LicenseAgreementView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column takes all the space up to its largest size, centred in what is left. A layout
    // would either stretch it from the top-left corner or shrink it to its size hint.
    QRect area(QPoint(), size().boundedTo(m_content->maximumSize()).expandedTo(m_content->minimumSizeHint()));
    // The minimum size is applied last and wins over the view's own size. If the content needs 500
    // pixels and the view is 400 wide, the area stays 500 and centring lets 50 stick out on each
    // side; with a maximum of 800 in a view of 1000, 100 are left free on each side.
    area.moveCenter(rect().center());
    m_content->setGeometry(area);
}

void LicenseAgreementView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The view covers the window: the user starts at the checkbox, or at the terms on the web
    // when there is nothing to accept here. Never at quit, which a stray Space would press.
    if (!m_focusGiven) {
        // Only the first show moves the focus; when the view is hidden and shown again, the user's
        // place is kept.
        m_focusGiven = true;
        // A disabled widget cannot take the focus, and the checkbox is disabled when there is no
        // terms text.
        if (m_acceptsTerms->isEnabled())
            m_acceptsTerms->setFocus(Qt::OtherFocusReason);
        else
            m_webLink->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *LicenseAgreementView::makeHeader()
{
    auto *header = new QWidget(m_content);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(sidePadding, sidePadding, sidePadding, sidePadding - 4);
    row->setSpacing(headerSpacing);

    auto *icon = new QLabel(header);
    icon->setObjectName(u"terms-icon"_s);
    icon->setPixmap(applicationIcon(*this));
    icon->setFixedSize(iconSize, iconSize);
    // QIcon may return a pixmap smaller than the size asked for; scaling makes it fill the fixed
    // square.
    icon->setScaledContents(true);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(headerTextSpacing);
    auto *title = new QLabel(accessibleName(), header);
    title->setObjectName(u"terms-title"_s);
    title->setFont(AppFonts::title2(QFont::DemiBold));
    texts->addWidget(title);
    auto *intro = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                      "Läs och godkänn Kestrelays licensvillkor. De förklarar "
                                                      "licensen, ditt ansvar som avsändare och riskerna med "
                                                      "ovarsamma utskick.")),
                             header);
    intro->setObjectName(u"terms-intro"_s);
    intro->setWordWrap(true);
    intro->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(intro);
    // The version comes from the inputs, but the date it applies from is part of the translatable
    // text, so new terms can need a change in both places.
    auto *version = new QLabel(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Version %@ · gäller från 6 oktober 2026"), {m_inputs.termsVersion}),
        header);
    version->setObjectName(u"terms-version"_s);
    version->setFont(AppFonts::subheadline());
    version->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(version);
    row->addLayout(texts, 1);
    row->addSpacing(headerMinimumTrailingSpace);
    return header;
}

QWidget *LicenseAgreementView::makeTermsArea()
{
    auto *area = new QWidget(m_content);
    auto *margins = new QVBoxLayout(area);
    margins->setContentsMargins(sidePadding, acceptanceSpacing, sidePadding, acceptanceSpacing);

    auto *panel = new RoundedPanel(termsCornerRadius, termsPadding, 0, area);
    panel->setObjectName(u"terms-panel"_s);
    panel->setFill(palette().color(QPalette::Base));
    panel->setStroke(withOpacity(palette().color(QPalette::Mid), termsBorderOpacity));
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *text = new QPlainTextEdit(panel);
    text->setObjectName(u"terms-text"_s);
    text->setReadOnly(true);
    // Must follow setReadOnly, which replaces the interaction flags with its own. Selecting by
    // keyboard lets the terms be read and copied without a mouse.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(AppFonts::body());
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The panel draws the background and its rounded corners.
    QPalette textPalette = text->palette();
    textPalette.setColor(QPalette::Base, Qt::transparent);
    // The optional decides between the terms and a notice. Without a value the notice points to
    // the web and is drawn in the placeholder colour; canAccept and the checkbox test the same
    // optional, so nothing can be accepted in that case.
    if (m_inputs.termsText) {
        text->setPlainText(*m_inputs.termsText);
    } else {
        text->setPlainText(uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Licensvillkoren kunde inte läsas. Öppna villkoren på webben eller installera om Kestrelay.")));
        textPalette.setColor(QPalette::Text, textPalette.color(QPalette::PlaceholderText));
    }
    // Applied once, after both branches: the transparent base is needed in either case, the dimmed
    // text only for the notice.
    text->setPalette(textPalette);
    text->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Licensvillkor")));
    panel->contentLayout()->addWidget(text);
    margins->addWidget(panel);
    return area;
}

// Creates the controls that the constructor, showEvent and the acceptance methods use, so it has
// to run before any of them touches these members.
QWidget *LicenseAgreementView::makeAcceptanceBlock()
{
    auto *block = new QWidget(m_content);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(sidePadding, acceptanceSpacing, sidePadding, sidePadding);
    column->setSpacing(acceptanceSpacing);

    // A checkbox's own text does not wrap: the label beside it does, and a click on it ticks the box.
    auto *checkboxRow = new QHBoxLayout;
    checkboxRow->setSpacing(6);
    const QString label =
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Jag godkänner licensvillkoren för min privata användning eller för den organisation "
                                 "jag har rätt att företräda. Jag har tagit del av integritetspolicyn och förstår att "
                                 "jag ska kontrollera varje utskick före sändning. Mina tvingande "
                                 "konsumenträttigheter påverkas inte."));
    m_acceptsTerms = new QCheckBox(block);
    m_acceptsTerms->setObjectName(u"terms-accept-checkbox"_s);
    // The checkbox has no text of its own, so assistive technology gets the full sentence from
    // here.
    m_acceptsTerms->setAccessibleName(label);
    m_acceptsTerms->setAccessibleDescription(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Måste markeras för att fortsätta")));
    // Decided once, when the view is built; the label copies this state below, so it must be
    // created after this line.
    m_acceptsTerms->setEnabled(m_inputs.termsText.has_value());
    m_checkboxLabel = new QLabel(label, block);
    m_checkboxLabel->setObjectName(u"terms-accept-label"_s);
    m_checkboxLabel->setWordWrap(true);
    m_checkboxLabel->setEnabled(m_acceptsTerms->isEnabled());
    // A plain label does nothing with a click; eventFilter turns it into a toggle.
    m_checkboxLabel->installEventFilter(this);
    checkboxRow->addWidget(m_acceptsTerms, 0, Qt::AlignTop);
    checkboxRow->addWidget(m_checkboxLabel, 1);
    column->addLayout(checkboxRow);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(linkRowSpacing);
    m_webLink = new QPushButton(SymbolIcons::icon(u"arrow.up.right.square", style()),
                                uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna på webben")), block);
    m_webLink->setObjectName(u"terms-open-web"_s);
    ButtonStyles::makeLink(*m_webLink);
    m_privacyLink = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Integritetspolicy")), block);
    m_privacyLink->setObjectName(u"terms-privacy"_s);
    ButtonStyles::makeLink(*m_privacyLink);
    m_quitButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsluta Kestrelay")), block);
    m_quitButton->setObjectName(u"terms-quit-button"_s);
    // Keeps quit from becoming the default button of a dialog when it gets the focus.
    m_quitButton->setAutoDefault(false);
    m_acceptButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Godkänn och fortsätt")), block);
    m_acceptButton->setObjectName(u"terms-accept-button"_s);
    // Qt routes Return to a default button only inside a QDialog; keyPressEvent does this for the
    // view itself.
    m_acceptButton->setDefault(true);
    ButtonStyles::makeProminent(*m_acceptButton);
    buttons->addWidget(m_webLink);
    buttons->addWidget(m_privacyLink);
    buttons->addStretch(1);
    buttons->addWidget(m_quitButton);
    buttons->addWidget(m_acceptButton);
    column->addLayout(buttons);

    // toggled is sent for every change of the check state, whether by mouse, Space or the toggle
    // call in eventFilter, so the button follows them all.
    connect(m_acceptsTerms, &QCheckBox::toggled, this, &LicenseAgreementView::showAcceptance);
    connect(m_acceptButton, &QPushButton::clicked, this, [this] {
        // Asks canAccept again rather than relying on the button's enabled state. The callbacks
        // here are called without a test, so accept, quit and the links' open must be set.
        if (canAccept())
            m_inputs.accept();
    });
    connect(m_quitButton, &QPushButton::clicked, this, [this] { m_inputs.quit(); });
    connect(m_webLink, &QPushButton::clicked, this, [this] { m_inputs.links.open(m_inputs.links.termsPage); });
    connect(m_privacyLink, &QPushButton::clicked, this, [this] { m_inputs.links.open(m_inputs.links.privacyPage); });
    return block;
}

bool LicenseAgreementView::acceptsTerms() const
{
    return m_acceptsTerms->isChecked();
}

bool LicenseAgreementView::canAccept() const
{
    // The tick alone is not enough: code can check a disabled checkbox through setChecked, so the
    // terms text is tested too.
    return acceptsTerms() && m_inputs.termsText.has_value();
}

void LicenseAgreementView::showAcceptance()
{
    m_acceptButton->setEnabled(canAccept());
}

void LicenseAgreementView::keyPressEvent(QKeyEvent *event)
{
    // Return is the view's default action wherever the focus is, as in a dialog; it reaches here
    // from every child that does not use it itself.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The Enter key of the number pad carries KeypadModifier, which the mask removes, so it counts
    // as plain. Shift+Return keeps its modifier and goes on to QWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        // Goes through the button's click, so the keyboard takes the same path as the mouse.
        if (canAccept())
            m_acceptButton->click();
        // Accepted even when the terms cannot be accepted yet, so that Return does not travel on
        // to a parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool LicenseAgreementView::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only a mouse event may be read as QMouseEvent. The
    // enabled test is needed because toggle would change even a disabled checkbox.
    if (watched == m_checkboxLabel && event->type() == QEvent::MouseButtonRelease && m_acceptsTerms->isEnabled()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_acceptsTerms->toggle();
        // The release has been used, so the label does not get it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrelay
