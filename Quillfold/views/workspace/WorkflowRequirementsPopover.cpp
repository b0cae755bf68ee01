#include "views/workspace/WorkflowRequirementsPopover.h"

#include "foundation/Localization.h"
#include "views/components/ListPopover.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int symbolFrameWidth = 18;
constexpr int symbolSize = 16;
constexpr int chevronSize = 12;
constexpr int rowPaddingHorizontal = 10;
constexpr int rowPaddingVertical = 8;
constexpr int rowCornerRadius = 8;
// The row's fill: a faint shade of the text colour (the system's quaternary fill at 42 %).
constexpr double rowFillAlpha = 0.18 * 0.42;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// The symbol drawn in one colour, as the design's monochrome symbols are.
QPixmap tintedSymbol(const QString &symbol, int size, const QColor &colour, const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap pixmap = SymbolIcons::icon(symbol, widget->style()).pixmap(QSize(size, size), ratio);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

// The symbol in its own colours, faded to the secondary level. Fallback images of the widget
// style have inner detail that a one-colour silhouette would lose.
QPixmap secondarySymbol(const QString &symbol, int size, const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QPixmap source = SymbolIcons::icon(symbol, widget->style()).pixmap(QSize(size, size), ratio);
    if (source.isNull())
        return source;
    QPixmap faded(source.size());
    faded.setDevicePixelRatio(source.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.7);
    painter.drawPixmap(0, 0, source);
    return faded;
}

QLabel *decorationLabel(const QPixmap &pixmap)
{
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    // Decoration only: the row's own name says what it is.
    label->setAccessibleName(QString());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A flat button laid out as symbol, wrapping text, space and chevron, on a rounded fill that
// darkens under the pointer. The whole rectangle takes clicks.
class RequirementRowButton : public QToolButton
{
public:
    explicit RequirementRowButton(const WorkflowRequirementRow &row)
    {
        setAutoRaise(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setAccessibleName(row.title);
        setAccessibleDescription(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visar var uppgiften kan åtgärdas")));

        const QPalette colours = palette();
        QLabel *symbol = decorationLabel(secondarySymbol(row.symbol, symbolSize, this));
        symbol->setFixedWidth(symbolFrameWidth);
        m_text = new QLabel(row.title);
        m_text->setWordWrap(true);
        m_text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_text->setObjectName(u"requirement-text"_s);
        QLabel *chevron = decorationLabel(
            tintedSymbol(u"chevron.right"_s, chevronSize, withAlpha(colours.color(QPalette::WindowText), 0.5), this));

        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(rowPaddingHorizontal, rowPaddingVertical, rowPaddingHorizontal, rowPaddingVertical);
        layout->setSpacing(spacingBetweenItems);
        layout->addWidget(symbol, 0, Qt::AlignVCenter);
        layout->addWidget(m_text, 1, Qt::AlignVCenter);
        layout->addSpacing(minimumGap - spacingBetweenItems);
        layout->addWidget(chevron, 0, Qt::AlignVCenter);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor text = palette().color(QPalette::WindowText);
        double alpha = rowFillAlpha;
        if (isDown())
            alpha *= 3;
        else if (underMouse())
            alpha *= 2;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), rowCornerRadius, rowCornerRadius);
        painter.fillPath(shape, withAlpha(text, alpha));
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawPath(shape);
        }
    }

private:
    // Between symbol, text and chevron; the text keeps at least `minimumGap` before the chevron.
    static constexpr int spacingBetweenItems = 10;
    static constexpr int minimumGap = 10;

    QLabel *m_text = nullptr;
};

QWidget *heading()
{
    auto *row = new QWidget;
    row->setObjectName(u"requirements-heading"_s);
    const QColor orange(0xFF, 0x95, 0x00);
    QLabel *icon = decorationLabel(tintedSymbol(u"exclamationmark.triangle.fill"_s, symbolSize, orange, row));
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kvar att göra")));
    title->setObjectName(u"requirements-title"_s);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(title, 1);
    return row;
}

} // namespace

WorkflowRequirementsPopover::WorkflowRequirementsPopover(const QString &identifierPrefix,
                                                         const QList<WorkflowRequirementRow> &rows, QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(identifierPrefix + u"-requirements-popover"_s);
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kvar att göra")));
    // The border is painted inside the padding, so that the popup is exactly as wide as its column.
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(popoverWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading());

    auto *list = new QVBoxLayout;
    list->setSpacing(rowSpacing);
    for (const WorkflowRequirementRow &row : rows) {
        auto *button = new RequirementRowButton(row);
        button->setObjectName(identifierPrefix + u"-requirement-"_s + row.id);
        button->setFixedWidth(popoverWidth - 2 * padding);
        connect(button, &QToolButton::clicked, this, [this, select = row.select] {
            // Closed first: the action may move to another step, which replaces this popup.
            close();
            if (select)
                select();
        });
        list->addWidget(button);
        m_rows.append(button);
    }
    layout->addLayout(list);
}

void WorkflowRequirementsPopover::openAt(const QWidget *anchor)
{
    adjustSize();
    // Inside the window, as every popover: below the anchor, or above it when the window ends.
    move(ListPopover::placement(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), size(),
                                ListPopover::windowBounds(anchor, size())));
    show();
    // The popup takes the keys (Escape, Tab to the rows) without marking a row as chosen.
    setFocus(Qt::PopupFocusReason);
}

void WorkflowRequirementsPopover::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WorkflowRequirementsPopover::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void WorkflowRequirementsPopover::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit closed();
}

} // namespace kestrelay
