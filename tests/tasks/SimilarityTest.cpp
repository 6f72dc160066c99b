#include "tasks/Similarity.h"

#include <gtest/gtest.h>

#include <random>

namespace kindra {
namespace {

using Lines = std::vector<std::string>;

const Lines Factorial {"var", "n,f,i:dint", "begin", "f:=1", "i:=1", "repeat", "f:=f*i", "i:=i+1", "until", "i>n", "end."};
const Lines Maximum {"var", "a,b,c,m:dint", "begin", "m:=a", "if", "b>m", "then", "m:=b", "else", "m:=m",
                     "if", "c>m", "then", "m:=c", "else", "m:=m", "end."};
const Lines Countdown {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};

struct TCopy {
    const char* Name;
    Lines Original;
    Lines Copy;
};

void PrintTo(const TCopy& row, std::ostream* out) { *out << row.Name; }

class Copies : public testing::TestWithParam<TCopy> {};

// What a copier changes without changing the program: every fingerprint stays.
TEST_P(Copies, ShareEveryFingerprint)
{
    const TCopy& row = GetParam();
    const TProgramPrint original = Fingerprint(row.Original);
    const TProgramPrint copy = Fingerprint(row.Copy);
    EXPECT_EQ(original.Distinct, copy.Distinct);
    EXPECT_DOUBLE_EQ(SharedPercent(original, copy), 100.0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Copies,
    testing::Values(
        TCopy {"Itself", Factorial, Factorial},
        TCopy {"LettersRenamed", Factorial,
               {"var", "x,y,k:dint", "begin", "y:=1", "k:=1", "repeat", "y:=y*k", "k:=k+1", "until", "k>x", "end."}},
        // Letters swapped with each other, and the declaration in another order.
        TCopy {"LettersSwappedAndDeclaredAnew", Factorial,
               {"var", "f,i,n:dint", "begin", "i:=1", "n:=1", "repeat", "i:=i*n", "n:=n+1", "until", "n>f", "end."}},
        TCopy {"BlankLinesMoved", Factorial,
               {"", "var", "n,f,i:dint", "", "begin", "f:=1", "i:=1", "", "", "repeat", "f:=f*i", "i:=i+1", "until",
                "i>n", "end.", "", ""}},
        // The normalizer's cut: blanks and ";" divide tokens, and give none of their own.
        TCopy {"CutIntoOtherLines", Maximum,
               {"var a,b,c,m:dint begin", "m:=a;if;b>m;then", "m:=b else m:=m", "  if c>m then m:=c else m:=m ;;", "end."}},
        TCopy {"ShortProgramRenamed", {"a:=1"}, {"q:=1"}}),
    [](const testing::TestParamInfo<TCopy>& row) { return std::string(row.param.Name); });

TEST(Similarity, TellsDifferentProgramsApart)
{
    const TProgramPrint factorial = Fingerprint(Factorial);
    const TProgramPrint maximum = Fingerprint(Maximum);
    const TProgramPrint countdown = Fingerprint(Countdown);
    EXPECT_LT(SharedPercent(factorial, maximum), 30.0);
    EXPECT_LT(SharedPercent(factorial, countdown), 30.0);
    EXPECT_LT(SharedPercent(maximum, countdown), 30.0);
    // Another operator, or another number, is another program in those lines.
    Lines changed = Factorial;
    changed[9] = "i=n";
    const double oneLine = SharedPercent(factorial, Fingerprint(changed));
    EXPECT_GT(oneLine, 60.0);
    EXPECT_LT(oneLine, 100.0);
    // A letter used where another one was is no renaming.
    changed = Factorial;
    changed[6] = "f:=f*n";
    EXPECT_LT(SharedPercent(factorial, Fingerprint(changed)), 100.0);
    // Nothing to fingerprint shares nothing.
    EXPECT_EQ(SharedPercent(Fingerprint(Lines {"", ""}), Fingerprint(Lines {})), 0.0);
}

TEST(Similarity, FindsThePairsAboveTheThresholdMostSimilarFirst)
{
    Lines tail = Factorial; // a copy that changes its last condition
    tail[9] = "i=n";
    Lines renamed {"var", "x,y,k:dint", "begin", "y:=1", "k:=1", "repeat", "y:=y*k", "k:=k+1", "until", "k>x", "end."};
    const std::vector<TProgramPrint> prints {Fingerprint(Maximum), Fingerprint(Factorial), Fingerprint(Countdown),
                                             Fingerprint(tail), Fingerprint(renamed)};
    const std::vector<TSimilarPair> pairs = FindSimilar(prints, 60.0);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].A, 1u);
    EXPECT_EQ(pairs[0].B, 4u);
    EXPECT_DOUBLE_EQ(pairs[0].Percent, 100.0);
    // The whole program, line for line.
    EXPECT_EQ(pairs[0].Shared, (std::vector<TSharedLines> {{0, 10, 0, 10}}));
    // Equal shares in the order of the programs.
    EXPECT_EQ(pairs[1].A, 1u);
    EXPECT_EQ(pairs[1].B, 3u);
    EXPECT_EQ(pairs[2].A, 3u);
    EXPECT_EQ(pairs[2].B, 4u);
    EXPECT_DOUBLE_EQ(pairs[1].Percent, pairs[2].Percent);
    EXPECT_LT(pairs[1].Percent, 100.0);
    // All but the changed condition, whose line ends the program's k-grams there.
    EXPECT_EQ(pairs[1].Shared, (std::vector<TSharedLines> {{0, 9, 0, 9}}));

    EXPECT_TRUE(FindSimilar(prints, 100.0).empty());
    EXPECT_EQ(FindSimilar(prints, 0.0).size(), 10u); // every pair shares "var ... begin"
}

TEST(Similarity, NamesTheLinesEachSideHoldsWhereTheyMoved)
{
    // The maximum with two lines of nothing put between its if constructions: the
    // second one is shared two lines further down in the copy.
    Lines copy = Maximum;
    copy.insert(copy.begin() + 10, {"m:=m*1", "m:=m+0"});
    const std::vector<TSimilarPair> pairs = FindSimilar(std::vector {Fingerprint(Maximum), Fingerprint(copy)}, 0.0);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].Shared, (std::vector<TSharedLines> {{0, 9, 0, 9}, {10, 16, 12, 18}}));
    EXPECT_LT(pairs[0].Percent, 100.0);

    // The letters are numbered by their first use: lines put in front that use the
    // letters in another order make the rest another program (a limit of the method).
    Lines reordered = Maximum;
    reordered.insert(reordered.begin() + 3, "c:=c+b");
    EXPECT_LT(SharedPercent(Fingerprint(Maximum), Fingerprint(reordered)), 30.0);
}

// The index finds exactly the pairs a comparison of every pair finds.
TEST(Similarity, FindsWhatComparingEveryPairFinds)
{
    std::mt19937 random(4);
    const std::vector<std::string> statements {"a:=a+1", "b:=a*2", "c:=b-a", "repeat", "until", "a>9", "if",
                                               "a=b",    "then",   "else",   "d:=7",   "b:=b/2"};
    std::vector<TProgramPrint> prints;
    for (int p = 0; p < 80; ++p) {
        Lines program {"var", "a,b,c,d:dint", "begin"};
        const int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            program.push_back(statements[random() % statements.size()]);
        program.push_back("end.");
        prints.push_back(Fingerprint(program));
    }
    for (const double threshold : {0.0, 35.0, 70.0}) {
        std::vector<std::pair<std::size_t, std::size_t>> expected;
        for (std::size_t a = 0; a < prints.size(); ++a) {
            for (std::size_t b = a + 1; b < prints.size(); ++b) {
                if (SharedPercent(prints[a], prints[b]) > threshold)
                    expected.emplace_back(a, b);
            }
        }
        std::vector<std::pair<std::size_t, std::size_t>> found;
        double previous = 101.0;
        for (const TSimilarPair& pair : FindSimilar(prints, threshold)) {
            found.emplace_back(pair.A, pair.B);
            EXPECT_LE(pair.Percent, previous);
            EXPECT_DOUBLE_EQ(pair.Percent, SharedPercent(prints[pair.A], prints[pair.B]));
            previous = pair.Percent;
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << threshold;
    }
}

} // namespace
} // namespace kindra
