/*
 * Follows a drag of contacts from the mouse press to the drop. The gesture decides when a press
 * has moved far enough to start a drag, the payload writes contact IDs as text under its own type,
 * and the drop target reads that text back. The target reports through two callbacks, one for its
 * lit state and one for the payload dropped on it. Events are built by hand and passed straight to
 * the target.
 */
#include "contacts/ContactDragPayload.h"
#include "views/contacts/ContactDragGesture.h"
#include "views/contacts/ContactDropTarget.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using State = ContactDragGesture::State;

TEST(ContactDragGestureTest, APressSelectsAndOnlyAMoveOfThreePixelsStartsOneDrag)
{
    struct Case
    {
        const char *name;
        QPointF to;
        bool starts;
    };
    // The distance is not taken for each axis alone: 2.2 across and 2.1 down is about 3.04 pixels,
    // enough to start although neither reaches 3.
    const Case cases[] = {
        {"no-move", {10, 10}, false},
        {"2.9-px", {12.9, 10}, false},
        {"3-px-across", {13, 10}, true},
        {"3-px-diagonal", {10 + 2.2, 10 + 2.1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactDragGesture gesture;
        EXPECT_FALSE(gesture.move(c.to)) << "no press, no drag";
        EXPECT_FALSE(gesture.press({10, 10}, false));
        EXPECT_EQ(gesture.state(), State::pressed);
        EXPECT_EQ(gesture.move(c.to), c.starts);
        EXPECT_EQ(gesture.state(), c.starts ? State::dragging : State::pressed);
        // A press that started its drag starts no second one; one that did not starts it later.
        EXPECT_EQ(gesture.move({40, 40}), !c.starts);
        gesture.release();
        EXPECT_EQ(gesture.state(), State::idle);
    }
    // A press with true as its second argument returns true at once, unlike the presses above. The
    // gesture also gets back to idle through dragEnded, with no release.
    ContactDragGesture extending;
    EXPECT_TRUE(extending.press({0, 0}, true));
    extending.move({5, 0});
    extending.dragEnded();
    EXPECT_EQ(extending.state(), State::idle);
}

TEST(ContactDragDataTest, CarriesOnlyTheContactTypeWithTheIdsSortedInUpperCase)
{
    ContactDragPayload payload;
    // Given in descending order, so that the expected text proves the sorting.
    payload.contactIDs = {QUuid(u"{bbbbbbbb-0000-0000-0000-000000000002}"_s),
                          QUuid(u"{aaaaaaaa-0000-0000-0000-000000000001}"_s)};
    // The caller owns the returned data.
    std::unique_ptr<QMimeData> data(payload.toMimeData());
    // With no plain text format beside it, a text field has nothing to take from the drag.
    EXPECT_EQ(data->formats(), QStringList{ContactDragPayload::pasteboardType()});
    EXPECT_EQ(QString::fromUtf8(data->data(ContactDragPayload::pasteboardType())),
              u"kestrelay-contact-ids:AAAAAAAA-0000-0000-0000-000000000001,BBBBBBBB-0000-0000-0000-000000000002"_s);
}

class ContactDropTargetTest : public ::testing::Test
{
protected:
    // Both callbacks append, so a test sees each report in its order and not just the latest
    // state.
    ContactDropTargetTest()
        : m_target([this](bool targeted) { m_targeted.append(targeted); },
                   [this](const ContactDragPayload &payload) { m_dropped.append(payload); })
    {}

    static std::unique_ptr<QMimeData> contactData(const QByteArray &text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(ContactDragPayload::pasteboardType(), text);
        return data;
    }

    // The drag offers copy and move; the target must settle on copy.
    bool enter(const QMimeData &data)
    {
        QDragEnterEvent event({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        m_target.dragEnter(event);
        return event.isAccepted() && event.dropAction() == Qt::CopyAction;
    }

    // Sends a drop with no enter before it, so a report that the light went out comes from the
    // drop itself.
    bool drop(const QMimeData &data)
    {
        QDropEvent event({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        m_target.drop(event);
        return event.isAccepted();
    }

    ContactDropTarget m_target;
    QList<bool> m_targeted;
    QList<ContactDragPayload> m_dropped;
};

// The list stays empty, so the target does not even report false for a drag it refuses.
TEST_F(ContactDropTargetTest, RefusesAFileWithoutLightingUp)
{
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(u"/tmp/kontakter.csv"_s)});
    EXPECT_FALSE(enter(file));
    EXPECT_TRUE(m_targeted.isEmpty());
}

TEST_F(ContactDropTargetTest, LightsWhileOverAndDropsOnlyAPayloadThatParses)
{
    const QUuid id = QUuid::createUuid();
    const auto good = contactData("kestrelay-contact-ids:" + id.toString(QUuid::WithoutBraces).toUpper().toUtf8());
    EXPECT_TRUE(enter(*good));
    QDragLeaveEvent leave;
    m_target.dragLeave(leave);
    EXPECT_EQ(m_targeted, (QList<bool>{true, false}));

    m_targeted.clear();
    // The type and prefix are right but the ID does not parse. No payload is passed on, yet the
    // light must still go out.
    EXPECT_FALSE(drop(*contactData("kestrelay-contact-ids:not-an-id")));
    EXPECT_TRUE(m_dropped.isEmpty());
    EXPECT_EQ(m_targeted, QList<bool>{false});

    m_targeted.clear();
    EXPECT_TRUE(drop(*good));
    ASSERT_EQ(m_dropped.size(), 1);
    EXPECT_EQ(m_dropped.first().contactIDs, QList<QUuid>{id});
    EXPECT_EQ(m_targeted, QList<bool>{false});
}

} // namespace
