/*
 * Checks that the licence view lets the user accept the terms solely by ticking the box first, and
 * that keyboard, focus, links and layout behave around that rule. Each test calls `show` with the
 * terms' text, or with nothing to stand for terms that could not be read, and then works the
 * widgets by object name. The view's callbacks only count or record, so a test can also tell that
 * an action was not taken. `show` must come first, as the lookups go through the view it creates.
 */
#include "views/settings/LicenseAgreementView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString fallback =
    u"Licensvillkoren kunde inte läsas. Öppna villkoren på webben eller installera om Kestrelay."_s;

// The view shown in a window of its own, with every action it can take counted.
class LicenseAgreementViewTest : public ::testing::Test
{
protected:
    // An empty optional means that the terms could not be read, which is a different state from
    // having a text.
    void show(const std::optional<QString> &termsText)
    {
        m_view = std::make_unique<LicenseAgreementView>(LicenseAgreementView::Inputs{
            .termsVersion = u"1.4"_s,
            .termsText = termsText,
            .links = {.termsPage = QUrl(u"https://example.com/terms"_s),
                      .privacyPage = QUrl(u"https://example.com/privacy"_s),
                      .open = [this](const QUrl &url) { m_opened.append(url); }},
            .accept = [this] { ++m_accepted; },
            .quit = [this] { ++m_quit; },
        });
        m_view->resize(1000, 800);
        m_view->show();
        // Qt gives keyboard focus within the active window, and the tests read
        // `QApplication::focusWidget()`, which would otherwise be null.
        QApplication::setActiveWindow(m_view.get());
    }
    // A missing widget is reported by name, but null is still returned and callers dereference it.
    // ASSERT cannot be used in a function that returns a value.
    template<typename T>
    T *child(const QString &name) const
    {
        T *found = m_view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QCheckBox *checkbox() const { return child<QCheckBox>(u"terms-accept-checkbox"_s); }
    QPushButton *accept() const { return child<QPushButton>(u"terms-accept-button"_s); }
    QPushButton *quit() const { return child<QPushButton>(u"terms-quit-button"_s); }

    std::unique_ptr<LicenseAgreementView> m_view;
    QList<QUrl> m_opened;
    int m_accepted = 0;
    int m_quit = 0;
};

TEST_F(LicenseAgreementViewTest, AcceptWorksOnlyWhileTheBoxIsTickedAndClickOrReturnCallsOnlyAccept)
{
    show(u"\n\nVillkor 1.4"_s);
    // The two leading line breaks must survive: the text is shown as given and not trimmed.
    EXPECT_EQ(child<QPlainTextEdit>(u"terms-text"_s)->toPlainText(), u"\n\nVillkor 1.4"_s);
    EXPECT_EQ(child<QLabel>(u"terms-version"_s)->text(), u"Version 1.4 · gäller från 6 oktober 2026"_s);
    EXPECT_FALSE(checkbox()->isChecked());
    EXPECT_FALSE(accept()->isEnabled());
    // The view opens with the focus on the box, so the keyboard user starts at the step that
    // unlocks accept.
    EXPECT_EQ(QApplication::focusWidget(), checkbox());

    QTest::keyClick(m_view.get(), Qt::Key_Return);
    EXPECT_EQ(m_accepted, 0) << "Return while accept is disabled";

    // The label beside the box ticks it too.
    QTest::mouseClick(child<QLabel>(u"terms-accept-label"_s), Qt::LeftButton);
    EXPECT_TRUE(checkbox()->isChecked());
    EXPECT_TRUE(accept()->isEnabled());
    // Unticking must disable accept again, and so must a change made by code, not just one made by
    // a click.
    checkbox()->setChecked(false);
    EXPECT_FALSE(accept()->isEnabled());
    QTest::keyClick(checkbox(), Qt::Key_Space);
    EXPECT_TRUE(accept()->isEnabled());

    // Return does not toggle a check box, so the key goes on to the view's default action and
    // accept is counted once.
    QTest::keyClick(checkbox(), Qt::Key_Return);
    EXPECT_EQ(m_accepted, 1);
    // Return is the view's default action even where the focus is on quit, which it never presses.
    quit()->setFocus();
    // Return takes the count from 1 to 2, and Escape adds nothing to either counter. The zero
    // checked for `m_quit` below covers both keys.
    QTest::keyClick(quit(), Qt::Key_Return);
    QTest::keyClick(quit(), Qt::Key_Escape);
    EXPECT_EQ(m_accepted, 2);
    accept()->click();
    EXPECT_EQ(m_accepted, 3);
    EXPECT_EQ(m_quit, 0);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(LicenseAgreementViewTest, FocusRunsFromTheBoxToAcceptToQuitThenTheLinks)
{
    show(u"Villkor"_s);
    // Tab skips disabled widgets, so with the box unticked accept would be missing from the order.
    checkbox()->setChecked(true);
    checkbox()->setFocus();
    QStringList order;
    for (int step = 0; step < 4; ++step) {
        // The key is sent to whichever widget has the focus at that moment, so four presses walk
        // four places along the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order,
              (QStringList{u"terms-accept-button"_s, u"terms-quit-button"_s, u"terms-open-web"_s, u"terms-privacy"_s}));
}

TEST_F(LicenseAgreementViewTest, WithoutTermsTheFallbackShowsAndNothingCanBeAcceptedButLinksAndQuitWork)
{
    show(std::nullopt);
    EXPECT_EQ(child<QPlainTextEdit>(u"terms-text"_s)->toPlainText(), fallback);
    EXPECT_FALSE(checkbox()->isEnabled());
    // Not even a box ticked some other way enables accept.
    checkbox()->setChecked(true);
    EXPECT_FALSE(accept()->isEnabled());
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    // `click()` on a disabled button does nothing in Qt, so this and the Return before it must
    // both leave the count at 0.
    accept()->click();
    EXPECT_EQ(m_accepted, 0);
    // The user starts at the terms on the web, not at quit.
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(u"terms-open-web"_s));

    child<QPushButton>(u"terms-open-web"_s)->click();
    child<QPushButton>(u"terms-privacy"_s)->click();
    EXPECT_EQ(m_opened, (QList<QUrl>{QUrl(u"https://example.com/terms"_s), QUrl(u"https://example.com/privacy"_s)}));
    quit()->click();
    EXPECT_EQ(m_quit, 1);
}

TEST_F(LicenseAgreementViewTest, TheContentStaysWithinItsLargestSizeAndCentred)
{
    show(u"Villkor"_s);
    // Larger than the content's maximum in both directions, so the content stops growing and the
    // spare room must be shared equally around it.
    m_view->resize(1400, 1000);
    // The new geometry is in place once the layout events caused by the resize have run.
    QApplication::processEvents();
    const QRect content = m_view->content().geometry();
    EXPECT_EQ(content.size(),
              QSize(LicenseAgreementView::maximumContentWidth, LicenseAgreementView::maximumContentHeight));
    EXPECT_EQ(content.center(), m_view->rect().center());
}

} // namespace
