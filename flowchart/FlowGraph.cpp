#include "flowchart/FlowGraph.h"

#include "interpreter/Keywords.h"
#include "interpreter/LineClassifier.h"
#include "interpreter/ProgramText.h"
#include "interpreter/SystemTexts.h"

#include <algorithm>
#include <optional>

namespace kindra::flow {
namespace {

std::string LineCountText(std::size_t count)
{
    // 2000000 -> "2,000,000"
    std::string digits = std::to_string(count);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

bool IsAssignment(std::string_view line)
{
    const LineKind kind = ClassifyLine(line);
    return kind == LineKind::NoAct || kind == LineKind::YesAct;
}

class TBuilder {
public:
    TBuilder(TFlowGraph& graph, std::span<const std::string> lines)
        : m_Graph(graph)
        , m_Lines(lines)
    {
    }

    void Build()
    {
        const int32_t begin = m_Graph.BeginLine;
        const int32_t end = m_Graph.EndLine;
        m_Graph.NodeOfLine.assign(static_cast<std::size_t>(end) + 1, -1);
        m_Graph.Nodes.reserve(static_cast<std::size_t>(end) + 2);

        AddNode(TNodeKind::Declarations, 0, Line(0));
        for (int32_t i = 1; i < begin; ++i)
            AddNode(TNodeKind::Declaration, i, Line(i));
        const int32_t start = AddNode(TNodeKind::Start, begin, Line(begin));
        ReadBody(begin + 1, end - 1);
        const int32_t finish = AddNode(TNodeKind::End, end, Line(end));

        m_Graph.Edges.reserve(m_Graph.Nodes.size() + m_Graph.Nodes.size() / 2);
        AddEdge(start, m_Graph.Body.empty() ? finish : Entry(m_Graph.Body.front()));
        Connect(m_Graph.Body, finish);
    }

private:
    TFlowGraph& m_Graph;
    std::span<const std::string> m_Lines;

    // The "repeat" whose "until" has not come yet, with the elements read since.
    struct TOpenLoop {
        int32_t RepeatNode = -1;
        std::vector<TElement> Children;
    };
    std::optional<TOpenLoop> m_Open;

    std::string_view Line(int32_t i) const { return m_Lines[static_cast<std::size_t>(i)]; }
    TKeyword KeywordAt(int32_t i) const { return KeywordOf(Line(i)); }

    int32_t AddNode(TNodeKind kind, int32_t line, std::string_view text)
    {
        const auto node = static_cast<int32_t>(m_Graph.Nodes.size());
        m_Graph.Nodes.push_back({kind, line, std::string(text), -1});
        if (line >= 0)
            m_Graph.NodeOfLine[static_cast<std::size_t>(line)] = node;
        return node;
    }
    void Cover(int32_t line, int32_t node) { m_Graph.NodeOfLine[static_cast<std::size_t>(line)] = node; }

    void AddEdge(int32_t from, int32_t to, TEdgeLabel label = TEdgeLabel::None)
    {
        m_Graph.Edges.push_back({from, to, label});
    }

    void Place(const TElement& element)
    {
        if (m_Open)
            m_Open->Children.push_back(element);
        else
            m_Graph.Body.push_back(element);
    }

    // A "repeat" that no "until" closes is a box of its own: its line still runs (it
    // only remembers where the loop starts), and what followed it is plain sequence.
    void FlushOpenLoop()
    {
        if (!m_Open)
            return;
        TOpenLoop open = std::move(*m_Open);
        m_Open.reset();
        m_Graph.Body.push_back({TElementKind::Single, open.RepeatNode});
        m_Graph.Body.insert(m_Graph.Body.end(), open.Children.begin(), open.Children.end());
    }

    // The box of a branch line. Only an assignment there does anything: the jump of
    // "if" lands on it and the landing's remaining tests are the two assignment tests.
    int32_t AddBranch(int32_t line)
    {
        return AddNode(IsAssignment(Line(line)) ? TNodeKind::Process : TNodeKind::PassedOver, line, Line(line));
    }

    void ReadBody(int32_t first, int32_t last)
    {
        int32_t i = first;
        while (i <= last) {
            const TKeyword keyword = KeywordAt(i);
            if (keyword == TKeyword::Repeat) {
                // The latest "repeat" is the one every "until" jumps behind, so an
                // earlier one still open is left without its loop.
                FlushOpenLoop();
                m_Open = TOpenLoop {AddNode(TNodeKind::LoopStart, i, Line(i)), {}};
                ++i;
                continue;
            }
            if (keyword == TKeyword::Until && m_Open && i + 1 <= last) {
                const int32_t until = AddNode(TNodeKind::UntilDecision, i, Line(i + 1));
                Cover(i + 1, until);
                TElement loop {TElementKind::Loop, m_Open->RepeatNode, until};
                loop.FirstChild = static_cast<int32_t>(m_Graph.LoopBodies.size());
                loop.ChildCount = static_cast<int32_t>(m_Open->Children.size());
                m_Graph.LoopBodies.insert(m_Graph.LoopBodies.end(), m_Open->Children.begin(), m_Open->Children.end());
                m_Open.reset();
                m_Graph.Body.push_back(loop);
                i += 2;
                continue;
            }
            // if, condition, then, statement, else, statement: six lines, all in the body.
            if (keyword == TKeyword::If && last - i >= 5 && KeywordAt(i + 2) == TKeyword::Then
                && KeywordAt(i + 4) == TKeyword::Else) {
                const int32_t decision = AddNode(TNodeKind::IfDecision, i, Line(i + 1));
                Cover(i + 1, decision);
                Cover(i + 2, decision);
                const int32_t then = AddBranch(i + 3);
                Cover(i + 4, decision);
                const int32_t otherwise = AddBranch(i + 5);
                const int32_t join = AddNode(TNodeKind::Join, -1, {});
                Place({TElementKind::If, decision, then, otherwise, join});
                i += 6;
                continue;
            }
            // "if", "until" and "else" move the cursor; out of their layout they are
            // drawn where they stand and the check's finding marks them. Every other
            // line that is no assignment does nothing when the cursor meets it.
            TNodeKind kind = TNodeKind::PassedOver;
            if (keyword == TKeyword::If || keyword == TKeyword::Until || keyword == TKeyword::Else)
                kind = TNodeKind::Broken;
            else if (IsAssignment(Line(i)))
                kind = TNodeKind::Process;
            Place({TElementKind::Single, AddNode(kind, i, Line(i))});
            ++i;
        }
        FlushOpenLoop();
    }

    int32_t Entry(const TElement& element) const { return element.Node; }

    void Connect(std::span<const TElement> elements, int32_t next)
    {
        for (std::size_t n = 0; n < elements.size(); ++n) {
            const TElement& element = elements[n];
            const int32_t target = n + 1 < elements.size() ? Entry(elements[n + 1]) : next;
            switch (element.Kind) {
            case TElementKind::Single: AddEdge(element.Node, target); break;
            case TElementKind::If:
                AddEdge(element.Node, element.Then, TEdgeLabel::Yes);
                AddEdge(element.Node, element.Else, TEdgeLabel::No);
                AddEdge(element.Then, element.Join);
                AddEdge(element.Else, element.Join);
                AddEdge(element.Join, target);
                break;
            case TElementKind::Loop: {
                const std::span<const TElement> children(m_Graph.LoopBodies.data() + element.FirstChild,
                    static_cast<std::size_t>(element.ChildCount));
                const int32_t until = element.Then;
                const int32_t first = children.empty() ? until : Entry(children.front());
                AddEdge(element.Node, first);
                Connect(children, until);
                AddEdge(until, target, TEdgeLabel::Yes);
                AddEdge(until, children.empty() ? target : first, TEdgeLabel::No);
                break;
            }
            }
        }
    }
};

// Whether "#22, #28" names `code`.
bool HoldsCode(std::string_view codes, std::string_view code)
{
    while (!codes.empty()) {
        const std::size_t comma = codes.find(", ");
        if (codes.substr(0, comma) == code)
            return true;
        codes = comma == std::string_view::npos ? std::string_view {} : codes.substr(comma + 2);
    }
    return false;
}

} // namespace

std::span<const std::string> ProgramExtent(std::span<const std::string> lines) { return ScannedLines(lines); }

TFlowGraph BuildFlowGraph(std::span<const std::string> allLines)
{
    const std::span<const std::string> lines = ProgramExtent(allLines);
    TFlowGraph graph;
    if (lines.size() > MaxDrawnLines) {
        graph.Note = LineCountText(lines.size()) + " lines: the flowchart draws programs of up to "
            + LineCountText(MaxDrawnLines) + " lines.";
        return graph;
    }
    const TBeginEnd sections = FindBeginEnd(lines);
    graph.BeginLine = sections.Begin;
    graph.EndLine = sections.End;
    if (graph.BeginLine < 0)
        graph.Note = "No \"begin\" line below line 0 and above the first empty line: nothing to draw.";
    else if (graph.EndLine < 0)
        graph.Note = "No \"end.\" line above the first empty line: nothing to draw.";
    else if (graph.EndLine < graph.BeginLine)
        graph.Note = "\"end.\" stands above \"begin\": nothing to draw.";
    if (!graph.Note.empty()) {
        graph.BeginLine = graph.EndLine = -1;
        return graph;
    }
    TBuilder(graph, lines).Build();
    return graph;
}

void MarkFindings(TFlowGraph& graph, std::span<const std::string>, std::span<const TFinding> findings)
{
    if (!graph.Note.empty())
        return;
    for (const TFinding& finding : findings) {
        const int32_t node = graph.NodeAt(finding.About);
        if (node < 0) {
            graph.Unplaced.push_back(finding);
            continue;
        }
        const std::string_view code = ErrorCodeText(finding.Code);
        int32_t& mark = graph.Nodes[static_cast<std::size_t>(node)].Mark;
        if (mark < 0) {
            mark = static_cast<int32_t>(graph.Marks.size());
            graph.Marks.emplace_back(code);
        } else {
            // A decision covers several lines, which may raise the same code; each
            // code is named once.
            std::string& codes = graph.Marks[static_cast<std::size_t>(mark)];
            if (!HoldsCode(codes, code)) {
                codes += ", ";
                codes += code;
            }
        }
    }
}

std::string_view NodeKindName(TNodeKind kind)
{
    switch (kind) {
    case TNodeKind::Start: return "Start";
    case TNodeKind::End: return "End";
    case TNodeKind::Declarations: return "Declarations";
    case TNodeKind::Declaration: return "Declaration";
    case TNodeKind::Process: return "Process";
    case TNodeKind::LoopStart: return "LoopStart";
    case TNodeKind::IfDecision: return "IfDecision";
    case TNodeKind::UntilDecision: return "UntilDecision";
    case TNodeKind::Join: return "Join";
    case TNodeKind::PassedOver: return "PassedOver";
    case TNodeKind::Broken: return "Broken";
    }
    return "";
}

} // namespace kindra::flow
