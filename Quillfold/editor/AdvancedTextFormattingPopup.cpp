/*
 * Builds a popup that edits a font family, size and colour, previews them and sends the result to
 * the editor bus. The edited state is m_choice: a changed control copies it, alters one field and
 * hands the copy to setChoice, which stores it and refreshes the controls and the preview. Nothing
 * reaches the editor until apply posts the style for m_editorID and closes the popup. Hiding the
 * popup emits closed, except while the colour dialog is up.
 */
#include "editor/AdvancedTextFormattingPopup.h"

#include "editor/EditorBus.h"
#include "foundation/Localization.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The preview's page: the text background on a rounded rectangle (radius 7) outlined by the
// separator colour at 70 %, one pixel wide, with the text 10 pixels inside it.
class TextFormatPreviewLabel : public QLabel
{
public:
    static constexpr qreal cornerRadius = 7;

    explicit TextFormatPreviewLabel(const QString &text)
        : QLabel(text)
    {
        setMargin(10);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor outline = palette().color(QPalette::Mid);
        outline.setAlphaF(0.7f);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(palette().color(QPalette::Base));
        // A one pixel pen is centred on its path, so the half pixel inset puts the stroke on the
        // outermost pixels, from 0 to 1, instead of cutting half of it off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
        // The label's own painting opens another painter on this widget, and only one may be
        // active at a time, so this one ends first. The text then lands on top of the page.
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

AdvancedTextFormattingPopup::Choice AdvancedTextFormattingPopup::Choice::from(const MailTextStyle &style)
{
    const MailTextStyle normalized = style.normalized();
    return {normalized.fontFamily, normalized.pointSize, normalized.textColorHex};
}

// Normalizes again because the controls write their values into the choice as they come. The
// preview and apply both go through here, so what is shown is what is sent.
MailTextStyle AdvancedTextFormattingPopup::Choice::style() const
{
    return MailTextStyle{fontFamily, pointSize, textColorHex}.normalized();
}

AdvancedTextFormattingPopup::AdvancedTextFormattingPopup(EditorBus &bus, const QUuid &editorID,
                                                         const MailTextStyle &defaultStyle, QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_bus(bus)
    , m_editorID(editorID)
    , m_defaultStyle(defaultStyle.normalized())
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The click on the "Aa" button that closes the popup must not open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setObjectName(u"advanced-text-formatting-popup"_s);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(popupWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);

    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textformatering")));
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    layout->addWidget(title);

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(spacing);
    m_family = new QComboBox;
    m_family->setObjectName(u"text-format-family"_s);
    // These names are also what setCurrentText looks up in setChoice and what currentTextChanged
    // hands back as the family.
    for (MailTextFontChoice family : allMailTextFontChoices())
        m_family->addItem(mailTextFontChoiceName(family));
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Typsnitt")), m_family);

    m_size = new QSpinBox;
    m_size->setObjectName(u"text-format-size"_s);
    m_size->setRange(minimumPointSize, maximumPointSize);
    // The unit is not translated.
    m_size->setSuffix(u" pt"_s);
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Storlek")), m_size);

    m_color = new QPushButton;
    m_color->setObjectName(u"text-format-color"_s);
    m_color->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfärg")));
    form->addRow(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfärg")), m_color);
    layout->addLayout(form);

    m_preview = new TextFormatPreviewLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förhandsvisning av text")));
    m_preview->setObjectName(u"text-format-preview"_s);
    layout->addWidget(m_preview);

    auto *hint = new QLabel(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Används på markerad text, eller på texten du skriver härnäst.")));
    hint->setWordWrap(true);
    QPalette secondary = hint->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    hint->setPalette(secondary);
    QFont small = hint->font();
    // Scales the inherited size, so a 10 point font gives a 9 point hint.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    hint->setFont(small);
    layout->addWidget(hint);

    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskickets standard")));
    reset->setObjectName(u"text-format-default"_s);
    auto *use = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Använd")));
    use->setObjectName(u"text-format-apply"_s);
    use->setDefault(true);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(use);
    layout->addLayout(buttons);

    // Runs once all the controls and the preview exist, since it writes to them, and before the
    // connections, so filling the popup triggers no handler.
    setChoice(Choice::from(m_defaultStyle));
    // Starting from a copy of m_choice keeps the size and colour as they are while the family
    // changes.
    connect(m_family, &QComboBox::currentTextChanged, this, [this](const QString &family) {
        Choice c = m_choice;
        c.fontFamily = family;
        setChoice(c);
    });
    connect(m_size, &QSpinBox::valueChanged, this, [this](int size) {
        Choice c = m_choice;
        c.pointSize = size;
        setChoice(c);
    });
    connect(m_color, &QPushButton::clicked, this, &AdvancedTextFormattingPopup::chooseColor);
    // Only puts the default back into the controls and the preview; the editor's text changes when
    // the user applies it.
    connect(reset, &QPushButton::clicked, this, [this] { setChoice(Choice::from(m_defaultStyle)); });
    connect(use, &QPushButton::clicked, this, &AdvancedTextFormattingPopup::apply);
}

void AdvancedTextFormattingPopup::openAt(const QWidget *anchor)
{
    // The popup takes its full size before it is placed and shown, with its top left corner at the
    // anchor's bottom left: for a button 30 pixels high, the point (0, 30) in global coordinates.
    adjustSize();
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    m_family->setFocus(Qt::PopupFocusReason);
}

void AdvancedTextFormattingPopup::keyPressEvent(QKeyEvent *event)
{
    // Return is "Använd" wherever it is pressed; the spin box passes it on after taking its value.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Text still pending in the spin box becomes its value here, and the valueChanged handler
        // stores that in m_choice before apply reads it.
        m_size->interpretText();
        apply();
        return;
    }
    QFrame::keyPressEvent(event);
}

void AdvancedTextFormattingPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Every other way of hiding, such as a click outside, Escape or apply, is reported here, so
    // the owner can drop its pointer before the deferred deletion.
    if (!m_choosingColor)
        emit closed();
}

void AdvancedTextFormattingPopup::setChoice(const Choice &choice)
{
    m_choice = choice;
    // With the signals on, the rounded and clamped value of the spin box would come back through
    // its handler and overwrite the choice. A stored size of 30 shows as 24 but stays 30 in
    // m_choice until the user changes the size.
    const QSignalBlocker familyBlocker(m_family);
    const QSignalBlocker sizeBlocker(m_size);
    m_family->setCurrentText(choice.fontFamily);
    // The stored style allows up to 36 points; the popup offers 9 to 24.
    m_size->setValue(int(std::lround(choice.pointSize)));
    const MailTextStyle style = choice.style();
    m_color->setText(style.textColorHex);
    m_color->setIcon([&] {
        QPixmap swatch(16, 16);
        swatch.fill(style.textColor());
        return QIcon(swatch);
    }());
    QFont font(style.fontFamily);
    font.setPointSizeF(style.pointSize);
    m_preview->setFont(font);
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::WindowText, style.textColor());
    m_preview->setPalette(palette);
}

void AdvancedTextFormattingPopup::chooseColor()
{
    // A modal dialog closes every open popup. This one is kept (not deleted, and not reported as
    // closed) while the dialog is up, and opens again afterwards with the choice it had.
    m_choosingColor = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog runs its own event loop, in which the popup can be destroyed along with its
    // parent; the guarded pointer tells this before any member is touched.
    const QPointer<AdvancedTextFormattingPopup> self(this);
    // The dialog belongs to the parent's window rather than to the popup, which is hidden while
    // the dialog is open.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Without an alpha channel: message text is opaque.
    const QColor chosen =
        QColorDialog::getColor(m_choice.style().textColor(), owner, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfärg")));
    if (!self)
        return;
    // Both are restored before the popup shows again, so its next close is reported and deletes it
    // as usual.
    m_choosingColor = false;
    setAttribute(Qt::WA_DeleteOnClose, true);
    // A cancelled dialog returns an invalid colour, and the choice then stays as it was.
    if (chosen.isValid()) {
        Choice c = m_choice;
        c.textColorHex = hexColorString(chosen);
        setChoice(c);
    }
    if (!isVisible()) {
        show();
        m_color->setFocus(Qt::PopupFocusReason);
    }
}

void AdvancedTextFormattingPopup::apply()
{
    // The style is sent before close, which hides the popup, emits closed and schedules its
    // deletion.
    m_bus.applyTextFormat({m_editorID, m_choice.style()});
    close();
}

} // namespace kestrelay
