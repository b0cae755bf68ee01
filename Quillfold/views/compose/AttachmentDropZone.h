#pragma once

#include <QWidget>

// What the attachments section shows while the campaign has no attachment: a rounded area with a
// dashed border that invites files to be dropped on the card, and that lights up in the accent
// colour while files are dragged over it. The drop itself is the section's; the zone only shows
// whether one is under way. Everything in it is painted, so assistive technology meets one element,
// "Bilageområde", with the hint as its description. GUI thread only.

namespace kestrelay {

class AttachmentDropZone : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 10;
    static constexpr int verticalPadding = 22;
    static constexpr int horizontalPadding = 8;
    static constexpr int spacing = 7;
    static constexpr int symbolSize = 22;
    static constexpr qreal dashLength = 6;
    static constexpr qreal gapLength = 5;

    // How the border and the background are drawn in either state.
    struct Look
    {
        QColor fill; // transparent when not targeted
        QColor stroke;
        qreal strokeWidth;
    };
    static Look look(bool dropTarget, const QPalette &palette);

    explicit AttachmentDropZone(QWidget *parent = nullptr);

    void setDropTarget(bool dropTarget);
    bool isDropTarget() const { return m_dropTarget; }
    // "Dra en eller flera filer hit", or "Släpp filerna här" while files are dragged over the card.
    QString headline() const;
    static QString hint();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dropTarget = false;
};

} // namespace kestrelay
