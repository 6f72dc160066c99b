#include "tests/support/AddressLimit.h"
#include "workbench/store/TextSpill.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kindra {
namespace {

// A fresh folder for the stream's file, removed when the test ends.
class TFolder {
public:
    TFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kindra-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        m_Path = pattern;
    }
    ~TFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    std::string Path() const { return m_Path.string(); }
    bool Empty() const { return std::filesystem::is_empty(m_Path); }

private:
    std::filesystem::path m_Path;
};

// The stream's bytes read back piece by piece, as the finder and the pane read them.
std::string ReadBack(const TTextSpill& spill, int64_t from, int64_t to)
{
    std::string text;
    while (from < to) {
        const std::string_view piece = spill.Piece(from, to);
        if (piece.empty())
            throw std::logic_error("an empty piece inside the stream");
        text.append(piece);
        from += static_cast<int64_t>(piece.size());
    }
    return text;
}

// Some megabytes of text in pieces of every size, so that appends cross the chunks of
// a megabyte that are written out, and one piece is longer than a chunk.
std::string AppendSample(TTextSpill& spill)
{
    std::string all;
    for (int n = 0; all.size() < 5'300'000; ++n) {
        const std::string piece = n == 40 ? std::string(2'500'000, 'L') : "line " + std::to_string(n) + ';';
        EXPECT_TRUE(spill.Append(piece));
        all += piece;
    }
    return all;
}

enum class TWhere { Memory, File, MissingFolder };

struct TPlace {
    const char* Name;
    TWhere Where;
};

void PrintTo(const TPlace& place, std::ostream* out) { *out << place.Name; }

class TTextSpillPlaces : public testing::TestWithParam<TPlace> {};

TEST_P(TTextSpillPlaces, GivesBackEveryByteAndForgetsThemOnClear)
{
    TFolder folder;
    const TWhere where = GetParam().Where;
    const std::string path = where == TWhere::Memory ? std::string()
        : where == TWhere::File                     ? folder.Path()
                                                    : folder.Path() + "/no-such-folder";
    TTextSpill spill(path);
    const std::string all = AppendSample(spill);
    ASSERT_EQ(spill.Bytes(), static_cast<int64_t>(all.size()));
    EXPECT_EQ(spill.SpillsToFile(), where == TWhere::File);
    EXPECT_EQ(spill.WriteError(), 0);
    EXPECT_EQ(ReadBack(spill, 0, spill.Bytes()), all);
    // Pieces that begin inside a chunk, at its last byte and one short of the end.
    for (const int64_t from : {int64_t {1}, int64_t {1'048'575}, int64_t {1'048'576}, spill.Bytes() - 1}) {
        const int64_t to = std::min<int64_t>(from + 3'000'000, spill.Bytes());
        EXPECT_EQ(ReadBack(spill, from, to), all.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    }
    EXPECT_TRUE(spill.Piece(spill.Bytes(), spill.Bytes() + 10).empty());
    EXPECT_TRUE(spill.Piece(-1, 10).empty());
    // The file has no name in its folder at any time.
    EXPECT_TRUE(folder.Empty());

    spill.Clear();
    EXPECT_EQ(spill.Bytes(), 0);
    EXPECT_TRUE(spill.Piece(0, 10).empty());
    ASSERT_TRUE(spill.Append("again"));
    EXPECT_EQ(ReadBack(spill, 0, spill.Bytes()), "again");
}

INSTANTIATE_TEST_SUITE_P(Places, TTextSpillPlaces,
    testing::Values(TPlace {"InMemory", TWhere::Memory}, TPlace {"InAFile", TWhere::File},
        TPlace {"FolderMissingKeepsThemInMemory", TWhere::MissingFolder}),
    [](const auto& row) { return std::string(row.param.Name); });

// A file that cannot grow past two megabytes stands in for a full disk: the write that
// fails leaves every byte readable, the rest goes to memory, and the error is kept.
TEST(TTextSpill, AFailedWriteKeepsEveryByteAndSaysWhy)
{
    TFolder folder;
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 2 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    TTextSpill spill(folder.Path());
    const std::string all = AppendSample(spill);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(spill.WriteError(), EFBIG);
    EXPECT_FALSE(spill.SpillsToFile());
    ASSERT_EQ(spill.Bytes(), static_cast<int64_t>(all.size()));
    EXPECT_EQ(ReadBack(spill, 0, spill.Bytes()), all);
    ASSERT_TRUE(spill.Append("closing line"));
    EXPECT_EQ(ReadBack(spill, static_cast<int64_t>(all.size()), spill.Bytes()), "closing line");

    spill.Clear();
    EXPECT_EQ(spill.WriteError(), 0);
    EXPECT_TRUE(spill.SpillsToFile());
}

TEST(TTextSpill, RefusesBytesPastItsBoundAndKeepsWhatItHolds)
{
    TTextSpill spill;
    ASSERT_TRUE(spill.Append("held"));
    // Refused on its size alone: not one of its bytes is read.
    static const char first = 'x';
    const std::string_view huge(&first, static_cast<std::size_t>(TTextSpill::MemoryMaxBytes));
    EXPECT_FALSE(spill.Append(huge));
    EXPECT_EQ(spill.Bytes(), 4);
    EXPECT_EQ(ReadBack(spill, 0, 4), "held");
}

// The byte at `offset` of the text the limit tests append: a line of 1,000 bytes with
// its number in it, so that a piece read from a wrong place shows.
char SampleByte(int64_t offset)
{
    const int64_t inLine = offset % 1000;
    if (inLine == 999)
        return '\n';
    return static_cast<char>('a' + (offset / 1000 + inLine) % 26);
}

// The size the file the stream writes has: the one open file of the process that lies
// in `folder` (unnamed, or removed at once, it is still listed there). -1 for none.
int64_t SpillFileSize(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (error || target.string().rfind(folder + "/", 0) != 0)
            continue;
        struct stat info {};
        if (stat(entry.path().c_str(), &info) == 0)
            return static_cast<int64_t>(info.st_size);
    }
    return -1;
}

struct TLimitCase {
    const char* Name;
    // Address space above what the process holds when the stream opens.
    int64_t Headroom;
    // The stream gets a reservation short of FileMaxBytes, or none.
    bool Reserves;
};

void PrintTo(const TLimitCase& row, std::ostream* out) { *out << row.Name; }

class TTextSpillUnderLimit : public testing::TestWithParam<TLimitCase> {};

// Under a real limit on the address space the stream still spills to its file: it
// reserves what the limit lets it (leaving the process at least as much again), takes
// bytes up to exactly that bound, refuses the next one as past it, and gives every byte
// back from the file. Below the least reservation it takes none and refuses every byte.
// Either way a Clear with the limit gone gets the full reservation again.
TEST_P(TTextSpillUnderLimit, ReservesWhatItCanAndSpillsWithinIt)
{
#if defined(KINDRA_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const TLimitCase row = GetParam();
    TFolder folder;
    const std::string said = test::InChild([&]() -> std::string {
        if (!test::LimitAddressSpace(row.Headroom))
            return "no limit set";
        TTextSpill spill(folder.Path());
        if (spill.Append("x")) {
            // The first byte opened the file and reserved the mapping.
            if (!row.Reserves)
                return "a byte was taken without a reservation";
        } else if (row.Reserves) {
            return "the first byte was refused";
        }
        const int64_t bound = spill.MaxBytes();
        if (!spill.SpillsToFile())
            return "the bytes stay in memory";
        if (spill.WriteError() != 0)
            return "a write failed: " + std::to_string(spill.WriteError());
        if (!row.Reserves) {
            if (bound != 0 || spill.Bytes() != 0 || spill.Room(10) != nullptr || spill.Append("more"))
                return "without a reservation the stream took bytes, bound " + std::to_string(bound);
        } else {
            if (bound >= TTextSpill::FileMaxBytes || bound < TTextSpill::MinFileBytes || (bound & (bound - 1)) != 0)
                return "reserved " + std::to_string(bound);
            if (bound > row.Headroom / 2)
                return "reserved " + std::to_string(bound) + " of " + std::to_string(row.Headroom) + ", more than half";
            // What the stream left is at least as much again.
            void* const rest = mmap(nullptr, static_cast<std::size_t>(bound), PROT_NONE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (rest == MAP_FAILED)
                return "the stream left less than it took";
            munmap(rest, static_cast<std::size_t>(bound));
            // Filled in lines of 1,000 bytes up to the bound, then to it exactly.
            std::string line(1000, ' ');
            const auto fill = [&](int64_t size) {
                line.resize(static_cast<std::size_t>(size));
                for (int64_t i = 0; i < size; ++i)
                    line[static_cast<std::size_t>(i)] = SampleByte(spill.Bytes() + i);
                return spill.Append(line);
            };
            if (!spill.Append(std::string(1, SampleByte(1))))
                return "the second byte was refused";
            while (bound - spill.Bytes() >= 1000) {
                if (!fill(1000))
                    return "refused at " + std::to_string(spill.Bytes()) + " of " + std::to_string(bound);
            }
            if (spill.Append(std::string(static_cast<std::size_t>(bound - spill.Bytes() + 1), 'z')))
                return "took bytes past its bound";
            if (spill.Room(static_cast<std::size_t>(bound - spill.Bytes() + 1)) != nullptr)
                return "gave room past its bound";
            if (!fill(bound - spill.Bytes()))
                return "refused the bytes up to its bound";
            if (spill.Bytes() != bound || spill.Append("z") || spill.Room(1) != nullptr)
                return "took a byte past its bound, at " + std::to_string(spill.Bytes());
            if (spill.WriteError() != 0)
                return "a write failed: " + std::to_string(spill.WriteError());
            // Only the newest chunks wait in memory: the rest is in the file.
            const int64_t inFile = SpillFileSize(folder.Path());
            if (inFile < bound - (int64_t {3} << 20))
                return "the file holds " + std::to_string(inFile) + " of " + std::to_string(bound) + " bytes";
            for (int64_t at = 2; at < bound;) {
                const std::string_view piece = spill.Piece(at, bound);
                if (piece.empty())
                    return "no piece at " + std::to_string(at);
                for (std::size_t i = 0; i < piece.size(); ++i) {
                    if (piece[i] != SampleByte(at + static_cast<int64_t>(i)))
                        return "byte " + std::to_string(at + static_cast<int64_t>(i)) + " came back wrong";
                }
                at += static_cast<int64_t>(piece.size());
            }
        }
        test::LiftAddressLimit();
        spill.Clear();
        if (!spill.Append("again") || spill.MaxBytes() != TTextSpill::FileMaxBytes)
            return "without the limit a Clear did not reserve it all, bound " + std::to_string(spill.MaxBytes());
        return {};
    });
    EXPECT_EQ(said, "");
    EXPECT_TRUE(folder.Empty());
}

// An append is all or nothing: one that needs more chunks than the memory left allows
// throws before a byte of it is written, and the stream holds what it held.
TEST(TTextSpill, AnAppendThatFindsNoMemoryAppendsNothing)
{
#if defined(KINDRA_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const std::string said = test::InChild([]() -> std::string {
        TTextSpill spill;
        if (!spill.Append("held"))
            return "the first bytes were refused";
        const std::string large(32 << 20, 'L');
        if (!test::LimitAddressSpace(8 << 20))
            return "no limit set";
        try {
            spill.Append(large);
            return "32 MB found room under a limit of 8 MB";
        } catch (const std::bad_alloc&) {
        }
        if (spill.Bytes() != 4 || ReadBack(spill, 0, spill.Bytes()) != "held")
            return "the failed append left " + std::to_string(spill.Bytes() - 4) + " bytes";
        test::LiftAddressLimit();
        if (!spill.Append(large) || spill.Bytes() != 4 + static_cast<int64_t>(large.size())
            || ReadBack(spill, 0, 8) != "heldLLLL")
            return "the append failed with memory back";
        return {};
    });
    EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(Limits, TTextSpillUnderLimit,
    testing::Values(TLimitCase {"RoomForPartOfTheReservation", int64_t {160} << 20, true},
        TLimitCase {"RoomBelowTheLeastReservation", int64_t {8} << 20, false}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
