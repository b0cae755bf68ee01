#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The drafting form of the drafting sheet, shown while drafting is switched on: the brief in a
// multi-line editor with a hint and a character count under it, the tone and length pickers (side
// by side when there is room), what the last request came to (a failure text, or a progress
// indicator while loading), the offered draft as selectable text, and the privacy label. It edits
// the assistant and follows its state. GUI thread only.

namespace kestrelay {

class MailDraftAssistant;

class MailDraftForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 16;
    static constexpr int briefHeight = 130;

    // The assistant must outlive the form.
    explicit MailDraftForm(MailDraftAssistant &assistant, QWidget *parent = nullptr);

private:
    QWidget *makeBriefSection();
    QWidget *makeChoices();
    QWidget *makeStatus();
    QWidget *makeSuggestion();
    void showCount();
    void showState();

    MailDraftAssistant &m_assistant;
    QPlainTextEdit *m_brief = nullptr;
    QLabel *m_count = nullptr;
    QComboBox *m_tone = nullptr;
    QComboBox *m_length = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_failureText = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_suggestion = nullptr;
    QLabel *m_subject = nullptr;
    QLabel *m_body = nullptr;
};

} // namespace kestrelay
