#pragma once

#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"
#include "workbench/widgets/Theme.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <vector>

namespace kindra {

// Shows a laid-out flowchart, scrolled and zoomed, painting only what is in view. It
// holds no drawing of its own: the window owns the graph and the layout and hands them
// in. Hovering a box shows its line, a click on one is reported.
//
// The keyboard walks the boxes: the arrows move a current box (Up and Down to the box
// of the line before or after, Left and Right to the nearest box beside), which is
// scrolled into view, and Enter reports it as a click does. Screen readers
// read each box as a child of the view (workbench/flowchart/FlowchartViewAccessible.h),
// the current one focused.
class TFlowchartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TFlowchartView(QWidget* parent = nullptr);

    // Both live until the next call; null shows nothing.
    void SetDrawing(const flow::TFlowGraph* graph, const flow::TFlowLayout* layout);
    const flow::TFlowGraph* Graph() const { return m_Graph; }
    const flow::TFlowLayout* Layout() const { return m_Layout; }

    // The box filled bright green, -1 for none. A lit box is scrolled into view.
    void SetLitNode(int32_t node);
    int32_t LitNode() const { return m_LitNode; }

    // The box the keyboard stands on, framed in the focus colour while the view has the
    // keyboard; -1 for none. Given the keyboard with none, the view takes the lit box, or
    // the first. A new drawing starts again from none. Setting scrolls it into view and
    // tells CurrentBoxChanged; a box the drawing does not have, or a join (no line of its
    // own), sets none.
    int32_t CurrentBox() const { return m_CurrentBox; }
    void SetCurrentBox(int32_t node);

    // How often a run passed through each node (as many as the drawing's boxes), shown in
    // the boxes' corners; empty shows none. A new drawing drops them.
    void SetVisits(std::vector<uint64_t> perNode);
    const std::vector<uint64_t>& Visits() const { return m_Visits; }

    // The drawing's colours (widgets/Theme.h), the laid-out window's until told.
    void SetColours(const TChartColours& colours);
    const TChartColours& Colours() const { return m_Colours; }
    // The nodes whose lines hold a breakpoint, each marked purple; a new drawing drops
    // them. Nodes outside the drawing are passed over.
    void SetBreakpointNodes(std::vector<int32_t> nodes);
    const std::vector<int32_t>& BreakpointNodes() const { return m_BreakpointNodes; }

    // Zoom steps of a quarter, from a quarter of the size to four times it, all of it
    // times the window's scale.
    double Scale() const { return m_Scale; }
    // The main window's zoom: the drawing as large as its own zoom times this (Ctrl+0
    // gives this), its focus frame as much wider. 1: the drawing at its own size.
    void SetWindowScale(double scale);
    double WindowScale() const { return m_WindowScale; }
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    // The whole drawing in the view: as large as the view lets it be, however small
    // that makes it (a long program's drawing fits a tenth of its size).
    void Fit();

    // The part of the drawing in view, in the layout's coordinates, and scrolling so
    // that a point of the drawing stands in the middle of the view.
    QRectF VisibleArea() const;
    void CentreOn(flow::TPoint point);

    // Scrolls the box into view, centring it when it was out of view.
    void EnsureVisible(int32_t node);
    // A point of the drawing on the viewport as it is scrolled and zoomed now.
    QPoint ViewportPoint(flow::TPoint point) const;
    // The middle of the box on the viewport (a point of the frame's caption for the
    // declarations' frame, whose middle is a declaration's).
    QPoint ViewportPointOf(int32_t node) const;
    // The box at a point of the viewport, -1 for none.
    int32_t NodeAt(QPoint viewportPoint) const;
    // What hovering there shows: "Line 12", "Line 12: #22"; empty off the boxes.
    QString HintAt(QPoint viewportPoint) const;

signals:
    void NodeClicked(int32_t node);
    void CurrentBoxChanged(int32_t node);
    // The part in view moved or changed size (a scroll, a zoom, a new drawing).
    void VisibleAreaChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const flow::TFlowGraph* m_Graph = nullptr;
    const flow::TFlowLayout* m_Layout = nullptr;
    int32_t m_LitNode = -1;
    int32_t m_CurrentBox = -1;
    std::vector<uint64_t> m_Visits;
    TChartColours m_Colours = ThemeOf(TThemeId::LaidOut).Chart;
    std::vector<int32_t> m_BreakpointNodes;
    double m_Scale = 1.0;
    double m_WindowScale = 1.0;

    void SetScale(double scale, double smallest);
    void UpdateScrollBars();
    // A viewport point in the layout's coordinates.
    flow::TPoint LayoutPoint(QPoint viewportPoint) const;
    // Where the drawing's origin stands on the viewport: scrolled, and a drawing
    // narrower than the view centred in it.
    QPoint Origin() const;
    // The box an arrow leads to from the current one (the first arrow: the lit box, or
    // the first box), -1 where none is that way.
    int32_t BoxFromKey(int key) const;
    bool IsBox(int32_t node) const;
};

} // namespace kindra
