/*
 * Checks the SVG and dot writers from program lines to finished text. Svg and Dot build the graph,
 * mark the check's findings on it and collect what the writer emits. SVG output is then parsed as
 * XML and reduced by ReadDrawing to boxes, joins and edges, so those tests do not depend on
 * coordinates or styling; dot output is compared as plain text. A table of cases calls the
 * escaping function directly, and further tests show that both writers apply the escaping to
 * program lines.
 */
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

// The findings are marked before LayOut and WriteSvg run, so that both work from the same marked
// graph.
std::string Svg(const Lines& program)
{
    kindra::flow::TFlowGraph graph = kindra::flow::BuildFlowGraph(program);
    kindra::flow::MarkFindings(graph, program, kindra::flow::CheckFindings(program));
    std::string svg;
    // The writer hands over lines without their line ends. The sink adds them and copies the view
    // at once, so nothing refers to the writer's buffer afterwards.
    kindra::flow::WriteSvg(graph, kindra::flow::LayOut(graph), [&](std::string_view line) {
        svg.append(line);
        svg.push_back('\n');
    });
    return svg;
}

// The same steps as Svg without LayOut: dot text carries no positions, since Graphviz places the
// nodes itself.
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
    // The finding codes from data-mark, such as "#22"; empty for a box without a finding.
    std::string Mark;
};

// The node groups by their data-line, and the number of edges.
struct TSvgDrawing {
    std::map<int, TSvgBox> Boxes;
    // Joins are counted apart because Boxes is keyed by program line and ReadDrawing reads no line
    // from a join.
    int Joins = 0;
    int Edges = 0;
    std::vector<std::string> EdgeLabels;
};

// Sorts the "g" elements by their exact class text: "edge", "node join", and anything else as a
// box. A new kind of group in the SVG therefore needs its own case here, or it is taken for a box.
TSvgDrawing ReadDrawing(const TXmlElement& root)
{
    TSvgDrawing drawing;
    root.Walk([&](const TXmlElement& element) {
        if (element.Name != "g")
            return;
        const std::string classes = element.Attribute("class");
        if (classes == "edge") {
            ++drawing.Edges;
            // A label is optional, so EdgeLabels can be shorter than Edges and its entries do not
            // line up with edge numbers.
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
            // A marked box has a second text of class "mark" with its codes. Without this test the
            // later of the two would end up as the statement.
            if (child->Name == "text" && child->Attribute("class") != "mark")
                box.Text = child->Text;
        }
        // std::stoi throws if data-line does not start with a number, which fails the test. A
        // second box for the same line would replace the first.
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
    // The tests go on to use read.Root, so a failed read has to end the test here; EXPECT would
    // carry on.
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
    // The reader turns the entities back into characters, so equality with the raw line shows that
    // escaping lost nothing.
    EXPECT_EQ(drawing.Boxes.at(3).Text, "<&\"'>");
    EXPECT_EQ(drawing.Boxes.at(3).Class, "node passed-over");
    EXPECT_EQ(drawing.Boxes.at(3).Mark, "#22");
    EXPECT_EQ(drawing.Boxes.at(3).Title, "Line 3: #22");
    // 0xE9 announces a three-byte character, but "t" cannot continue it. That one byte is replaced
    // and the "t" stays.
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
    // Comparing the whole list also proves that no box or label text is drawn beside the note.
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
    // The match is exact, so a change in attribute order, spacing or statement order in the writer
    // needs the same change in the expected text.
    EXPECT_EQ(dot, expected);
}

// XML 1.0 allows tab, LF, CR, U+0020 to U+D7FF, U+E000 to U+FFFD and U+10000 up; any
// other character (a C0 control, U+FFFE, U+FFFF) and any byte that is no part of a
// valid UTF-8 character becomes U+FFFD, so that the document stays well-formed
// whatever the program's lines hold. Tab, LF and CR are written as references, so that
// an attribute value keeps them.
struct TXmlTextCase {
    // Becomes part of the GoogleTest test name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* Name;
    std::string Text;
    std::string Escaped;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; otherwise it would
// dump the struct's bytes.
void PrintTo(const TXmlTextCase& row, std::ostream* out)
{
    *out << row.Name;
}

class XmlText : public testing::TestWithParam<TXmlTextCase> {};

// Pins the exact escaped bytes, which a round trip through the reader cannot do: "&#60;" and
// "&lt;" would read back alike.
TEST_P(XmlText, IsEscapedSo)
{
    EXPECT_EQ(kindra::flow::XmlEscaped(GetParam().Text), GetParam().Escaped);
}

const std::string Fffd = "\xEF\xBF\xBD";

// A well-formed but forbidden character gives one U+FFFD, as three-byte U+FFFE does, while
// malformed input gives one per byte: the surrogate's three bytes give three, the cut-off
// "\xE2\x82" two. The split literal before "b" keeps that letter out of the hex escape, and the
// control row passes a length because its last character is a zero byte.
INSTANTIATE_TEST_SUITE_P(
    FlowExport, XmlText,
    testing::Values(
        TXmlTextCase{"MarkupCharacters", "<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        TXmlTextCase{"EntityTextStaysText", "&amp;&#65;", "&amp;amp;&amp;#65;"},
        TXmlTextCase{"U_FFFE", "a\xEF\xBF\xBE" "b", "a" + Fffd + "b"},
        TXmlTextCase{"U_FFFF", "\xEF\xBF\xBF", Fffd},
        TXmlTextCase{"U_FFFDStays", "\xEF\xBF\xBD", Fffd},
        TXmlTextCase{"C0Controls", std::string("\x01\x1F\x00", 3), Fffd + Fffd + Fffd},
        TXmlTextCase{"TabLfCrAsReferences", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        TXmlTextCase{"DelAndC1ControlsAreCharacters", "\x7F\xC2\x85", "\x7F\xC2\x85"},
        TXmlTextCase{"AByteThatStartsNoCharacter", "v\xE9t", "v" + Fffd + "t"},
        TXmlTextCase{"AnOverlongForm", "\xC0\x80", Fffd + Fffd},
        TXmlTextCase{"ASurrogateInUtf8Form", "\xED\xA0\x80", Fffd + Fffd + Fffd},
        TXmlTextCase{"ACharacterCutOffAtTheEnd", "a\xE2\x82", "a" + Fffd + Fffd},
        TXmlTextCase{"EdgesOfTheAllowedRanges", "\xED\x9F\xBF\xEE\x80\x80\xEF\xB7\x90\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                     "\xED\x9F\xBF\xEE\x80\x80\xEF\xB7\x90\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"}),
    [](const testing::TestParamInfo<TXmlTextCase>& row) { return row.param.Name; });

TEST(FlowExport, TheSvgOfForbiddenCharactersReadsBackWithReplacements)
{
    const Lines program {"var", "a:dint", "begin", "x\xEF\xBF\xBEy\xEF\xBF\xBF", "a:=1", "end."};
    const std::string svg = Svg(program);
    ASSERT_TRUE(kindra::IsValidUtf8(svg));
    // Searches the raw output, so the result does not rest on the reader refusing these
    // characters.
    EXPECT_EQ(svg.find("\xEF\xBF\xBE"), std::string::npos);
    EXPECT_EQ(svg.find("\xEF\xBF\xBF"), std::string::npos);
    const kindra::test::TXmlResult read = TXmlReader::Read(svg);
    ASSERT_EQ(read.Error, "") << svg;
    EXPECT_EQ(ReadDrawing(*read.Root).Boxes.at(3).Text, "x" + Fffd + "y" + Fffd);
}

// Graphviz reads its own escapes in a quoted string (\" and \\, and \N, \G, \n, \l, \r
// in a label) and HTML's entities in every label (&amp;, &lt;, &#65;): a box must show
// the program's text, so a backslash, a quote and an ampersand are all escaped, and a
// character XML forbids (Graphviz writes SVG too) is U+FFFD as in the SVG.
TEST(FlowExport, TheDotLabelsEscapeWhatGraphvizReads)
{
    // The second odd line ends in a backslash, which unescaped would swallow the label's closing
    // quote. Its "\N" must come out as "\\N", or Graphviz would show the node's name there.
    const std::string dot
        = Dot({"var", "a:dint", "begin", "&amp; &lt;&#65;", "x\\Ny\"z\\", "\xEF\xBF\xBE", "a:=1", "end."});
    EXPECT_NE(dot.find("label=\"&amp;amp; &amp;lt;&amp;#65;\""), std::string::npos) << dot;
    EXPECT_NE(dot.find("label=\"x\\\\Ny\\\"z\\\\\""), std::string::npos) << dot;
    EXPECT_NE(dot.find("label=\"" + Fffd + "\""), std::string::npos) << dot;
    EXPECT_EQ(dot.find("\xEF\xBF\xBE"), std::string::npos) << dot;
}

} // namespace
