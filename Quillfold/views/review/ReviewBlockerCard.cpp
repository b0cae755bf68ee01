/*
 * Builds one warning card and moves its button as the card's width changes. The constructor fills
 * the row through textBlock() and first puts the button under the text. Each resizeEvent() then
 * compares the available width with what a single row needs and lets placeButton() move the
 * button. BlockerText supplies the one-line width of the texts through its size hint.
 */
#include "views/review/ReviewBlockerCard.h"

#include "views/components/AppFonts.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int rowSpacing = 10;
constexpr int columnSpacing = 9;
constexpr int minimumGap = 8;
constexpr int symbolSpacing = 8;

// The symbol, title and message. Its preferred width is that of the texts on one line, so that the
// card stands as a row only when nothing has to wrap.
class BlockerText : public QWidget
{
public:
    // The layout's own hint may count on wrapped texts, so only its height is used. The width is
    // symbol, spacing and the longer text plus one pixel: a symbol of 16 and texts of 120 and 200
    // give 16 + 8 + 201 = 225.
    QSize sizeHint() const override
    {
        const QSize wrapped = QWidget::sizeHint();
        int textWidth = 0;
        for (const QLabel *label : findChildren<QLabel *>()) {
            // Word wrap tells the title and the message from the symbol's label, which has none.
            if (label->wordWrap())
                textWidth = qMax(textWidth, label->fontMetrics().horizontalAdvance(label->text()) + 1);
        }
        return QSize(m_symbolSize + symbolSpacing + textWidth, wrapped.height());
    }

    int m_symbolSize = 0;
};

QWidget *textBlock(const QString &title, const QString &message)
{
    auto *block = new BlockerText;
    block->setObjectName(u"review-blocker-text"_s);
    // Read as one element: symbol, title and message.
    block->setAccessibleName(title + u", "_s + message);
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(symbolSpacing);

    auto *titleLabel = new QLabel(title);
    titleLabel->setObjectName(u"review-blocker-title"_s);
    titleLabel->setFont(AppFonts::subheadline(QFont::DemiBold));
    titleLabel->setWordWrap(true);
    auto *messageLabel = new QLabel(message);
    messageLabel->setObjectName(u"review-blocker-message"_s);
    // Messages name addresses and values from the contact file: never markup.
    titleLabel->setTextFormat(Qt::PlainText);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setFont(AppFonts::subheadline());
    messageLabel->setWordWrap(true);
    QPalette secondary = messageLabel->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    messageLabel->setPalette(secondary);

    const int size = titleLabel->fontMetrics().height();
    // sizeHint() counts on this; left at 0, the row would be chosen a symbol's width too early.
    block->m_symbolSize = size;
    auto *symbol = new QLabel;
    symbol->setPixmap(SymbolIcons::pixmap(u"exclamationmark.triangle.fill"_s, size,
                                          statusToneColor(StatusTone::orange, block->palette()),
                                          block->devicePixelRatioF()));
    symbol->setFixedSize(size, size);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(titleLabel);
    column->addWidget(messageLabel);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addLayout(column, 1);
    return block;
}

} // namespace

ReviewBlockerCard::ReviewBlockerCard(const QString &title, const QString &message, const QString &actionTitle,
                                     std::function<void()> action, QWidget *parent)
    : ReviewWarningPanel(columnSpacing, parent)
{
    setObjectName(u"review-blocker"_s);
    m_text = textBlock(title, message);
    m_row = new QHBoxLayout;
    m_row->setSpacing(rowSpacing);
    m_row->addWidget(m_text, 1);
    contentLayout()->addLayout(m_row);
    // A caption without an action, or the reverse, gives no button, and m_button stays null.
    if (!actionTitle.isEmpty() && action) {
        m_button = new QPushButton(actionTitle);
        m_button->setObjectName(u"review-blocker-action"_s);
        m_button->setAutoDefault(false);
        m_button->setFont(AppFonts::subheadline());
        connect(m_button, &QPushButton::clicked, this, std::move(action));
        placeButton(false);
    }
}

void ReviewBlockerCard::resizeEvent(QResizeEvent *event)
{
    ReviewWarningPanel::resizeEvent(event);
    if (!m_button)
        return;
    // The row is used when the text fits on one line beside the button.
    const int available = contentsRect().width() - 2 * padding;
    // Neither hint depends on where the button stands now, so the choice cannot flip back and
    // forth. With a text of 300 and a button of 90 the row needs 300 + 8 + 10 + 90 = 408: it is
    // used at 408 and given up at 407.
    const int rowWidth = m_text->sizeHint().width() + minimumGap + rowSpacing + m_button->sizeHint().width();
    placeButton(available >= rowWidth);
}

void ReviewBlockerCard::placeButton(bool beside)
{
    // Before its first placement the button has no parent, so that call goes through although
    // m_buttonBeside is already false.
    if (m_button->parentWidget() && beside == m_buttonBeside)
        return;
    m_buttonBeside = beside;
    if (beside) {
        contentLayout()->removeWidget(m_button);
        m_row->addSpacing(minimumGap);
        m_row->addWidget(m_button, 0, Qt::AlignVCenter);
    } else {
        // On the first call the row holds just the text, so nothing is removed and the count check
        // protects the text.
        m_row->removeWidget(m_button);
        // The gap before the button goes with it.
        if (m_row->count() > 1)
            delete m_row->takeAt(m_row->count() - 1);
        contentLayout()->addWidget(m_button, 0, Qt::AlignLeft);
    }
}

} // namespace kestrelay
