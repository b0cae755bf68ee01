#pragma once

#include "editor/ContentHeightReport.h"
#include "richtext/AttributedText.h"

#include <QTextEdit>

// Shows a finished text read-only: the compose step shows a sender's closing in it, the review
// step a recipient's rendered message. The text can be selected and copied, not edited, and is
// shown in its own fonts and colours on a white page (runs without a colour in black), whatever
// the desktop's palette.
//
// The owner sets the value whenever it redraws; the document is replaced only when the value
// differs from the one shown, so an unchanged redraw keeps the user's selection and costs
// nothing. contentHeightChanged() tells the owner the height of the text with its margins,
// rounded up to a whole point and at least 1, whenever it changes by a point or more; reports
// arrive queued, never from inside a layout or an update. GUI thread only.

namespace kestrelay {

class RichTextPreview : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int documentMargin = 10;
    static constexpr int minimumContentHeight = 1;

    explicit RichTextPreview(QWidget *parent = nullptr);

    void setValue(const AttributedText &value);
    const AttributedText &value() const { return m_value; }

    // On by default. The compose step turns it off and sizes the preview to its text; the review
    // step keeps it.
    void setShowsVerticalScroller(bool shows);
    bool showsVerticalScroller() const;

    int lastReportedContentHeight() const { return m_heightReport->lastReportedHeight(); }

signals:
    void contentHeightChanged(int height);

private:
    AttributedText m_value;
    ContentHeightReport *m_heightReport;
};

} // namespace kestrelay
