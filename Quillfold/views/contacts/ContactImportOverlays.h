#pragma once

#include <QWidget>

// The two layers the contact import puts over the library: the processing panel, centred while a
// file is read or its contacts built, and the drop zone over the whole screen while a file is
// dragged over it. Each is one accessibility element. Their owner places them. GUI thread only.

namespace kestrelay {

class ContactImportProcessingOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit ContactImportProcessingOverlay(QWidget *parent = nullptr);
    // Centres the panel in the parent's rectangle.
    void placeIn(const QRect &area);
};

class ContactFileDropZone : public QWidget
{
    Q_OBJECT

public:
    static constexpr int inset = 8;
    explicit ContactFileDropZone(QWidget *parent = nullptr);
    // Covers the area less the inset.
    void placeIn(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kestrelay
