#pragma once

#include <QLabel>

#include <utility>

// A label that gives up width: when the text does not fit it is cut with an ellipsis (at the end,
// or in the middle where both ends of a text such as an address matter). One line by default; with
// more lines allowed, the text wraps at word boundaries and only its last allowed line is cut, and
// the label is as tall as the lines it shows at its width. fullText() and the accessible name keep
// the whole text. GUI thread only.

namespace kestrelay {

class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(Qt::TextElideMode mode = Qt::ElideRight, QWidget *parent = nullptr);

    QString fullText() const { return m_text; }
    void setFullText(const QString &text);
    // Outside text (a name, an address): shown through outsideText(), while the accessible name
    // keeps the text as it is.
    void setOutsideText(const QString &text);
    // The text as drawn at the current width.
    QString shownText() const { return QLabel::text(); }
    bool isCut() const { return m_cut; }
    // While the text is cut, a tool tip shows it whole (off by default: most labels sit where a
    // tool tip of their own would hide one of their container's).
    void setToolTipWhenCut(bool on);
    // At most this many lines (1 by default).
    void setMaximumLineCount(int lines);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateShownText();
    // The text wrapped in at most m_maximumLines lines of `width`, the last one cut where the text
    // needs more; whether it was cut.
    std::pair<QString, bool> wrappedText(int width) const;
    void updateToolTip();

    Qt::TextElideMode m_mode;
    QString m_text;
    // What the accessible name and the tool tip say: the text before outsideText() framed it.
    QString m_spokenText;
    bool m_toolTipWhenCut = false;
    int m_maximumLines = 1;
    bool m_cut = false;
};

} // namespace kestrelay
