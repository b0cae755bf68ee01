/*
 * Builds a centred column once, in the constructor, from the content it is given; there is no way
 * to change it afterwards. Equal stretches above and below hold the column in the middle of the
 * height. Each action passes through one local function that decides whether a button is made and
 * how it looks, and a click runs the caller's function.
 */
#include "views/components/EmptyStateView.h"

#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps characters such as < in a caller's text from being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

EmptyStateView::EmptyStateView(const Content &content, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"empty-state"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    layout->addStretch(1);

    auto *symbol = new QLabel(this);
    symbol->setObjectName(u"empty-state-symbol"_s);
    symbol->setAlignment(Qt::AlignCenter);
    // The symbol is rendered here for the current palette colour and screen scale, so the pixmap
    // is fixed from then on.
    symbol->setPixmap(SymbolIcons::pixmap(content.symbol, symbolSize, palette().color(QPalette::PlaceholderText),
                                          devicePixelRatioF(), style()));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);

    QLabel *title = makeLabel(u"empty-state-title"_s, content.title, this);
    title->setFont(AppFonts::title3(QFont::DemiBold));
    layout->addWidget(title, 0, Qt::AlignHCenter);

    QLabel *message = makeLabel(u"empty-state-message"_s, content.message, this);
    message->setWordWrap(true);
    message->setMaximumWidth(messageMaximumWidth);
    message->setForegroundRole(QPalette::PlaceholderText);
    // Centred by stretches rather than by alignment: an aligned label gets its preferred width,
    // while the column reserves height for the full width, and wrapped lines would be cut off.
    auto *messageRow = new QHBoxLayout;
    messageRow->addStretch(1);
    // The large factor gives the message nearly all the width until it reaches its maximum; the
    // stretches then share the rest. In a row 620 wide the message takes 420 and each side about
    // 100.
    messageRow->addWidget(message, 1000);
    messageRow->addStretch(1);
    layout->addLayout(messageRow);

    const auto addButton = [&](const Action &action, const QString &name, bool prominent) {
        // Both parts are needed, as a click would otherwise call an empty function. A title that
        // is present but empty still makes a button.
        if (!action.title || !action.run)
            return;
        auto *button = new QPushButton(*action.title, this);
        button->setObjectName(name);
        button->setAccessibleName(*action.title);
        if (prominent) {
            ButtonStyles::makeProminent(*button);
            button->setMinimumHeight(30);
        } else {
            ButtonStyles::makeLink(*button);
        }
        // The function is copied because the content is only borrowed for the constructor, while
        // clicks come later.
        connect(button, &QPushButton::clicked, this, [run = action.run] { run(); });
        layout->addWidget(button, 0, Qt::AlignHCenter);
    };
    addButton(content.primary, u"empty-state-primary"_s, true);
    addButton(content.secondary, u"empty-state-secondary"_s, false);
    addButton(content.tertiary, u"empty-state-tertiary"_s, false);

    layout->addStretch(1);
}

} // namespace kestrelay
