/*
 * Shows the chosen recipient's name on a button and offers the list in a popup. One list model,
 * owned here, feeds both the popup's rows and the button's name lookup. Both setters end in
 * updateButton(), so the button is right whichever of the list and the chosen id arrives last. A
 * choice in the popup returns through choose(), which applies it here before the owner hears of
 * it.
 */
#include "views/review/ReviewRecipientPicker.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "views/components/SymbolIcons.h"
#include "views/review/ReviewRecipientListModel.h"
#include "views/review/ReviewRecipientPopover.h"
#include "views/review/ReviewRecipientSearch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A bordered button whose text, truncated in the middle, starts at the leading edge and whose
// up-down chevron sits at the trailing edge.
class PickerButton : public QPushButton
{
public:
    static constexpr int padding = 8;
    static constexpr int spacing = 8;
    static constexpr int chevronSize = 12;

    using QPushButton::QPushButton;

    // Asks for room for the whole text, leaving the picker's width limits to bound it. A text 100
    // pixels wide gives 2 * 8 + 100 + 8 + 12 = 136, which the minimum raises to 150; one of 300
    // gives 336, is held at 260 and gets truncated when painted.
    QSize sizeHint() const override
    {
        const QSize base = QPushButton::sizeHint();
        const int width = 2 * padding + fontMetrics().horizontalAdvance(text()) + spacing + chevronSize;
        return QSize(width, base.height());
    }
    // Uses the width set with setMinimumWidth(), not that of the text, so a long name doesn't stop
    // the layout from shrinking the button.
    QSize minimumSizeHint() const override { return QSize(minimumWidth(), QPushButton::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style supplies only the bevel; the text and the chevron are placed by hand below.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);

        const QRect content = rect().adjusted(padding, 0, -padding, 0);
        // QRect::right() is the last pixel inside, hence the + 1. In a button 150 wide the content
        // spans 8 to 141, the chevron starts at 142 - 12 = 130, and the text gets 130 - 8 - 8 =
        // 114 pixels.
        const QRect chevron(content.right() + 1 - chevronSize, content.center().y() - chevronSize / 2 + 1, chevronSize,
                            chevronSize);
        const int textWidth = qMax(0, chevron.left() - spacing - content.left());
        painter.drawItemText(QRect(content.left(), content.top(), textWidth, content.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                             fontMetrics().elidedText(text(), Qt::ElideMiddle, textWidth), QPalette::ButtonText);
        SymbolIcons::icon(u"chevron.up.chevron.down"_s, style()).paint(&painter, chevron);
    }
};

} // namespace

// The list model must exist before the popover, which is built on it; the order in which the
// members are declared ensures this.
ReviewRecipientPicker::ReviewRecipientPicker(QWidget *parent)
    : QWidget(parent)
    , m_recipients(new ReviewRecipientListModel(this))
    , m_button(new PickerButton(this))
    , m_popover(new ReviewRecipientPopover(m_recipients, this))
{
    setObjectName(u"review-recipient-picker"_s);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare"));
    setAccessibleName(title);

    auto *label = new QLabel(title);
    label->setObjectName(u"review-recipient-picker-label"_s);
    m_button->setObjectName(u"review-recipient-picker-button"_s);
    m_button->setMinimumWidth(buttonMinimumWidth);
    m_button->setMaximumWidth(buttonMaximumWidth);
    m_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addWidget(m_button);
    layout->addStretch();

    connect(m_button, &QPushButton::clicked, this, &ReviewRecipientPicker::openPopover);
    connect(m_popover, &ReviewRecipientPopover::recipientChosen, this, &ReviewRecipientPicker::choose);
    updateButton();
}

void ReviewRecipientPicker::setRecipients(const QList<Recipient> &recipients)
{
    m_recipients->setRecipients(recipients);
    updateButton();
}

void ReviewRecipientPicker::setSelectedRecipientID(const std::optional<QUuid> &recipientID)
{
    m_selectedRecipientID = recipientID;
    m_recipients->setSelectedRecipientID(recipientID);
    updateButton();
}

bool ReviewRecipientPicker::isPopoverOpen() const
{
    return m_popover->isVisible();
}

QString ReviewRecipientPicker::searchText() const
{
    return m_popover->searchText();
}

void ReviewRecipientPicker::openPopover()
{
    if (!m_popover->isVisible())
        m_popover->openBelow(m_button);
}

// The order matters to the owner: the choice is known before the popup closes and the search
// empties.
void ReviewRecipientPicker::choose(const QUuid &recipientID)
{
    setSelectedRecipientID(recipientID);
    emit recipientChosen(recipientID);
    m_popover->close();
    m_popover->clearSearch();
}

void ReviewRecipientPicker::updateButton()
{
    // Looked up anew on each call, since a new list may have dropped or renamed the recipient
    // while the id stayed the same.
    const auto chosen = m_selectedRecipientID ? m_recipients->recipient(*m_selectedRecipientID) : std::nullopt;
    const QString text =
        chosen ? ReviewRecipientSearch::displayName(*chosen) : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj mottagare"));
    // Only a recipient's name goes through outsideText(); the prompt is the application's own
    // text.
    m_button->setText(chosen ? outsideText(text) : text);
    m_button->setAccessibleName(text);
    // The preferred width follows the text, so the layout has to measure the button again.
    m_button->updateGeometry();
}

} // namespace kestrelay
