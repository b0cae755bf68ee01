/*
 * Draws one sender address as a card and turns clicks on it into signals that carry the address or
 * its profile. The widgets are built once in the constructor; setState() then stores a state and a
 * mode, shows the parts that fit them and fills in the texts, and updateColors() paints from what
 * was stored. The click handlers read the stored state at the moment of the click, so the owner
 * can give a card another address without connecting it again. A click does not change the stored
 * state: that waits for the owner's next setState().
 */
#include "views/compose/SenderCard.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/ElidedLabel.h"
#include "views/components/LaidOutButton.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Used by updateColors(). A chosen card gets the highlight colour twice, as a faint fill (0.07)
// and a stronger outline (0.32); the last value is for the outline of a card that is not chosen.
constexpr qreal selectedFillOpacity = 0.07;
constexpr qreal selectedStrokeOpacity = 0.32;
constexpr qreal separatorOpacity = 0.55;

// The names of the address as one flat button: its whole area takes clicks, the labels inside
// only draw.
class NamesButton : public LaidOutButton
{
public:
    explicit NamesButton(QWidget *parent)
        : LaidOutButton(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Tab reaches the button, but a click does not move the focus to it. setState() switches
        // this policy with the mode.
        setFocusPolicy(Qt::TabFocus);
    }

    // The size comes from the layout that holds the labels. SenderCard installs that layout after
    // this button is constructed, so until then an invalid QSize() says that there is no hint.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
};

// Works on its own copy of the palette. Both text roles are set because labels draw with
// WindowText and buttons with ButtonText, and updateColors() uses this for both kinds.
QPalette withTextColor(QPalette palette, const QColor &color)
{
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    return palette;
}

} // namespace

SenderCard::SenderCard(QWidget *parent)
    : RoundedPanel(cornerRadius, padding, 8, parent)
{
    setObjectName(u"sender-card"_s);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    contentLayout()->addLayout(row);

    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(u"sender-choice"_s);
    // QCheckBox sends clicked() for a click but not for setChecked(), so setState() can set the
    // mark without reporting a selection change back to the owner. With toggled() here, every
    // redraw that changed the mark would do so.
    connect(m_checkBox, &QCheckBox::clicked, this,
            [this](bool checked) { emit senderSelectionChanged(m_state.profile.address, checked); });
    row->addWidget(m_checkBox, 0, Qt::AlignVCenter);

    // This button is not checkable. Its mark is an icon that updateColors() picks from the stored
    // state, so a click alone does not alter it.
    m_radio = new QToolButton(this);
    m_radio->setObjectName(u"sender-choice"_s);
    m_radio->setAutoRaise(true);
    m_radio->setFixedSize(radioSize, radioSize);
    // 24 - 4 gives an icon of 20 by 20. updateColors() reads this size back when it renders the
    // mark.
    m_radio->setIconSize(QSize(radioSize - 4, radioSize - 4));
    connect(m_radio, &QToolButton::clicked, this, [this] { emit singleSenderChosen(m_state.profile.address); });
    row->addWidget(m_radio, 0, Qt::AlignVCenter);

    m_names = new NamesButton(this);
    m_names->setObjectName(u"sender-names"_s);
    auto *names = new QVBoxLayout(m_names);
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(2);
    auto *display = new ElidedLabel(Qt::ElideRight, m_names);
    display->setObjectName(u"sender-display-label"_s);
    display->setFont(AppFonts::subheadline(QFont::Medium));
    // Held as a QLabel so that the loop below can treat the three labels alike. setState() casts
    // this one and the account label back to ElidedLabel, so only that type may be stored in these
    // two members.
    m_displayLabel = display;
    auto *account = new ElidedLabel(Qt::ElideRight, m_names);
    account->setObjectName(u"sender-account"_s);
    account->setFont(AppFonts::subheadline());
    m_accountLabel = account;
    m_aliasLabel = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alias tillagt i Kestrelay")), m_names);
    m_aliasLabel->setObjectName(u"sender-alias-label"_s);
    m_aliasLabel->setFont(AppFonts::subheadline());
    for (QLabel *label : {m_displayLabel, m_accountLabel, m_aliasLabel}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        names->addWidget(label);
    }
    // Mouse transparency alone does not stop a click made through click() or an assistive tool, so
    // the mode is checked here as well. Without the check, such a click in multiple mode would
    // replace the whole selection with one address.
    connect(m_names, &QAbstractButton::clicked, this, [this] {
        if (m_mode == SenderSelectionMode::single)
            emit singleSenderChosen(m_state.profile.address);
    });
    row->addWidget(m_names, 1);

    m_divider = plainDivider(this);
    contentLayout()->addWidget(m_divider);

    m_selectedRow = new QWidget(this);
    auto *selected = new QHBoxLayout(m_selectedRow);
    selected->setContentsMargins(0, 0, 0, 0);
    selected->setSpacing(8);
    m_recipientCount = new QLabel(m_selectedRow);
    m_recipientCount->setObjectName(u"sender-recipient-count"_s);
    m_recipientCount->setFont(AppFonts::subheadline());
    // A foreground role follows the palette by itself, so this label needs no line in
    // updateColors().
    m_recipientCount->setForegroundRole(QPalette::PlaceholderText);
    selected->addWidget(m_recipientCount);
    selected->addStretch(1);
    m_signatureButton = new QPushButton(m_selectedRow);
    m_signatureButton->setObjectName(u"sender-signature-button"_s);
    m_signatureButton->setAutoDefault(false);
    m_signatureButton->setFont(AppFonts::subheadline());
    connect(m_signatureButton, &QPushButton::clicked, this, [this] { emit editClosingRequested(m_state.profile); });
    selected->addWidget(m_signatureButton);
    contentLayout()->addWidget(m_selectedRow);

    // Has to come last: the widget pointers have no initial value in the class, and setState() and
    // updateColors() use them.
    setState(SenderCardState(), SenderSelectionMode::single);
}

// The cast gives both branches a common type, since a check box and a tool button pointer do not
// convert to each other.
QAbstractButton *SenderCard::choiceControl() const
{
    return m_mode == SenderSelectionMode::multiple ? static_cast<QAbstractButton *>(m_checkBox) : m_radio;
}

QAbstractButton *SenderCard::namesButton() const
{
    return m_names;
}

// The button exists for the card's whole life, but callers get it only while its row is shown.
QPushButton *SenderCard::signatureButton() const
{
    return m_state.selected ? m_signatureButton : nullptr;
}

void SenderCard::setState(const SenderCardState &state, SenderSelectionMode mode)
{
    // Both members are stored before anything else, because choiceControl() reads the mode and
    // updateColors() reads the state.
    m_state = state;
    m_mode = mode;
    const bool multiple = mode == SenderSelectionMode::multiple;

    // Both controls always exist and exactly one is shown. The check mark is set in single mode
    // too, so it is right when the mode changes.
    m_checkBox->setVisible(multiple);
    m_radio->setVisible(!multiple);
    m_checkBox->setChecked(state.selected);
    QAbstractButton *choice = choiceControl();
    choice->setAccessibleName(state.choiceAccessibleName);
    // Qt has no accessible value for buttons; the description carries "Vald" / "Inte vald".
    choice->setAccessibleDescription(state.choiceAccessibleValue);

    // Names and addresses come from the mail client's accounts.
    static_cast<ElidedLabel *>(m_displayLabel)->setOutsideText(state.profile.displayLabel());
    static_cast<ElidedLabel *>(m_accountLabel)->setOutsideText(state.profile.accountName);
    m_aliasLabel->setVisible(state.isCustomAlias);
    // The spoken name is built from the profile rather than from the two labels, which shorten
    // their text to the width. A label "Info" with the account "Work" is read as "Info, Work", and
    // the alias note follows when there is one.
    QStringList namesText{state.profile.displayLabel(), state.profile.accountName};
    if (state.isCustomAlias)
        namesText.append(m_aliasLabel->text());
    m_names->setAccessibleName(namesText.join(u", "_s));
    m_names->setAccessibleDescription(state.namesHint);
    // With several senders only the check box changes the selection: the names let clicks
    // through to nothing and take no focus.
    m_names->setAttribute(Qt::WA_TransparentForMouseEvents, multiple);
    m_names->setFocusPolicy(multiple ? Qt::NoFocus : Qt::TabFocus);
    m_names->setCursor(multiple ? Qt::ArrowCursor : Qt::PointingHandCursor);

    m_divider->setVisible(state.selected);
    m_selectedRow->setVisible(state.selected);
    m_recipientCount->setText(state.recipientCountText);
    m_signatureButton->setText(state.signatureButtonTitle);
    updateColors();
}

// The base class handles the event first. The colours below are worked out from the palette and
// then stored, so a switch between light and dark would leave the old ones without this call.
void SenderCard::changeEvent(QEvent *event)
{
    RoundedPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

// Derives every colour from the card's own palette and the stored state, so it can run at any time
// after construction. New palettes go to the child widgets, not to the card.
void SenderCard::updateColors()
{
    const QPalette base = palette();
    const QColor accent = base.color(QPalette::Highlight);
    if (m_state.selected) {
        setFill(withOpacity(accent, selectedFillOpacity));
        setStroke(withOpacity(accent, selectedStrokeOpacity), 1.0);
    } else {
        setFill(base.color(QPalette::Base));
        setStroke(withOpacity(base.color(QPalette::Mid), separatorOpacity), 1.0);
    }
    const int iconSize = m_radio->iconSize().width();
    m_radio->setIcon(m_state.selected
                         ? QIcon(SymbolIcons::pixmap(u"checkmark.circle.fill"_s, iconSize, accent, devicePixelRatioF()))
                         : QIcon(SymbolIcons::pixmap(u"circle"_s, iconSize, base.color(QPalette::PlaceholderText),
                                                     devicePixelRatioF())));
    // A colour set on a label this way no longer follows the card's palette, which is why it is
    // set again on each palette change.
    m_accountLabel->setPalette(withTextColor(m_accountLabel->palette(), base.color(QPalette::PlaceholderText)));
    m_aliasLabel->setPalette(withTextColor(m_aliasLabel->palette(), accent));
    // Without a closing the button says so in orange; with one it keeps the normal text colour.
    m_signatureButton->setPalette(m_state.hasClosing ? base
                                                     : withTextColor(base, statusToneColor(StatusTone::orange, base)));
}

} // namespace kestrelay
