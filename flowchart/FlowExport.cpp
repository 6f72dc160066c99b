/*
 * Turns a finished flowchart into text in two formats: SVG, drawn at the positions a layout has
 * worked out, and Graphviz dot, which carries no positions and leaves the arranging to Graphviz.
 * Both writers hand their output to a sink piece by piece, so no whole document is built in
 * memory. Both also look at the graph's note first: where there is one, it is written in place of
 * the drawing. Program text may hold bad bytes or markup characters, so it passes through
 * XmlEscaped or DotString on its way out. Nodes, boxes and edges are matched by index, which ties
 * the graph's vectors to the layout's.
 */
#include "flowchart/FlowExport.h"

#include "interpreter/ProgramBytes.h"

namespace kindra::flow {
namespace {

// Monospaced families throughout: WriteSvg reckons the width of a note as its display length times
// CharWidth, which a proportional font would not keep to.
constexpr std::string_view FontFamily = "DejaVu Sans Mono, Liberation Mono, Courier New, monospace";
constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// Whether a valid UTF-8 character is one XML 1.0 allows: tab, LF, CR, U+0020 to
// U+D7FF, U+E000 to U+FFFD and U+10000 up. Surrogates are no valid UTF-8 already, so
// what is left out is the C0 controls and U+FFFE, U+FFFF (EF BF BE, EF BF BF).
bool IsXmlCharacter(std::string_view character)
{
    // The character must not be empty. Both callers pass at least one byte, even where the text is
    // not valid UTF-8.
    const auto lead = static_cast<unsigned char>(character.front());
    if (lead < 0x20)
        return lead == '\t' || lead == '\n' || lead == '\r';
    return character != "\xEF\xBF\xBE" && character != "\xEF\xBF\xBF";
}

std::string Number(int32_t value) { return std::to_string(value); }

// The leading blank lets the result be appended straight to an element's name or to another
// attribute. The value is escaped here, so callers pass it raw; escaping it beforehand would show
// the reader the entities themselves.
std::string Attribute(std::string_view name, std::string_view value)
{
    std::string text(" ");
    text.append(name);
    text.append("=\"");
    text.append(XmlEscaped(value));
    text.push_back('"');
    return text;
}

std::string Attribute(std::string_view name, int32_t value) { return Attribute(name, Number(value)); }

// The form the SVG "points" attribute takes: (1, 2) and (3, 4) give "1,2 3,4". An empty span gives
// an empty string.
std::string PointList(std::span<const TPoint> points)
{
    std::string list;
    for (const TPoint& point : points) {
        if (!list.empty())
            list.push_back(' ');
        list += Number(point.X) + "," + Number(point.Y);
    }
    return list;
}

// The outline of a box's symbol, in SVG.
std::string Outline(TNodeKind kind, const TBox& box, std::string_view stroke)
{
    const std::string paint = Attribute("fill", "white") + Attribute("stroke", stroke);
    switch (kind) {
    case TNodeKind::Start:
    case TNodeKind::End:
        // Rounding by half the height turns the two ends into half circles; SVG takes the vertical
        // radius from "rx" where "ry" is not given.
        return "<rect" + Attribute("x", box.X) + Attribute("y", box.Y) + Attribute("width", box.Width)
            + Attribute("height", box.Height) + Attribute("rx", box.Height / 2) + paint + "/>";
    case TNodeKind::IfDecision:
    case TNodeKind::UntilDecision:
        // The corners go round from the top by the right, the bottom and the left, each in the
        // middle of a side of the box. The list lives until the end of the whole expression, so
        // the span PointList takes of it stays valid.
        return "<polygon"
            + Attribute("points",
                PointList(std::initializer_list<TPoint> {{box.CentreX(), box.Y}, {box.Right(), box.CentreY()},
                    {box.CentreX(), box.Bottom()}, {box.X, box.CentreY()}}))
            + paint + "/>";
    case TNodeKind::LoopStart: {
        // The loop limit: a rectangle with its upper corners cut off.
        const int32_t cut = box.Height / 3;
        // With a height of 24 the cut is 8: the top side begins and ends 8 in from the corners,
        // and the upright sides begin 8 further down.
        return "<polygon"
            + Attribute("points",
                PointList(std::initializer_list<TPoint> {{box.X + cut, box.Y}, {box.Right() - cut, box.Y},
                    {box.Right(), box.Y + cut}, {box.Right(), box.Bottom()}, {box.X, box.Bottom()},
                    {box.X, box.Y + cut}}))
            + paint + "/>";
    }
    case TNodeKind::Join:
        return "<circle" + Attribute("cx", box.CentreX()) + Attribute("cy", box.CentreY())
            + Attribute("r", box.Width / 2) + Attribute("fill", stroke) + "/>";
    case TNodeKind::Declarations:
        return "<rect" + Attribute("x", box.X) + Attribute("y", box.Y) + Attribute("width", box.Width)
            + Attribute("height", box.Height) + Attribute("fill", "none") + Attribute("stroke", stroke)
            + Attribute("stroke-dasharray", "6 4") + "/>";
    case TNodeKind::PassedOver:
        return "<rect" + Attribute("x", box.X) + Attribute("y", box.Y) + Attribute("width", box.Width)
            + Attribute("height", box.Height) + paint + Attribute("stroke-dasharray", "4 3") + "/>";
    case TNodeKind::Declaration:
    case TNodeKind::Process:
    case TNodeKind::Broken:
        return "<rect" + Attribute("x", box.X) + Attribute("y", box.Y) + Attribute("width", box.Width)
            + Attribute("height", box.Height) + paint + "/>";
    }
    return {};
}

// `row`: the box is a row of a run's box, which draws the outline around the rows.
void WriteNode(const TFlowGraph& graph, const TFlowLayout& layout, std::size_t n, bool row, const TLineSink& sink)
{
    // Node n has its place in Boxes[n], so the layout must have been made from this very graph.
    const TFlowNode& node = graph.Nodes[n];
    const TBox& box = layout.Boxes[n];
    // Mark is an index into graph.Marks, and a negative one means no mark. A row gets no outline
    // even when it is marked; its red text and the codes above it still show the mark.
    const bool marked = node.Mark >= 0;
    const std::string_view stroke = row ? "none" : marked ? "red" : "black";
    std::string group = "<g" + Attribute("class", "node " + std::string(SvgClassOf(node.Kind)));
    if (node.Line >= 0)
        group += Attribute("data-line", node.Line);
    // Set on the group, the width is inherited by the outline inside it, so Outline need not know
    // about marks beyond the colour.
    if (marked)
        group += Attribute("data-mark", graph.Marks[static_cast<std::size_t>(node.Mark)]) + Attribute("stroke-width", 2);
    sink(group + ">");
    // Viewers show a title as the tooltip of the element it is a child of. It stands first in the
    // group and so belongs to the outline and the label alike.
    const std::string hint = NodeHint(graph, static_cast<int32_t>(n));
    if (!hint.empty())
        sink("<title>" + XmlEscaped(hint) + "</title>");
    sink(Outline(node.Kind, box, stroke));

    // Escaping comes after ShortLabel, which thus works on the raw text and cannot cut an entity
    // apart.
    const std::string label = ShortLabel(node.Text);
    if (node.Kind == TNodeKind::Declarations) {
        sink("<text" + Attribute("x", box.X + 8) + Attribute("y", box.Y + FontPixels + 4) + ">" + XmlEscaped(label)
            + "</text>");
    } else if (node.Kind != TNodeKind::Join) {
        // SVG places text by its baseline, not its middle, so the baseline goes a little below the
        // box's centre: 4 pixels for a FontPixels of 12.
        std::string text = "<text" + Attribute("x", box.CentreX()) + Attribute("y", box.CentreY() + FontPixels / 2 - 2)
            + Attribute("text-anchor", "middle");
        // A mark goes before the gray of a passed-over line, so a box that is both is shown in
        // red.
        if (marked)
            text += Attribute("fill", "red");
        else if (node.Kind == TNodeKind::PassedOver)
            text += Attribute("fill", "gray");
        sink(text + ">" + XmlEscaped(label) + "</text>");
    }
    if (marked) {
        // The codes stand above the box's right end, clear of the arrow that enters
        // its middle.
        sink("<text" + Attribute("class", "mark") + Attribute("x", box.Right()) + Attribute("y", box.Y - 3)
            + Attribute("text-anchor", "end") + Attribute("fill", "red") + Attribute("font-size", 11) + ">"
            + XmlEscaped(graph.Marks[static_cast<std::size_t>(node.Mark)]) + "</text>");
    }
    sink("</g>");
}

// Both writers put these words out without escaping them, so a new one must not hold quotes,
// backslashes or markup characters. An empty result tells them to write no label.
std::string_view LabelText(TEdgeLabel label)
{
    switch (label) {
    case TEdgeLabel::None: return {};
    case TEdgeLabel::Yes: return "yes";
    case TEdgeLabel::No: return "no";
    }
    return {};
}

// A dot string that Graphviz shows as `text`: inside the quotes Graphviz reads \" and
// \\ (and in a label \N, \G, \n, \l, \r), and in every label HTML's entities (&amp;,
// &lt;, &#65;), so quotes and backslashes are escaped as dot has it and "&" as an
// entity. What XML forbids becomes U+FFFD as in the SVG, since Graphviz writes SVG
// (and XML-based formats) from these labels without a check; tab, LF and CR, which a
// label would turn into blanks or breaks, become U+FFFD likewise.
std::string DotString(std::string_view text)
{
    std::string quoted("\"");
    for (std::size_t at = 0; at < text.size();) {
        // A length of 0 means that no valid character begins here. One byte is then taken and
        // replaced, so the loop always moves on, and reading starts afresh at the next byte: "a",
        // a stray FF and "b" come out as "a", U+FFFD and "b".
        const std::size_t length = Utf8CharacterLength(text, at);
        const std::string_view character = text.substr(at, length == 0 ? 1 : length);
        at += character.size();
        if (length == 0 || !IsXmlCharacter(character) || character == "\t" || character == "\n" || character == "\r") {
            quoted.append(Replacement);
            continue;
        }
        // Looking at the first byte is enough, since in UTF-8 an ASCII byte is never part of a
        // longer character.
        switch (character.front()) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '&': quoted += "&amp;"; break;
        default: quoted.append(character); break;
        }
    }
    quoted.push_back('"');
    return quoted;
}

// The result goes between a node's brackets as it is, so it may hold several attributes parted by
// commas.
std::string DotShape(TNodeKind kind)
{
    switch (kind) {
    case TNodeKind::Start:
    case TNodeKind::End: return "shape=box, style=rounded";
    case TNodeKind::IfDecision:
    case TNodeKind::UntilDecision: return "shape=diamond";
    case TNodeKind::LoopStart: return "shape=trapezium";
    case TNodeKind::Join: return "shape=point";
    case TNodeKind::Declarations: return "shape=point, style=invis";
    case TNodeKind::PassedOver: return "shape=box, style=dashed";
    case TNodeKind::Declaration:
    case TNodeKind::Process:
    case TNodeKind::Broken: return "shape=box";
    }
    return {};
}

std::string DotNode(const TFlowGraph& graph, std::size_t n)
{
    const TFlowNode& node = graph.Nodes[n];
    // The name is "n" and the node's index. WriteDot builds the ends of its edges the same way,
    // and a name that differed would make Graphviz add a new node.
    std::string statement = "n" + std::to_string(n) + " [" + DotShape(node.Kind);
    // The two kinds left out are drawn as points, for which Graphviz shows no label.
    if (node.Kind != TNodeKind::Join && node.Kind != TNodeKind::Declarations)
        statement += ", label=" + DotString(ShortLabel(node.Text));
    const std::string hint = NodeHint(graph, static_cast<int32_t>(n));
    if (!hint.empty())
        statement += ", tooltip=" + DotString(hint);
    // An "xlabel" is placed outside the node, so the codes do not mix with the statement's text.
    if (node.Mark >= 0)
        statement += ", color=red, fontcolor=red, xlabel="
            + DotString(graph.Marks[static_cast<std::size_t>(node.Mark)]);
    return statement + "];";
}

} // namespace

// A name with a blank in it is two classes to a style sheet: both decisions can be styled by
// "decision", or one of them by "if" or "until".
std::string_view SvgClassOf(TNodeKind kind)
{
    switch (kind) {
    case TNodeKind::Start: return "start";
    case TNodeKind::End: return "end";
    case TNodeKind::Declarations: return "declarations";
    case TNodeKind::Declaration: return "declaration";
    case TNodeKind::Process: return "process";
    case TNodeKind::LoopStart: return "loop-start";
    case TNodeKind::IfDecision: return "decision if";
    case TNodeKind::UntilDecision: return "decision until";
    case TNodeKind::Join: return "join";
    case TNodeKind::PassedOver: return "passed-over";
    case TNodeKind::Broken: return "broken";
    }
    return {};
}

// Both kinds of quotes are escaped along with the markup characters, so the result fits element
// text and attribute values alike. It must be applied once: a second pass would escape the "&" of
// the first one's entities.
std::string XmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        const std::string_view character = text.substr(at, length == 0 ? 1 : length);
        at += character.size();
        if (length == 0 || !IsXmlCharacter(character)) {
            escaped.append(Replacement);
            continue;
        }
        switch (character.front()) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        // References, since an attribute value turns these into blanks as it is read.
        case '\t': escaped += "&#9;"; break;
        case '\n': escaped += "&#10;"; break;
        case '\r': escaped += "&#13;"; break;
        default: escaped.append(character); break;
        }
    }
    return escaped;
}

void WriteSvg(const TFlowGraph& graph, const TFlowLayout& layout, const TLineSink& sink)
{
    // With a note nothing of the layout is read. The 32 added to the text's width are 16 on either
    // side, as the text begins at x 16.
    const bool note = !graph.Note.empty();
    const int32_t width = note ? static_cast<int32_t>(DisplayLength(graph.Note)) * CharWidth + 32 : layout.Width;
    const int32_t height = note ? 48 : layout.Height;
    sink("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    sink("<svg xmlns=\"http://www.w3.org/2000/svg\"" + Attribute("width", width) + Attribute("height", height)
        + Attribute("viewBox", "0 0 " + Number(width) + " " + Number(height)) + Attribute("font-family", FontFamily)
        + Attribute("font-size", FontPixels) + ">");
    // The reference point is the arrow's tip, so the tip and not the base touches the end of the
    // line; "auto" turns it along the line's last stretch.
    sink("<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" "
         "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\"/></marker></defs>");
    // SVG paints in the order written, so the background must come before everything else.
    sink("<rect width=\"100%\" height=\"100%\" fill=\"white\"/>");
    if (note) {
        sink("<text class=\"note\" x=\"16\" y=\"28\">" + XmlEscaped(DisplayText(graph.Note)) + "</text>");
        sink("</svg>");
        return;
    }
    if (!layout.Caption.empty())
        sink("<text class=\"caption\"" + Attribute("x", layout.CaptionAt.X) + Attribute("y", layout.CaptionAt.Y)
            + " fill=\"red\">" + XmlEscaped(layout.Caption) + "</text>");

    // A run's rows are consecutive nodes: a FirstNode of 4 and a NodeCount of 3 flag nodes 4, 5
    // and 6.
    std::vector<bool> rows(graph.Nodes.size(), false);
    for (const TRunBox& run : layout.Runs) {
        for (int32_t n = run.FirstNode; n < run.FirstNode + run.NodeCount; ++n)
            rows[static_cast<std::size_t>(n)] = true;
    }
    // Node 0, the frame of the declarations, goes beneath the rest. Then come the edges, the other
    // boxes, whose white fill covers any line under them, and last the outlines of the runs, which
    // the fill of their rows would otherwise partly cover.
    WriteNode(graph, layout, 0, false, sink);
    for (std::size_t e = 0; e < layout.Edges.size(); ++e) {
        // Placed edge e belongs to graph.Edges[e], which holds its ends and its label. An edge
        // inside a run joins two rows of one box and gets no line.
        const TPlacedEdge& placed = layout.Edges[e];
        if (placed.InRun)
            continue;
        // The two branches of an if meet in the join's dot without an arrowhead.
        const bool intoJoin = graph.Nodes[static_cast<std::size_t>(graph.Edges[e].To)].Kind == TNodeKind::Join;
        std::string line = "<g class=\"edge\"><polyline" + Attribute("points", PointList(layout.PointsOf(placed)))
            + " fill=\"none\" stroke=\"black\"" + (intoJoin ? "" : " marker-end=\"url(#arrow)\"") + "/>";
        const std::string_view label = LabelText(graph.Edges[e].Label);
        if (!label.empty())
            line += "<text" + Attribute("x", placed.LabelAt.X) + Attribute("y", placed.LabelAt.Y) + ">"
                + std::string(label) + "</text>";
        sink(line + "</g>");
    }
    for (std::size_t n = 1; n < graph.Nodes.size(); ++n)
        WriteNode(graph, layout, n, rows[n], sink);
    for (const TRunBox& run : layout.Runs) {
        sink("<rect class=\"run\"" + Attribute("x", run.Outline.X) + Attribute("y", run.Outline.Y)
            + Attribute("width", run.Outline.Width) + Attribute("height", run.Outline.Height)
            + " fill=\"none\" stroke=\"black\"/>");
    }
    sink("</svg>");
}

void WriteDot(const TFlowGraph& graph, const TLineSink& sink)
{
    sink("digraph flowchart {");
    sink("  node [fontname=\"monospace\", fontsize=11];");
    if (!graph.Note.empty()) {
        sink("  note [shape=plaintext, label=" + DotString(DisplayText(graph.Note)) + "];");
        sink("}");
        return;
    }
    // A word on what the drawing shows stands above it.
    if (!graph.Remark.empty())
        sink("  label=" + DotString(DisplayText(graph.Remark)) + "; labelloc=t;");
    // The nodes before "begin" are the frame and its declarations, those from it on the body. The
    // loops below rely on "begin" having a node.
    const int32_t start = graph.NodeAt(graph.BeginLine);
    // The frame of the declarations: node 0 stands for it, invisible, and a chain of
    // invisible edges stacks the declarations above "begin" in the lines' order.
    sink("  subgraph cluster_declarations {");
    // Graphviz draws a frame around a subgraph whose name starts with "cluster". Since node 0 is
    // invisible, the frame carries its text, hint and red colour.
    sink("    style=dashed; label=" + DotString(ShortLabel(graph.Nodes[0].Text)) + "; tooltip="
        + DotString(NodeHint(graph, 0)) + (graph.Nodes[0].Mark >= 0 ? "; color=red; fontcolor=red" : "") + ";");
    for (int32_t n = 0; n < start; ++n)
        sink("    " + DotNode(graph, static_cast<std::size_t>(n)));
    sink("  }");
    // With "begin" at node 3 these are 0 to 1, 1 to 2 and 2 to 3. They must follow the closing
    // brace: naming node 3 inside the subgraph would make it a member and draw "begin" within the
    // frame.
    for (int32_t n = 0; n < start; ++n)
        sink("  n" + std::to_string(n) + " -> n" + std::to_string(n + 1) + " [style=invis];");
    for (std::size_t n = static_cast<std::size_t>(start); n < graph.Nodes.size(); ++n)
        sink("  " + DotNode(graph, n));
    // Edges between the rows of a run are written too, since runs belong to the layout and here
    // every statement is a node of its own.
    for (const TFlowEdge& edge : graph.Edges) {
        std::string statement = "  n" + std::to_string(edge.From) + " -> n" + std::to_string(edge.To);
        const std::string_view label = LabelText(edge.Label);
        if (!label.empty())
            statement += " [label=\"" + std::string(label) + "\"]";
        sink(statement + ";");
    }
    sink("}");
}

} // namespace kindra::flow
