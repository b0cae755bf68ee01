/*
 * Checks that a file store gives back typed values after reopening, and that a memory store sets,
 * reads and removes a value.
 */
#include "foundation/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(SettingsStoreTest, FileStoreKeepsTypedValuesAcrossInstances)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"settings.ini"_s);
    {
        // This store is synced and destroyed before the next one opens the same path, so the
        // values read below must have come through the file.
        auto store = SettingsStore::atPath(path);
        store->setValue(u"mailText.defaultPointSize"_s, 13.5);
        store->setValue(u"kestrelay.setup.completed"_s, true);
        store->setValue(u"customSenderAliases"_s, QByteArray("[{\"a\":1}]"));
        store->setValue(u"testRecipientEmail"_s, u"anna@example.se"_s);
        store->sync();
    }
    auto store = SettingsStore::atPath(path);
    EXPECT_EQ(store->number(u"mailText.defaultPointSize"_s), 13.5);
    EXPECT_TRUE(store->boolean(u"kestrelay.setup.completed"_s));
    EXPECT_EQ(store->data(u"customSenderAliases"_s), QByteArray("[{\"a\":1}]"));
    EXPECT_EQ(store->string(u"testRecipientEmail"_s), u"anna@example.se"_s);
    EXPECT_FALSE(store->string(u"missing"_s).has_value());
    // A missing boolean reads as plain false, whereas a missing string is an empty optional.
    EXPECT_FALSE(store->boolean(u"missing"_s));
}

TEST(SettingsStoreTest, MemoryStoreWritesNothing)
{
    auto store = SettingsStore::inMemory();
    store->setValue(u"a"_s, 1);
    EXPECT_EQ(store->integer(u"a"_s), 1);
    store->remove(u"a"_s);
    EXPECT_FALSE(store->contains(u"a"_s));
}
