/*
 * Holds the flowchart's SVG and dot output to golden files, with one test for each .kdf program in
 * the golden directory. The directory is listed while the suite is instantiated, and each
 * program's stem becomes the parameter from which the test forms the names of the .kdf, .svg and
 * .dot files.
 */
#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> GoldenNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(KINDRA_FLOWCHART_GOLDEN_DIR)) {
        if (entry.path().extension() == ".kdf")
            names.push_back(entry.path().stem().string());
    }
    // directory_iterator gives entries in no specified order; sorting keeps the order of the tests
    // the same on every platform.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the line ends as stored. Text mode on Windows would turn CR LF into LF and
    // hide a difference from the comparison.
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(path));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

class FlowGoldenTest : public testing::TestWithParam<std::string> {};

// A program the check accepts is drawn, in SVG and in dot, exactly as its golden files
// hold it, byte for byte.
TEST_P(FlowGoldenTest, DrawsTheProgramAsItsGoldenFilesHoldIt)
{
    const fs::path base = fs::path(KINDRA_FLOWCHART_GOLDEN_DIR) / GetParam();
    const std::vector<std::string> program = ReadLines(base.string() + ".kdf");
    ASSERT_TRUE(kindra::flow::CheckFindings(program).empty());
    kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    kindra::flow::MarkFindings(graph, program, {});
    std::string svg;
    kindra::flow::WriteSvg(graph, kindra::flow::LayOut(graph), [&](std::string_view line) { svg.append(line).push_back('\n'); });
    std::string dot;
    kindra::flow::WriteDot(graph, [&](std::string_view line) { dot.append(line).push_back('\n'); });
    EXPECT_EQ(svg, ReadFile(base.string() + ".svg"));
    EXPECT_EQ(dot, ReadFile(base.string() + ".dot"));
}

INSTANTIATE_TEST_SUITE_P(Programs, FlowGoldenTest, testing::ValuesIn(GoldenNames()),
    [](const testing::TestParamInfo<std::string>& row) {
        std::string name = row.param;
        // googletest takes only letters, digits and underscores in a parameter name, so "if-else"
        // registers as "if_else"; two stems that differ just in that character would collide.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
