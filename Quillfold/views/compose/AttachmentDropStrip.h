#pragma once

#include <QWidget>

// The line under a campaign's attachments that says more files may be dropped on the card: the
// symbol and "Dra fler filer hit eller använd Lägg till", in the accent colour on a light accent
// background while files are dragged over the card, in the secondary colour otherwise. Painted,
// and as wide as it is given. GUI thread only.

namespace kestrelay {

class AttachmentDropStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 8;
    static constexpr int verticalPadding = 9;
    static constexpr int spacing = 7;
    static constexpr int symbolSize = 14;

    explicit AttachmentDropStrip(QWidget *parent = nullptr);

    void setDropTarget(bool dropTarget);
    bool isDropTarget() const { return m_dropTarget; }
    static QString text();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dropTarget = false;
};

} // namespace kestrelay
