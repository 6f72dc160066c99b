#pragma once

#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kindra::test {

// An edge's course as its straight pieces.
struct TSegment {
    flow::TPoint From;
    flow::TPoint To;
    bool Vertical() const { return From.X == To.X; }
    int32_t Low(bool vertical) const { return vertical ? std::min(From.Y, To.Y) : std::min(From.X, To.X); }
    int32_t High(bool vertical) const { return vertical ? std::max(From.Y, To.Y) : std::max(From.X, To.X); }
};

inline std::vector<TSegment> SegmentsOf(const flow::TFlowLayout& layout, std::size_t edge)
{
    const auto points = layout.PointsOf(layout.Edges[edge]);
    std::vector<TSegment> segments;
    for (std::size_t n = 1; n < points.size(); ++n)
        segments.push_back({points[n - 1], points[n]});
    return segments;
}

// Whether the segment runs through the inside of the box.
inline bool RunsThrough(const TSegment& s, const flow::TBox& box)
{
    const flow::TBox inside {box.X + 1, box.Y + 1, box.Width - 2, box.Height - 2};
    const flow::TBox path {std::min(s.From.X, s.To.X), std::min(s.From.Y, s.To.Y), std::abs(s.To.X - s.From.X) + 1,
        std::abs(s.To.Y - s.From.Y) + 1};
    return inside.Width > 0 && inside.Height > 0 && path.Meets(inside);
}

// What every drawing shows, whatever the program: arrows along the axes, inside the
// drawing, through no box but their own two (the declarations frame holds its boxes).
inline void ExpectEdgesClearOfBoxes(const flow::TFlowGraph& graph, const flow::TFlowLayout& layout,
    const std::string& program)
{
    SCOPED_TRACE(program);
    ASSERT_EQ(layout.Edges.size(), graph.Edges.size());
    for (std::size_t e = 0; e < layout.Edges.size(); ++e) {
        const auto& edge = graph.Edges[e];
        for (const TSegment& s : SegmentsOf(layout, e)) {
            EXPECT_TRUE(s.From.X == s.To.X || s.From.Y == s.To.Y) << "edge " << e << " runs askew";
            for (const flow::TPoint& p : {s.From, s.To})
                EXPECT_TRUE(p.X >= 0 && p.X <= layout.Width && p.Y >= 0 && p.Y <= layout.Height) << "edge " << e;
            for (std::size_t n = 1; n < layout.Boxes.size(); ++n) {
                if (static_cast<int32_t>(n) == edge.From || static_cast<int32_t>(n) == edge.To)
                    continue;
                EXPECT_FALSE(RunsThrough(s, layout.Boxes[n])) << "edge " << e << " runs through node " << n;
            }
        }
    }
}

// What a reader of any drawing needs: no label on a box or on another label. The labels
// are the layout's (the caption, "yes" and "no", the codes of marked boxes) and the
// declarations frame's caption; the frame itself holds the declarations, so only its
// caption counts. One text drawn twice at one place (the "no" of two jumps that leave
// a box together) is one label.
inline void ExpectLabelsClear(const flow::TFlowGraph& graph, const flow::TFlowLayout& layout, const std::string& program)
{
    SCOPED_TRACE(program);
    if (layout.Boxes.empty())
        return;
    std::vector<flow::TLabel> labels = flow::Labels(graph, layout);
    const flow::TBox& frame = layout.Boxes[0];
    const std::string frameCaption = flow::ShortLabel(graph.Nodes[0].Text);
    labels.push_back({frameCaption,
        {frame.X + 8, frame.Y + flow::FontPixels + 4 - (flow::FontPixels - 3),
            static_cast<int32_t>(flow::DisplayLength(frameCaption)) * flow::CharWidth, flow::FontPixels}});
    const auto same = [](const flow::TLabel& a, const flow::TLabel& b) {
        return a.Text == b.Text && a.Room.X == b.Room.X && a.Room.Y == b.Room.Y;
    };
    for (std::size_t l = 0; l < labels.size(); ++l) {
        const flow::TLabel& label = labels[l];
        EXPECT_TRUE(label.Room.X >= 0 && label.Room.Y >= 0 && label.Room.Right() <= layout.Width
                    && label.Room.Bottom() <= layout.Height)
            << "\"" << label.Text << "\" outside the drawing";
        for (std::size_t n = 1; n < layout.Boxes.size(); ++n) {
            EXPECT_FALSE(label.Room.Meets(layout.Boxes[n]))
                << "\"" << label.Text << "\" on node " << n << " (" << flow::NodeKindName(graph.Nodes[n].Kind) << " "
                << graph.Nodes[n].Line << ")";
        }
        for (std::size_t m = l + 1; m < labels.size(); ++m) {
            if (!same(label, labels[m])) {
                EXPECT_FALSE(label.Room.Meets(labels[m].Room)) << "\"" << label.Text << "\" on \"" << labels[m].Text << "\"";
            }
        }
    }
}

} // namespace kindra::test
