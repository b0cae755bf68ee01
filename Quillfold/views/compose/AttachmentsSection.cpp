/*
 * Lists a campaign's attachments, each with a remove button, and takes dropped files on itself and
 * on the widget it sits in. A click or a drop goes out through the actions or the document, and
 * the rows change when the document's changed signal leads to refresh(). That compares the
 * attachments with those last shown, rebuilds the rows if they differ, and switches between the
 * drop zone and the rows with their strip. Drag events reach handleDragEvent() through one event
 * filter for both widgets, and copy progress comes in through setCopyProgress().
 */
#include "views/compose/AttachmentsSection.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "model/Campaign.h"
#include "store/CampaignDocument.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"
#include "views/components/FileSizeText.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/AttachmentDropStrip.h"
#include "views/compose/AttachmentDropZone.h"
#include "views/compose/ComposeModel.h"
#include "views/compose/ComposeStepView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

AttachmentsSection::AttachmentsSection(CampaignDocument &document, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_actions(std::move(actions))
{
    setObjectName(u"compose-attachments"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(SymbolIcons::label(u"paperclip"_s, 16, palette().color(QPalette::Highlight), this));
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bilagor")), this);
    title->setObjectName(u"compose-attachments-title"_s);
    title->setFont(AppFonts::body(QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    m_add = new QPushButton(SymbolIcons::icon(u"plus"), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till")), this);
    m_add->setObjectName(u"compose-attachments-add"_s);
    // The action may be left empty; the button then does nothing.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_actions.chooseFiles)
            m_actions.chooseFiles();
    });
    header->addWidget(m_add);
    layout->addLayout(header);

    // While added files are copied: how far, in place of a window that stops answering.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"compose-attachments-progress"_s);
    m_progress->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kopierar bilagor")));
    // Thousandths, the scale that setCopyProgress() multiplies by.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(6);
    m_progress->hide();
    layout->addWidget(m_progress);

    // A container of its own lets refresh() show or hide the rows and dividers in one step.
    m_rows = new QWidget(this);
    m_rows->setObjectName(u"compose-attachments-rows"_s);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);
    layout->addWidget(m_rows);
    m_strip = new AttachmentDropStrip(this);
    layout->addWidget(m_strip);
    m_zone = new AttachmentDropZone(this);
    layout->addWidget(m_zone);

    setAcceptDrops(true);
    // The section filters its own events as well, so a drag over it and a drag over the card take
    // the same path.
    installEventFilter(this);
    acceptDropsOn(parent);
    connect(&m_document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & (CampaignPart::attachments | CampaignPart::removed))
            refresh();
    });
    // Decides which of the rows, the strip and the zone are visible before the section is first
    // shown.
    refresh();
}

// The lambdas hold references to the step and its model, so both must live as long as the section
// can use them. The progress connection has the section as its context and ends with it. The
// direct setCopyProgress() call gives a section built in the middle of a copy its bar at once,
// without waiting for the next signal.
AttachmentsSection *AttachmentsSection::forComposeStep(ComposeStepView &step)
{
    Actions actions;
    actions.chooseFiles = [&step] { step.addAttachments(); };
    actions.importFiles = [&step](const QStringList &paths) { step.model().importAttachments(paths); };
    auto *section = new AttachmentsSection(step.inputs().document, std::move(actions));
    ComposeModel &model = step.model();
    connect(&model, &ComposeModel::attachmentCopyProgressChanged, section,
            [section, &model] { section->setCopyProgress(model.attachmentCopyProgress()); });
    section->setCopyProgress(model.attachmentCopyProgress());
    return section;
}

void AttachmentsSection::setCopyProgress(std::optional<double> progress)
{
    m_progress->setVisible(progress.has_value());
    // 0.25 becomes 250. Without progress the bar goes back to 0, so the next copy does not open
    // with the old value.
    m_progress->setValue(int(std::lround(progress.value_or(0) * 1000)));
}

bool AttachmentsSection::event(QEvent *event)
{
    // The card the section is placed in takes drops too; the compose step moves the card between
    // its arrangements, not the section between cards.
    if (event->type() == QEvent::ParentChange)
        acceptDropsOn(parentWidget());
    return QWidget::event(event);
}

// Moves the event filter from the previous drop area to the new one, so that a card the section
// has left no longer feeds it. m_dropArea is a QPointer: once the old card is deleted it reads
// null, and there is no filter left to take off. A null `area`, as for a section without a parent,
// leaves the section itself as the place to drop.
void AttachmentsSection::acceptDropsOn(QWidget *area)
{
    if (m_dropArea == area)
        return;
    if (m_dropArea)
        m_dropArea->removeEventFilter(this);
    m_dropArea = area;
    if (!area)
        return;
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

// Keeps the order and any duplicates. A drag of two local files and one web address gives two
// paths, so it still counts as a drag of files. Neither existence nor kind is checked here.
QStringList AttachmentsSection::droppedFilePaths(const QMimeData &data)
{
    QStringList paths;
    if (!data.hasUrls())
        return paths;
    for (const QUrl &url : data.urls()) {
        // Only files of this machine: anything else would have to be fetched first.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// Returning true keeps a drag event from the watched widget's own handlers; other events pass
// through untouched.
bool AttachmentsSection::eventFilter(QObject *watched, QEvent *event)
{
    if (handleDragEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool AttachmentsSection::handleDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast fits both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool files = drag->mimeData() && !droppedFilePaths(*drag->mimeData()).isEmpty();
        if (files) {
            // The files are copied, so the drag's source must not take this for a move and delete
            // its originals.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        setDropTarget(files);
        return true;
    }
    case QEvent::DragLeave:
        setDropTarget(false);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // No DragLeave follows a drop, so the highlight has to be put out here, before the import
        // runs.
        setDropTarget(false);
        const QStringList paths = drop->mimeData() ? droppedFilePaths(*drop->mimeData()) : QStringList();
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // A file that cannot be added is the owner's to report; the drop counts as taken either way.
        if (m_actions.importFiles)
            m_actions.importFiles(paths);
        return true;
    }
    default:
        return false;
    }
}

// Both widgets are told although one of them is hidden, so that whichever refresh() shows next is
// in the right state.
void AttachmentsSection::setDropTarget(bool dropTarget)
{
    m_dropTarget = dropTarget;
    m_zone->setDropTarget(dropTarget);
    m_strip->setDropTarget(dropTarget);
}

void AttachmentsSection::refresh()
{
    // A campaign whose id is not the document's own counts as having no attachments, and the
    // section falls back to the empty zone.
    const Campaign campaign = m_document.campaign();
    const QList<AttachmentRecord> attachments =
        campaign.id == m_document.campaignID() ? campaign.attachments : QList<AttachmentRecord>();
    // Most changes of the campaign are typing elsewhere in the step: the rows stay as they are.
    if (m_built && attachments == m_shown)
        return;
    // m_shown starts out empty, so without this flag the first refresh() of a campaign without
    // attachments would return early and leave the strip and the zone both visible.
    m_built = true;
    m_shown = attachments;
    rebuildRows(attachments);
    m_rows->setVisible(!attachments.isEmpty());
    m_strip->setVisible(!attachments.isEmpty());
    m_zone->setVisible(attachments.isEmpty());
}

void AttachmentsSection::rebuildRows(const QList<AttachmentRecord> &attachments)
{
    // Later, not now: the click that removed an attachment is still running in one of these rows.
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once, because deletion waits for the event loop and the old row would stay
            // visible until then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item; deleting it leaves the widget alone.
        delete item;
    }
    // Dividers go between rows, not around them: 3 attachments give 3 rows and 2 dividers.
    for (qsizetype i = 0; i < attachments.size(); ++i) {
        if (i > 0) {
            auto *divider = plainDivider(m_rows);
            divider->setObjectName(u"compose-attachment-divider"_s);
            m_rowsLayout->addWidget(divider);
        }
        m_rowsLayout->addWidget(makeRow(attachments.at(i)));
    }
}

// The labels and the button are children of the row, so when rebuildRows() deletes the row they go
// with it, and so does the button's connection. A row is not updated in place: a changed record
// gets a new one.
QWidget *AttachmentsSection::makeRow(const AttachmentRecord &attachment)
{
    auto *row = new QWidget(m_rows);
    row->setObjectName(u"compose-attachment-row"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(SymbolIcons::label(u"doc"_s, 16, palette().color(QPalette::PlaceholderText), row));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel(row);
    name->setObjectName(u"compose-attachment-name"_s);
    setOutsideText(name, attachment.displayName);
    name->setFont(AppFonts::body());
    // A long file name gives way rather than widening the card.
    name->setMinimumWidth(1);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    auto *size = new QLabel(fileSizeText(attachment.byteCount), row);
    size->setObjectName(u"compose-attachment-size"_s);
    size->setFont(AppFonts::subheadline());
    size->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(size);
    layout->addLayout(texts, 1);

    auto *remove = new QToolButton(row);
    remove->setObjectName(u"compose-attachment-remove"_s);
    remove->setIcon(SymbolIcons::icon(u"trash"));
    remove->setAutoRaise(true);
    remove->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort bilagan")));
    // Names the file, as the buttons of several rows would otherwise sound alike to a screen
    // reader.
    remove->setAccessibleName(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort bilagan %@"), {attachment.displayName}));
    // Copied because the click comes after the `attachment` reference has gone. An id, unlike a
    // row number, also stays right when other attachments are removed.
    const QUuid attachmentID = attachment.id;
    connect(remove, &QToolButton::clicked, this, [this, attachmentID] { m_document.removeAttachment(attachmentID); });
    layout->addWidget(remove);
    return row;
}

} // namespace kestrelay
