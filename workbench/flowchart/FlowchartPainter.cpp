#include "workbench/flowchart/FlowchartPainter.h"

#include "workbench/text/QtText.h"

#include "workbench/print/FixedPitchFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace kindra {
namespace {

constexpr int ArrowLength = 8;
constexpr int ArrowHalfWidth = 4;
constexpr int BreakpointRadius = 5;

QRect RectOf(const flow::TBox& box) { return QRect(box.X, box.Y, box.Width, box.Height); }
QPoint PointOf(const flow::TPoint& point) { return QPoint(point.X, point.Y); }
QString Text(const std::string& utf8) { return FromUtf8(utf8); }

QPolygon Outline(flow::TNodeKind kind, const QRect& box)
{
    switch (kind) {
    case flow::TNodeKind::IfDecision:
    case flow::TNodeKind::UntilDecision:
        return QPolygon({QPoint(box.center().x(), box.top()), QPoint(box.x() + box.width(), box.center().y()),
            QPoint(box.center().x(), box.y() + box.height()), QPoint(box.left(), box.center().y())});
    case flow::TNodeKind::LoopStart: {
        // The loop limit: a rectangle with its upper corners cut off.
        const int cut = box.height() / 3;
        const int right = box.x() + box.width();
        const int bottom = box.y() + box.height();
        return QPolygon({QPoint(box.x() + cut, box.y()), QPoint(right - cut, box.y()), QPoint(right, box.y() + cut),
            QPoint(right, bottom), QPoint(box.x(), bottom), QPoint(box.x(), box.y() + cut)});
    }
    case flow::TNodeKind::Start:
    case flow::TNodeKind::End:
    case flow::TNodeKind::Declarations:
    case flow::TNodeKind::Declaration:
    case flow::TNodeKind::Process:
    case flow::TNodeKind::Join:
    case flow::TNodeKind::PassedOver:
    case flow::TNodeKind::Broken: break;
    }
    return QPolygon();
}

// `row`: the node is a row of a run's box, which the run's outline frames; the row has
// no outline of its own.
void PaintNode(QPainter& painter, const flow::TFlowGraph& graph, const flow::TFlowLayout& layout, std::size_t n,
    bool lit, bool row, const TChartColours& colours)
{
    const flow::TFlowNode& node = graph.Nodes[n];
    const QRect box = RectOf(layout.Boxes[n]);
    const bool marked = node.Mark >= 0;
    QPen pen(marked ? colours.Marked : colours.Line, marked ? 2 : 1);
    if (node.Kind == flow::TNodeKind::PassedOver || node.Kind == flow::TNodeKind::Declarations)
        pen.setStyle(Qt::DashLine);
    if (row)
        pen = Qt::NoPen;
    painter.setPen(pen);
    painter.setBrush(lit ? colours.Lit : colours.BoxFill);
    switch (node.Kind) {
    case flow::TNodeKind::Start:
    case flow::TNodeKind::End:
        painter.drawRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
        break;
    case flow::TNodeKind::IfDecision:
    case flow::TNodeKind::UntilDecision:
    case flow::TNodeKind::LoopStart: painter.drawPolygon(Outline(node.Kind, box)); break;
    case flow::TNodeKind::Join:
        painter.setBrush(painter.pen().color());
        painter.drawEllipse(box);
        return;
    case flow::TNodeKind::Declarations:
        if (!lit)
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        break;
    case flow::TNodeKind::Declaration:
    case flow::TNodeKind::Process:
    case flow::TNodeKind::PassedOver:
    case flow::TNodeKind::Broken: painter.drawRect(box); break;
    }

    painter.setPen(marked                                 ? colours.Marked
            : node.Kind == flow::TNodeKind::PassedOver ? colours.PassedOver
            : lit                                      ? colours.LitText
                                                       : colours.Text);
    const QString label = Text(flow::ShortLabel(node.Text));
    if (node.Kind == flow::TNodeKind::Declarations)
        painter.drawText(QRect(box.x() + 8, box.y() + 4, box.width() - 8, flow::FontPixels + 4),
            Qt::AlignLeft | Qt::AlignTop, label);
    else
        painter.drawText(box, Qt::AlignCenter, label);
    if (marked) {
        // The codes stand above the box's right end, clear of the arrow that enters
        // its middle.
        QFont small = painter.font();
        small.setPixelSize(11);
        painter.save();
        painter.setFont(small);
        painter.setPen(colours.Marked);
        painter.drawText(QRect(box.x() - 200, box.y() - 15, box.width() + 200, 14), Qt::AlignRight | Qt::AlignBottom,
            Text(graph.Marks[static_cast<std::size_t>(node.Mark)]));
        painter.restore();
    }
}

void PaintEdge(QPainter& painter, const flow::TFlowGraph& graph, const flow::TFlowLayout& layout, std::size_t e,
    const TChartColours& colours)
{
    const flow::TPlacedEdge& placed = layout.Edges[e];
    const auto points = layout.PointsOf(placed);
    QPolygon line;
    for (const flow::TPoint& point : points)
        line << PointOf(point);
    painter.setPen(QPen(colours.Line, 1));
    painter.drawPolyline(line);

    // The arrowhead along the last segment. The two branches of an if meet in the
    // join's dot without one: the arrow goes on from there.
    if (graph.Nodes[static_cast<std::size_t>(graph.Edges[e].To)].Kind == flow::TNodeKind::Join)
        return;
    const QPointF tip = PointOf(points.back());
    const QPointF from = PointOf(points[points.size() - 2]);
    const double dx = tip.x() - from.x();
    const double dy = tip.y() - from.y();
    const double length = std::hypot(dx, dy);
    if (length > 0) {
        const double ux = dx / length, uy = dy / length;
        const QPointF base(tip.x() - ux * ArrowLength, tip.y() - uy * ArrowLength);
        const QPointF side(-uy * ArrowHalfWidth, ux * ArrowHalfWidth);
        painter.setBrush(colours.Line);
        painter.drawPolygon(QPolygonF({tip, base + side, base - side}));
    }
    const flow::TEdgeLabel label = graph.Edges[e].Label;
    if (label != flow::TEdgeLabel::None)
        painter.drawText(PointOf(placed.LabelAt), label == flow::TEdgeLabel::Yes ? QStringLiteral("yes") : QStringLiteral("no"));
}

bool Meets(const QRect& area, std::span<const flow::TPoint> points)
{
    int left = points.front().X, right = left, top = points.front().Y, bottom = top;
    for (const flow::TPoint& point : points) {
        left = std::min(left, point.X);
        right = std::max(right, point.X);
        top = std::min(top, point.Y);
        bottom = std::max(bottom, point.Y);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-ArrowLength, -ArrowLength, ArrowLength, ArrowLength)
        .intersects(area);
}

} // namespace

QFont FlowchartFont()
{
    QFont font = CourierNewFace();
    font.setPixelSize(flow::FontPixels);
    return font;
}

void PaintFlowchart(QPainter& painter, const flow::TFlowGraph& graph, const flow::TFlowLayout& layout,
    const QRect& area, int32_t litNode, const std::vector<uint64_t>* visits, const TChartColours* scheme,
    const std::vector<int32_t>* breakpoints)
{
    const TChartColours& colours = scheme != nullptr ? *scheme : ThemeOf(TThemeId::LaidOut).Chart;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(FlowchartFont());
    painter.fillRect(area, colours.Ground);
    // Lines of one pixel on whole coordinates fill that pixel, instead of half of each
    // of two beside it.
    painter.translate(0.5, 0.5);
    if (layout.Boxes.empty()) {
        painter.restore();
        return;
    }
    if (!layout.Caption.empty()) {
        painter.setPen(colours.Marked);
        painter.drawText(PointOf(layout.CaptionAt), Text(layout.Caption));
    }

    // Only what lies in the area is painted: a drawing can have two million boxes. The
    // boxes' tops follow the nodes' order, edges their From nodes' order.
    const auto nodes = static_cast<int32_t>(layout.Boxes.size());
    const int32_t first = flow::FirstNodeReaching(layout, area.top() - layout.MaxEdgeSpan);
    int32_t last = first;
    while (last < nodes && layout.Boxes[static_cast<std::size_t>(last)].Y <= area.bottom())
        ++last;

    if (RectOf(layout.Boxes[0]).intersects(area))
        PaintNode(painter, graph, layout, 0, litNode == 0, false, colours);
    const auto edgeFrom = [&](int32_t node) {
        return static_cast<std::size_t>(std::partition_point(graph.Edges.begin(), graph.Edges.end(),
                                            [&](const flow::TFlowEdge& edge) { return edge.From < node; })
            - graph.Edges.begin());
    };
    for (std::size_t e = edgeFrom(first), end = edgeFrom(last); e < end; ++e) {
        if (!layout.Edges[e].Upward && !layout.Edges[e].InRun && Meets(area, layout.PointsOf(layout.Edges[e])))
            PaintEdge(painter, graph, layout, e, colours);
    }
    for (const int32_t e : layout.UpwardEdges) {
        if (Meets(area, layout.PointsOf(layout.Edges[static_cast<std::size_t>(e)])))
            PaintEdge(painter, graph, layout, static_cast<std::size_t>(e), colours);
    }
    // The rows of the runs' boxes (none unless the layout groups runs), in the nodes'
    // order as the runs are.
    auto run = layout.Runs.begin();
    for (int32_t n = std::max(first, 1); n < last; ++n) {
        while (run != layout.Runs.end() && run->FirstNode + run->NodeCount <= n)
            ++run;
        const bool row = run != layout.Runs.end() && run->FirstNode <= n;
        if (RectOf(layout.Boxes[static_cast<std::size_t>(n)]).adjusted(-200, -16, 0, 0).intersects(area))
            PaintNode(painter, graph, layout, static_cast<std::size_t>(n), n == litNode, row, colours);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.Line, 1));
    for (const flow::TRunBox& box : layout.Runs) {
        if (RectOf(box.Outline).intersects(area))
            painter.drawRect(RectOf(box.Outline));
    }
    // A breakpoint's disc sits on the box's upper left corner, where no arrow arrives
    // and no count stands, over the box's outline as the gutter's mark sits on the
    // line's number.
    if (breakpoints != nullptr) {
        painter.setPen(QPen(colours.Ground, 1));
        painter.setBrush(colours.Breakpoint);
        for (const int32_t n : *breakpoints) {
            if (n < 0 || static_cast<std::size_t>(n) >= layout.Boxes.size())
                continue;
            const QRect box = RectOf(layout.Boxes[static_cast<std::size_t>(n)]);
            const QRect disc(box.x() - BreakpointRadius, box.y() - BreakpointRadius, 2 * BreakpointRadius,
                2 * BreakpointRadius);
            if (disc.intersects(area))
                painter.drawEllipse(disc);
        }
    }
    // A run's visits stand small and blue beside the box's upper right corner, where no
    // arrow arrives (arrows come in at the top's middle and from the left).
    if (visits != nullptr && visits->size() == layout.Boxes.size()) {
        QFont small = FlowchartFont();
        small.setPixelSize(flow::FontPixels - 3);
        painter.setFont(small);
        painter.setPen(colours.Visits);
        for (int32_t n = first; n < last; ++n) {
            const uint64_t count = (*visits)[static_cast<std::size_t>(n)];
            const QRect box = RectOf(layout.Boxes[static_cast<std::size_t>(n)]);
            if (count > 0 && box.adjusted(0, -16, 200, 0).intersects(area))
                painter.drawText(box.topRight() + QPoint(3, -2), QString::number(count));
        }
    }
    painter.restore();
}

} // namespace kindra
