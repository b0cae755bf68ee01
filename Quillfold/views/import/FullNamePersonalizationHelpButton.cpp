/*
 * Shows a small info button and, at a click, a popover that explains how a full name is split for
 * personalization. The button holds the example in m_example and hands it to a popover made new
 * for each opening; the popover turns it into a line through exampleText or leaves that line out.
 * The close button and the cancel key both end in the same close.
 */
#include "views/import/FullNamePersonalizationHelpButton.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/ListPopover.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Shared by the help button and the popover's close button. The mapping sheet subtracts the help
// button's width from its role picker, so a larger side makes that picker narrower.
constexpr int helpButtonSide = 28;

QLabel *fullNameHelpText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// With a parent it is a popup window, which a click outside closes; without one it is a plain
// widget. The example line is added last and only when exampleText has something to show.
FullNamePersonalizationHelpPopover::FullNamePersonalizationHelpPopover(const std::optional<FullNameExample> &example,
                                                                       QWidget *parent)
    : QFrame(parent, parent ? Qt::Popup : Qt::Widget)
{
    setObjectName(u"contact-import-full-name-help-popover"_s);
    // Closing destroys the popover, so nothing may use it after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(popoverWidth);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Personalisera från ett fullständigt namn"));
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(10);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *titleRow = new QWidget(this);
    titleRow->setObjectName(u"contact-import-full-name-help-content"_s);
    titleRow->setAccessibleName(title);
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(6);
    titleLayout->addWidget(SymbolIcons::label(u"info.circle"_s, 16, palette().color(QPalette::WindowText), titleRow));
    auto *heading = new QLabel(title, titleRow);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(AppFonts::body(QFont::DemiBold));
    titleLayout->addWidget(heading, 1);
    head->addWidget(titleRow, 1, Qt::AlignTop);
    // Kept in m_close as well, because keyPressEvent clicks it.
    auto *close = m_close = new QToolButton(this);
    close->setObjectName(u"contact-import-full-name-help-close"_s);
    close->setIcon(SymbolIcons::icon(u"xmark"_s));
    close->setAutoRaise(true);
    close->setFixedSize(helpButtonSide, helpButtonSide);
    const QString closeName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng förklaringen"));
    close->setToolTip(closeName);
    close->setAccessibleName(closeName);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    head->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(head);

    layout->addWidget(fullNameHelpText(
        uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Du kan använda variablerna {{Förnamn}} och {{Efternamn}} även när du importerar Fullständigt namn.")),
        this));
    layout->addWidget(fullNameHelpText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Kestrelay använder första ordet som förnamn och resten som efternamn. "
                                 "Importera separata namnkolumner om uppdelningen behöver vara exakt.")),
        this));
    layout->addWidget(fullNameHelpText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Namn med japanska, kinesiska eller koreanska tecken delas inte upp "
                                 "automatiskt. Importera separata kolumner för förnamn och efternamn om "
                                 "du vill använda dessa variabler.")),
        this));
    if (const std::optional<QString> text = exampleText(example)) {
        auto *line = fullNameHelpText(*text, this);
        line->setObjectName(u"contact-import-full-name-help-example"_s);
        line->setFont(AppFonts::subheadline());
        line->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(line);
    }
}

// The cancel key, Escape, goes through the close button's click, so both ways of closing stay one
// path. Other keys are left to QFrame.
void FullNamePersonalizationHelpPopover::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        m_close->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

// No line without an example, and none for a name with CJK characters, since the text above says
// that such names are not split. Otherwise, for "Anna Maria Berg" paired with "Anna" and "Maria
// Berg", the line reads: Exempel: “Anna Maria Berg” blir förnamn “Anna” och efternamn “Maria
// Berg”.
std::optional<QString> FullNamePersonalizationHelpPopover::exampleText(const std::optional<FullNameExample> &example)
{
    if (!example || containsCjkNameCharacter(example->first))
        return std::nullopt;
    return uiFormat(
        QT_TRANSLATE_NOOP("Kestrelay", "Exempel: “%@” blir förnamn “%@” och efternamn “%@”."),
        {outsideText(example->first), outsideText(example->second.firstName), outsideText(example->second.lastName)});
}

FullNamePersonalizationHelpButton::FullNamePersonalizationHelpButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(u"contact-import-full-name-help"_s);
    setIcon(QIcon(SymbolIcons::pixmap(u"info.circle"_s, 16, palette().color(QPalette::PlaceholderText),
                                      devicePixelRatioF(), style())));
    setIconSize(QSize(16, 16));
    setAutoRaise(true);
    setFixedSize(helpButtonSide, helpButtonSide);
    const QString name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Personalisera från ett fullständigt namn"));
    setToolTip(name);
    setAccessibleName(name);
    connect(this, &QToolButton::clicked, this, &FullNamePersonalizationHelpButton::present);
}

// Does nothing while m_popover is set, so a second click does not stack another popover on the
// first. The example is taken as it stands at the click.
void FullNamePersonalizationHelpButton::present()
{
    if (m_popover)
        return;
    m_popover = new FullNamePersonalizationHelpPopover(m_example, this);
    // The popover has to take its final size before it is placed: placement works with that size,
    // and the height follows from the wrapped texts and from whether there is an example line.
    m_popover->adjustSize();
    const QSize size = m_popover->size();
    // The button's rectangle is turned into screen coordinates because a popup is a window of its
    // own and is not placed relative to its parent.
    m_popover->move(ListPopover::placement(QRect(mapToGlobal(QPoint(0, 0)), this->size()), size,
                                           ListPopover::windowBounds(this, size)));
    m_popover->show();
}

} // namespace kestrelay
