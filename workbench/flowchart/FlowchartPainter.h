#pragma once

#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"
#include "workbench/widgets/Theme.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace kindra {

// The bright green of the step walk's current line, in the input pane and here.
inline const QColor StepGreen {0, 255, 0};

// The drawing's fixed-pitch face, 13 pixels high (FontPixels), as the layout measures.
QFont FlowchartFont();

// Paints the part of the drawing inside `area` (the layout's own coordinates) on the
// painter, in those coordinates: the window's view, the PNG and the SVG export all
// paint through here. `litNode` is filled bright green; -1 lights none. `visits`, when
// given, holds per node how often a run passed through it, shown in the box's corner.
// `colours`: a scheme's (widgets/Theme.h); none, the laid-out window's, which the PNG
// export always has. `breakpoints`, when given, holds the nodes (in order, each once)
// whose lines hold a breakpoint, marked by a disc in the scheme's breakpoint colour on the box's upper left corner.
void PaintFlowchart(QPainter& painter, const flow::TFlowGraph& graph, const flow::TFlowLayout& layout,
    const QRect& area, int32_t litNode = -1, const std::vector<uint64_t>* visits = nullptr,
    const TChartColours* colours = nullptr, const std::vector<int32_t>* breakpoints = nullptr);

} // namespace kindra
