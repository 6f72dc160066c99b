#pragma once

#include "flowchart/FlowGraph.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra::flow {

// The drawing is measured in pixels of a fixed-pitch font 13 pixels high whose
// characters are 8 pixels wide; the window and both SVG writers draw in that font.
inline constexpr int32_t FontPixels = 13;
inline constexpr int32_t CharWidth = 8;
// A box shows at most this many characters of its line; a longer text ends in "…".
inline constexpr std::size_t MaxLabelChars = 28;
// The codes of a marked box stand above its right end in a smaller font, 11 pixels high
// and about 7 wide a character, their baseline 3 pixels above the box: the room they
// take reaches MarkRoom pixels up from the box's top.
inline constexpr int32_t MarkFontPixels = 11;
inline constexpr int32_t MarkCharWidth = 7;
inline constexpr int32_t MarkRoom = 14;

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TBox {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    int32_t Right() const { return X + Width; }
    int32_t Bottom() const { return Y + Height; }
    int32_t CentreX() const { return X + Width / 2; }
    int32_t CentreY() const { return Y + Height / 2; }
    bool Contains(TPoint p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
    bool Meets(const TBox& other) const
    {
        return X < other.Right() && other.X < Right() && Y < other.Bottom() && other.Y < Bottom();
    }
};

struct TPlacedEdge {
    uint32_t FirstPoint = 0; // into TFlowLayout::Points
    uint32_t PointCount = 0; // at least 2; the arrowhead is at the last point
    TPoint LabelAt;          // where "yes" or "no" starts, on its baseline
    // Drawn apart from the order of the From nodes, since it may cross any part of the
    // drawing: a loop's jump back, or a jump beside the column.
    bool Upward = false;
    // From a row of a run's box to the next (TLayoutOptions::GroupRuns): the two touch,
    // and nothing is drawn.
    bool InRun = false;
};

// A straight run of statements drawn as one process box listing them
// (TLayoutOptions::GroupRuns): the nodes FirstNode onwards, a row each. Each row is its
// node's box in TFlowLayout::Boxes, so that a click, the lit box and the visit counts
// still find every line the box holds; Outline is the box around them.
struct TRunBox {
    int32_t FirstNode = 0;
    int32_t NodeCount = 0;
    TBox Outline;
};

struct TLayoutOptions {
    // Assignments one below the other, the cursor going from each to the next and to
    // none of them from elsewhere, drawn as one box with a row each. Off, the drawing
    // has a box for every line.
    bool GroupRuns = false;
};

// Where everything of a graph stands, top to bottom. Boxes and edges are indexed as the
// graph's nodes and edges.
struct TFlowLayout {
    std::vector<TBox> Boxes;
    std::vector<TPlacedEdge> Edges;
    std::vector<TPoint> Points;
    // The edges drawn apart (TPlacedEdge::Upward), which may cross any part of the
    // drawing.
    std::vector<int32_t> UpwardEdges;
    // With TLayoutOptions::GroupRuns, the runs' boxes, in the order of their nodes.
    std::vector<TRunBox> Runs;
    // The findings no box carries, as one line above the drawing; empty when none.
    std::string Caption;
    TPoint CaptionAt;
    // The drawing's size: what a view fits to the window.
    int32_t Width = 0;
    int32_t Height = 0;
    // The tallest box but the declarations frame, and the tallest span of a downward
    // edge: what a search by the boxes' tops must reach back by.
    int32_t MaxBoxHeight = 0;
    int32_t MaxEdgeSpan = 0;

    std::span<const TPoint> PointsOf(const TPlacedEdge& edge) const
    {
        return std::span<const TPoint>(Points).subspan(edge.FirstPoint, edge.PointCount);
    }
};

TFlowLayout LayOut(const TFlowGraph& graph, const TLayoutOptions& options = {});

// The width a box's codes take ("#22, #28").
int32_t MarkWidth(std::string_view codes);

// A text the drawing shows besides the boxes' own, with the room it takes: the caption,
// an edge's "yes" or "no", a marked box's codes. Each stands where the writers draw it,
// its room as wide as its characters and as tall as the font's letters above and below
// its baseline.
struct TLabel {
    std::string Text;
    TBox Room;
    int32_t Node = -1; // a mark's box; -1 for the caption and an edge's label
};
std::vector<TLabel> Labels(const TFlowGraph& graph, const TFlowLayout& layout);

// The text a box shows, as valid UTF-8: at most MaxLabelChars characters, a cut text
// ending in "…"; a byte that is no part of a valid UTF-8 character (Utf8CharacterLength)
// and a control character show as U+FFFD.
std::string ShortLabel(std::string_view text);
// How many characters ShortLabel(text) has.
std::size_t LabelLength(std::string_view text);
// `text` as valid UTF-8 with the same replacements, uncut (for notes and captions), and
// how many characters that is.
std::string DisplayText(std::string_view text);
std::size_t DisplayLength(std::string_view text);

// A program file's lines as the input pane shows them, by the one rule of
// interpreter/ProgramBytes.h (DecodeProgramBytes). Lines that kindra-cli has read
// already are so decoded, and stay as they are.
void DecodeLatin1Program(std::vector<std::string>& lines);

// The first node whose box can reach down to `y` or below (the declarations frame, node
// 0, aside: it is always looked at). Nodes before it lie wholly above y.
int32_t FirstNodeReaching(const TFlowLayout& layout, int32_t y);

// The node whose box holds the point, a declaration before its frame; -1 for none.
int32_t NodeAtPoint(const TFlowGraph& graph, const TFlowLayout& layout, TPoint point);

// "Line 12", and the codes of a marked box: "Line 12: #22, #28". The join has none.
std::string NodeHint(const TFlowGraph& graph, int32_t node);

} // namespace kindra::flow
