#include "flowchart/FlowLayout.h"

#include "interpreter/ProgramBytes.h"
#include "interpreter/SystemTexts.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

namespace kindra::flow {
namespace {

constexpr int32_t Margin = 16;
constexpr int32_t VerticalGap = 28;   // the arrow between two elements
constexpr int32_t BoxHeight = 28;
constexpr int32_t DecisionHeight = 48;
constexpr int32_t JoinSize = 8;
constexpr int32_t BranchDrop = 12;    // from a diamond's bottom to its branches' tops
constexpr int32_t JoinDrop = 16;      // from the lower branch's bottom to the join
constexpr int32_t BranchGap = 24;     // between the two branches
constexpr int32_t BranchReach = 24;   // a branch's centre beyond its diamond's corner
constexpr int32_t RailGap = 24;       // a loop's jump back runs this far left of its widest part
constexpr int32_t LabelRoom = 4 * CharWidth; // "yes" or "no" beside a corner
constexpr int32_t FramePadding = 12;
constexpr int32_t FrameCaption = 24;  // the frame's caption line
constexpr int32_t DeclarationGap = 8;
constexpr std::size_t CaptionFindings = 8;
// Jumps beside the column: each runs down or up a lane of its own right of everything
// else, the first lane clear of the "yes" or "no" beside a box's right side.
constexpr int32_t BesideLabelRoom = 4 + 3 * CharWidth + 8;
constexpr int32_t LaneGap = 10;
constexpr std::size_t MaxLanes = 48; // beyond them, lanes are shared
constexpr int32_t LaneClearance = 3; // between two spans on one lane
constexpr int32_t RowHeight = FontPixels + 7; // a statement's row in a run's box

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Splits UTF-8 text into the characters a box shows; `show` gets each as valid UTF-8
// and returns false to stop. An invalid byte and a control character show as U+FFFD.
template <typename TShow>
void ForEachCharacter(std::string_view text, TShow show)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8CharacterLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!show(length == 0 || control ? Replacement : text.substr(i, length)))
            return;
        i += length == 0 ? 1 : length;
    }
}

int32_t TextWidth(std::size_t characters) { return static_cast<int32_t>(characters) * CharWidth; }

struct TSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

TSize SizeOf(const TFlowNode& node)
{
    const int32_t text = TextWidth(LabelLength(node.Text));
    switch (node.Kind) {
    case TNodeKind::Start:
    case TNodeKind::End: return {std::max<int32_t>(80, text + 40), BoxHeight};
    case TNodeKind::LoopStart: return {std::max<int32_t>(80, text + 40), BoxHeight};
    case TNodeKind::IfDecision:
    case TNodeKind::UntilDecision:
        // A label fits into a diamond of twice its height when the diamond is about
        // one and a half times as wide as the label.
        return {std::max<int32_t>(96, text * 3 / 2 + 32), DecisionHeight};
    case TNodeKind::Join: return {JoinSize, JoinSize};
    case TNodeKind::Declarations: return {0, 0}; // the frame is sized by what it holds
    case TNodeKind::Declaration:
    case TNodeKind::Process:
    case TNodeKind::PassedOver:
    case TNodeKind::Broken: return {std::max<int32_t>(72, text + 32), BoxHeight};
    }
    return {};
}

TSize SizeOf(const TFlowNode& node, const TFlowGraph& graph)
{
    TSize size = SizeOf(node);
    // A marked box is at least as wide as its codes, which stand above it from its right
    // end, so that they never reach past its left end into what stands beside it.
    if (node.Mark >= 0)
        size.Width = std::max(size.Width, MarkWidth(graph.Marks[static_cast<std::size_t>(node.Mark)]));
    return size;
}

bool Marked(const TFlowGraph& graph, int32_t node) { return graph.Nodes[static_cast<std::size_t>(node)].Mark >= 0; }

// How far an element reaches left and right of its column's axis, and how tall it is.
struct TExtent {
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Height = 0;
};

class TPlacer {
public:
    TPlacer(const TFlowGraph& graph, TFlowLayout& layout, const TLayoutOptions& options)
        : m_Graph(graph)
        , m_Layout(layout)
    {
        m_Sizes.reserve(graph.Nodes.size());
        for (const TFlowNode& node : graph.Nodes)
            m_Sizes.push_back(SizeOf(node, graph));
        m_Rail.assign(graph.Nodes.size(), 0);
        if (options.GroupRuns)
            FindRuns();
    }

    void Place()
    {
        const std::size_t nodeCount = m_Graph.Nodes.size();
        m_Layout.Boxes.assign(nodeCount, {});

        // Declarations: node 0 is the frame, the nodes up to "begin" stand in it.
        const int32_t start = m_Graph.NodeAt(m_Graph.BeginLine);
        int32_t frameInner = TextWidth(LabelLength(m_Graph.Nodes[0].Text)) + 16;
        for (int32_t n = 1; n < start; ++n)
            frameInner = std::max(frameInner, m_Sizes[n].Width);
        const int32_t frameWidth = frameInner + 2 * FramePadding;

        int32_t left = std::max(frameWidth / 2, m_Sizes[start].Width / 2);
        int32_t right = std::max(frameWidth - frameWidth / 2, m_Sizes[start].Width - m_Sizes[start].Width / 2);
        const int32_t end = EndNode();
        left = std::max(left, m_Sizes[end].Width / 2);
        right = std::max(right, m_Sizes[end].Width - m_Sizes[end].Width / 2);
        for (const std::vector<TElement>* elements : {&m_Graph.Body, &m_Graph.Tail}) {
            for (const TElement& element : *elements) {
                const TExtent extent = ExtentOf(element);
                left = std::max(left, extent.Left);
                right = std::max(right, extent.Right);
            }
        }
        const int32_t axis = Margin + left;

        int32_t y = Margin;
        if (!m_Layout.Caption.empty()) {
            m_Layout.CaptionAt = {Margin, y + FontPixels};
            y += FontPixels + VerticalGap / 2;
            // The codes of a marked frame stand above it, below the caption.
            if (Marked(m_Graph, 0))
                y += MarkRoom;
        }
        const int32_t frameTop = y;
        y += FrameCaption;
        for (int32_t n = 1; n < start; ++n) {
            // The declarations stand closer than the codes above a marked one are tall.
            if (Marked(m_Graph, n))
                y += MarkRoom;
            PutCentred(n, axis, y);
            y += m_Sizes[n].Height + DeclarationGap;
        }
        const int32_t frameBottom = start > 1 ? y - DeclarationGap + FramePadding : y;
        m_Layout.Boxes[0] = {axis - frameWidth / 2, frameTop, frameWidth, frameBottom - frameTop};

        y = frameBottom + VerticalGap;
        PutCentred(start, axis, y);
        y += m_Sizes[start].Height;
        y = PlaceSequence(m_Graph.Body, axis, y);
        y += VerticalGap;
        PutCentred(end, axis, y);
        y += m_Sizes[end].Height;
        // Lines below "end." that a jump runs.
        y = PlaceSequence(m_Graph.Tail, axis, y);

        const int32_t captionWidth = TextWidth(DisplayLength(m_Layout.Caption));
        m_Layout.Width = std::max(axis + right + Margin, captionWidth + 2 * Margin);
        m_Layout.Height = y + Margin;

        for (std::size_t n = 1; n < nodeCount; ++n)
            m_Layout.MaxBoxHeight = std::max(m_Layout.MaxBoxHeight, m_Layout.Boxes[n].Height);
        RouteEdges();
    }

private:
    const TFlowGraph& m_Graph;
    TFlowLayout& m_Layout;
    std::vector<TSize> m_Sizes;
    // For an "until" decision: the x of its loop's jump back.
    std::vector<int32_t> m_Rail;

    int32_t EndNode() const
    {
        for (auto n = static_cast<int32_t>(m_Graph.Nodes.size()) - 1; n > 0; --n) {
            if (m_Graph.Nodes[static_cast<std::size_t>(n)].Kind == TNodeKind::End)
                return n;
        }
        return static_cast<int32_t>(m_Graph.Nodes.size()) - 1;
    }

    std::span<const TElement> ChildrenOf(const TElement& loop) const
    {
        return std::span<const TElement>(m_Graph.LoopBodies)
            .subspan(static_cast<std::size_t>(loop.FirstChild), static_cast<std::size_t>(loop.ChildCount));
    }

    const TSize& Size(int32_t node) const { return m_Sizes[static_cast<std::size_t>(node)]; }

    // The run a node is a row of (an index into m_Layout.Runs), or -1.
    std::vector<int32_t> m_RunOf;

    int32_t RunOf(int32_t node) const
    {
        return m_RunOf.empty() ? -1 : m_RunOf[static_cast<std::size_t>(node)];
    }

    // Straight runs of statements: assignments one below the other, the cursor going
    // from each to the next and reaching the next from nowhere else, none of them
    // marked (a mark stands above its own box). The rows of a run share its width and
    // stand one on another without arrows.
    void FindRuns()
    {
        std::vector<uint32_t> outs(m_Graph.Nodes.size(), 0);
        std::vector<uint32_t> ins(m_Graph.Nodes.size(), 0);
        for (const TFlowEdge& edge : m_Graph.Edges) {
            ++outs[static_cast<std::size_t>(edge.From)];
            ++ins[static_cast<std::size_t>(edge.To)];
        }
        const auto row = [&](const TElement& element) {
            const TFlowNode& node = m_Graph.Nodes[static_cast<std::size_t>(element.Node)];
            return element.Kind == TElementKind::Single && node.Kind == TNodeKind::Process && node.Mark < 0;
        };
        const auto straight = [&](const TElement& from, const TElement& to) {
            if (outs[static_cast<std::size_t>(from.Node)] != 1 || ins[static_cast<std::size_t>(to.Node)] != 1)
                return false;
            const auto edge = std::partition_point(m_Graph.Edges.begin(), m_Graph.Edges.end(),
                [&](const TFlowEdge& e) { return e.From < from.Node; });
            return edge != m_Graph.Edges.end() && edge->From == from.Node && edge->To == to.Node
                && edge->Course == TEdgeCourse::Down && edge->Label == TEdgeLabel::None;
        };
        m_RunOf.assign(m_Graph.Nodes.size(), -1);
        // In the order of the nodes: a loop's body where the loop stands.
        const auto find = [&](std::span<const TElement> elements, const auto& self) -> void {
            for (std::size_t first = 0; first < elements.size();) {
                if (elements[first].Kind == TElementKind::Loop)
                    self(ChildrenOf(elements[first]), self);
                std::size_t last = first;
                while (row(elements[first]) && last + 1 < elements.size() && row(elements[last + 1])
                    && straight(elements[last], elements[last + 1]))
                    ++last;
                if (last > first) {
                    const auto run = static_cast<int32_t>(m_Layout.Runs.size());
                    m_Layout.Runs.push_back({elements[first].Node, static_cast<int32_t>(last - first + 1), {}});
                    int32_t width = 0;
                    for (std::size_t n = first; n <= last; ++n)
                        width = std::max(width, Size(elements[n].Node).Width);
                    for (std::size_t n = first; n <= last; ++n) {
                        m_RunOf[static_cast<std::size_t>(elements[n].Node)] = run;
                        m_Sizes[static_cast<std::size_t>(elements[n].Node)] = {width, RowHeight};
                    }
                }
                first = last + 1;
            }
        };
        find(m_Graph.Body, find);
        find(m_Graph.Tail, find);
    }

    // A sequence's blocks: each element alone, or a run's rows together.
    template <typename TVisit>
    void ForEachBlock(std::span<const TElement> elements, TVisit visit) const
    {
        for (std::size_t n = 0; n < elements.size();) {
            const int32_t run = RunOf(elements[n].Node);
            const std::size_t count
                = run < 0 ? 1 : static_cast<std::size_t>(m_Layout.Runs[static_cast<std::size_t>(run)].NodeCount);
            visit(elements.subspan(n, count), run);
            n += count;
        }
    }

    // The distance of an if construction's branch centres from the axis.
    int32_t BranchOffset(const TElement& element) const
    {
        const int32_t widest = std::max(Size(element.Then).Width, Size(element.Else).Width);
        return std::max(Size(element.Node).Width / 2 + BranchReach, (widest + BranchGap) / 2);
    }

    TExtent ExtentOf(const TElement& element) const
    {
        switch (element.Kind) {
        case TElementKind::Single: {
            const TSize& size = Size(element.Node);
            return {size.Width / 2, size.Width - size.Width / 2, size.Height};
        }
        case TElementKind::If: {
            const int32_t offset = BranchOffset(element);
            const TSize& then = Size(element.Then);
            const TSize& otherwise = Size(element.Else);
            return {std::max(Size(element.Node).Width / 2 + LabelRoom, offset + then.Width / 2),
                offset + otherwise.Width - otherwise.Width / 2,
                Size(element.Node).Height + BranchDrop + std::max(then.Height, otherwise.Height) + JoinDrop
                    + JoinSize / 2};
        }
        case TElementKind::Loop: {
            const TSize& repeat = Size(element.Node);
            const TSize& until = Size(element.Then);
            int32_t inner = std::max(repeat.Width / 2, until.Width / 2 + LabelRoom);
            int32_t right = std::max(repeat.Width - repeat.Width / 2, until.Width - until.Width / 2);
            int32_t height = repeat.Height + VerticalGap + until.Height;
            ForEachBlock(ChildrenOf(element), [&](std::span<const TElement> block, int32_t) {
                for (const TElement& child : block) {
                    const TExtent extent = ExtentOf(child);
                    inner = std::max(inner, extent.Left);
                    right = std::max(right, extent.Right);
                    height += extent.Height;
                }
                height += VerticalGap;
            });
            return {inner + RailGap, right, height};
        }
        }
        return {};
    }

    void PutCentred(int32_t node, int32_t centreX, int32_t top)
    {
        const TSize& size = Size(node);
        m_Layout.Boxes[static_cast<std::size_t>(node)] = {centreX - size.Width / 2, top, size.Width, size.Height};
    }

    // Places the elements below `y`, the first one a gap below it; returns the bottom
    // of the last (y itself when there is none).
    int32_t PlaceSequence(std::span<const TElement> elements, int32_t axis, int32_t y)
    {
        ForEachBlock(elements, [&](std::span<const TElement> block, int32_t run) {
            y += VerticalGap;
            const int32_t top = y;
            for (const TElement& element : block)
                y = PlaceElement(element, axis, y);
            if (run >= 0) {
                const TBox& first = m_Layout.Boxes[static_cast<std::size_t>(block.front().Node)];
                m_Layout.Runs[static_cast<std::size_t>(run)].Outline = {first.X, top, first.Width, y - top};
            }
        });
        return y;
    }

    int32_t PlaceElement(const TElement& element, int32_t axis, int32_t top)
    {
        switch (element.Kind) {
        case TElementKind::Single:
            PutCentred(element.Node, axis, top);
            return top + Size(element.Node).Height;
        case TElementKind::If: {
            PutCentred(element.Node, axis, top);
            const int32_t offset = BranchOffset(element);
            const int32_t branchTop = top + Size(element.Node).Height + BranchDrop;
            PutCentred(element.Then, axis - offset, branchTop);
            PutCentred(element.Else, axis + offset, branchTop);
            const int32_t joinY
                = branchTop + std::max(Size(element.Then).Height, Size(element.Else).Height) + JoinDrop;
            PutCentred(element.Join, axis, joinY - JoinSize / 2);
            return joinY + JoinSize / 2;
        }
        case TElementKind::Loop: {
            PutCentred(element.Node, axis, top);
            int32_t y = PlaceSequence(ChildrenOf(element), axis, top + Size(element.Node).Height);
            y += VerticalGap;
            PutCentred(element.Then, axis, y);
            m_Rail[static_cast<std::size_t>(element.Then)] = axis - ExtentOf(element).Left;
            return y + Size(element.Then).Height;
        }
        }
        return top;
    }

    void AddEdge(std::initializer_list<TPoint> points, TPoint labelAt = {}, bool upward = false)
    {
        TPlacedEdge edge;
        edge.FirstPoint = static_cast<uint32_t>(m_Layout.Points.size());
        edge.PointCount = static_cast<uint32_t>(points.size());
        edge.LabelAt = labelAt;
        edge.Upward = upward;
        m_Layout.Points.insert(m_Layout.Points.end(), points);
        if (upward)
            m_Layout.UpwardEdges.push_back(static_cast<int32_t>(m_Layout.Edges.size()));
        else
            m_Layout.MaxEdgeSpan = std::max(m_Layout.MaxEdgeSpan, points.end()[-1].Y - points.begin()->Y);
        m_Layout.Edges.push_back(edge);
    }

    // Every edge's course follows from the part it plays in the drawing (TEdgeCourse)
    // and where its two boxes stand: the branches of an if leave the diamond's side
    // corners, a loop's "no" leaves the left corner and runs up its rail, a jump beside
    // the column runs along a lane right of the drawing, everything else runs straight
    // down the column.
    void RouteEdges()
    {
        m_Layout.Edges.reserve(m_Graph.Edges.size());
        m_Layout.Points.reserve(m_Graph.Edges.size() * 2 + m_Graph.Edges.size() / 2);
        const TLanes lanes = AssignLanes();
        const int32_t labelDrop = FontPixels - 3;
        for (std::size_t e = 0; e < m_Graph.Edges.size(); ++e) {
            const TFlowEdge& edge = m_Graph.Edges[e];
            const TBox& from = m_Layout.Boxes[static_cast<std::size_t>(edge.From)];
            const TBox& to = m_Layout.Boxes[static_cast<std::size_t>(edge.To)];
            switch (edge.Course) {
            case TEdgeCourse::Branch: {
                const bool yes = edge.Label == TEdgeLabel::Yes;
                const TPoint corner {yes ? from.X : from.Right(), from.CentreY()};
                const TPoint label {yes ? corner.X - 4 - 3 * CharWidth : corner.X + 4, corner.Y - 5};
                AddEdge({corner, {to.CentreX(), corner.Y}, {to.CentreX(), to.Y}}, label);
                break;
            }
            case TEdgeCourse::LoopBack: {
                const TPoint corner {from.X, from.CentreY()};
                const int32_t rail = m_Rail[static_cast<std::size_t>(edge.From)];
                const TPoint label {corner.X - 4 - 2 * CharWidth, corner.Y - 5};
                if (to.Y < from.Y) {
                    // Into the arrow that enters the loop's first element.
                    const int32_t entry = to.Y - VerticalGap / 2;
                    AddEdge({corner, {rail, corner.Y}, {rail, entry}, {to.CentreX(), entry}}, label, true);
                } else {
                    // An empty body: the jump lands on the "until" line, which is passed
                    // over, and the run goes on below the condition.
                    const int32_t below = from.Bottom() + VerticalGap / 2;
                    AddEdge({corner, {rail, corner.Y}, {rail, below}, {from.CentreX(), below}}, label);
                }
                break;
            }
            case TEdgeCourse::IntoJoin: {
                const TPoint side {from.CentreX() < to.CentreX() ? to.X : to.Right(), to.CentreY()};
                AddEdge({{from.CentreX(), from.Bottom()}, {from.CentreX(), side.Y}, side});
                break;
            }
            case TEdgeCourse::Down: {
                if (RunOf(edge.From) >= 0 && RunOf(edge.From) == RunOf(edge.To)) {
                    // From a row of a run to the next: the rows touch, and no arrow is drawn.
                    AddEdge({{from.CentreX(), from.Bottom()}, {to.CentreX(), to.Y}});
                    m_Layout.Edges.back().InRun = true;
                    break;
                }
                const TPoint label {from.CentreX() + 6, from.Bottom() + labelDrop};
                const TPoint out {from.CentreX(), from.Bottom()};
                const TPoint in {to.CentreX(), to.Y};
                if (out.X == in.X) {
                    AddEdge({out, in}, label);
                } else {
                    const int32_t middle = (out.Y + in.Y) / 2;
                    AddEdge({out, {out.X, middle}, {in.X, middle}, in}, label);
                }
                break;
            }
            case TEdgeCourse::Beside: {
                const TPoint out = ExitOf(edge);
                const TPoint in = EntryOf(edge.To);
                const int32_t lane = lanes.X[e];
                const TPoint label {from.Right() + 4, out.Y - 3};
                AddEdge({out, {lane, out.Y}, {lane, in.Y}, in}, label, true);
                m_Layout.Width = std::max(m_Layout.Width, lane + Margin);
                break;
            }
            }
        }
    }

    bool IsDiamond(int32_t node) const
    {
        const TNodeKind kind = m_Graph.Nodes[static_cast<std::size_t>(node)].Kind;
        return kind == TNodeKind::IfDecision || kind == TNodeKind::UntilDecision;
    }

    // The point on a box's right side at height y: on a diamond's slanted sides, a
    // terminal's rounded end, or a rectangle's edge.
    TPoint RightSideAt(int32_t node, int32_t y) const
    {
        const TBox& box = m_Layout.Boxes[static_cast<std::size_t>(node)];
        const TNodeKind kind = m_Graph.Nodes[static_cast<std::size_t>(node)].Kind;
        if (IsDiamond(node)) {
            const int32_t fromMiddle = std::abs(y - box.CentreY());
            return {box.Right() - fromMiddle * box.Width / std::max(1, box.Height), y};
        }
        if (kind == TNodeKind::Start || kind == TNodeKind::End)
            return {box.Right() - 2, y};
        return {box.Right(), y};
    }

    // Where the jumps beside the column enter a box: all at one point, on the upper part
    // of its right side (a diamond's "no" corner stays free for its own arrow).
    TPoint EntryOf(int32_t node) const
    {
        const TBox& box = m_Layout.Boxes[static_cast<std::size_t>(node)];
        return RightSideAt(node, IsDiamond(node) ? box.Y + 8 : box.Y + box.Height / 4);
    }

    // Where a jump beside the column leaves its box: one point for each of the box's
    // labels, "yes" above "no", below the point where jumps enter, far enough apart that
    // their labels stand clear of each other. (A box's moves all have a label, or none
    // has: only a decision's condition gives them one.)
    TPoint ExitOf(const TFlowEdge& edge) const
    {
        const TBox& box = m_Layout.Boxes[static_cast<std::size_t>(edge.From)];
        if (edge.Label == TEdgeLabel::None)
            return RightSideAt(edge.From, IsDiamond(edge.From) ? box.CentreY() : box.Y + box.Height * 3 / 4);
        int32_t place = 0;
        if (edge.Label == TEdgeLabel::No && HasBesideEdge(edge.From, TEdgeLabel::Yes))
            place = 1;
        const int32_t first = IsDiamond(edge.From) ? box.CentreY() : box.Y + FontPixels;
        return RightSideAt(edge.From, std::min(first + place * (FontPixels + 1), box.Bottom() - 1));
    }

    bool HasBesideEdge(int32_t node, TEdgeLabel label) const
    {
        const auto first = std::partition_point(m_Graph.Edges.begin(), m_Graph.Edges.end(),
            [&](const TFlowEdge& edge) { return edge.From < node; });
        for (auto at = first; at != m_Graph.Edges.end() && at->From == node; ++at) {
            if (at->Course == TEdgeCourse::Beside && at->Label == label)
                return true;
        }
        return false;
    }

    // The x of each beside jump's lane, by edge (0 for an edge of another course). The
    // shortest jumps take the lanes nearest the drawing, so that a longer one runs
    // around them rather than across; a lane holds jumps whose spans stay apart.
    struct TLanes {
        std::vector<int32_t> X;
    };
    TLanes AssignLanes() const
    {
        TLanes lanes;
        lanes.X.assign(m_Graph.Edges.size(), 0);
        struct TSpan {
            int32_t Top;
            int32_t Bottom;
            std::size_t Edge;
        };
        std::vector<TSpan> spans;
        int32_t rightmost = 0;
        for (std::size_t e = 0; e < m_Graph.Edges.size(); ++e) {
            const TFlowEdge& edge = m_Graph.Edges[e];
            if (edge.Course != TEdgeCourse::Beside)
                continue;
            const int32_t out = ExitOf(edge).Y;
            const int32_t in = EntryOf(edge.To).Y;
            spans.push_back({std::min(out, in), std::max(out, in), e});
        }
        if (spans.empty())
            return lanes;
        for (const TBox& box : m_Layout.Boxes)
            rightmost = std::max(rightmost, box.Right());
        const int32_t first = rightmost + BesideLabelRoom;
        std::stable_sort(spans.begin(), spans.end(),
            [](const TSpan& a, const TSpan& b) { return a.Bottom - a.Top < b.Bottom - b.Top; });
        // Each lane's spans, top to bottom: top -> bottom.
        std::vector<std::map<int32_t, int32_t>> taken;
        for (const TSpan& span : spans) {
            std::size_t lane = 0;
            for (; lane < taken.size(); ++lane) {
                const auto& held = taken[lane];
                const auto after = held.lower_bound(span.Top);
                const bool clearBelow = after == held.end() || after->first > span.Bottom + LaneClearance;
                const bool clearAbove
                    = after == held.begin() || std::prev(after)->second + LaneClearance < span.Top;
                if (clearBelow && clearAbove)
                    break;
            }
            if (lane == taken.size()) {
                if (taken.size() < MaxLanes)
                    taken.emplace_back();
                else
                    lane = MaxLanes - 1;
            }
            taken[lane][span.Top] = std::max(taken[lane][span.Top], span.Bottom);
            lanes.X[span.Edge] = first + static_cast<int32_t>(lane) * LaneGap;
        }
        return lanes;
    }
};

// The line above the drawing: the graph's remark, then the findings that no box holds.
std::string CaptionOf(const TFlowGraph& graph)
{
    if (graph.Unplaced.empty())
        return DisplayText(graph.Remark);
    std::string caption = graph.Remark.empty() ? std::string() : graph.Remark + " ";
    caption += "Syntax check: ";
    for (std::size_t n = 0; n < graph.Unplaced.size() && n < CaptionFindings; ++n) {
        if (n > 0)
            caption += ", ";
        caption += ErrorCodeText(graph.Unplaced[n].Code);
        caption += " -> " + std::to_string(graph.Unplaced[n].Line);
    }
    if (graph.Unplaced.size() > CaptionFindings)
        caption += " and " + std::to_string(graph.Unplaced.size() - CaptionFindings) + " more";
    return DisplayText(caption);
}

} // namespace

TFlowLayout LayOut(const TFlowGraph& graph, const TLayoutOptions& options)
{
    TFlowLayout layout;
    if (!graph.Note.empty() || graph.Nodes.empty())
        return layout;
    layout.Caption = CaptionOf(graph);
    TPlacer(graph, layout, options).Place();
    return layout;
}

int32_t MarkWidth(std::string_view codes) { return static_cast<int32_t>(DisplayLength(codes)) * MarkCharWidth; }

std::vector<TLabel> Labels(const TFlowGraph& graph, const TFlowLayout& layout)
{
    // A text's letters reach FontPixels - 3 above its baseline and 3 below it.
    const auto room = [](TPoint baseline, std::size_t characters) {
        return TBox {baseline.X, baseline.Y - (FontPixels - 3), TextWidth(characters), FontPixels};
    };
    std::vector<TLabel> labels;
    if (!layout.Caption.empty())
        labels.push_back({layout.Caption, room(layout.CaptionAt, DisplayLength(layout.Caption))});
    for (std::size_t e = 0; e < layout.Edges.size() && e < graph.Edges.size(); ++e) {
        const TEdgeLabel label = graph.Edges[e].Label;
        if (label == TEdgeLabel::None)
            continue;
        const std::string text = label == TEdgeLabel::Yes ? "yes" : "no";
        labels.push_back({text, room(layout.Edges[e].LabelAt, text.size())});
    }
    for (std::size_t n = 0; n < graph.Nodes.size() && n < layout.Boxes.size(); ++n) {
        const int32_t mark = graph.Nodes[n].Mark;
        if (mark < 0)
            continue;
        const std::string& codes = graph.Marks[static_cast<std::size_t>(mark)];
        const TBox& box = layout.Boxes[n];
        const int32_t width = MarkWidth(codes);
        labels.push_back({codes, {box.Right() - width, box.Y - MarkRoom, width, MarkRoom}, static_cast<int32_t>(n)});
    }
    return labels;
}

std::string ShortLabel(std::string_view text)
{
    // A cut label keeps MaxLabelChars - 1 characters and the ellipsis, so that it is
    // never longer than an uncut one.
    const bool cut = [&] {
        std::size_t count = 0;
        ForEachCharacter(text, [&](std::string_view) { return ++count <= MaxLabelChars; });
        return count > MaxLabelChars;
    }();
    std::string label;
    std::size_t count = 0;
    ForEachCharacter(text, [&](std::string_view character) {
        if (cut && count == MaxLabelChars - 1)
            return false;
        label.append(character);
        ++count;
        return true;
    });
    if (cut)
        label.append(Ellipsis);
    return label;
}

std::size_t LabelLength(std::string_view text)
{
    std::size_t count = 0;
    ForEachCharacter(text, [&](std::string_view) { return ++count <= MaxLabelChars; });
    return std::min(count, MaxLabelChars);
}

std::string DisplayText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    ForEachCharacter(text, [&](std::string_view character) {
        shown.append(character);
        return true;
    });
    return shown;
}

void DecodeLatin1Program(std::vector<std::string>& lines) { DecodeProgramBytes(lines); }

std::size_t DisplayLength(std::string_view text)
{
    std::size_t count = 0;
    ForEachCharacter(text, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

int32_t FirstNodeReaching(const TFlowLayout& layout, int32_t y)
{
    // The tops never decrease from node 1 on, and no box but the frame is taller than
    // MaxBoxHeight, so a box whose top is above y - MaxBoxHeight ends above y.
    const int32_t reach = y - layout.MaxBoxHeight;
    const auto first = std::partition_point(layout.Boxes.begin() + std::min<std::size_t>(1, layout.Boxes.size()),
        layout.Boxes.end(), [&](const TBox& box) { return box.Y < reach; });
    return static_cast<int32_t>(first - layout.Boxes.begin());
}

int32_t NodeAtPoint(const TFlowGraph& graph, const TFlowLayout& layout, TPoint point)
{
    if (layout.Boxes.empty())
        return -1;
    for (auto n = static_cast<std::size_t>(FirstNodeReaching(layout, point.Y));
         n < layout.Boxes.size() && layout.Boxes[n].Y <= point.Y; ++n) {
        if (layout.Boxes[n].Contains(point) && graph.Nodes[n].Kind != TNodeKind::Join)
            return static_cast<int32_t>(n);
    }
    return layout.Boxes[0].Contains(point) ? 0 : -1;
}

std::string NodeHint(const TFlowGraph& graph, int32_t node)
{
    if (node < 0 || static_cast<std::size_t>(node) >= graph.Nodes.size())
        return {};
    const TFlowNode& shown = graph.Nodes[static_cast<std::size_t>(node)];
    if (shown.Line < 0)
        return {};
    std::string hint = "Line " + std::to_string(shown.Line);
    if (shown.Mark >= 0)
        hint += ": " + graph.Marks[static_cast<std::size_t>(shown.Mark)];
    return hint;
}

} // namespace kindra::flow
