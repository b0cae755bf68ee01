#pragma once

#include "model/AttachmentRecord.h"

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QMimeData;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The compose step's attachments section: the campaign's attached files with their sizes, each
// removable at once, "Lägg till", and dropping files on the card. Without attachments it shows
// the dashed drop zone, with them the rows and the drop strip; both light up while files are
// dragged over the card, and a thin bar shows how far added files are copied. Only local files are
// taken from a drop. What becomes of the chosen or dropped files is the owner's (the actions): it
// copies them into the store and reports a failure. GUI thread only.

namespace kestrelay {

class AttachmentDropStrip;
class AttachmentDropZone;
class CampaignDocument;
class ComposeStepView;

class AttachmentsSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 12;

    struct Actions
    {
        // "Lägg till": the owner shows its file chooser.
        std::function<void()> chooseFiles;
        // Local files dropped on the card, in the order of the drop.
        std::function<void(const QStringList &filePaths)> importFiles;
    };

    // Drops are taken on the whole of the widget the section is placed in (its card) as well as
    // on the section itself.
    AttachmentsSection(CampaignDocument &document, Actions actions, QWidget *parent = nullptr);
    // The section of the compose step: "Lägg till" opens the step's file dialog, and dropped files
    // go to the step's import, whose alert explains a file that cannot be added.
    static AttachmentsSection *forComposeStep(ComposeStepView &step);

    // The local files of a drag's data, in order; empty when it carries none.
    static QStringList droppedFilePaths(const QMimeData &data);

    bool isDropTarget() const { return m_dropTarget; }
    AttachmentDropZone *dropZone() const { return m_zone; }
    AttachmentDropStrip *dropStrip() const { return m_strip; }
    QPushButton *addButton() const { return m_add; }
    QProgressBar *copyProgressBar() const { return m_progress; }
    // How far added files are copied, 0 to 1; none hides the bar.
    void setCopyProgress(std::optional<double> progress);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    // Takes drops on `area` too: drags entering, moving over and leaving it, and files dropped.
    void acceptDropsOn(QWidget *area);
    void rebuildRows(const QList<AttachmentRecord> &attachments);
    QWidget *makeRow(const AttachmentRecord &attachment);
    void setDropTarget(bool dropTarget);
    // Handles a drag event on the section or a watched area; false when it is none.
    bool handleDragEvent(QEvent *event);

    CampaignDocument &m_document;
    Actions m_actions;
    bool m_dropTarget = false;
    QList<AttachmentRecord> m_shown;
    bool m_built = false;
    QPointer<QWidget> m_dropArea;

    QPushButton *m_add = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    AttachmentDropStrip *m_strip = nullptr;
    AttachmentDropZone *m_zone = nullptr;
};

} // namespace kestrelay
