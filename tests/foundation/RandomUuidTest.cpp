#include "foundation/RandomUuid.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <bitset>

using namespace kestrelay;

namespace {

QList<QUuid> drawn(int count)
{
    QList<QUuid> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i)
        ids.append(newRandomUuid());
    return ids;
}

TEST(RandomUuid, IsARandomVersion4UuidOfTheStandardVariant)
{
    for (const QUuid &id : drawn(1000)) {
        SCOPED_TRACE(id.toString().toStdString());
        EXPECT_EQ(id.version(), QUuid::Random);
        EXPECT_EQ(id.variant(), QUuid::DCE);
        EXPECT_FALSE(id.isNull());
        EXPECT_EQ(QUuid::fromString(id.toString()), id);
    }
}

TEST(RandomUuid, NeverRepeatsWithinALargeImport)
{
    const QList<QUuid> ids = drawn(200'000);
    EXPECT_EQ(QSet<QUuid>(ids.cbegin(), ids.cend()).size(), ids.size());
}

// Each of the 122 free bits must take both values: a stuck bit would mean ids drawn from fewer
// bits than they claim (a shift or mask gone wrong).
TEST(RandomUuid, EveryFreeBitVaries)
{
    std::bitset<128> seenSet;
    std::bitset<128> seenClear;
    for (const QUuid &id : drawn(2000)) {
        const QByteArray bytes = id.toRfc4122();
        for (int bit = 0; bit < 128; ++bit) {
            if ((uchar(bytes.at(bit / 8)) >> (7 - bit % 8)) & 1)
                seenSet.set(bit);
            else
                seenClear.set(bit);
        }
    }
    const auto fixedBit = [](int bit) { return (bit >= 48 && bit < 52) || bit == 64 || bit == 65; };
    for (int bit = 0; bit < 128; ++bit) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(seenSet[bit] && seenClear[bit], !fixedBit(bit));
    }
}

// Every thread seeds its own generator: two threads must not hand out the same sequence.
TEST(RandomUuid, ThreadsDrawDifferentIds)
{
    QFuture<QList<QUuid>> first = QtConcurrent::run(drawn, 10'000);
    QFuture<QList<QUuid>> second = QtConcurrent::run(drawn, 10'000);
    QList<QUuid> all = first.result() + second.result() + drawn(10'000);
    EXPECT_EQ(QSet<QUuid>(all.cbegin(), all.cend()).size(), all.size());
}

} // namespace
