/*
 * Shows a value in a read-only text view and tells its owner how much height the text needs. A
 * changed value replaces the document's text and then requests a measurement; the constructor
 * requests one too, for the still empty document. The results are passed on as
 * contentHeightChanged().
 */
#include "editor/RichTextPreview.h"

#include "editor/RichTextDocument.h"
#include "editor/WhitePage.h"

namespace kestrelay {

RichTextPreview::RichTextPreview(QWidget *parent)
    : QTextEdit(parent)
{
    applyWhitePage(*this);
    setReadOnly(true);
    // Set after setReadOnly(), which replaces these flags with its own choice.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    // Keyboard selection stays (Shift+arrows, copy), but a blinking caret would make the finished
    // text look editable.
    setCursorWidth(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowsVerticalScroller(true);
    document()->setDocumentMargin(documentMargin);

    m_heightReport = new ContentHeightReport(minimumContentHeight, document(), this);
    connect(m_heightReport, &ContentHeightReport::heightChanged, this, &RichTextPreview::contentHeightChanged);
    m_heightReport->requestMeasurement();
}

void RichTextPreview::setValue(const AttributedText &value)
{
    if (value == m_value)
        return;
    m_value = value;
    RichTextDocument::setText(*document(), value);
    m_heightReport->requestMeasurement();
}

void RichTextPreview::setShowsVerticalScroller(bool shows)
{
    setVerticalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool RichTextPreview::showsVerticalScroller() const
{
    // True under the as-needed policy even while the text fits and no bar is visible.
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

} // namespace kestrelay
