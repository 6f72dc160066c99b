// A program file's bytes as text: which lines are UTF-8, what the input pane counts in a
// line, and the whole file's decision between UTF-8 and Latin-1. The window's own
// decoder is held to the same rule in tests/workbench/ProgramBytesTest.cpp.
#include "interpreter/ProgramBytes.h"
#include "interpreter/StepWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

struct TLineCase {
    const char* Name;
    std::string Line;
    bool Utf8;
    int64_t PanePositions; // what the input pane's cursor counts in the line
};

void PrintTo(const TLineCase& row, std::ostream* out) { *out << row.Name; }

class LineTable : public testing::TestWithParam<TLineCase> {};

TEST_P(LineTable, IsUtf8OrNotAndCountsAsThePaneShowsIt)
{
    const TLineCase& row = GetParam();
    EXPECT_EQ(IsValidUtf8(row.Line), row.Utf8);
    EXPECT_EQ(CharacterCount(row.Line), row.PanePositions);
}

// A line that is not UTF-8 makes its file Latin-1, so the pane shows each of its bytes
// as one character, valid sequences beside the bad byte included.
INSTANTIATE_TEST_SUITE_P(Lines, LineTable,
    testing::Values(TLineCase {"Empty", "", true, 0},
        TLineCase {"Ascii", "a:=b+1", true, 6},
        TLineCase {"ControlCharacters", std::string("a\0\t\x7f", 4), true, 4},
        TLineCase {"TwoBytes", "v\xc3\xa9t", true, 3},
        TLineCase {"ThreeBytes", "\xe2\x82\xac:=1", true, 4},
        TLineCase {"FourBytesAreTwoUtf16Units", "a,\xf0\x9f\x98\x80:dint", true, 9},
        TLineCase {"TheLargestCodePoint", "\xf4\x8f\xbf\xbf", true, 2},
        TLineCase {"TheReplacementCharacterItself", "\xef\xbf\xbd", true, 1},
        TLineCase {"ByteOrderMarkInsideALine", "a\xef\xbb\xbf", true, 2},
        TLineCase {"Noncharacters", "\xef\xbf\xbe\xef\xb7\x90", true, 2},
        TLineCase {"LoneContinuationByte", "a\x80z", false, 3},
        TLineCase {"LeadByteWithoutContinuation", "\xc3z", false, 2},
        TLineCase {"SequenceCutOffAtTheEnd", "a\xe2\x82", false, 3},
        TLineCase {"FourByteSequenceCutOff", "\xf0\x9f\x98", false, 3},
        TLineCase {"OverlongTwoBytes", "\xc0\xaf", false, 2},
        TLineCase {"OverlongThreeBytes", "\xe0\x80\xaf", false, 3},
        TLineCase {"OverlongFourBytes", "\xf0\x80\x80\xaf", false, 4},
        TLineCase {"Surrogate", "\xed\xa0\x80", false, 3},
        TLineCase {"BeyondU10FFFF", "\xf4\x90\x80\x80", false, 4},
        TLineCase {"LeadByteF5", "\xf5\x80\x80\x80", false, 4},
        TLineCase {"Latin1", "v\xe9t", false, 3},
        TLineCase {"ValidSequenceBesideAStrayByte", "\xc3\xa9\x80", false, 3}),
    [](const testing::TestParamInfo<TLineCase>& row) { return std::string(row.param.Name); });

TEST(LineSelectionTest, CountsACharacterBeyondTheBasicPlaneAsThePaneDoes)
{
    // The window finds line 2 at 16 (tests/workbench/StepWalkTest.cpp): 3 + 2, then
    // 9 + 2 for the line whose character takes two positions.
    const Lines program {"var", "a,\xf0\x9f\x98\x80:dint", "begin", "a:=1", "end."};
    EXPECT_EQ(LineSelection(program, 2).Offset, 16);
    EXPECT_EQ(LineSelection(program, 1).Length, 11);
}

struct TFileCase {
    const char* Name;
    Lines File;
    TTextEncoding Encoding;
    Lines Text;
};

void PrintTo(const TFileCase& row, std::ostream* out) { *out << row.Name; }

class FileTable : public testing::TestWithParam<TFileCase> {};

TEST_P(FileTable, IsDecidedOnEveryLineAndDecodedWhole)
{
    const TFileCase& row = GetParam();
    EXPECT_EQ(ProgramEncoding(row.File), row.Encoding);
    Lines text = row.File;
    EXPECT_EQ(DecodeProgramBytes(text), row.Encoding);
    EXPECT_EQ(text, row.Text);
    for (const std::string& line : text)
        EXPECT_TRUE(IsValidUtf8(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(Files, FileTable,
    testing::Values(TFileCase {"Empty", {}, TTextEncoding::Utf8, {}},
        TFileCase {"Ascii", {"var", "", "a:=1"}, TTextEncoding::Utf8, {"var", "", "a:=1"}},
        TFileCase {"Utf8StandsAsItIs", {"v\xc3\xa9t", "\xf0\x9f\x98\x80"}, TTextEncoding::Utf8,
            {"v\xc3\xa9t", "\xf0\x9f\x98\x80"}},
        TFileCase {"Latin1", {"v\xe9t", "\xa0\xff"}, TTextEncoding::Latin1, {"v\xc3\xa9t", "\xc2\xa0\xc3\xbf"}},
        // One line that is not UTF-8 makes every line Latin-1, UTF-8 sequences included.
        TFileCase {"Utf8SequencesInALatin1File", {"\xc3\xa9", "\xe9"}, TTextEncoding::Latin1,
            {"\xc3\x83\xc2\xa9", "\xc3\xa9"}},
        // Lines below the first empty one are read by no scan, but they are the file's.
        TFileCase {"ALatin1LineBelowTheFirstEmptyLine", {"v\xc3\xa9t", "", "\xe9"}, TTextEncoding::Latin1,
            {"v\xc3\x83\xc2\xa9t", "", "\xc3\xa9"}},
        // The mark the file began with is gone before this; one inside is a character.
        TFileCase {"AByteOrderMarkOnALaterLine", {"var", "\xef\xbb\xbf" "a:dint"}, TTextEncoding::Utf8,
            {"var", "\xef\xbb\xbf" "a:dint"}}),
    [](const testing::TestParamInfo<TFileCase>& row) { return std::string(row.param.Name); });

TEST(EncodingScanTest, LaterLinesMatterOnlyWhileTheyCanChangeTheReading)
{
    TEncodingScan scan;
    scan.See("var");
    scan.See("a:=1");
    EXPECT_FALSE(scan.LaterLinesMatter()) << "plain ASCII reads the same either way";
    scan.See("v\xc3\xa9t");
    EXPECT_TRUE(scan.LaterLinesMatter()) << "a later Latin-1 line would turn it into two characters";
    EXPECT_EQ(scan.Encoding(), TTextEncoding::Utf8);
    scan.See("\xe9");
    EXPECT_FALSE(scan.LaterLinesMatter()) << "decided";
    EXPECT_EQ(scan.Encoding(), TTextEncoding::Latin1);
    scan.See("v\xc3\xa9t");
    EXPECT_EQ(scan.Encoding(), TTextEncoding::Latin1);
}

} // namespace
} // namespace kindra
