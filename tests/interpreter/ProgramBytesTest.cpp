// A program file's bytes as text: which lines are UTF-8 and the whole file's decision
// between UTF-8 and Latin-1. The window's own decoder is held to the same rule in
// tests/workbench/ProgramBytesTest.cpp.
#include "interpreter/ProgramBytes.h"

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
};

void PrintTo(const TLineCase& row, std::ostream* out) { *out << row.Name; }

class LineTable : public testing::TestWithParam<TLineCase> {};

TEST_P(LineTable, IsUtf8OrNot)
{
    const TLineCase& row = GetParam();
    EXPECT_EQ(IsValidUtf8(row.Line), row.Utf8);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTable,
    testing::Values(TLineCase {"Empty", "", true},
        TLineCase {"Ascii", "a:=b+1", true},
        TLineCase {"ControlCharacters", std::string("a\0\t\x7f", 4), true},
        TLineCase {"TwoBytes", "v\xc3\xa9t", true},
        TLineCase {"ThreeBytes", "\xe2\x82\xac:=1", true},
        TLineCase {"FourBytes", "a,\xf0\x9f\x98\x80:dint", true},
        TLineCase {"TheLargestCodePoint", "\xf4\x8f\xbf\xbf", true},
        TLineCase {"TheReplacementCharacterItself", "\xef\xbf\xbd", true},
        TLineCase {"ByteOrderMarkInsideALine", "a\xef\xbb\xbf", true},
        TLineCase {"Noncharacters", "\xef\xbf\xbe\xef\xb7\x90", true},
        TLineCase {"LoneContinuationByte", "a\x80z", false},
        TLineCase {"LeadByteWithoutContinuation", "\xc3z", false},
        TLineCase {"SequenceCutOffAtTheEnd", "a\xe2\x82", false},
        TLineCase {"FourByteSequenceCutOff", "\xf0\x9f\x98", false},
        TLineCase {"OverlongTwoBytes", "\xc0\xaf", false},
        TLineCase {"OverlongThreeBytes", "\xe0\x80\xaf", false},
        TLineCase {"OverlongFourBytes", "\xf0\x80\x80\xaf", false},
        TLineCase {"Surrogate", "\xed\xa0\x80", false},
        TLineCase {"BeyondU10FFFF", "\xf4\x90\x80\x80", false},
        TLineCase {"LeadByteF5", "\xf5\x80\x80\x80", false},
        TLineCase {"Latin1", "v\xe9t", false},
        TLineCase {"ValidSequenceBesideAStrayByte", "\xc3\xa9\x80", false}),
    [](const testing::TestParamInfo<TLineCase>& row) { return std::string(row.param.Name); });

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
