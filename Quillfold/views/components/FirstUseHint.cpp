/*
 * Stacks two wrapping labels in a plain container widget, which owns both and belongs to the
 * parent, if one is given. Nothing is kept here, so a caller that needs a label later finds it by
 * object name.
 */
#include "views/components/FirstUseHint.h"

#include "views/components/AppFonts.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay::FirstUseHint {

QWidget *titleAndMessage(const QString &title, const QString &message, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *titleLabel = new QLabel(title, block);
    titleLabel->setObjectName(u"hint-title"_s);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(AppFonts::subheadline(QFont::DemiBold));
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel, 0, Qt::AlignLeading);

    auto *messageLabel = new QLabel(message, block);
    messageLabel->setObjectName(u"hint-message"_s);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setFont(AppFonts::subheadline());
    messageLabel->setForegroundRole(QPalette::PlaceholderText);
    messageLabel->setWordWrap(true);
    // Added without an alignment, unlike the title, so the message fills the block's width and
    // wraps there.
    layout->addWidget(messageLabel);
    return block;
}

} // namespace kestrelay::FirstUseHint
