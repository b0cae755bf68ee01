#pragma once

#include <QWidget>

class QVBoxLayout;

// The orange panel the review step draws its warnings on: a light orange rounded rectangle that
// takes the full width, with 10 px of space around its content. The owner fills layout(). GUI
// thread only.

namespace kestrelay {

class ReviewWarningPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 10;
    static constexpr qreal cornerRadius = 9.0;
    static constexpr qreal fillOpacity = 0.09;

    explicit ReviewWarningPanel(int spacing, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
};

// A line of the review step's side column: a symbol and a subheadline text beside it, both in
// `color` (none: the palette's text colour). The text wraps.
QWidget *reviewSymbolLabel(const QString &symbol, const QString &text, const QColor &color, QWidget *parent = nullptr);

} // namespace kestrelay
