#include "editor/RichTextEditor.h"

#include "editor/EditorBus.h"
#include "editor/MailTextEditorCommandContext.h"
#include "editor/PastedText.h"
#include "editor/RichTextDocument.h"
#include "editor/WhitePage.h"
#include "foundation/Localization.h"
#include "richtext/RichTextConversion.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

int documentTextLength(const QTextDocument &document)
{
    return std::max(0, document.characterCount() - 1);
}

} // namespace

RichTextEditor::RichTextEditor(const Environment &environment, Setup setup, QWidget *parent)
    : QTextEdit(parent)
    , m_commandContext(environment.commandContext)
    , m_editorID(setup.editorID)
    , m_formatter(setup.baseStyle)
    , m_commits(environment.clock, *this, *this, setup.rtfData, std::move(setup.write), setup.commitDelay)
{
    applyWhitePage(*this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAccessibleName(setup.accessibleName);
    setAccessibleDescription(uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Formaterad text. Använd verktygsraden ovanför för stil och variabler.")));
    document()->setDocumentMargin(documentMargin);

    m_heightReport = new ContentHeightReport(minimumContentHeight, document(), this);
    m_heightReport->setActive(false);
    connect(m_heightReport, &ContentHeightReport::heightChanged, this, &RichTextEditor::contentHeightChanged);
    connect(this, &QTextEdit::textChanged, this, &RichTextEditor::textEdited);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::keepTypingInAFont);
    connectBus(environment.bus);
    load(setup.rtfData);
}

RichTextEditor::~RichTextEditor()
{
    // What QTextEdit's own destruction does to the document is no edit to write.
    disconnect(this, &QTextEdit::textChanged, this, nullptr);
    m_commits.commit(m_commits.hasPendingChange());
    if (m_commandContext)
        m_commandContext->unregisterTextView(this);
}

void RichTextEditor::connectBus(EditorBus &bus)
{
    connect(&bus, &EditorBus::tokenInsertionRequested, this, [this](const MailTextInsertionRequest &request) {
        if (request.editorID != m_editorID)
            return;
        format([&](QTextCursor &selection, QTextCharFormat &typing) {
            return m_formatter.insertToken(selection, typing, request.text);
        });
        setFocus(Qt::OtherFocusReason);
    });
    connect(&bus, &EditorBus::listToggleRequested, this, [this] {
        if (!isFocusOfItsWindow())
            return;
        format([&](QTextCursor &selection, QTextCharFormat &typing) {
            return m_formatter.toggleBulletList(selection, typing);
        });
    });
    connect(&bus, &EditorBus::textTraitToggleRequested, this, [this](const MailTextTraitRequest &request) {
        if (request.editorID != m_editorID)
            return;
        setFocus(Qt::OtherFocusReason);
        format([&](QTextCursor &selection, QTextCharFormat &typing) {
            return m_formatter.toggleTrait(selection, typing, request.trait);
        });
    });
    connect(&bus, &EditorBus::textFormatRequested, this, [this](const MailTextFormatRequest &request) {
        if (request.editorID != m_editorID)
            return;
        format([&](QTextCursor &selection, QTextCharFormat &typing) {
            return m_formatter.applyFormat(selection, typing, request.style);
        });
        // The popup that sent the style has the focus until it closes, after this returns.
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    });
    connect(&bus, &EditorBus::writingToolsRequested, this, [this](const QUuid &editorID) {
        if (editorID == m_editorID)
            setFocus(Qt::OtherFocusReason);
    });
}

void RichTextEditor::setRtfData(const QByteArray &data)
{
    if (m_commits.acceptsValue(data))
        load(data);
}

void RichTextEditor::setBaseStyle(const MailTextStyle &style)
{
    m_formatter.setBaseStyle(style);
}

void RichTextEditor::setCommitDelay(double seconds)
{
    m_commits.setDelay(seconds);
}

void RichTextEditor::setMeasuresContentHeight(bool on)
{
    m_heightReport->setActive(on);
}

void RichTextEditor::keyPressEvent(QKeyEvent *event)
{
    // Tab is typed into the text; Ctrl+Tab and Ctrl+Shift+Tab leave the editor, as they leave the
    // desktop's own text views, so the keyboard is never caught here. QTextEdit would keep them.
    const bool leaves =
        (event->modifiers() & Qt::ControlModifier) && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab);
    if (leaves) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextEditor::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (m_commandContext)
        m_commandContext->registerTextView(this, m_editorID);
}

void RichTextEditor::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // A menu or popup opening over the editor, or another window becoming active, leaves the
    // editor the focus of its window: editing goes on, and the Format menu still targets it.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    commit(false);
    if (m_commandContext)
        m_commandContext->unregisterTextView(this);
}

bool RichTextEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source
        && (source->hasFormat(u"text/rtf"_s) || source->hasFormat(u"application/rtf"_s)
            || QTextEdit::canInsertFromMimeData(source));
}

void RichTextEditor::insertFromMimeData(const QMimeData *source)
{
    const std::optional<AttributedText> pasted = source ? PastedText::read(*source) : std::nullopt;
    if (!pasted || pasted->isEmpty())
        return;
    QTextDocument &document = *this->document();
    QTextCursor selection = textCursor();
    const int selectionStart = selection.selectionStart();
    const int selectionLength = selection.selectionEnd() - selectionStart;
    const int lengthBefore = documentTextLength(document);
    {
        const QScopedValueRollback ownChange(m_ownChanges, m_ownChanges + 1);
        // The text and its restyling are one undo step.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        RichTextDocument::insert(selection, *pasted);
        const PastedText::Range range =
            PastedText::range(selectionStart, selectionLength, lengthBefore, documentTextLength(document));
        const AttributedText before = RichTextDocument::positionalText(document, range.start, range.length);
        AttributedText after = before;
        if (applyMailTextStyle(baseStyle(), after, 0, after.length()))
            RichTextDocument::writeChangedAttributes(document, range.start, before, after);
        edit.endEditBlock();
        setTextCursor(selection);
        resetTypingFormat();
    }
    m_commits.changed();
}

bool RichTextEditor::hasComposition() const
{
    const QTextLayout *layout = textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

void RichTextEditor::acceptComposition()
{
    QInputMethodEvent event;
    event.setCommitString(textCursor().block().layout()->preeditAreaText());
    {
        const QScopedValueRollback ownChange(m_ownChanges, m_ownChanges + 1);
        inputMethodEvent(&event);
    }
    // The input method still holds the composition we took over; only ours may be dropped.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

bool RichTextEditor::isModified() const
{
    return document()->isModified();
}

QByteArray RichTextEditor::takeRtfData()
{
    document()->setModified(false);
    return rtfDataFromAttributedString(RichTextDocument::text(*document()));
}

void RichTextEditor::load(const QByteArray &data)
{
    // The text under a composition cannot be replaced; the screen's value comes again later.
    if (hasComposition())
        return;
    m_commits.loaded(data);
    {
        const QScopedValueRollback ownChange(m_ownChanges, m_ownChanges + 1);
        RichTextDocument::setText(*document(), attributedStringFromRTF(data));
        setTextCursor(QTextCursor(document()));
        resetTypingFormat();
    }
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    m_heightReport->requestMeasurement();
}

void RichTextEditor::textEdited()
{
    // Loads and the editor's own operations report through textChanged() as well; they decide for
    // themselves whether anything is written.
    if (m_ownChanges > 0)
        return;
    m_commits.changed();
}

void RichTextEditor::commit(bool force)
{
    if (m_commits.commit(force))
        m_heightReport->requestMeasurement();
}

void RichTextEditor::resetTypingFormat()
{
    setCurrentCharFormat(m_formatter.typingFormat(baseStyle(), std::nullopt));
}

void RichTextEditor::keepTypingInAFont(const QTextCharFormat &format)
{
    // A new or emptied paragraph can hand the caret a format without any font: what is typed
    // there would show in the widget's small default font while it is written in the campaign's.
    // The caret takes the base font (other attributes as they were), so the screen shows what is
    // stored. With a selection the format is the selection's, not the caret's, and stays.
    if (textCursor().hasSelection() || RichTextDocument::hasFont(format))
        return;
    QTextCharFormat typing = format;
    typing.merge(RichTextDocument::fontFormat(m_formatter.typingFormat(baseStyle(), std::nullopt)));
    setCurrentCharFormat(typing);
}

bool RichTextEditor::isFocusOfItsWindow() const
{
    return window()->focusWidget() == this;
}

void RichTextEditor::format(const std::function<EditCommit(QTextCursor &, QTextCharFormat &)> &operation)
{
    QTextCursor selection = textCursor();
    QTextCharFormat typing = currentCharFormat();
    EditCommit commit = EditCommit::None;
    {
        const QScopedValueRollback ownChange(m_ownChanges, m_ownChanges + 1);
        commit = operation(selection, typing);
        setTextCursor(selection);
        // With a selection, setting the typing format would restyle the selected text: typing
        // over it takes the format of its last character, which the operation already set.
        if (!selection.hasSelection())
            setCurrentCharFormat(typing);
    }
    switch (commit) {
    case EditCommit::None:
        break;
    case EditCommit::Schedule:
        m_commits.changed();
        break;
    case EditCommit::Now:
        this->commit(true);
        break;
    }
}

} // namespace kestrelay
