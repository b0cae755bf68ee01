#pragma once

#include "editor/ContentHeightReport.h"
#include "editor/RichTextCommitSchedule.h"
#include "editor/RichTextFormatter.h"
#include "richtext/MailTextStyle.h"

#include <QByteArray>
#include <QPointer>
#include <QTextEdit>
#include <QUuid>

#include <functional>

// The one editor of every rich-text field: the compose step's message and variants, and the
// signature and closing editors. It shows RTF from its screen on a white page and writes the
// edited text back as RTF through a write function the screen binds when it creates the editor
// (to one message variant or one closing, for the editor's whole life: a screen that switches
// variants deletes the editor and makes a new one, and the old one writes its pending text to
// its own target as it goes).
//
// Writing back: the RichTextCommitSchedule writes a pause (the commit delay) after the last
// change; leaving the editor writes a pending change at once, as do deleting the editor and
// commitEdits() (that one also with nothing pending). Loading text is not a change, and
// the formatting operations decide for themselves whether they write now or after the pause.
// Opening a menu or switching windows is not leaving the editor.
//
// The editor answers the bus requests addressed to its identifier (token, traits, style,
// Writing Tools' focus request) and the list toggle while it is its window's focus widget. It
// registers with the command context, when there is one, while it has
// the focus, so that the Format menu acts on it.
//
// Pasted and dropped text arrives in the base style's family, size and colour, keeping its bold,
// italic, underline and links; an image alone pastes nothing. There is no link detection or
// spell checking. GUI thread only.

namespace kestrelay {

class Clock;
class EditorBus;
class MailTextEditorCommandContext;

class RichTextEditor : public QTextEdit, private RichTextCommitSource
{
    Q_OBJECT

public:
    static constexpr int documentMargin = 12;
    static constexpr int minimumContentHeight = 44;

    // What the process gives every editor. The context may be missing (the editor then works but
    // never registers).
    struct Environment
    {
        Clock &clock;
        EditorBus &bus;
        MailTextEditorCommandContext *commandContext = nullptr;
    };

    // What the hosting screen gives the editor when it creates it.
    struct Setup
    {
        QByteArray rtfData;
        // Receives every commit, also of bytes equal to the last ones.
        std::function<void(const QByteArray &)> write;
        QUuid editorID;
        MailTextStyle baseStyle;
        // Localised by the screen: "Meddelandetext" or "Signatur".
        QString accessibleName;
        // Seconds from the last change to the write; negative counts as 0.
        double commitDelay = 0;
    };

    RichTextEditor(const Environment &environment, Setup setup, QWidget *parent = nullptr);
    // Writes a pending change (an open composition included) and leaves the command context.
    ~RichTextEditor() override;

    const QUuid &editorID() const { return m_editorID; }

    // The screen's current value. It replaces the text only while no change is pending and when
    // its bytes differ from those last loaded or written, so the echo of an older value never
    // overwrites what the user is typing. A load leaves nothing to undo.
    void setRtfData(const QByteArray &data);
    // Normalised. New typing and pastes take it; text already there keeps its style.
    void setBaseStyle(const MailTextStyle &style);
    const MailTextStyle &baseStyle() const { return m_formatter.baseStyle(); }
    void setCommitDelay(double seconds);
    double commitDelay() const { return m_commits.delay(); }

    const QByteArray &lastData() const { return m_commits.lastData(); }
    bool hasPendingTextChange() const { return m_commits.hasPendingChange(); }
    RichTextCommitSchedule::State commitState() const { return m_commits.state(); }
    // Writes the text now, pending or not, an open composition accepted first: what the screen
    // that made the editor asks before it reads the text back (a step change, a save, quitting).
    void commitEdits() { commit(true); }

    // While on, contentHeightChanged() reports the height of the text and its margins, rounded up
    // to a whole point and at least minimumContentHeight, whenever it changes by a point or
    // more. Reports arrive queued, never from inside a layout or an edit.
    void setMeasuresContentHeight(bool on);
    bool measuresContentHeight() const { return m_heightReport->isActive(); }

signals:
    void contentHeightChanged(int height);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // RichTextCommitSource
    bool hasComposition() const override;
    void acceptComposition() override;
    bool isModified() const override;
    QByteArray takeRtfData() override;

    void connectBus(EditorBus &bus);
    void load(const QByteArray &data);
    void textEdited();
    void commit(bool force);
    void resetTypingFormat();
    // Gives the caret the base font when its format has none.
    void keepTypingInAFont(const QTextCharFormat &format);
    bool isFocusOfItsWindow() const;
    // Runs a formatting operation on the selection and the typing format, then writes the text
    // as the operation asks.
    void format(const std::function<EditCommit(QTextCursor &, QTextCharFormat &)> &operation);
    QPointer<MailTextEditorCommandContext> m_commandContext;
    const QUuid m_editorID;
    RichTextFormatter m_formatter;
    RichTextCommitSchedule m_commits;
    ContentHeightReport *m_heightReport;
    // Set while the editor changes its own document (a load, a paste, a formatting operation, an
    // accepted composition): QTextEdit reports those, and format-only changes, as textChanged()
    // too, but they are no typing of the user's.
    int m_ownChanges = 0;
};

} // namespace kestrelay
