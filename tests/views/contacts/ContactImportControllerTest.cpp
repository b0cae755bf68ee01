/*
 * Drives a contact import from the screen's side: a file comes in by drag, by the file dialog or
 * straight into the flow, is parsed by a background runner, passes a mapping sheet and ends in a
 * banner. The first fixture records sheets, banners and reveals, and its gate can hold an import
 * in the middle of parsing. The second uses the real sheet presenter with a scripted file chooser
 * and follows a saved template from file to banner. Both put the controller on a bare widget with
 * a banner area inside it.
 */
#include "ContactImportTestSupport.h"
#include "ContactLibraryFixture.h"
#include "support/RecordingFileRevealer.h"
#include "support/ScriptedFileChooser.h"

#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactImportController.h"
#include "views/contacts/ContactImportOverlays.h"
#include "views/import/ContactImportBanners.h"
#include "views/import/ContactImportSheetPresenter.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class ContactImportControllerTest : public ContactLibraryFixture
{
protected:
    ContactImportControllerTest()
    {
        m_clock.setAutoAdvance(false);
        m_library = std::make_unique<ContactLibraryModels>(inputsWithOwnSelection());
        m_screen.resize(900, 650);
        // The layout installs itself on the area, which then owns it.
        new QVBoxLayout(m_bannerArea);
        // Hidden from the start, so that a visible area later on is the controller's doing.
        m_bannerArea->hide();
        // Built last, because it takes references to the screen, the models and the banner area.
        m_controller = std::make_unique<ContactImportController>(
            ContactImportController::Inputs{.screen = m_screen,
                                            .document = library(),
                                            .models = *m_library,
                                            .bannerArea = *m_bannerArea,
                                            .clock = m_clock,
                                            .announcer = m_announcer,
                                            .sheets = m_sheets,
                                            .background = m_gate.runner(),
                                            .reveal = [this](const QString &path) { m_revealed.append(path); }});
        m_screen.show();
    }

    // The file is closed when `file` goes out of scope, so its bytes are on disk before a caller
    // passes the path on.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Sends a drag of `data` entering the screen, then (when `drop`) its drop; whether the screen
    // took it.
    bool drag(QMimeData &data, bool drop)
    {
        const QPoint centre = m_screen.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_screen, &enter);
        // Qt sends no drop to a widget that refused the enter, so the helper stops there too.
        if (!enter.isAccepted() || !drop)
            return enter.isAccepted();
        QDropEvent dropped(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_screen, &dropped);
        return dropped.isAccepted();
    }

    // The web address comes first, so the drag is taken only if the local file behind it is found.
    static std::unique_ptr<QMimeData> fileDrag(const QString &path)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(u"https://example.com/kunder.csv"_s), QUrl::fromLocalFile(path)});
        return data;
    }

    QTemporaryDir m_files;
    QWidget m_screen;
    // Owned by the screen, which must be declared before it.
    QWidget *m_bannerArea = new QWidget(&m_screen);
    std::unique_ptr<ContactLibraryModels> m_library;
    std::shared_ptr<RecordingImportSheets> m_sheets = std::make_shared<RecordingImportSheets>();
    // Runs the controller's background work. After hold() that work waits for releaseAll();
    // without it an import goes on at once.
    ImportWorkGate m_gate;
    QStringList m_revealed;
    // Declared last and so destroyed first, while the gate, the models and the screen it refers to
    // still exist.
    std::unique_ptr<ContactImportController> m_controller;
};

TEST_F(ContactImportControllerTest, TheOverlayShowsWhileTheFileIsReadAndTheWindowKeepsTurning)
{
    // Must come before start, or the parsing would be over before the overlay could be looked at.
    m_gate.hold();
    ASSERT_TRUE(m_controller->flow().start(writeFile(u"Kunder.csv"_s, "E-post\nanna@kund.se\n")));
    ContactImportProcessingOverlay *overlay = m_controller->processingOverlay();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->accessibleName(), u"Bearbetar kontaktfilen"_s);
    EXPECT_NE(overlay->findChild<QLabel *>(), nullptr);
    EXPECT_TRUE(m_screen.rect().contains(overlay->geometry()));

    bool turned = false;
    // A zero timer fires only when the event loop runs, so it shows that waiting for the parser
    // does not block the window.
    QTimer::singleShot(0, &m_screen, [&turned] { turned = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(turned);
    EXPECT_TRUE(overlay->isVisible());

    m_gate.releaseAll();
    // No events are processed here: the overlay is gone and the mapping sheet requested by the
    // time releaseAll returns.
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(m_sheets->mappingSheets.size(), 1);
}

TEST_F(ContactImportControllerTest, OnlyALocalFileIsTakenFromADragAndNoneDuringAnImport)
{
    ContactFileDropZone *zone = m_controller->dropZone();
    EXPECT_EQ(zone->accessibleName(), u"Släpp filen för att importera"_s);

    QMimeData text;
    text.setText(u"anna@kund.se"_s);
    EXPECT_FALSE(drag(text, false));
    EXPECT_FALSE(zone->isVisible());
    QMimeData web;
    // Having a URL is not enough; it must name a local file.
    web.setUrls({QUrl(u"https://example.com/kunder.csv"_s)});
    EXPECT_FALSE(drag(web, false));

    const std::unique_ptr<QMimeData> file = fileDrag(writeFile(u"Kunder.csv"_s, "E-post\nanna@kund.se\n"));
    EXPECT_TRUE(drag(*file, false));
    EXPECT_TRUE(zone->isVisible());
    // The zone keeps 8 pixels from each edge, so a screen of 900 by 650 gives a zone of 884 by 634
    // at (8, 8).
    EXPECT_EQ(zone->geometry(), m_screen.rect().adjusted(8, 8, -8, -8));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&m_screen, &leave);
    EXPECT_FALSE(zone->isVisible());

    // Held before the drop so that the flow stays in parsing while the next drag and the file
    // dialog are tried.
    m_gate.hold();
    EXPECT_TRUE(drag(*file, true));
    EXPECT_FALSE(zone->isVisible());
    EXPECT_EQ(m_controller->flow().state(), ContactImportFlow::State::parsing);
    EXPECT_FALSE(drag(*file, false));
    m_controller->chooseFile();
    EXPECT_EQ(m_controller->fileDialog(), nullptr);
    m_gate.releaseAll();
    // One sheet in all shows that the refused attempts were not queued for later.
    ASSERT_EQ(m_sheets->mappingSheets.size(), 1);
    EXPECT_EQ(m_sheets->mappingSheets.constFirst().pending.sourceFileName, u"Kunder.csv"_s);
}

TEST_F(ContactImportControllerTest, TheFileDialogOffersContactFilesAndStartsTheImport)
{
    m_controller->chooseFile();
    QFileDialog *dialog = m_controller->fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList{u"Kontaktfiler (*.xlsx *.csv *.tsv *.txt)"_s});
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // Stands in for the user's choice. The gate is not held, so the flow has reached the mapping
    // state when the signal returns.
    emit dialog->fileSelected(writeFile(u"Kunder.csv"_s, "E-post\nanna@kund.se\n"));
    EXPECT_EQ(m_controller->flow().state(), ContactImportFlow::State::mapping);
    dialog->reject();
}

TEST_F(ContactImportControllerTest, BannersShowOneAtATimeInTheBannerArea)
{
    ASSERT_TRUE(m_controller->flow().start(writeFile(u"Kunder.csv"_s, "E-post\nanna@kund.se\n")));
    const ContactMappingSheetRequest &sheet = m_sheets->mappingSheets.constFirst();
    // Accepts the sheet's own preview and mapping unchanged, as a user would who just presses the
    // import button.
    sheet.importContacts(sheet.pending.preview, sheet.pending.mapping);
    ASSERT_NE(m_controller->banner(), nullptr);
    EXPECT_TRUE(m_bannerArea->isVisible());
    EXPECT_TRUE(m_sheets->banners.constLast().text.startsWith(u"import Kunder: 1 ny kontakt"_s));
    // The banner stays until it is closed, naming the list the contacts went into as it is named
    // now, whichever list is shown.
    m_library->selection().setListNameDraft(u"Nya kunder"_s);
    // The draft renames the selected list, so this reaches the imported one because the import
    // left it selected.
    m_library->selection().commitListNameDraft();
    EXPECT_TRUE(m_sheets->banners.constLast().text.startsWith(u"import Nya kunder: 1 ny kontakt"_s));
    // The recorder keeps each banner made, so an unchanged count proves that the changes below
    // rebuild nothing.
    const qsizetype made = m_sheets->banners.size();
    m_library->selection().selectList(std::nullopt);
    library().addBlankContact();
    // The banner's "1 ny kontakt" is the result of the import and not the size of the list, so a
    // member added later does not alter it.
    library().addToList({contacts().constLast().id}, lists().constLast().id);
    EXPECT_EQ(m_sheets->banners.size(), made) << "nothing it shows changed";
    EXPECT_TRUE(m_sheets->banners.constLast().text.startsWith(u"import Nya kunder"_s));

    const QString saved = m_files.filePath(u"mall.csv"_s);
    // The path the recorder returns as if the user had picked it; saving then replaces the import
    // banner.
    m_sheets->templateAnswer = saved;
    m_controller->flow().saveCSVTemplate();
    EXPECT_EQ(m_sheets->banners.constLast().text, u"template "_s + saved);
    // A banner that replaces another counts at once in the area's size.
    ASSERT_NE(m_controller->banner(), nullptr);
    EXPECT_TRUE(m_controller->banner()->isVisible());
    EXPECT_GE(m_bannerArea->sizeHint().height(), m_controller->banner()->sizeHint().height());
    // The banner carries the path itself, and its action ends in the reveal function given to the
    // controller.
    m_sheets->banners.constLast().reveal();
    EXPECT_EQ(m_revealed, QStringList{saved});

    // Closing the banner hides the area as well, so that an empty area takes no room.
    m_sheets->banners.constLast().dismiss();
    EXPECT_EQ(m_controller->banner(), nullptr);
    EXPECT_FALSE(m_bannerArea->isVisible());
}

} // namespace

namespace {

// The library's own presenter and file revealer, the chooser scripted: what the screen does when
// the guide's template button is pressed.
class ContactTemplateBannerTest : public ContactLibraryFixture
{
protected:
    ContactTemplateBannerTest()
    {
        m_library = std::make_unique<ContactLibraryModels>(inputsWithOwnSelection());
        new QVBoxLayout(m_bannerArea);
        // Unlike the first fixture, this one passes a revealer object instead of a reveal function
        // and sets no background runner; its test starts no import.
        m_controller = std::make_unique<ContactImportController>(ContactImportController::Inputs{
            .screen = m_screen,
            .document = library(),
            .models = *m_library,
            .bannerArea = *m_bannerArea,
            .clock = m_clock,
            .announcer = m_announcer,
            .revealer = &m_revealer,
            .sheets =
                std::make_shared<ContactImportSheetPresenter>(&m_screen, m_clock, &m_announcer, nullptr, m_chooser)});
        m_screen.resize(900, 650);
        m_screen.show();
    }

    QTemporaryDir m_files;
    RecordingFileRevealer m_revealer;
    // Shared with the presenter, so a test can set the answers after the controller is built.
    std::shared_ptr<ScriptedFileChooser> m_chooser = std::make_shared<ScriptedFileChooser>();
    QWidget m_screen;
    QWidget *m_bannerArea = new QWidget(&m_screen);
    std::unique_ptr<ContactLibraryModels> m_library;
    std::unique_ptr<ContactImportController> m_controller;
};

TEST_F(ContactTemplateBannerTest, TheSavedTemplateIsShownInTheFileManager)
{
    const QString path = m_files.filePath(u"Kestrelay kontaktmall.csv"_s);
    m_chooser->answers = {path};
    m_controller->flow().saveCSVTemplate();
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_NE(m_controller->banner(), nullptr);
    // The banner is a real widget here, so its button is found by object name and clicked.
    auto *reveal = m_controller->banner()->findChild<QAbstractButton *>(u"contact-template-reveal"_s);
    ASSERT_NE(reveal, nullptr);
    reveal->click();
    EXPECT_EQ(m_revealer.revealed, QStringList{path});
    EXPECT_FALSE(m_library->library().templateError());

    // Once in, the area takes clicks on the banner's capsule only: what lies under the faint edge
    // of its shadow stays usable.
    auto *frame = qobject_cast<ContactImportBannerFrame *>(m_controller->banner());
    ASSERT_NE(frame, nullptr);
    // Placed as the library places its banner area.
    m_bannerArea->setGeometry(0, 0, m_screen.width(), m_bannerArea->sizeHint().height());
    // There may be no entrance animation. If there is one, jumping to its end puts the banner in
    // its final place without waiting, which the mask checks below need.
    if (frame->entrance())
        frame->entrance()->setCurrentTime(frame->entrance()->totalDuration());
    const QRect place = frame->geometry();
    // The mask decides which part of the area takes the mouse, and the capsule's centre must be in
    // it.
    EXPECT_TRUE(m_bannerArea->mask().contains(place.center()));
    // QRect::bottom() is the last row inside the rectangle: a frame 60 high at the top ends at row
    // 59, and this tests row 58. The point is thus within the frame but outside the capsule, and
    // so is the corner point below.
    EXPECT_FALSE(m_bannerArea->mask().contains(QPoint(place.center().x(), place.bottom() - 1)));
    EXPECT_FALSE(m_bannerArea->mask().contains(place.topLeft() + QPoint(2, 2)));

    // A failed write shows the template alert and no banner.
    m_controller->banner()->findChild<QAbstractButton *>(u"contact-template-saved-banner-close"_s)->click();
    // The path now names a file, so nothing can be created beneath it. The write fails on its own,
    // without any change of permissions.
    m_chooser->answers = {path + u"/mall.csv"_s};
    m_controller->flow().saveCSVTemplate();
    EXPECT_EQ(m_controller->banner(), nullptr);
    // The banner was closed before the second save, so its absence above shows that the failure
    // made none; the error text goes to the library model instead.
    ASSERT_TRUE(m_library->library().templateError());
    EXPECT_FALSE(m_library->library().templateError()->isEmpty());
}

} // namespace
