/*
 * Lays out a scrolling form that edits a MailDraftAssistant owned elsewhere and mirrors its state.
 * Input runs one way: the editor and the two pickers write to the assistant from their change
 * signals, and nothing here writes back into them after they are built. Output runs the other way:
 * briefChanged refreshes the count, and stateChanged makes showState choose between failure row,
 * progress row and suggestion. The make functions create the widgets that these two slots fill, so
 * the constructor calls them before it connects anything.
 */
#include "views/compose/MailDraftForm.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "text/MailDraftChoices.h"
#include "text/MailIntelligence.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/RowOrColumnBox.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/MailDraftAssistant.h"
#include "views/compose/MailIntelligencePrivacyLabel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Serves as the visible label above a field; labelled() later moves it into its own box and ties
// it to that field.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppFonts::body(QFont::DemiBold));
    return label;
}

QLabel *secondary(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppFonts::subheadline());
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A picker over every case, each shown by its title and identified by its name.
template<typename Choice, std::size_t N>
QComboBox *picker(const QString &objectName, const QString &accessibleName, const std::array<Choice, N> &choices,
                  Choice current, QWidget *parent)
{
    // title() and identifier() are chosen by overload on the Choice type, so one template serves
    // both tones and lengths. The identifier is stored as item data, which lets the change
    // handlers map a selection back to a value without depending on the translated title.
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    for (Choice choice : choices)
        box->addItem(title(choice), identifier(choice));
    // Selects by identifier, not by position, so the order of the array can change freely. The
    // callers connect currentIndexChanged after this returns, so the starting selection isn't
    // written back to the assistant.
    box->setCurrentIndex(box->findData(identifier(current)));
    return box;
}

// Adding label and field to the layout makes the new box their parent, whatever parent they were
// created with. The buddy link connects the label to the field for keyboard mnemonics and
// assistive technology.
QWidget *labelled(QLabel *label, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

} // namespace

// Keeps a reference to the assistant and takes no ownership. The closing calls to showCount and
// showState bring the widgets in line with whatever brief and state the assistant already holds,
// since signals report just later changes.
MailDraftForm::MailDraftForm(MailDraftAssistant &assistant, QWidget *parent)
    : QWidget(parent)
    , m_assistant(assistant)
{
    setObjectName(u"mail-draft-form"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the column follow the width of the viewport, so wrapped labels reflow; with the
    // horizontal scroll bar off, a long suggestion grows downwards and scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto *column = new QWidget(scroll);
    // QScrollArea turns on background filling for the widget it is given, and this role decides
    // the colour it is filled with.
    column->setBackgroundRole(QPalette::Window);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(makeBriefSection());
    layout->addWidget(makeChoices());
    layout->addWidget(makeStatus());
    layout->addWidget(makeSuggestion());
    layout->addWidget(new MailIntelligencePrivacyLabel(column));
    layout->addStretch(1);
    // Set once the column has its layout: QScrollArea requires that order, and a layout added
    // afterwards would leave the column invisible.
    scroll->setWidget(column);

    connect(&m_assistant, &MailDraftAssistant::briefChanged, this, &MailDraftForm::showCount);
    connect(&m_assistant, &MailDraftAssistant::stateChanged, this, &MailDraftForm::showState);
    showCount();
    showState();
}

QWidget *MailDraftForm::makeBriefSection()
{
    auto *section = new QWidget(this);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_brief = new QPlainTextEdit(section);
    m_brief->setObjectName(u"draft-brief"_s);
    m_brief->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Beskrivning av mejlet")));
    // Tab moves on to the next control instead of typing a tab character, so the form can be
    // walked through by keyboard.
    m_brief->setTabChangesFocus(true);
    m_brief->setFont(AppFonts::body());
    m_brief->setFixedHeight(briefHeight);
    // Filled before textChanged is connected, so loading the existing brief doesn't count as an
    // edit.
    m_brief->setPlainText(m_assistant.brief());
    // A rounded field with a thin outline, as text editors in sheets are drawn.
    m_brief->setStyleSheet(u"QPlainTextEdit { background: palette(base); border: 1px solid palette(mid); "
                           u"border-radius: 6px; padding: 4px; }"_s);
    // Passes the full text on at each change. The resulting briefChanged updates the count label
    // and leaves the editor alone, so the caret and undo history survive typing.
    connect(m_brief, &QPlainTextEdit::textChanged, this, [this] { m_assistant.setBrief(m_brief->toPlainText()); });
    layout->addWidget(labelled(caption(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Vad ska mejlet handla om?")), section),
                               m_brief, section));

    auto *under = new QHBoxLayout;
    under->addWidget(
        secondary(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                           "Skriv syfte, mottagare och vad de ska göra. Förslaget ändrar inget "
                                           "förrän du använder det.")),
                  section));
    under->addStretch(1);
    m_count = secondary(QString(), section);
    m_count->setObjectName(u"draft-brief-count"_s);
    under->addWidget(m_count);
    layout->addLayout(under);
    return section;
}

QWidget *MailDraftForm::makeChoices()
{
    auto *row = new RowOrColumnBox(spacing, this);
    const QString toneName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ton"));
    m_tone = picker(u"draft-tone"_s, toneName, allMailDraftTones, m_assistant.tone(), row);
    // The lookup gives an optional: item data that matches no tone leaves the assistant's tone as
    // it was. The length picker below works the same way.
    connect(m_tone, &QComboBox::currentIndexChanged, this, [this] {
        if (const auto tone = mailDraftToneFromIdentifier(m_tone->currentData().toString()))
            m_assistant.setTone(*tone);
    });
    row->addWidget(labelled(caption(toneName, row), m_tone, row));

    const QString lengthName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Längd"));
    m_length = picker(u"draft-length"_s, lengthName, allMailDraftLengths, m_assistant.length(), row);
    connect(m_length, &QComboBox::currentIndexChanged, this, [this] {
        if (const auto length = mailDraftLengthFromIdentifier(m_length->currentData().toString()))
            m_assistant.setLength(*length);
    });
    row->addWidget(labelled(caption(lengthName, row), m_length, row));
    row->addStretch();
    return row;
}

// Creates both status rows at once and leaves it to showState to hide what doesn't apply. Hidden
// rows take no height in the layout.
QWidget *MailDraftForm::makeStatus()
{
    auto *status = new QWidget(this);
    auto *layout = new QVBoxLayout(status);
    layout->setContentsMargins(0, 0, 0, 0);

    m_failure = new QWidget(status);
    m_failure->setObjectName(u"draft-failure"_s);
    auto *failureRow = new QHBoxLayout(m_failure);
    failureRow->setContentsMargins(0, 0, 0, 0);
    auto *symbol = new QLabel(m_failure);
    symbol->setPixmap(SymbolIcons::pixmap(u"exclamationmark.triangle", 14, palette().color(QPalette::PlaceholderText),
                                          devicePixelRatioF(), style()));
    failureRow->addWidget(symbol, 0, Qt::AlignTop);
    m_failureText = new QLabel(m_failure);
    m_failureText->setObjectName(u"draft-failure-text"_s);
    m_failureText->setWordWrap(true);
    // The failure text is shown literally, so characters such as < or & in it aren't read as
    // markup.
    m_failureText->setTextFormat(Qt::PlainText);
    m_failureText->setForegroundRole(QPalette::PlaceholderText);
    failureRow->addWidget(m_failureText, 1);
    layout->addWidget(m_failure);

    m_loading = new QWidget(status);
    m_loading->setObjectName(u"draft-loading"_s);
    auto *loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    auto *progress = new QProgressBar(m_loading);
    // A range from 0 to 0 puts the bar in its busy mode, since there is no known amount of
    // progress to show.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(80);
    loadingRow->addWidget(progress);
    loadingRow->addWidget(new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapar förslag…")), m_loading));
    loadingRow->addStretch(1);
    layout->addWidget(m_loading);
    return status;
}

QWidget *MailDraftForm::makeSuggestion()
{
    m_suggestion = new QFrame(this);
    m_suggestion->setObjectName(u"draft-suggestion"_s);
    auto *layout = new QVBoxLayout(m_suggestion);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // Builds the labels for subject and body alike. Plain text format means that a draft
    // containing <b> shows those characters instead of turning bold, and the interaction flags let
    // the user copy parts of the draft without applying it.
    const auto selectable = [this](const QString &name) {
        auto *label = new QLabel(m_suggestion);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return label;
    };
    m_subject = selectable(u"draft-suggestion-subject"_s);
    m_subject->setFont(AppFonts::body(QFont::DemiBold));
    layout->addWidget(m_subject);
    layout->addWidget(sunkenDivider(m_suggestion));
    m_body = selectable(u"draft-suggestion-body"_s);
    m_body->setFont(AppFonts::body());
    layout->addWidget(m_body);
    return m_suggestion;
}

// Both numbers go through the user's locale, so 1200 reads "1,200" in US English. The two-argument
// arg() replaces both markers in one pass.
void MailDraftForm::showCount()
{
    m_count->setText(u"%1/%2"_s.arg(QLocale().toString(graphemeCount(m_assistant.brief())),
                                    QLocale().toString(MailIntelligence::maximumBriefLength)));
}

// Shows at most one of the three parts, because each is tied to a different kind; a state that is
// none of failed, loading or ready hides them all. The texts are assigned in every state, so a
// part that becomes visible carries the current state's text and not that of an earlier request.
void MailDraftForm::showState()
{
    const DraftAssistantState &state = m_assistant.state();
    m_failure->setVisible(state.kind == DraftAssistantState::Kind::failed);
    m_failureText->setText(state.failureText);
    m_loading->setVisible(state.kind == DraftAssistantState::Kind::loading);
    m_suggestion->setVisible(state.kind == DraftAssistantState::Kind::ready);
    m_subject->setText(state.suggestion.subject);
    m_body->setText(state.suggestion.body);
}

} // namespace kestrelay
