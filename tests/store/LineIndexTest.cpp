#include "workbench/store/LineIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kindra {
namespace {

// Line lengths by line number: each row is a shape of text whose starts must come
// back exactly, across groups of 64 lines and blocks of 65,536.
struct TShape {
    const char* Name;
    int64_t Lines;
    int64_t (*Length)(int64_t n);
};

void PrintTo(const TShape& shape, std::ostream* out) { *out << shape.Name; }

const TShape Shapes[] = {
    {"ShortLogLines", 70'000, [](int64_t n) -> int64_t { return 20 + n % 17; }},
    {"EveryLineEmpty", 140'000, [](int64_t) -> int64_t { return 0; }},
    // Empty groups and blocks share their start with the next: the search must take
    // the last line starting at an offset, not the first.
    {"RunsOfEmptyLinesAcrossGroupsAndBlocks", 200'000,
        [](int64_t n) -> int64_t { return (n / 1000) % 3 == 0 ? 0 : 9; }},
    // One long line in the middle of a group turns it to 32-bit distances after some
    // of its lines were written in 16 bits.
    {"LongLineInsideAGroup", 70'000, [](int64_t n) -> int64_t { return n % 997 == 40 ? 70'000 : 30; }},
    {"GroupReachingExactly65535", 130, [](int64_t n) -> int64_t { return n == 1 ? 65'535 - 10 : 10; }},
    {"GroupReachingOnePast65535", 130, [](int64_t n) -> int64_t { return n == 1 ? 65'536 - 10 : 10; }},
    {"EveryLineLong", 3'000, [](int64_t n) -> int64_t { return 100'000 + n; }},
};

class TLineIndexShapes : public testing::TestWithParam<TShape> {};

TEST_P(TLineIndexShapes, GivesBackEveryStartAndTheLineAtEveryOffset)
{
    const TShape& shape = GetParam();
    TLineIndex index;
    std::vector<int64_t> starts;
    int64_t at = 0;
    for (int64_t n = 0; n < shape.Lines; ++n) {
        starts.push_back(at);
        ASSERT_TRUE(index.Append(at)) << "line " << n;
        at += shape.Length(n);
    }
    ASSERT_EQ(index.Count(), shape.Lines);
    for (int64_t n = 0; n < shape.Lines; ++n)
        ASSERT_EQ(index.Start(n), starts[static_cast<std::size_t>(n)]) << "line " << n;

    // Every line's first byte, its last byte and the byte before it: the line found is
    // the last one that starts at or before the offset.
    const auto expected = [&](int64_t offset) {
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        return static_cast<int64_t>(after - starts.begin()) - 1;
    };
    for (int64_t n = 0; n < shape.Lines; ++n) {
        const int64_t start = starts[static_cast<std::size_t>(n)];
        for (const int64_t offset : {start, start - 1, start + shape.Length(n) - 1, start + shape.Length(n)})
            ASSERT_EQ(index.LastStartingAtOrBefore(offset), expected(offset)) << "offset " << offset;
    }
    EXPECT_EQ(index.LastStartingAtOrBefore(-1), -1);
    EXPECT_EQ(index.LastStartingAtOrBefore(at + 1000), shape.Lines - 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TLineIndexShapes, testing::ValuesIn(Shapes),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(TLineIndex, ShortLinesCostAboutTwoBytesEach)
{
    TLineIndex index;
    for (int64_t n = 0; n < 10 * 65'536; ++n)
        ASSERT_TRUE(index.Append(n * 30));
    EXPECT_LT(index.MemoryBytes(), 10 * 65'536 * 23 / 10);
}

TEST(TLineIndex, RefusesALineStartingTooFarBehindItsGroupAndKeepsTheRest)
{
    TLineIndex index;
    ASSERT_TRUE(index.Append(0));
    ASSERT_TRUE(index.Append(TLineIndex::MaxReach));
    EXPECT_FALSE(index.Append(TLineIndex::MaxReach + 1));
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(index.Start(1), TLineIndex::MaxReach);
    // The first line of the next group starts a new reach.
    for (int64_t n = 2; n < 64; ++n)
        ASSERT_TRUE(index.Append(TLineIndex::MaxReach));
    EXPECT_TRUE(index.Append(int64_t {3} * TLineIndex::MaxReach));
    EXPECT_EQ(index.Start(64), int64_t {3} * TLineIndex::MaxReach);
}

TEST(TLineIndex, RemovingTheLastLineAcrossABlockBorderAndAppendingAgain)
{
    TLineIndex index;
    for (int64_t n = 0; n <= 65'536; ++n)
        ASSERT_TRUE(index.Append(n * 10));
    index.RemoveLast(); // the only line of the second block
    EXPECT_EQ(index.Count(), 65'536);
    EXPECT_EQ(index.LastStartingAtOrBefore(int64_t {1} << 40), 65'535);
    ASSERT_TRUE(index.Append(7'000'000));
    EXPECT_EQ(index.Start(65'536), 7'000'000);
    // A line that turned its group wide and is taken off again: the group reads right.
    ASSERT_TRUE(index.Append(7'000'010));
    ASSERT_TRUE(index.Append(7'100'000));
    index.RemoveLast();
    ASSERT_TRUE(index.Append(7'000'020));
    EXPECT_EQ(index.Start(65'537), 7'000'010);
    EXPECT_EQ(index.Start(65'538), 7'000'020);
    EXPECT_EQ(index.LastStartingAtOrBefore(7'000'015), 65'537);
}

TEST(TLineIndex, ClearEmptiesItAndItStartsAfresh)
{
    TLineIndex index;
    for (int64_t n = 0; n < 100'000; ++n)
        ASSERT_TRUE(index.Append(n));
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.MemoryBytes(), 0);
    EXPECT_EQ(index.LastStartingAtOrBefore(5), -1);
    ASSERT_TRUE(index.Append(0));
    ASSERT_TRUE(index.Append(4));
    EXPECT_EQ(index.LastStartingAtOrBefore(5), 1);
}

} // namespace
} // namespace kindra
