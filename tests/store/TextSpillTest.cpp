#include "workbench/store/TextSpill.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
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

} // namespace
} // namespace kindra
