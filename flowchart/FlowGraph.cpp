#include "flowchart/FlowGraph.h"

#include "flowchart/CursorPaths.h"
#include "interpreter/Keywords.h"
#include "interpreter/LineClassifier.h"
#include "interpreter/ProgramText.h"
#include "interpreter/SystemTexts.h"

#include <algorithm>
#include <optional>
#include <utility>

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

bool IsCondition(std::string_view line) { return ClassifyLine(line) == LineKind::Condition; }

// The walk of a program's paths visits a place of the cursor once for each RepeatStart
// it is reached with: once for every place of a program the check accepts (up to four
// places a line). A program whose ways run "repeat" lines on some and skip them on
// others again and again reaches its places with many more; the walk gives up beyond
// this many further ones (some 50 bytes each).
constexpr int64_t FurtherPathStatesPerLine = 1;
constexpr int64_t FurtherPathStatesBeyond = 65536;

// The label of a move's edge.
TEdgeLabel LabelOf(TOutcome outcome)
{
    switch (outcome) {
    case TOutcome::None: return TEdgeLabel::None;
    case TOutcome::Holds: return TEdgeLabel::Yes;
    case TOutcome::Fails: return TEdgeLabel::No;
    }
    return TEdgeLabel::None;
}

int LabelRank(TEdgeLabel label)
{
    switch (label) {
    case TEdgeLabel::Yes: return 0;
    case TEdgeLabel::No: return 1;
    case TEdgeLabel::None: return 2;
    }
    return 2;
}

// The order the graph keeps its edges in: by From node, "yes" before "no", then by To.
// A count of each node's edges puts them in From order at once; the few of one node are
// then put in order among themselves.
void SortEdges(std::vector<TFlowEdge>& edges, std::size_t nodeCount)
{
    std::vector<uint32_t> first(nodeCount + 1, 0);
    for (const TFlowEdge& edge : edges)
        ++first[static_cast<std::size_t>(edge.From) + 1];
    for (std::size_t n = 0; n < nodeCount; ++n)
        first[n + 1] += first[n];
    std::vector<TFlowEdge> sorted(edges.size());
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (const TFlowEdge& edge : edges)
        sorted[next[static_cast<std::size_t>(edge.From)]++] = edge;
    const auto before = [](const TFlowEdge& a, const TFlowEdge& b) {
        return LabelRank(a.Label) != LabelRank(b.Label) ? LabelRank(a.Label) < LabelRank(b.Label) : a.To < b.To;
    };
    for (std::size_t n = 0; n < nodeCount; ++n) {
        if (first[n + 1] - first[n] > 1)
            std::sort(sorted.begin() + first[n], sorted.begin() + first[n + 1], before);
    }
    edges = std::move(sorted);
}

// A box that stands for its line's keyword statement: the cursor's work there only
// counts where it runs that statement.
bool StandsForKeyword(TNodeKind kind)
{
    switch (kind) {
    case TNodeKind::IfDecision:
    case TNodeKind::UntilDecision:
    case TNodeKind::LoopStart:
    case TNodeKind::Broken: return true;
    case TNodeKind::Start:
    case TNodeKind::End:
    case TNodeKind::Declarations:
    case TNodeKind::Declaration:
    case TNodeKind::Process:
    case TNodeKind::Join:
    case TNodeKind::PassedOver: return false;
    }
    return false;
}

// Nodes and elements: which lines are boxes of their own, which a construction's box
// covers, and how the layout stacks them. An "if" or "until" whose line is marked plain
// is drawn without its construction, line by line.
class TBuilder {
public:
    TBuilder(TFlowGraph& graph, std::span<const std::string> lines, const TCursorPaths& paths,
        const std::vector<uint8_t>& plain)
        : m_Graph(graph)
        , m_Lines(lines)
        , m_Paths(paths)
        , m_Plain(plain)
    {
    }

    void Build()
    {
        const int32_t begin = m_Graph.BeginLine;
        const int32_t end = m_Graph.EndLine;
        if (end < begin) {
            // The body is empty: the run declares the lines above "begin" (the "end."
            // among them) and ends. The end terminal names "end." without taking its
            // line's box, which stays with the declarations.
            m_Graph.NodeOfLine.assign(static_cast<std::size_t>(begin) + 1, -1);
            AddDeclarations(begin);
            AddNode(TNodeKind::Start, begin, Line(begin));
            m_Graph.Nodes.push_back({TNodeKind::End, end, std::string(Line(end)), -1});
            return;
        }
        int32_t lastTail = end;
        for (int32_t line = end + 1; line < m_Paths.LineCount(); ++line) {
            if (RunsSomewhere(line))
                lastTail = line;
        }
        m_Graph.NodeOfLine.assign(static_cast<std::size_t>(lastTail) + 1, -1);
        m_Graph.Nodes.reserve(static_cast<std::size_t>(lastTail) + 2);

        AddDeclarations(begin);
        AddNode(TNodeKind::Start, begin, Line(begin));
        ReadBody(begin + 1, end - 1);
        AddNode(TNodeKind::End, end, Line(end));
        for (int32_t line = end + 1; line <= lastTail; ++line) {
            if (RunsSomewhere(line))
                m_Graph.Tail.push_back({TElementKind::Single, AddSingle(line, false)});
        }
    }

private:
    TFlowGraph& m_Graph;
    std::span<const std::string> m_Lines;
    const TCursorPaths& m_Paths;
    const std::vector<uint8_t>& m_Plain;

    // The "repeat" whose "until" has not come yet, with the elements read since.
    struct TOpenLoop {
        int32_t RepeatNode = -1;
        std::vector<TElement> Children;
    };
    std::optional<TOpenLoop> m_Open;

    std::string_view Line(int32_t i) const { return m_Lines[static_cast<std::size_t>(i)]; }
    TKeyword KeywordAt(int32_t i) const { return KeywordOf(Line(i)); }
    bool Plain(int32_t i) const { return m_Plain[static_cast<std::size_t>(i)] != 0; }

    // Whether a box may cover the line, standing for another: the cursor's work there
    // decides nothing and changes nothing (a condition, "then", any line that is no
    // statement), or is the jump of "else", so that a move through it goes on to where
    // the cursor goes next.
    bool Coverable(int32_t i) const
    {
        const TForm form = m_Paths.DecodedForm(i);
        return form == TForm::None || form == TForm::Else;
    }

    template <typename TTest>
    bool AnyPlace(int32_t line, TTest test) const
    {
        for (std::size_t from = 0; from < TestsFromCount; ++from) {
            const TPlace place {line, static_cast<TTestsFrom>(from)};
            if (m_Paths.Reached(place) && test(place))
                return true;
        }
        return false;
    }
    bool RunsSomewhere(int32_t line) const
    {
        return AnyPlace(line, [&](TPlace place) { return m_Paths.Runs(place); });
    }
    bool DecidesSomewhere(int32_t line) const
    {
        return AnyPlace(line, [&](TPlace place) { return m_Paths.Decides(place); });
    }

    int32_t AddNode(TNodeKind kind, int32_t line, std::string_view text)
    {
        const auto node = static_cast<int32_t>(m_Graph.Nodes.size());
        m_Graph.Nodes.push_back({kind, line, std::string(text), -1});
        if (line >= 0)
            m_Graph.NodeOfLine[static_cast<std::size_t>(line)] = node;
        return node;
    }
    void Cover(int32_t line, int32_t node) { m_Graph.NodeOfLine[static_cast<std::size_t>(line)] = node; }

    void AddDeclarations(int32_t begin)
    {
        AddNode(TNodeKind::Declarations, 0, Line(0));
        for (int32_t i = 1; i < begin; ++i)
            AddNode(TNodeKind::Declaration, i, Line(i));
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

    // Whether the line is an assignment, as the run decodes it.
    bool Assigns(int32_t line) const
    {
        switch (InfoOf(m_Paths.DecodedForm(line)).Statement) {
        case TStatement::Plain:
        case TStatement::Operation:
        case TStatement::DivideByConstant:
        case TStatement::DivideByNegativeConstant: return true;
        case TStatement::Pass:
        case TStatement::Else:
        case TStatement::Repeat:
        case TStatement::Until:
        case TStatement::If:
        case TStatement::BodyEnd: return false;
        }
        return false;
    }

    // The box of a branch line. Only an assignment there does anything: the jump of
    // "if" lands on it and the landing's remaining tests are the two assignment tests.
    int32_t AddBranch(int32_t line)
    {
        return AddNode(Assigns(line) ? TNodeKind::Process : TNodeKind::PassedOver, line, Line(line));
    }

    // A line drawn on its own. An "if" or "until" where the cursor runs it is a decision
    // showing the condition below it (and covering that line, when `mayCover`); one it
    // only passes over, and an "else" out of its construction, are Broken; every other
    // line that is no assignment does nothing when the cursor meets it.
    int32_t AddSingle(int32_t i, bool mayCover)
    {
        const TKeyword keyword = KeywordAt(i);
        if ((keyword == TKeyword::If || keyword == TKeyword::Until) && DecidesSomewhere(i)) {
            const bool conditionBelow = i + 1 < m_Paths.LineCount() && IsCondition(Line(i + 1));
            const TNodeKind kind = keyword == TKeyword::If ? TNodeKind::IfDecision : TNodeKind::UntilDecision;
            const int32_t node = AddNode(kind, i, conditionBelow ? Line(i + 1) : Line(i));
            if (conditionBelow && mayCover)
                Cover(i + 1, node);
            return node;
        }
        TNodeKind kind = TNodeKind::PassedOver;
        if (keyword == TKeyword::If || keyword == TKeyword::Until || keyword == TKeyword::Else)
            kind = TNodeKind::Broken;
        else if (keyword == TKeyword::Repeat)
            kind = TNodeKind::LoopStart;
        else if (Assigns(i))
            kind = TNodeKind::Process;
        return AddNode(kind, i, Line(i));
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
            if (keyword == TKeyword::Until && m_Open && i + 1 <= last && Coverable(i + 1) && !Plain(i)) {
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
                && KeywordAt(i + 4) == TKeyword::Else && Coverable(i + 1) && !Plain(i)) {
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
            const int32_t node = AddSingle(i, i + 1 <= last);
            Place({TElementKind::Single, node});
            i += m_Graph.NodeAt(i + 1) == node ? 2 : 1;
        }
        FlushOpenLoop();
    }
};

// The edges: the cursor's moves between the places the drawing shows, checked against
// the constructions the builder made of the lines. A construction whose moves are not
// those of its shape fails, and is drawn line by line in the next round.
class TConnector {
public:
    TConnector(TFlowGraph& graph, const TCursorPaths& paths)
        : m_Graph(graph)
        , m_Paths(paths)
    {
    }

    // Sets the graph's edges and returns nothing, or returns the lines of the "if" and
    // "until" whose constructions fail.
    std::vector<int32_t> Connect()
    {
        m_Start = m_Graph.NodeAt(m_Graph.BeginLine);
        m_End = FindEnd();
        m_Resolved.assign(static_cast<std::size_t>(m_Paths.LineCount()) * TCursorPaths::PlacesPerLine, Unresolved);
        CollectMoves();

        std::vector<int32_t> failed;
        std::vector<TSlot> slots;
        const int32_t entry = m_Graph.Body.empty() ? m_End : Entry(m_Graph.Body.front());
        // The declarations stand too close for a "yes" or "no" between them: a decision
        // among them (a run goes back to line 1 from an "until" before any "repeat")
        // has its arrows beside the column.
        for (int32_t n = 1; n < m_Start; ++n)
            slots.push_back({n, n + 1, TEdgeLabel::None, false, TEdgeCourse::Down});
        slots.push_back({m_Start, entry, TEdgeLabel::None, true, TEdgeCourse::Down});
        Walk(m_Graph.Body, m_End, slots, failed);
        for (std::size_t n = 0; n + 1 < m_Graph.Tail.size(); ++n)
            slots.push_back({m_Graph.Tail[n].Node, m_Graph.Tail[n + 1].Node, TEdgeLabel::None, true, TEdgeCourse::Down});
        if (!failed.empty())
            return failed;

        // Each slot takes the move it stands for; the moves left run beside the column.
        std::vector<uint8_t> used(m_Edges.size(), 0);
        std::vector<TFlowEdge> edges;
        edges.reserve(m_Edges.size() + m_Joins.size());
        for (const TSlot& slot : slots) {
            const std::size_t found = Find(slot, used);
            if (found == NotFound)
                continue;
            used[found] = 1;
            edges.push_back({slot.From, slot.To, m_Edges[found].Label, slot.Course});
        }
        for (const TJoinMoves& join : m_Joins) {
            for (const int32_t branch : {join.Then, join.Else}) {
                // IfHolds found the move; the two branches share no slot with another.
                const std::size_t found = Find({branch, join.Next, TEdgeLabel::None, false, TEdgeCourse::Down}, used);
                if (found != NotFound)
                    used[found] = 1;
                edges.push_back({branch, join.Join, TEdgeLabel::None, TEdgeCourse::IntoJoin});
            }
            edges.push_back({join.Join, join.Next, TEdgeLabel::None, TEdgeCourse::Down});
        }
        for (std::size_t e = 0; e < m_Edges.size(); ++e) {
            if (used[e] == 0)
                edges.push_back({m_Edges[e].From, m_Edges[e].To, m_Edges[e].Label, TEdgeCourse::Beside});
        }
        SortEdges(edges, m_Graph.Nodes.size());
        m_Graph.Edges = std::move(edges);
        return {};
    }

private:
    static constexpr int32_t Unresolved = -2;
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    TFlowGraph& m_Graph;
    const TCursorPaths& m_Paths;
    int32_t m_Start = -1;
    int32_t m_End = -1;
    // The node each place's moves lead to, once found.
    std::vector<int32_t> m_Resolved;
    // Every move between two boxes, once, sorted as the graph keeps its edges; where
    // each node's begin (m_Edges[m_FirstOut[n], m_FirstOut[n + 1])), and how many of
    // them enter each node.
    std::vector<TFlowEdge> m_Edges;
    std::vector<uint32_t> m_FirstOut;
    std::vector<uint32_t> m_MovesInto;
    // The places a move passes on its way, while Resolve follows it.
    std::vector<std::size_t> m_Passed;

    // An edge the shape of a construction draws: From to To with the label, or with any
    // label (the first of "yes", "no", none that there is).
    struct TSlot {
        int32_t From;
        int32_t To;
        TEdgeLabel Label;
        bool AnyLabel;
        TEdgeCourse Course;
    };
    // An if construction whose two branches both go on to Next, through its join.
    struct TJoinMoves {
        int32_t Then;
        int32_t Else;
        int32_t Join;
        int32_t Next;
    };
    std::vector<TJoinMoves> m_Joins;

    int32_t FindEnd() const
    {
        for (auto n = static_cast<int32_t>(m_Graph.Nodes.size()) - 1; n >= 0; --n) {
            if (m_Graph.Nodes[static_cast<std::size_t>(n)].Kind == TNodeKind::End)
                return n;
        }
        return -1;
    }

    // Whether the drawing shows the cursor at the place: the line has a box of its own
    // that stands for what the place's work does there. The end terminal takes the
    // cursor wherever it reaches "end.".
    bool Shown(TPlace place) const
    {
        const int32_t node = m_Graph.NodeAt(place.Line);
        if (node < 0)
            return false;
        const TFlowNode& box = m_Graph.Nodes[static_cast<std::size_t>(node)];
        if (box.Line != place.Line)
            return false;
        if (box.Kind == TNodeKind::End)
            return true;
        const TForm form = m_Paths.FormAt(place);
        if (form == TForm::BodyEnd)
            return false;
        // A declaration line that holds a keyword statement stands for it as well (a run
        // that goes back to line 1 works the declarations as body lines).
        const TStatement own = InfoOf(m_Paths.DecodedForm(place.Line)).Statement;
        const bool keywordLine = own == TStatement::Else || own == TStatement::Repeat || own == TStatement::If
            || own == TStatement::Until;
        const bool standsForKeyword
            = StandsForKeyword(box.Kind) || (box.Kind == TNodeKind::Declaration && keywordLine);
        return !(standsForKeyword && form == TForm::None);
    }

    // The node a move leads to: the box of the first place on from it that the drawing
    // shows. The places passed on the way decide nothing: each has one move on.
    int32_t Resolve(const TMove& move)
    {
        std::vector<std::size_t>& passed = m_Passed;
        passed.clear();
        TMove at = move;
        int32_t node = m_End;
        while (!at.ToEnd) {
            const std::size_t index = TCursorPaths::Index(at.To);
            if (m_Resolved[index] != Unresolved) {
                node = m_Resolved[index];
                break;
            }
            passed.push_back(index);
            const std::span<const TMove> moves = m_Paths.MovesFrom(at.To);
            if (Shown(at.To) || moves.size() != 1 || moves.front().Outcome != TOutcome::None) {
                const int32_t own = m_Graph.NodeAt(at.To.Line);
                node = own >= 0 ? own : m_End;
                break;
            }
            at = moves.front();
        }
        for (const std::size_t index : passed)
            m_Resolved[index] = node;
        return node;
    }

    void CollectMoves()
    {
        m_Edges.push_back({m_Start, Resolve(m_Paths.FirstMove()), TEdgeLabel::None});
        for (int32_t line = 0; line < m_Paths.LineCount(); ++line) {
            for (std::size_t from = 0; from < TestsFromCount; ++from) {
                const TPlace place {line, static_cast<TTestsFrom>(from)};
                if (!m_Paths.Reached(place) || !Shown(place))
                    continue;
                const int32_t node = m_Graph.NodeAt(line);
                if (node == m_End)
                    continue;
                for (const TMove& move : m_Paths.MovesFrom(place))
                    m_Edges.push_back({node, Resolve(move), LabelOf(move.Outcome)});
            }
        }
        SortEdges(m_Edges, m_Graph.Nodes.size());
        m_Edges.erase(std::unique(m_Edges.begin(), m_Edges.end(),
                          [](const TFlowEdge& a, const TFlowEdge& b) {
                              return a.From == b.From && a.To == b.To && a.Label == b.Label;
                          }),
            m_Edges.end());
        m_FirstOut.assign(m_Graph.Nodes.size() + 1, 0);
        m_MovesInto.assign(m_Graph.Nodes.size(), 0);
        for (const TFlowEdge& edge : m_Edges) {
            ++m_FirstOut[static_cast<std::size_t>(edge.From) + 1];
            ++m_MovesInto[static_cast<std::size_t>(edge.To)];
        }
        for (std::size_t n = 0; n < m_Graph.Nodes.size(); ++n)
            m_FirstOut[n + 1] += m_FirstOut[n];
    }

    std::span<const TFlowEdge> MovesOutOf(int32_t node) const
    {
        const auto n = static_cast<std::size_t>(node);
        return std::span<const TFlowEdge>(m_Edges).subspan(m_FirstOut[n], m_FirstOut[n + 1] - m_FirstOut[n]);
    }
    bool Has(int32_t from, int32_t to, TEdgeLabel label) const
    {
        for (const TFlowEdge& edge : MovesOutOf(from)) {
            if (edge.To == to && edge.Label == label)
                return true;
        }
        return false;
    }
    std::size_t MovesInto(int32_t node) const { return m_MovesInto[static_cast<std::size_t>(node)]; }

    std::size_t Find(const TSlot& slot, const std::vector<uint8_t>& used) const
    {
        const auto from = static_cast<std::size_t>(slot.From);
        for (std::size_t index = m_FirstOut[from]; index < m_FirstOut[from + 1]; ++index) {
            const TFlowEdge& edge = m_Edges[index];
            if (used[index] == 0 && edge.To == slot.To && (slot.AnyLabel || edge.Label == slot.Label))
                return index;
        }
        return NotFound;
    }

    int32_t Entry(const TElement& element) const { return element.Node; }

    // The if construction's moves are its shape's: the diamond to its two branches
    // alone, reached from nowhere else, and each on to what follows the construction.
    bool IfHolds(const TElement& element, int32_t next) const
    {
        const std::span<const TFlowEdge> decision = MovesOutOf(element.Node);
        if (decision.size() != 2 || !Has(element.Node, element.Then, TEdgeLabel::Yes)
            || !Has(element.Node, element.Else, TEdgeLabel::No))
            return false;
        for (const int32_t branch : {element.Then, element.Else}) {
            const std::span<const TFlowEdge> out = MovesOutOf(branch);
            if (out.size() != 1 || out.front().To != next || out.front().Label != TEdgeLabel::None
                || MovesInto(branch) != 1)
                return false;
        }
        return true;
    }

    void Walk(std::span<const TElement> elements, int32_t next, std::vector<TSlot>& slots,
        std::vector<int32_t>& failed)
    {
        for (std::size_t n = 0; n < elements.size(); ++n) {
            const TElement& element = elements[n];
            const int32_t target = n + 1 < elements.size() ? Entry(elements[n + 1]) : next;
            switch (element.Kind) {
            case TElementKind::Single:
                slots.push_back({element.Node, target, TEdgeLabel::None, true, TEdgeCourse::Down});
                break;
            case TElementKind::If:
                if (!IfHolds(element, target)) {
                    failed.push_back(m_Graph.Nodes[static_cast<std::size_t>(element.Node)].Line);
                    break;
                }
                slots.push_back({element.Node, element.Then, TEdgeLabel::Yes, false, TEdgeCourse::Branch});
                slots.push_back({element.Node, element.Else, TEdgeLabel::No, false, TEdgeCourse::Branch});
                m_Joins.push_back({element.Then, element.Else, element.Join, target});
                break;
            case TElementKind::Loop: {
                const std::span<const TElement> children(m_Graph.LoopBodies.data() + element.FirstChild,
                    static_cast<std::size_t>(element.ChildCount));
                const int32_t until = element.Then;
                const int32_t first = children.empty() ? until : Entry(children.front());
                const int32_t back = children.empty() ? target : first;
                if (!Has(element.Node, first, TEdgeLabel::None) || !Has(until, target, TEdgeLabel::Yes)
                    || !Has(until, back, TEdgeLabel::No)) {
                    failed.push_back(m_Graph.Nodes[static_cast<std::size_t>(until)].Line);
                    break;
                }
                slots.push_back({element.Node, first, TEdgeLabel::None, false, TEdgeCourse::Down});
                Walk(children, until, slots, failed);
                slots.push_back({until, target, TEdgeLabel::Yes, false, TEdgeCourse::Down});
                slots.push_back({until, back, TEdgeLabel::No, false, TEdgeCourse::LoopBack});
                break;
            }
            }
        }
    }
};

// Every "if" and "until" of the body: the lines of all constructions, drawn line by
// line when the cursor's moves keep failing the shapes made of them.
void MarkEveryConstruction(std::span<const std::string> lines, std::vector<uint8_t>& plain)
{
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const TKeyword keyword = KeywordOf(lines[n]);
        if (keyword == TKeyword::If || keyword == TKeyword::Until)
            plain[n] = 1;
    }
}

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
    if (!graph.Note.empty()) {
        graph.BeginLine = graph.EndLine = -1;
        return graph;
    }
    if (graph.EndLine < graph.BeginLine)
        graph.Remark = "\"end.\" stands above \"begin\": a run takes the lines above \"begin\" for declarations,"
                       " and its body is empty.";

    const auto count = static_cast<int64_t>(lines.size());
    const int64_t further = FurtherPathStatesPerLine * count + FurtherPathStatesBeyond;
    const TCursorPaths paths(lines, graph.BeginLine, graph.EndLine, further);
    if (paths.TooMany()) {
        graph.Note = "The ways through this program are too many to draw: more than "
            + LineCountText(static_cast<std::size_t>(further))
            + " of them reach a line with another latest \"repeat\" run.";
        graph.BeginLine = graph.EndLine = -1;
        return graph;
    }
    // A construction that fails is drawn line by line in the next round; after two
    // rounds every one is, and lines drawn one by one cannot fail.
    std::vector<uint8_t> plain(lines.size(), 0);
    for (int round = 0;; ++round) {
        TFlowGraph drawn;
        drawn.BeginLine = graph.BeginLine;
        drawn.EndLine = graph.EndLine;
        drawn.Remark = graph.Remark;
        TBuilder(drawn, lines, paths, plain).Build();
        const std::vector<int32_t> failed = TConnector(drawn, paths).Connect();
        if (failed.empty())
            return drawn;
        if (round >= 1)
            MarkEveryConstruction(lines, plain);
        for (const int32_t line : failed)
            plain[static_cast<std::size_t>(line)] = 1;
    }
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
