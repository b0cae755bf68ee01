/*
 * Checks the settings window's button that leads back to the setup assistant. Each case writes the
 * stored setup values, opens a fresh window, clicks the button and reads the settings again, so
 * the stored keys carry both the starting point and the result.
 */
#include "AppTestSupport.h"

#include "app/SettingsWindow.h"
#include "app/SetupSettings.h"

#include <QPushButton>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using SettingsWindowTest = AppServicesFixture;

QString key(const char16_t *name)
{
    return QString::fromUtf16(name);
}

TEST_F(SettingsWindowTest, ResumingSetupAsksForTheAssistantAndClosesTheWindow)
{
    struct Case
    {
        const char *name;
        std::optional<bool> completed;
        std::optional<int> step;
        int expectedStep;
    };
    const Case cases[] = {
        {"a completed setup starts again from its first step", true, 4, 0},
        {"an unfinished setup goes on at its step", false, 2, 2},
        {"nothing stored yet: step 0, now asked for", std::nullopt, std::nullopt, 0},
    };
    const auto services = makeServices();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store. Without this, the third case, which writes nothing, would
        // find the step 2 left by the second.
        for (const char16_t *name : {SetupSettings::completedKey, SetupSettings::stepKey, SetupSettings::requestedKey})
            m_settings->remove(key(name));
        if (c.completed)
            m_settings->setValue(key(SetupSettings::completedKey), *c.completed);
        if (c.step)
            m_settings->setValue(key(SetupSettings::stepKey), *c.step);

        SettingsWindow window(*services);
        window.show();
        auto *resume = window.findChild<QPushButton *>(u"resume-setup-button"_s);
        ASSERT_NE(resume, nullptr);
        const QString title =
            c.completed.value_or(false) ? u"Öppna inställningsassistenten igen"_s : u"Fortsätt inställningen"_s;
        EXPECT_EQ(resume->text(), title);
        EXPECT_EQ(resume->accessibleName(), title);
        QTest::mouseClick(resume, Qt::LeftButton);

        EXPECT_TRUE(m_settings->boolean(key(SetupSettings::requestedKey)));
        // An absent step reads as 0, as in the last case. For the completed setup, the stored 4
        // has to give way to 0.
        EXPECT_EQ(m_settings->integer(key(SetupSettings::stepKey)).value_or(0), c.expectedStep);
        // Resuming leaves the completed flag alone: in the first case it is still true while the
        // request is set as well.
        EXPECT_EQ(m_settings->boolean(key(SetupSettings::completedKey)), c.completed.value_or(false));
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
