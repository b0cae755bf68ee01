/*
 * Measures and paints one card and turns its state into the button's behaviour. setState stores
 * the state, derives the accessible texts, tooltip, focus policy and cursor from it, and asks for
 * a repaint; the symbol, hit testing and painting read the stored state later. Height and drawing
 * both go through titleLines with the same bold font, so a layout reserves room for the lines that
 * are then drawn. A change to paddings, fonts or spacing has to reach the measuring and the
 * painting alike.
 */
#include "views/settings/SetupStepCard.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int cardPaddingX = 12;
constexpr int cardPaddingY = 8;
constexpr int cardSymbolSpacing = 8;
constexpr int cardLineSpacing = 1;
constexpr qreal cardRadius = 10;

QColor withAlpha(QColor colour, qreal opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

} // namespace

SetupStepCard::SetupStepCard(KestrelaySetupStep step, QWidget *parent)
    : QAbstractButton(parent)
    , m_step(step)
{
    setObjectName(u"setup-step-card-%1"_s.arg(SetupStep::position(step)));
    // The cards of one row are as tall as the tallest.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Going through setState, rather than relying on the member's default, also fills in the
    // accessible texts, focus policy and cursor. The installed step starts out completed.
    setState(step == KestrelaySetupStep::installed ? SetupFlow::CardState::completed : SetupFlow::CardState::upcoming);
}

bool SetupStepCard::isClickable() const
{
    return m_state == SetupFlow::CardState::completed && m_step != KestrelaySetupStep::installed;
}

void SetupStepCard::setState(SetupFlow::CardState state)
{
    m_state = state;
    const QString title = SetupStep::title(m_step);
    setAccessibleName(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Steg %lld, %@"), {qint64(SetupStep::position(m_step)), title}));
    switch (state) {
    case SetupFlow::CardState::completed:
        setAccessibleDescription(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klart")));
        break;
    case SetupFlow::CardState::current:
        setAccessibleDescription(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Aktuellt")));
        break;
    case SetupFlow::CardState::upcoming:
        setAccessibleDescription(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kommande")));
        break;
    }
    // isClickable reads m_state, so this has to follow the assignment above. The other branch
    // takes everything back, since a completed card can become current or upcoming again.
    if (isClickable()) {
        setToolTip(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Gå tillbaka till %@"), {title.toLower()}));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    } else {
        setToolTip({});
        setFocusPolicy(Qt::NoFocus);
        unsetCursor();
    }
    update();
}

QString SetupStepCard::symbol() const
{
    switch (m_state) {
    case SetupFlow::CardState::completed:
        return u"checkmark.circle.fill"_s;
    case SetupFlow::CardState::current:
        return SetupStep::symbol(m_step);
    case SetupFlow::CardState::upcoming:
        return u"circle"_s;
    }
    return {};
}

int SetupStepCard::textLeft() const
{
    // Has to equal the x that paintEvent reaches after the symbol, a square as high as the bold
    // font. At a font height of 16 this is 12 + 16 + 8 = 36, which leaves 155 - 36 - 12 = 107 for
    // text in a card of rowWidth.
    return cardPaddingX + QFontMetrics(AppFonts::subheadline(QFont::DemiBold)).height() + cardSymbolSpacing;
}

QStringList SetupStepCard::titleLines(const QString &title, const QFontMetrics &metrics, int width)
{
    constexpr int maximumLines = 2;
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= width; };
    QStringList lines;
    QString line;
    QStringList words = title.split(u' ', Qt::SkipEmptyParts);
    // With maximumLines at 2 the loop ends once one line is closed; what remains goes to the
    // elided last line below. If ten equally wide characters fit, "Välj avsändare" closes "Välj"
    // and leaves "avsändare".
    while (!words.isEmpty() && lines.size() < maximumLines - 1) {
        const QString word = words.takeFirst();
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
            words.prepend(word);
            continue;
        }
        // One word wider than the line (a Swedish compound, say): its longest head that fits
        // with a hyphen ends this line, the rest goes on.
        qsizetype head = word.size() - 1;
        // With room for eight equally wide characters, "Testadress" becomes "Testadr-" and "ess".
        // If not even two letters and a hyphen fit, the word goes back whole and is elided.
        while (head > 1 && !fits(word.left(head) + u'-'))
            --head;
        if (head <= 1) {
            words.prepend(word);
            break;
        }
        lines.append(word.left(head) + u'-');
        words.prepend(word.mid(head));
    }
    // If the whole title fit, it is still in the open line. Otherwise that line is empty, and
    // trimmed removes the space join puts after it. An empty title yields no lines.
    words.prepend(line);
    const QString rest = words.join(u' ').trimmed();
    if (!rest.isEmpty())
        lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
    return lines;
}

int SetupStepCard::titleHeight(int width) const
{
    const int textWidth = std::max(1, width - textLeft() - cardPaddingX);
    const QFontMetrics metrics(AppFonts::subheadline(QFont::DemiBold));
    return int(titleLines(SetupStep::title(m_step), metrics, textWidth).size()) * metrics.height();
}

int SetupStepCard::heightForWidth(int width) const
{
    // With both fonts 16 high, a one-line title gives 16 + 1 + 16 = 33, so a card of 49 with the
    // paddings; a second title line makes it 65.
    const int textHeight = QFontMetrics(AppFonts::subheadline()).height() + cardLineSpacing + titleHeight(width);
    return std::max(minimumHeight, textHeight + 2 * cardPaddingY);
}

QSize SetupStepCard::sizeHint() const
{
    return {rowWidth, heightForWidth(rowWidth)};
}

QSize SetupStepCard::minimumSizeHint() const
{
    // The zero width lets a layout squeeze the card below its hint, while the height follows the
    // present width so that a wrapped title keeps its room.
    return {0, heightForWidth(width() > 0 ? width() : rowWidth)};
}

bool SetupStepCard::hitButton(const QPoint &position) const
{
    // Refusing the hit keeps mouse presses from activating the card; the keyboard is kept away by
    // the focus policy in setState.
    return isClickable() && QAbstractButton::hitButton(position);
}

void SetupStepCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colours = palette();
    const QColor accent = colours.color(QPalette::Highlight);
    const QColor secondary = colours.color(QPalette::PlaceholderText);

    QPainterPath plate;
    // The half-pixel inset keeps the 1-wide outline, centred on the path, inside the widget.
    plate.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    QColor fill;
    QColor stroke;
    switch (m_state) {
    case SetupFlow::CardState::current:
        fill = withAlpha(accent, 0.10);
        stroke = withAlpha(accent, 0.55);
        break;
    case SetupFlow::CardState::completed:
        fill = withAlpha(colours.color(QPalette::Base), 0.82);
        stroke = withAlpha(colours.color(QPalette::Mid), 0.5);
        break;
    case SetupFlow::CardState::upcoming:
        fill = withAlpha(colours.color(QPalette::Base), 0.58);
        stroke = withAlpha(colours.color(QPalette::Mid), 0.5);
        break;
    }
    painter.fillPath(plate, fill);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(plate);
    if (hasFocus()) {
        painter.setPen(QPen(accent, 2));
        painter.drawPath(plate);
    }

    const QFont small = AppFonts::subheadline();
    const QFont bold = AppFonts::subheadline(QFont::DemiBold);
    const int symbolSize = QFontMetrics(bold).height();
    const QColor tint = m_state == SetupFlow::CardState::upcoming ? secondary : accent;
    const QPixmap mark = SymbolIcons::tintedPixmap(symbol(), symbolSize, tint, devicePixelRatioF(), style());
    int x = cardPaddingX;
    painter.drawPixmap(QPoint(x, (height() - symbolSize) / 2), mark);
    x += symbolSize + cardSymbolSpacing;

    const QFontMetrics smallMetrics(small);
    const int textHeight = smallMetrics.height() + cardLineSpacing + titleHeight(width());
    int y = (height() - textHeight) / 2;
    const int textWidth = std::max(0, width() - x - cardPaddingX);
    painter.setFont(small);
    painter.setPen(secondary);
    painter.drawText(QRect(x, y, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     smallMetrics.elidedText(
                         uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Steg %lld"), {qint64(SetupStep::position(m_step))}),
                         Qt::ElideRight, textWidth));
    y += smallMetrics.height() + cardLineSpacing;
    painter.setFont(bold);
    painter.setPen(m_state == SetupFlow::CardState::upcoming ? secondary : colours.color(QPalette::WindowText));
    const QFontMetrics boldMetrics(bold);
    // Same title, font and width as in titleHeight, so the block centred above has as many lines
    // as are drawn here.
    for (const QString &line : titleLines(SetupStep::title(m_step), boldMetrics, textWidth)) {
        painter.drawText(QRect(x, y, textWidth, boldMetrics.height()), Qt::AlignLeft | Qt::AlignTop, line);
        y += boldMetrics.height();
    }
}

} // namespace kestrelay
