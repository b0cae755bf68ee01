/*
 * Checks that three loggers carry the subsystem prefix before their own category, and that
 * privateValue returns a fixed placeholder in place of the text it is given.
 */
#include "foundation/Logging.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(LoggingTest, CategoriesCarryTheSubsystem)
{
    EXPECT_STREQ(persistenceLogger().categoryName(), "com.quarrytale.Kestrelay.Persistence");
    EXPECT_STREQ(schedulingLogger().categoryName(), "com.quarrytale.Kestrelay.Scheduling");
    EXPECT_STREQ(sendingLogger().categoryName(), "com.quarrytale.Kestrelay.Sending");
}

TEST(LoggingTest, PrivateValuesNeverAppear)
{
    EXPECT_EQ(privateValue(u"anna@example.se"_s), u"<private>"_s);
}
