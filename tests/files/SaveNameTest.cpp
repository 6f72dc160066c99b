/*
 * Runs a table of chosen names through SaveFileName, once with the program extension and once with
 * the log extension, and compares both results with the row.
 */
#include "files/SaveName.h"

#include <gtest/gtest.h>

namespace kindra {
namespace {

struct TSaveNameCase {
    const char* Name;
    const char* Chosen;
    const char* Program; // saved from the input pane, with ".kdf"
    const char* Log;     // saved from the output pane, with ".li"
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const TSaveNameCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SaveNameRule : public testing::TestWithParam<TSaveNameCase> {};

TEST_P(SaveNameRule, ProgramAndLog)
{
    EXPECT_EQ(SaveFileName(GetParam().Chosen, ProgramFileExtension), GetParam().Program);
    EXPECT_EQ(SaveFileName(GetParam().Chosen, LogFileExtension), GetParam().Log);
}

// The extension is added unless its text already occurs somewhere in the path, with case counting.
// So "work/run.list" contains ".li" and stays as it is for a log, and a folder named "old.kdf.d"
// is enough to leave a program's name unchanged.
INSTANTIATE_TEST_SUITE_P(
    SaveName, SaveNameRule,
    testing::Values(
        TSaveNameCase{"BareName", "work/prog", "work/prog.kdf", "work/prog.li"},
        TSaveNameCase{"ProgramExtensionPresent", "work/prog.kdf", "work/prog.kdf", "work/prog.kdf.li"},
        TSaveNameCase{"CaseCounts", "work/prog.KDF", "work/prog.KDF.kdf", "work/prog.KDF.li"},
        TSaveNameCase{"LogDialogsOwnExtensionIsNotEnough", "work/prog.kdl", "work/prog.kdl.kdf", "work/prog.kdl.li"},
        TSaveNameCase{"ExtensionTextInsideTheName", "work/run.list", "work/run.list.kdf", "work/run.list"},
        TSaveNameCase{"ExtensionTextInAFolderName", "old.kdf.d/prog", "old.kdf.d/prog", "old.kdf.d/prog.li"},
        TSaveNameCase{"AbsolutePath", "/home/u/p", "/home/u/p.kdf", "/home/u/p.li"},
        TSaveNameCase{"ExtensionAloneCounts", ".kdf", ".kdf", ".kdf.li"}),
    [](const testing::TestParamInfo<TSaveNameCase>& row) { return row.param.Name; });

} // namespace
} // namespace kindra
