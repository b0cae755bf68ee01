#pragma once

#include "views/contacts/ContactImportFlow.h"

#include <QObject>
#include <QPointer>
#include <QRegion>

#include <memory>

class QFileDialog;
class QMimeData;

// Puts the contact import on the library screen: the file dialog, local files dropped on the
// screen (with the drop zone while one is dragged over), the processing overlay, the import
// guide, and the import and template banners in the screen's top banner area. The flow decides;
// this only shows it and hands it files. A second file is refused while an import is under way:
// the import button and menu command are off and a drag is not taken.
//
// GUI thread only. Made by the library screen, which outlives it.

namespace kestrelay {

class AccessibilityPreferences;
class Announcer;
class Clock;
class ContactFileDropZone;
class ContactImportProcessingOverlay;
class ContactLibraryDocument;
class ContactLibraryModels;
class FileRevealer;

class ContactImportController : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        QWidget &screen;
        // The library the contacts go into, and the screen's models that follow it.
        ContactLibraryDocument &document;
        ContactLibraryModels &models;
        // The screen's area over its top edge; the banner goes into its layout.
        QWidget &bannerArea;
        Clock &clock;
        Announcer &announcer;
        // Reduced motion shows and hides the sheets' banners without animation; none: animated.
        const AccessibilityPreferences *accessibility = nullptr;
        // Shows a saved file in the file manager; none: its folder is opened.
        FileRevealer *revealer = nullptr;
        // The sheets' presenter; the screen's own when not given.
        std::shared_ptr<ContactImportSheets> sheets{};
        ContactImportFlow::BackgroundRunner background{};
        // Shows a saved file; through `revealer` when not given.
        std::function<void(const QString &)> reveal{};
    };

    explicit ContactImportController(Inputs inputs, QObject *parent = nullptr);

    ContactImportFlow &flow() { return *m_flow; }
    ContactImportSheets &sheets() { return *m_sheets; }
    // Opens the file dialog (one at a time; none while an import is under way).
    void chooseFile();
    void showGuide();
    QFileDialog *fileDialog() const;
    ContactImportProcessingOverlay *processingOverlay() const { return m_overlay; }
    ContactFileDropZone *dropZone() const { return m_dropZone; }
    QWidget *banner() const { return m_banner; }

signals:
    // The banner area's content changed: the screen places its areas again.
    void bannerAreaChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();
    void showBanners();
    void setDropTarget(bool shown);
    void placeLayers();
    // The shown banner's shape in the banner area: its mask when it has one, else its whole place.
    QRegion bannerClickRegion() const;

    Inputs m_inputs;
    std::shared_ptr<ContactImportSheets> m_sheets;
    ContactImportFlow *m_flow;
    ContactImportProcessingOverlay *m_overlay;
    ContactFileDropZone *m_dropZone;
    QPointer<QFileDialog> m_fileDialog;
    QPointer<QWidget> m_banner;
};

// The first local file among the dragged URLs; none when the drag holds no local file.
std::optional<QString> droppedContactFile(const QMimeData *data);

} // namespace kestrelay
