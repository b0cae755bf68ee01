/*
 * Builds a row of two buttons whose layout follows the width at hand. The constructor makes both
 * buttons once and registers two arrangements with the stack, each a width to ask for and a
 * builder that lays out the same two buttons. setState() then gives the send button its label,
 * which it lacks until then. Presses leave as the two signals, without the row acting on them.
 */
#include "views/send/SendActionRow.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/ButtonStyles.h"
#include "views/components/FirstFitStack.h"
#include "views/components/SymbolIcons.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int largeControlHeight = 32;

// The symbol is the button's only content until a caller sets a text. Expanding lets the buttons
// share a row's spare width, while Fixed keeps the height from growing past the size hint or the
// minimum of 32 px.
QPushButton *largeButton(const QString &name, QStringView symbol, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(SymbolIcons::icon(symbol));
    button->setMinimumHeight(largeControlHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void describe(QPushButton &button, const QString &help, const QString &hint)
{
    button.setToolTip(help);
    button.setAccessibleDescription(hint);
}

} // namespace

SendActionRow::SendActionRow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-actions"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new FirstFitStack(this);
    layout->addWidget(m_stack);
    m_schedule = largeButton(u"send-schedule"_s, u"clock", m_stack);
    m_schedule->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Schemalägg…")));
    m_send = largeButton(u"send-now"_s, u"paperplane.fill", m_stack);
    ButtonStyles::makeProminent(*m_send);
    connect(m_schedule, &QPushButton::clicked, this, &SendActionRow::schedulePressed);
    connect(m_send, &QPushButton::clicked, this, &SendActionRow::sendPressed);

    constexpr int spacing = 10;
    // Asks for both size hints plus the gap: hints of 120 and 180 px need 310. They are read when
    // the lambda runs, so a longer send label counts.
    m_stack->addArrangement({[this] { return m_schedule->sizeHint().width() + spacing + m_send->sizeHint().width(); },
                             [this] {
                                 auto *row = new QHBoxLayout;
                                 row->setContentsMargins(0, 0, 0, 0);
                                 row->setSpacing(spacing);
                                 row->addWidget(m_schedule);
                                 row->addWidget(m_send);
                                 return row;
                             }});
    // Needs 0 px, so it fits where the row does not. It has to come second, or it would fit first
    // at any width.
    m_stack->addArrangement({[] { return 0; },
                             [this] {
                                 auto *column = new QVBoxLayout;
                                 column->setContentsMargins(0, 0, 0, 0);
                                 column->setSpacing(spacing);
                                 column->addWidget(m_send);
                                 column->addWidget(m_schedule);
                                 return column;
                             }});
}

int SendActionRow::arrangement() const
{
    return m_stack->currentArrangement();
}

void SendActionRow::setState(qint64 queued, bool ready, const QString &guidance)
{
    const QString sendText = uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Skicka %n mejl nu"), queued);
    // The new label must be in place before rearrange(), as the width needed depends on its size
    // hint. An unchanged label leaves the layout alone.
    if (m_send->text() != sendText) {
        m_send->setText(sendText);
        m_stack->rearrange();
    }
    m_schedule->setEnabled(ready);
    m_send->setEnabled(ready);
    if (ready) {
        describe(*m_schedule, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj när utskicket ska starta")),
                 uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppnar inställningarna för schemalagd start")));
        describe(*m_send, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna bekräftelsen för att skicka utskicket nu")),
                 uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppnar en sista bekräftelse innan mejlen skickas")));
    } else {
        describe(*m_schedule, guidance, guidance);
        describe(*m_send, guidance, guidance);
    }
}

} // namespace kestrelay
