#include "views/components/ButtonStyles.h"

#include "views/components/ReadableColours.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

namespace kestrelay::ButtonStyles {

namespace {

// Only the groups of an enabled button: the disabled group keeps the style's own greyed colours,
// so a disabled button looks disabled.
constexpr QPalette::ColorGroup enabledGroups[] = {QPalette::Active, QPalette::Inactive};

// The ring a link-style button shows while Tab or a shortcut has put the focus on it. A flat
// button draws no panel, and the style draws its focus frame with the panel: without this ring
// nothing would show where the keyboard is. Drawn over the button, it lets the mouse through.
class LinkFocusRing : public QWidget
{
public:
    explicit LinkFocusRing(QAbstractButton &button)
        : QWidget(&button)
        , m_button(button)
    {
        setObjectName(u"link-focus-ring"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            follow(byKeyboard(static_cast<QFocusEvent *>(event)->reason()));
            break;
        case QEvent::FocusOut:
            follow(false);
            break;
        case QEvent::Resize:
            setGeometry(m_button.rect());
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor background = m_button.palette().color(QPalette::Window);
        // A focus indicator needs 3:1 against what surrounds it; the text ratio is safely above.
        painter.setPen(QPen(ReadableColours::readableOn(palette().color(QPalette::Highlight), background), ringWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = ringWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), ringRadius, ringRadius);
    }

private:
    static constexpr qreal ringWidth = 2.0;
    static constexpr qreal ringRadius = 4.0;

    // A click gives the focus too, but the pointer already shows where it is. The focus coming
    // back with its window shows the ring when the keyboard brought it there, as the style's own
    // frames do.
    bool byKeyboard(Qt::FocusReason reason) const
    {
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::MouseFocusReason:
            return false;
        default:
            return m_button.window()->testAttribute(Qt::WA_KeyboardFocusChange);
        }
    }

    void follow(bool shown)
    {
        setGeometry(m_button.rect());
        raise();
        setVisible(shown && m_button.hasFocus());
    }

    QAbstractButton &m_button;
};

// Paints a prominent button's panel as one flat fill of its palette's button colour, which
// makeProminent chose to carry the text at 4.5:1, and lets the style draw the label on it. The
// style's own panel would not keep that colour: Fusion lightens a dark fill and lays a light
// gradient over it, so white text came out at 2.2 to 2.9:1. A disabled button keeps the style's
// panel, so that it looks disabled.
class ProminentPanel : public QObject
{
public:
    explicit ProminentPanel(QAbstractButton &button)
        : QObject(&button)
    {
        setObjectName(u"prominent-panel"_s);
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (event->type() != QEvent::Paint || !button || !button->isEnabled())
            return false;
        paint(*button);
        return true;
    }

private:
    static constexpr qreal cornerRadius = 5.0;
    static constexpr qreal ringWidth = 1.5;
    static constexpr qreal ringInset = 2.5;

    static QStyleOptionButton optionFor(const QAbstractButton &button)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        if (button.isDown())
            option.state |= QStyle::State_Sunken;
        if (button.isChecked())
            option.state |= QStyle::State_On;
        if (auto *push = qobject_cast<const QPushButton *>(&button)) {
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->menu())
                option.features |= QStyleOptionButton::HasMenu;
        }
        return option;
    }

    // Hovered and pressed, the fill moves further from the text, never towards it.
    static QColor fillFor(const QStyleOptionButton &option)
    {
        const QColor fill = option.palette.color(QPalette::Button);
        const QColor text = option.palette.color(QPalette::ButtonText);
        const bool lightText = text.lightnessF() > fill.lightnessF();
        const int step = option.state & (QStyle::State_Sunken | QStyle::State_On) ? 118
            : option.state & QStyle::State_MouseOver                              ? 108
                                                                                  : 100;
        return lightText ? fill.darker(step) : fill.lighter(step);
    }

    static void paint(QAbstractButton &button)
    {
        const QStyleOptionButton option = optionFor(button);
        QPainter painter(&button);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF panel = QRectF(button.rect()).adjusted(0.5, 1.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fillFor(option));
        painter.drawRoundedRect(panel, cornerRadius, cornerRadius);
        // Where the keyboard is: a ring of the text's colour inside the fill, as readable on it
        // as the label.
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
            painter.setPen(QPen(option.palette.color(QPalette::ButtonText), ringWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(panel.adjusted(ringInset, ringInset, -ringInset, -ringInset),
                                    cornerRadius - ringInset / 2, cornerRadius - ringInset / 2);
        }
        button.style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, &button);
    }
};

} // namespace

void makeProminent(QAbstractButton &button)
{
    QPalette palette = button.palette();
    for (const QPalette::ColorGroup group : enabledGroups) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::Button,
                         ReadableColours::fillUnder(palette.color(group, QPalette::Highlight), text));
        palette.setColor(group, QPalette::ButtonText, text);
    }
    button.setPalette(palette);
    if (!button.findChild<QObject *>(u"prominent-panel"_s, Qt::FindDirectChildrenOnly))
        new ProminentPanel(button);
}

void makeLink(QAbstractButton &button)
{
    if (auto *push = qobject_cast<QPushButton *>(&button))
        push->setFlat(true);
    QPalette palette = button.palette();
    for (const QPalette::ColorGroup group : enabledGroups)
        palette.setColor(
            group, QPalette::ButtonText,
            ReadableColours::readableOn(palette.color(group, QPalette::Link), palette.color(group, QPalette::Window)));
    button.setPalette(palette);
    button.setCursor(Qt::PointingHandCursor);
    if (!button.findChild<QWidget *>(u"link-focus-ring"_s, Qt::FindDirectChildrenOnly))
        new LinkFocusRing(button);
}

} // namespace kestrelay::ButtonStyles
