#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

// A rounded rectangle behind a column of content: the small tinted panels of the screens (hint
// cards, sender cards, notices). The owner sets the fill and the outline and fills
// contentLayout(), which sits `padding` inside the panel. The panel takes the width it is given.
// GUI thread only.

namespace kestrelay {

class RoundedPanel : public QWidget
{
    Q_OBJECT

public:
    RoundedPanel(qreal cornerRadius, int padding, int spacing, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_layout; }

    QColor fill() const { return m_fill; }
    void setFill(const QColor &fill);
    // An invalid colour or a width of 0 draws no outline.
    QColor stroke() const { return m_stroke; }
    void setStroke(const QColor &stroke, qreal width = 1.0);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const qreal m_cornerRadius;
    QVBoxLayout *m_layout;
    QColor m_fill;
    QColor m_stroke;
    qreal m_strokeWidth = 0;
};

// `color` with its alpha set to `opacity`.
QColor withOpacity(QColor color, qreal opacity);

} // namespace kestrelay
