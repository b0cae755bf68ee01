/*
 * Checks what a user sees in alerts. The first test hands WebLinks::open a lambda that records the
 * request and answers yes or no, so no browser starts, and then looks for the message box among
 * the window's children. The other two install AlertRoom as an event filter on the application
 * before a QMessageBox is shown, then read width, height and font from the labels Qt itself
 * creates inside the box, found by their object names.
 */
#include "views/components/WebLinks.h"
#include "views/components/AlertRoom.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(WebLinksTest, APageThatDoesNotOpenIsSaidInAnAlert)
{
    const QUrl page(u"https://kestrelay.example/hjalp"_s);
    struct Case
    {
        const char *name;
        bool opens;
    };
    for (const Case &c : {Case{"the desktop opens it", true}, Case{"nothing opens it", false}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.show();
        QList<QUrl> asked;
        const bool opened = WebLinks::open(
            &window,
            [&](const QUrl &url) {
                asked.append(url);
                return c.opens;
            },
            page);
        EXPECT_EQ(opened, c.opens);
        // One request in both cases, with the address unchanged: a refusal is not retried.
        EXPECT_EQ(asked, QList<QUrl>{page});
        auto *alert = window.findChild<QMessageBox *>(u"web-link-failed"_s);
        ASSERT_EQ(alert != nullptr, !c.opens);
        if (alert) {
            EXPECT_TRUE(alert->isVisible());
            EXPECT_EQ(alert->text(), u"Sidan kunde inte öppnas."_s);
            EXPECT_TRUE(alert->informativeText().contains(page.toDisplayString()));
        }
    }
}

// Three sentences of explanation read in a few long lines, not eight short ones.
TEST(AlertRoomTest, AMessageBoxHasRoomForItsExplanation)
{
    AlertRoom room;
    // The filter is declared before the box, so it outlives it; destroying it also takes it off
    // qApp, which leaves the next test without it.
    qApp->installEventFilter(&room);
    QMessageBox alert;
    alert.setText(u"Utskicket kunde inte starta."_s);
    alert.setInformativeText(u"Mail svarade inte när utskicket skulle börja. Kontrollera att Mail är igång och att "
                             "Kestrelay får styra det. Försök sedan igen från granskningen."_s);
    alert.show();
    EXPECT_GE(alert.width(), AlertRoom::minimumWidth);
    const auto *informative = alert.findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
    ASSERT_NE(informative, nullptr);
    // Four lines plus 4 pixels of slack: with a line spacing of 16 the label may be at most 68
    // high.
    EXPECT_LE(informative->height(), informative->fontMetrics().lineSpacing() * 4 + 4);
}

// As this desktop's alerts have it: the title in bold over its message; a lone text stays plain.
TEST(AlertRoomTest, TheTitleOverAMessageIsBold)
{
    AlertRoom room;
    qApp->installEventFilter(&room);
    QMessageBox titled;
    titled.setText(u"Förbered omskick?"_s);
    titled.setInformativeText(u"Ett separat utskick skapas för 2 mottagare."_s);
    titled.show();
    const auto *title = titled.findChild<QLabel *>(u"qt_msgbox_label"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font().bold());

    QMessageBox plain;
    plain.setText(u"Sidan kunde inte öppnas."_s);
    plain.show();
    const auto *text = plain.findChild<QLabel *>(u"qt_msgbox_label"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->font().bold());
}
