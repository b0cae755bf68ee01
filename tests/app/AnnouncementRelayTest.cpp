/*
 * Drives a relay widget from an announcer and a virtual clock, and checks that announced text
 * reaches a screen reader but is never drawn. The tests announce, move the clock by hand and
 * compare the relay's announcement, label text and accessible name. Time moves only when a test
 * advances the clock, so expiry is checked without waiting.
 */
#include "app/AnnouncementRelay.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class AnnouncementRelayTest : public ::testing::Test
{
protected:
    AnnouncementRelayTest()
    {
        m_relay.resize(800, 24);
        // Shown, so that resizing reaches the label at once.
        m_relay.show();
    }
    // What a screen reader reads from the label.
    QString spokenName() { return QAccessible::queryAccessibleInterface(&m_relay)->text(QAccessible::Name); }

    // Spoken, never shown: the label's own text stays empty.
    void expectShown(const QString &text)
    {
        EXPECT_EQ(m_relay.announcement(), text);
        EXPECT_EQ(m_relay.text(), QString());
        EXPECT_EQ(m_relay.accessibleName(), text);
        EXPECT_EQ(spokenName(), text);
    }

    Announcer m_announcer;
    VirtualClock m_clock;
    // Built from the announcer and the clock, so it is declared after both and destroyed before
    // them.
    AnnouncementRelay m_relay{m_announcer, m_clock};
};

// The clock is advanced in seconds while the relay's constant is in milliseconds.
constexpr double displaySeconds = AnnouncementRelay::displayMilliseconds / 1000.0;

} // namespace

TEST_F(AnnouncementRelayTest, ShowsTheTrimmedTextAsTextAndAccessibleName)
{
    EXPECT_EQ(m_relay.objectName(), u"announcement-relay"_s);
    m_announcer.announce(u"  Utskicket har startat.\n"_s, AnnouncementPriority::high);
    expectShown(u"Utskicket har startat."_s);
}

TEST_F(AnnouncementRelayTest, GoesAwayAfterTheDisplayTime)
{
    m_announcer.announce(u"Villkoren godkända."_s, AnnouncementPriority::medium);
    m_clock.advance(displaySeconds - 0.1);
    expectShown(u"Villkoren godkända."_s);
    m_clock.advance(0.1);
    expectShown(QString());
}

TEST_F(AnnouncementRelayTest, ANewerAnnouncementReplacesTheShownOneAndRestartsTheTime)
{
    m_announcer.announce(u"Utskicket pausades."_s, AnnouncementPriority::high);
    m_clock.advance(displaySeconds - 1);
    m_announcer.announce(u"Utskicket återupptogs."_s, AnnouncementPriority::medium);
    // The first text's own time would run out one second after the second announcement, so a time
    // that was not restarted would clear the newer text too early.
    m_clock.advance(displaySeconds - 1);
    expectShown(u"Utskicket återupptogs."_s);
    m_clock.advance(1);
    expectShown(QString());
}

TEST_F(AnnouncementRelayTest, BlankTextsShowNothing)
{
    for (const QString &blank : {QString(), u"   "_s, u" \n\t"_s}) {
        SCOPED_TRACE(blank.toStdString());
        m_announcer.announce(blank, AnnouncementPriority::high);
        expectShown(QString());
    }
}

TEST_F(AnnouncementRelayTest, ALongTextIsSpokenWholeAndNeverShown)
{
    const QString text = u"Mail behöver din uppmärksamhet innan utskicket kan fortsätta. "_s.repeated(4).trimmed();
    // Far narrower than the four repeated sentences, so any cutting to the label's width would
    // show in the accessible name.
    m_relay.resize(200, 24);
    m_announcer.announce(text, AnnouncementPriority::high);
    EXPECT_TRUE(m_relay.text().isEmpty());
    EXPECT_EQ(m_relay.accessibleName(), text);
    EXPECT_EQ(spokenName(), text);
}
