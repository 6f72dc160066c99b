#include "tests/flowchart/XmlReader.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"
#include "interpreter/ProgramBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using kindra::test::TXmlElement;
using kindra::test::TXmlReader;
using Lines = std::vector<std::string>;

std::string Svg(const Lines& program)
{
    kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    kindra::flow::MarkFindings(graph, program, kindra::flow::CheckFindings(program));
    std::string svg;
    kindra::flow::WriteSvg(graph, kindra::flow::LayOut(graph), [&](std::string_view line) {
        svg.append(line);
        svg.push_back('\n');
    });
    return svg;
}

std::string Dot(const Lines& program)
{
    kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    kindra::flow::MarkFindings(graph, program, kindra::flow::CheckFindings(program));
    std::string dot;
    kindra::flow::WriteDot(graph, [&](std::string_view line) {
        dot.append(line);
        dot.push_back('\n');
    });
    return dot;
}

// A box as the SVG has it: its classes, its line, its text, its title.
struct TSvgBox {
    std::string Class;
    std::string Text;
    std::string Title;
    std::string Mark;
};

// The node groups by their data-line, and the number of edges.
struct TSvgDrawing {
    std::map<int, TSvgBox> Boxes;
    int Joins = 0;
    int Edges = 0;
    std::vector<std::string> EdgeLabels;
};

TSvgDrawing ReadDrawing(const TXmlElement& root)
{
    TSvgDrawing drawing;
    root.Walk([&](const TXmlElement& element) {
        if (element.Name != "g")
            return;
        const std::string classes = element.Attribute("class");
        if (classes == "edge") {
            ++drawing.Edges;
            for (const auto& child : element.Children) {
                if (child->Name == "text")
                    drawing.EdgeLabels.push_back(child->Text);
            }
            return;
        }
        if (classes == "node join") {
            ++drawing.Joins;
            return;
        }
        TSvgBox box {classes, {}, {}, element.Attribute("data-mark")};
        for (const auto& child : element.Children) {
            if (child->Name == "title")
                box.Title = child->Text;
            if (child->Name == "text" && child->Attribute("class") != "mark")
                box.Text = child->Text;
        }
        drawing.Boxes[std::stoi(element.Attribute("data-line"))] = box;
    });
    return drawing;
}

TEST(FlowExport, TheSvgReadsBackWithEveryBoxAndText)
{
    const Lines program {"var", "a,b:dint", "begin", "a:=7", "repeat", "if", "a>5", "then", "b:=a/2", "else", "b:=0",
        "a:=a-1", "until", "a<1", "end."};
    const std::string svg = Svg(program);
    ASSERT_TRUE(kindra::IsValidUtf8(svg));
    const kindra::test::TXmlResult read = TXmlReader::Read(svg);
    ASSERT_EQ(read.Error, "") << svg;
    EXPECT_EQ(read.Root->Name, "svg");
    EXPECT_EQ(read.Root->Attribute("xmlns"), "http://www.w3.org/2000/svg");

    const TSvgDrawing drawing = ReadDrawing(*read.Root);
    const std::map<int, std::pair<std::string, std::string>> expected {
        {0, {"node declarations", "var"}},
        {1, {"node declaration", "a,b:dint"}},
        {2, {"node start", "begin"}},
        {3, {"node process", "a:=7"}},
        {4, {"node loop-start", "repeat"}},
        {5, {"node decision if", "a>5"}},
        {8, {"node process", "b:=a/2"}},
        {10, {"node process", "b:=0"}},
        {11, {"node process", "a:=a-1"}},
        {12, {"node decision until", "a<1"}},
        {14, {"node end", "end."}},
    };
    ASSERT_EQ(drawing.Boxes.size(), expected.size());
    for (const auto& [line, box] : expected) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(drawing.Boxes.contains(line));
        EXPECT_EQ(drawing.Boxes.at(line).Class, box.first);
        EXPECT_EQ(drawing.Boxes.at(line).Text, box.second);
        EXPECT_EQ(drawing.Boxes.at(line).Title, "Line " + std::to_string(line));
    }
    EXPECT_EQ(drawing.Joins, 1);
    EXPECT_EQ(drawing.Edges, 11);
    EXPECT_EQ(std::count(drawing.EdgeLabels.begin(), drawing.EdgeLabels.end(), "yes"), 2);
    EXPECT_EQ(std::count(drawing.EdgeLabels.begin(), drawing.EdgeLabels.end(), "no"), 2);
}

TEST(FlowExport, MarkedBoxesCarryTheirCodesAndEveryTextIsEscaped)
{
    // A passed-over line with every character XML gives a meaning, and one that is no
    // UTF-8; the check stops at both with "#22".
    const Lines program {"var", "a:dint", "begin", "<&\"'>", "v\xE9t", "a:=1", "end."};
    const std::string svg = Svg(program);
    ASSERT_TRUE(kindra::IsValidUtf8(svg));
    const kindra::test::TXmlResult read = TXmlReader::Read(svg);
    ASSERT_EQ(read.Error, "") << svg;
    const TSvgDrawing drawing = ReadDrawing(*read.Root);
    EXPECT_EQ(drawing.Boxes.at(3).Text, "<&\"'>");
    EXPECT_EQ(drawing.Boxes.at(3).Class, "node passed-over");
    EXPECT_EQ(drawing.Boxes.at(3).Mark, "#22");
    EXPECT_EQ(drawing.Boxes.at(3).Title, "Line 3: #22");
    EXPECT_EQ(drawing.Boxes.at(4).Text, "v\xEF\xBF\xBDt");
    EXPECT_EQ(drawing.Boxes.at(5).Mark, "");
}

TEST(FlowExport, ANoteIsAnSvgOfTheNoteAlone)
{
    const std::string svg = Svg({"var", "a:dint"});
    const kindra::test::TXmlResult read = TXmlReader::Read(svg);
    ASSERT_EQ(read.Error, "") << svg;
    std::vector<std::string> texts;
    read.Root->Walk([&](const TXmlElement& element) {
        if (element.Name == "text")
            texts.push_back(element.Text);
    });
    EXPECT_EQ(texts, std::vector<std::string> {"No \"begin\" line below line 0 and above the first empty line: "
                                               "nothing to draw."});
}

TEST(FlowExport, TheDotGraphHasEveryNodeAndEdge)
{
    const std::string dot = Dot({"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a>\"9\\", "end."});
    // Quotes and backslashes inside a string are escaped, so the statements stay whole.
    // The condition is no condition: "#22" and "#27" mark it.
    const std::string expected = "digraph flowchart {\n"
                                 "  node [fontname=\"monospace\", fontsize=11];\n"
                                 "  subgraph cluster_declarations {\n"
                                 "    style=dashed; label=\"var\"; tooltip=\"Line 0\";\n"
                                 "    n0 [shape=point, style=invis, tooltip=\"Line 0\"];\n"
                                 "    n1 [shape=box, label=\"a:dint\", tooltip=\"Line 1\"];\n"
                                 "  }\n"
                                 "  n0 -> n1 [style=invis];\n"
                                 "  n1 -> n2 [style=invis];\n"
                                 "  n2 [shape=box, style=rounded, label=\"begin\", tooltip=\"Line 2\"];\n"
                                 "  n3 [shape=trapezium, label=\"repeat\", tooltip=\"Line 3\"];\n"
                                 "  n4 [shape=box, label=\"a:=a+1\", tooltip=\"Line 4\"];\n"
                                 "  n5 [shape=diamond, label=\"a>\\\"9\\\\\", tooltip=\"Line 5: #22, #27\", "
                                 "color=red, fontcolor=red, xlabel=\"#22, #27\"];\n"
                                 "  n6 [shape=box, style=rounded, label=\"end.\", tooltip=\"Line 7\"];\n"
                                 "  n2 -> n3;\n"
                                 "  n3 -> n4;\n"
                                 "  n4 -> n5;\n"
                                 "  n5 -> n6 [label=\"yes\"];\n"
                                 "  n5 -> n4 [label=\"no\"];\n"
                                 "}\n";
    EXPECT_EQ(dot, expected);
}

} // namespace
