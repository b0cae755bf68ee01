/*
 * Connects the library screen's drag events, a file dialog and the banner area to one import flow.
 * A path comes in from the dialog or a drop and goes to the flow's start(); the flow answers with
 * two signals, one that shows or hides the processing overlay and one that rebuilds the banner.
 * The event filter watches two objects: the screen, for drags and resizing, and the current
 * banner, whose moves and resizes renew the area's click mask. The banner and the file dialog are
 * held by QPointer, which turns null when they are deleted.
 */
#include "views/contacts/ContactImportController.h"

#include "foundation/Localization.h"
#include "platform/FileRevealer.h"
#include "views/components/FileDialogs.h"
#include "views/contacts/ContactImportOverlays.h"
#include "views/contacts/ContactLibraryModels.h"
#include "views/import/ContactImportBanners.h"
#include "views/import/ContactImportSheetPresenter.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Null data and data without URLs give none. With a web link first and a local file second, the
// second is returned, as links are skipped rather than ending the search.
std::optional<QString> droppedContactFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    }
    return std::nullopt;
}

// m_flow is given *m_sheets, so m_sheets has to be declared and set before it.
ContactImportController::ContactImportController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_sheets(m_inputs.sheets ? m_inputs.sheets
                               : std::make_shared<ContactImportSheetPresenter>(
                                   &m_inputs.screen, m_inputs.clock, &m_inputs.announcer, m_inputs.accessibility))
    , m_flow(new ContactImportFlow({.document = m_inputs.document,
                                    .selection = m_inputs.models.selection(),
                                    .library = m_inputs.models.library(),
                                    .announcer = m_inputs.announcer,
                                    .sheets = *m_sheets,
                                    .background = m_inputs.background},
                                   this))
    , m_overlay(new ContactImportProcessingOverlay(&m_inputs.screen))
    , m_dropZone(new ContactFileDropZone(&m_inputs.screen))
{
    // `reveal` is settled once here, so showBanners() can call it without checking: the caller's
    // own, else the revealer, else opening the file's folder.
    if (!m_inputs.reveal) {
        if (FileRevealer *revealer = m_inputs.revealer) {
            m_inputs.reveal = [this, revealer](const QString &path) {
                QCoro::connect(revealer->reveal(path), this, [] {});
            };
        } else {
            m_inputs.reveal = [](const QString &path) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
            };
        }
    }
    // Without this Qt sends the screen no drag events, and the filter below would have none to
    // handle.
    m_inputs.screen.setAcceptDrops(true);
    m_inputs.screen.installEventFilter(this);
    if (auto *layout = qobject_cast<QVBoxLayout *>(m_inputs.bannerArea.layout()))
        layout->setContentsMargins(12, 0, 12, 0); // the banner's own shadow room puts its capsule 12 down
    connect(m_flow, &ContactImportFlow::stateChanged, this, &ContactImportController::showState);
    connect(m_flow, &ContactImportFlow::bannersChanged, this, &ContactImportController::showBanners);
}

void ContactImportController::chooseFile()
{
    // m_fileDialog turns null when the closed dialog deletes itself, which allows the next one to
    // open.
    if (m_fileDialog || m_flow->isBusy())
        return;
    auto *dialog = new QFileDialog(&m_inputs.screen);
    dialog->setObjectName(u"contact-import-file-dialog"_s);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontaktfiler")) + u" (*.xlsx *.csv *.tsv *.txt)"_s);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FileDialogs::prepare(*dialog);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (!path.isEmpty())
            m_flow->start(path);
    });
    m_fileDialog = dialog;
    dialog->open();
}

QFileDialog *ContactImportController::fileDialog() const
{
    return m_fileDialog;
}

void ContactImportController::showGuide()
{
    m_sheets->showGuide([this] { m_flow->saveCSVTemplate(); });
}

void ContactImportController::showState()
{
    if (m_flow->isProcessing()) {
        m_overlay->show();
        placeLayers();
    } else {
        m_overlay->hide();
    }
}

// Builds the banner anew from the flow's state on each change. A saved template comes first: the
// import outcome is looked at only when there is none.
void ContactImportController::showBanners()
{
    if (m_banner) {
        // It may be the sender of the dismissal that brought us here.
        m_banner->hide();
        m_inputs.bannerArea.layout()->removeWidget(m_banner);
        m_banner->deleteLater();
        m_banner = nullptr;
    }
    QWidget *area = &m_inputs.bannerArea;
    if (const std::optional<QString> &path = m_flow->savedTemplatePath()) {
        m_banner = m_sheets->makeTemplateSavedBanner(
            *path, [this, path = *path] { m_inputs.reveal(path); }, [this] { m_flow->dismissSavedTemplate(); }, area);
    } else if (const std::optional<ContactLibraryImportOutcome> &outcome = m_flow->importOutcome()) {
        m_banner = m_sheets->makeImportBanner(
            *outcome, m_flow->importListName(), [this] { m_flow->dismissImportOutcome(); }, area);
    }
    if (m_banner) {
        if (auto *frame = qobject_cast<ContactImportBannerFrame *>(m_banner)) {
            // A replaced banner lives on until deleteLater() takes effect; its late signals must
            // not reach bannerClickRegion(), which reads m_banner.
            connect(frame, &ContactImportBannerFrame::clickRegionChanged, this, [this, frame] {
                if (m_banner == frame)
                    m_inputs.bannerArea.setMask(bannerClickRegion());
            });
        }
        area->layout()->addWidget(m_banner);
        area->layout()->setAlignment(m_banner, Qt::AlignHCenter);
        m_banner->installEventFilter(this);
        // Shown now, not on the layout's next turn: the screen sizes the area by what it shows.
        m_banner->show();
    } else {
        area->clearMask();
    }
    // The signal comes last, when the area's visibility and content are settled for whoever
    // measures it.
    area->setVisible(m_banner != nullptr);
    emit bannerAreaChanged();
}

// Needs a banner. Its mask is in the banner's own coordinates and the area's mask in the area's,
// hence the shift: a mask starting at (0, 0) on a banner at (20, 4) becomes a region starting at
// (20, 4).
QRegion ContactImportController::bannerClickRegion() const
{
    const QRegion shape = m_banner->mask();
    return shape.isEmpty() ? QRegion(m_banner->geometry()) : shape.translated(m_banner->pos());
}

void ContactImportController::setDropTarget(bool shown)
{
    m_dropZone->setVisible(shown);
    if (shown)
        placeLayers();
}

void ContactImportController::placeLayers()
{
    const QRect area = m_inputs.screen.rect();
    m_dropZone->placeIn(area);
    m_overlay->placeIn(area);
}

bool ContactImportController::eventFilter(QObject *watched, QEvent *event)
{
    // The area spans the screen's width; only the banner in it takes clicks, and of a banner with
    // a shape only that shape.
    if (watched == m_banner && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        m_inputs.bannerArea.setMask(bannerClickRegion());
    if (watched != &m_inputs.screen)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        // Only a local file is taken, and none while an import is under way.
        if (!m_flow->isBusy() && droppedContactFile(enter->mimeData())) {
            enter->acceptProposedAction();
            setDropTarget(true);
        } else {
            enter->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        setDropTarget(false);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A drop is not followed by DragLeave, so the zone is hidden here, whether or not the file
        // is taken.
        setDropTarget(false);
        const std::optional<QString> path = droppedContactFile(drop->mimeData());
        // Checked again: an import may have begun since the drag entered.
        if (!path || m_flow->isBusy()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        m_flow->start(*path);
        return true;
    }
    // Breaks instead of returning true, so the screen still handles its own resize.
    case QEvent::Resize:
        placeLayers();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrelay
