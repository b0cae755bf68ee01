#pragma once

#include "model/AttachmentRecord.h"
#include "richtext/AttributedText.h"
#include "views/review/ReviewScreenModel.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QScrollArea;

// The recipient's message as the mail client would show it ("review-page"): the header rows on a
// faint grey band, the body in the read-only preview, and a strip of the attachments' names when
// there are any. The page is white and its texts black whatever the palette. GUI thread only.

namespace kestrelay {

class RichTextPreview;

class ReviewPreviewPage : public QWidget
{
    Q_OBJECT

public:
    explicit ReviewPreviewPage(QWidget *parent = nullptr);

    // Replaces the header rows and the attachments only when they changed, and the body only
    // when it differs, so an unchanged redraw keeps the reader's selection and scroll position.
    void setContent(const QList<ReviewHeaderRow> &rows, const AttributedText &body,
                    const QList<AttachmentRecord> &attachments);

    // The height the page asks for in a scrolling column; it may be squeezed to its minimum.
    void setIdealHeight(int height);
    QSize sizeHint() const override;

    RichTextPreview *preview() const { return m_preview; }
    const QList<ReviewHeaderRow> &rows() const { return m_rows; }
    // None while there are no attachments.
    QWidget *attachmentStrip() const;

private:
    void setRows(const QList<ReviewHeaderRow> &rows);
    void setAttachments(const QList<AttachmentRecord> &attachments);

    QWidget *m_header;
    QGridLayout *m_grid;
    RichTextPreview *m_preview;
    QWidget *m_attachmentDivider;
    QScrollArea *m_attachmentScroll;
    QHBoxLayout *m_chips;
    QList<ReviewHeaderRow> m_rows;
    QList<QString> m_attachmentNames;
    int m_idealHeight = 0;
};

} // namespace kestrelay
