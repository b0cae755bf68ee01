/*
 * Exercises the attachments card of the compose step by sending it real Qt drag, drop and mouse
 * events and comparing what it shows with what the store holds. A drop runs from the section's
 * event handling to the importFiles action, from there into the store, and back to the section
 * through the document, which then shows either the rows with the drop strip or the empty zone.
 * The import here runs to its end inside the drop event, so tests read rows, store and alerts
 * straight after it without waiting. Widgets are judged with isVisibleTo, which works although the
 * section itself is never shown.
 */
#include "views/compose/AttachmentsSection.h"

#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"
#include "support/SwedishLocale.h"

#include "model/Campaign.h"
#include "store/AttachmentFileError.h"
#include "views/compose/AttachmentDropStrip.h"
#include "views/compose/AttachmentDropZone.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The section over a store with one campaign. Its import stands in for the compose step's: the
// files go to the store, and a failure's description is kept where the step would show its alert.
class AttachmentsSectionTest : public DocumentFixture
{
protected:
    // The campaign must be in the store before makeSection() asks for its document.
    AttachmentsSectionTest() { m_campaignID = addCampaign(titledCampaign(u"Vår"_s)); }

    // Both actions capture the fixture, so the section has to be gone before the fixture is. Each
    // test keeps it in a local, which guarantees that.
    std::unique_ptr<AttachmentsSection> makeSection()
    {
        AttachmentsSection::Actions actions;
        actions.chooseFiles = [this] { ++m_chooserOpened; };
        actions.importFiles = [this](const QStringList &paths) {
            m_imported.append(paths);
            try {
                m_store->addAttachments(m_campaignID, paths);
            } catch (const AttachmentFileError &error) {
                // Other exceptions are not caught: they escape into the test and fail it.
                m_alerts.append(error.description());
            }
        };
        return std::make_unique<AttachmentsSection>(document(m_campaignID), std::move(actions));
    }

    // The QFile closes when it leaves scope, which flushes the bytes; the path can be imported as
    // soon as it is returned.
    QString makeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A drag event holds only a pointer to its mime data. The caller owns the result, and in calls
    // like drop(*section, *files(paths)) the temporary lives until the whole expression has ended,
    // past both events.
    static std::unique_ptr<QMimeData> urls(const QList<QUrl> &list)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(list);
        return data;
    }
    static std::unique_ptr<QMimeData> files(const QStringList &paths)
    {
        QList<QUrl> list;
        for (const QString &path : paths)
            list.append(QUrl::fromLocalFile(path));
        return urls(list);
    }

    // A drag entering `target` with the data; whether it was taken.
    static bool dragEnter(QWidget &target, const QMimeData &data)
    {
        // sendEvent delivers at once, so the accepted flag can be read on the next line.
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
        return event.isAccepted();
    }
    static void dragLeave(QWidget &target)
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(&target, &event);
    }
    // The whole drag: entering, then the drop; whether the drop was taken.
    static bool drop(QWidget &target, const QMimeData &data)
    {
        // The answer to the entering drag is ignored here and the drop is sent regardless. A
        // target must therefore refuse unusable data in its drop handling as well, not only when
        // the drag enters.
        dragEnter(target, data);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
        return event.isAccepted();
    }

    const Campaign &stored() const { return m_store->campaigns().first(); }
    static QStringList rowNames(const AttachmentsSection &section)
    {
        QStringList names;
        // Rows that are hidden, for example ones on their way out, may still be children of the
        // section; only those that would show with the section count.
        for (const QWidget *row : section.findChildren<QWidget *>(u"compose-attachment-row"_s)) {
            if (row->isVisibleTo(&section))
                // The name as the user gave it: without the isolation marks around it.
                names.append(row->findChild<QLabel *>(u"compose-attachment-name"_s)
                                 ->text()
                                 .remove(QChar(0x2068))
                                 .remove(QChar(0x2069))
                             + u" | "_s + row->findChild<QLabel *>(u"compose-attachment-size"_s)->text());
        }
        return names;
    }
    static qsizetype visibleCount(const AttachmentsSection &section, const QString &name)
    {
        qsizetype count = 0;
        for (const QWidget *widget : section.findChildren<QWidget *>(name))
            count += widget->isVisibleTo(&section) ? 1 : 0;
        return count;
    }

    // Sizes are written with the numbers of the user's locale.
    SwedishLocale m_locale;
    // The directory comes before the QDir built from its path, since members are initialised in
    // declaration order; it is removed with its files at the end of the test.
    QTemporaryDir m_filesDir;
    QDir m_files{m_filesDir.path()};
    QUuid m_campaignID;
    int m_chooserOpened = 0;
    // One entry per call of importFiles, so a test can tell one import of three files from three
    // imports of one.
    QList<QStringList> m_imported;
    QStringList m_alerts;
};

TEST_F(AttachmentsSectionTest, ThreeDroppedFilesFollowTheExistingOnesInTheirOrder)
{
    m_store->addAttachments(m_campaignID, {makeFile(u"Program.pdf"_s, QByteArray(1500, 'p'))});
    const auto section = makeSection();
    // The names are out of alphabetical order, so sorting would show in the rows, and the last
    // file is empty, which must still be accepted and listed.
    const QStringList dropped = {makeFile(u"c.txt"_s, "c"), makeFile(u"a.txt"_s, QByteArray(2'500'000, 'a')),
                                 makeFile(u"tom.txt"_s, QByteArray())};

    EXPECT_TRUE(drop(*section, *files(dropped)));

    // All three arrive in a single import, in the order they were dropped.
    EXPECT_EQ(m_imported, QList<QStringList>{dropped});
    // Sizes use decimal units and the Swedish comma: 1500 bytes round to 2 kB, and 2 500 000 bytes
    // give 2,5 MB.
    EXPECT_EQ(rowNames(*section),
              (QStringList{u"Program.pdf | 2 kB"_s, u"c.txt | 1 byte"_s, u"a.txt | 2,5 MB"_s, u"tom.txt | 0 byte"_s}));
    // A divider between rows, none after the last.
    EXPECT_EQ(visibleCount(*section, u"compose-attachment-divider"_s), 3);
    EXPECT_TRUE(section->dropStrip()->isVisibleTo(section.get()));
    EXPECT_FALSE(section->dropZone()->isVisibleTo(section.get()));
    EXPECT_FALSE(section->isDropTarget());
}

TEST_F(AttachmentsSectionTest, OnlyLocalFilesAreTaken)
{
    const auto section = makeSection();
    const QString local = makeFile(u"a.txt"_s, "a");
    auto plainText = std::make_unique<QMimeData>();
    plainText->setText(local);

    // Nothing from a web address or from plain text: the drag is refused and nothing is imported.
    EXPECT_FALSE(dragEnter(*section, *urls({QUrl(u"https://kestrelay.test/a.txt"_s)})));
    EXPECT_FALSE(section->dropZone()->isDropTarget());
    EXPECT_FALSE(drop(*section, *urls({QUrl(u"http://kestrelay.test/a.txt"_s)})));
    EXPECT_FALSE(drop(*section, *plainText));
    EXPECT_EQ(m_imported, QList<QStringList>());

    // Of a mixed drop only the local file is taken.
    EXPECT_TRUE(drop(*section, *urls({QUrl(u"http://kestrelay.test/b.txt"_s), QUrl::fromLocalFile(local)})));
    EXPECT_EQ(m_imported, QList<QStringList>{{local}});
}

TEST_F(AttachmentsSectionTest, ADroppedFolderIsTakenAndItsFailureReported)
{
    m_store->addAttachments(m_campaignID, {makeFile(u"Program.pdf"_s, "p")});
    const auto section = makeSection();
    const QList<AttachmentRecord> before = stored().attachments;
    ASSERT_TRUE(m_files.mkdir(u"Mapp"_s));

    // ok.txt could be attached on its own, but the folder beside it fails the import as a whole,
    // so the attachments stay as they were before the drop. The drop itself still counts as taken.
    EXPECT_TRUE(drop(*section, *files({makeFile(u"ok.txt"_s, "ok"), m_files.filePath(u"Mapp"_s)})));

    ASSERT_EQ(m_alerts.size(), 1);
    EXPECT_TRUE(m_alerts.first().contains(u"Mapp"_s)) << m_alerts.first().toStdString();
    EXPECT_EQ(stored().attachments, before);
    EXPECT_EQ(rowNames(*section), QStringList{u"Program.pdf | 1 byte"_s});
}

TEST_F(AttachmentsSectionTest, DraggingOverTheCardLightsUpTheZoneUntilTheDragLeaves)
{
    const auto section = makeSection();
    // Placed in its card, the section takes the card's drops too.
    QWidget card;
    section->setParent(&card);
    const auto data = files({makeFile(u"a.txt"_s, "a")});
    AttachmentDropZone &zone = *section->dropZone();
    EXPECT_EQ(zone.headline(), u"Dra en eller flera filer hit"_s);
    EXPECT_EQ(zone.accessibleName(), u"Bilageområde"_s);
    EXPECT_EQ(zone.accessibleDescription(), u"Dra en eller flera filer hit eller använd knappen Lägg till"_s);

    // On the card's own margin, outside the section.
    EXPECT_TRUE(dragEnter(card, *data));
    EXPECT_TRUE(zone.isDropTarget());
    EXPECT_EQ(zone.headline(), u"Släpp filerna här"_s);
    // The look depends only on the flag and the palette, so it can be checked without painting: a
    // drop target gets a 2 wide stroke in the highlight colour and a visible fill, the resting
    // zone a 1 wide stroke and a fully transparent fill.
    const AttachmentDropZone::Look lit = AttachmentDropZone::look(true, zone.palette());
    EXPECT_EQ(lit.strokeWidth, 2);
    EXPECT_EQ(lit.stroke, zone.palette().color(QPalette::Highlight));
    EXPECT_GT(lit.fill.alpha(), 0);

    dragLeave(card);
    EXPECT_FALSE(zone.isDropTarget());
    EXPECT_EQ(zone.headline(), u"Dra en eller flera filer hit"_s);
    const AttachmentDropZone::Look plain = AttachmentDropZone::look(false, zone.palette());
    EXPECT_EQ(plain.strokeWidth, 1);
    EXPECT_EQ(plain.fill.alpha(), 0);

    // A drop on the card is the section's too.
    EXPECT_TRUE(drop(card, *data));
    EXPECT_EQ(stored().attachments.size(), 1);
    // The card is destroyed before the section's unique_ptr and would delete its child. Without
    // this detachment the section would be deleted twice.
    section->setParent(nullptr);
}

TEST_F(AttachmentsSectionTest, RemovingTheLastAttachmentBringsTheZoneBack)
{
    m_store->addAttachments(m_campaignID, {makeFile(u"a.txt"_s, "a"), makeFile(u"b.txt"_s, "b")});
    const auto section = makeSection();
    EXPECT_EQ(visibleCount(*section, u"compose-attachment-divider"_s), 1);

    // The buttons are looked up anew for each name, because removing an attachment changes the
    // rows and a pointer from the round before may be dangling.
    for (const QString &name : {u"a.txt"_s, u"b.txt"_s}) {
        QToolButton *remove = nullptr;
        for (QToolButton *button : section->findChildren<QToolButton *>(u"compose-attachment-remove"_s)) {
            // The tooltip is the same on every row; only the accessible name carries the file name
            // and tells the buttons apart.
            if (button->isVisibleTo(section.get()) && button->accessibleName() == u"Ta bort bilagan "_s + name)
                remove = button;
        }
        ASSERT_NE(remove, nullptr) << name.toStdString();
        EXPECT_EQ(remove->toolTip(), u"Ta bort bilagan"_s);
        QTest::mouseClick(remove, Qt::LeftButton);
        // No event loop runs here, so widgets queued with deleteLater are destroyed by hand before
        // the next search.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    EXPECT_EQ(stored().attachments, QList<AttachmentRecord>());
    EXPECT_EQ(rowNames(*section), QStringList());
    EXPECT_TRUE(section->dropZone()->isVisibleTo(section.get()));
    EXPECT_FALSE(section->dropStrip()->isVisibleTo(section.get()));

    // With no attachments left the button still works, and it only opens the chooser: importing is
    // a separate action.
    QTest::mouseClick(section->addButton(), Qt::LeftButton);
    EXPECT_EQ(m_chooserOpened, 1);
}

} // namespace
