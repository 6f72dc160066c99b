/*
 * Draws a flowchart that others own and turns wheel, mouse and keyboard into zooming, scrolling
 * and clicks on its boxes. The state is a scale, two scroll bar values in scaled pixels, and marks
 * kept as node indexes. Painting and hit testing both go through Origin and LayoutPoint, so what
 * is drawn and what is hit agree. Zooming ends in SetScale, which adjusts the scroll ranges before
 * it scrolls. The setters for marks check indexes against the current layout, so SetDrawing, which
 * clears the marks, has to come first.
 */
#include "workbench/flowchart/FlowchartView.h"

#include "workbench/text/QtText.h"

#include "workbench/flowchart/FlowchartPainter.h"
#include "workbench/flowchart/FlowchartViewAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kindra {
namespace {

// Both limits are multiplied by the window's scale where they are used. Steps down from 1 go 0.8,
// 0.64, 0.512 and so on to about 0.262; the next would be 0.21 and is held at 0.25.
constexpr double MinScale = 0.25;
constexpr double MaxScale = 4.0;
constexpr double ZoomStep = 1.25;
// Fit makes a drawing as small as this at the least: 1 % of its size.
constexpr double FitMinScale = 0.01;

} // namespace

TFlowchartView::TFlowchartView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("FlowchartView"));
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    SetColours(m_Colours);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Flowchart"));
    setAccessibleDescription(tr("A box for each line the run reads: the arrow keys walk them, Enter selects the line."));
    // The factory has to be known before Qt is first asked for this view's interface, since Qt
    // keeps the one it made.
    InstallFlowchartViewAccessibility();
}

void TFlowchartView::SetColours(const TChartColours& colours)
{
    m_Colours = colours;
    QPalette ground = viewport()->palette();
    ground.setColor(QPalette::Base, colours.Ground);
    viewport()->setPalette(ground);
    viewport()->update();
    emit VisibleAreaChanged();
}

// The zoom survives a change of drawing, the marks do not: they are indexes into the drawing
// before. The caller keeps both objects alive and unchanged in size, as paintEvent indexes the
// boxes with m_CurrentBox unchecked.
void TFlowchartView::SetDrawing(const flow::TFlowGraph* graph, const flow::TFlowLayout* layout)
{
    m_Graph = graph;
    m_Layout = layout;
    m_LitNode = -1;
    m_Visits.clear();
    m_BreakpointNodes.clear();
    const bool hadCurrent = m_CurrentBox >= 0;
    // Cleared by hand because SetCurrentBox would announce a state change for an index of the old
    // drawing while the pointers already lead to the new one.
    m_CurrentBox = -1;
    UpdateScrollBars();
    viewport()->update();
    DrawingChanged(*this);
    if (hadCurrent)
        emit CurrentBoxChanged(-1);
    emit VisibleAreaChanged();
}

void TFlowchartView::SetVisits(std::vector<uint64_t> perNode)
{
    if (m_Layout == nullptr || perNode.size() != m_Layout->Boxes.size())
        perNode.clear();
    m_Visits = std::move(perNode);
    viewport()->update();
    BoxesChanged(*this);
}

void TFlowchartView::SetBreakpointNodes(std::vector<int32_t> nodes)
{
    const auto boxes = m_Layout == nullptr ? 0 : static_cast<int32_t>(m_Layout->Boxes.size());
    std::erase_if(nodes, [boxes](int32_t node) { return node < 0 || node >= boxes; });
    // Sorting first lets std::unique, which drops only equal neighbours, remove every repeat, and
    // gives the painter the order it asks for. With six boxes, 5, 2, 5, 9 becomes 2, 5.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    if (nodes == m_BreakpointNodes)
        return;
    m_BreakpointNodes = std::move(nodes);
    viewport()->update();
}

void TFlowchartView::SetLitNode(int32_t node)
{
    if (m_Layout == nullptr || node < 0 || static_cast<std::size_t>(node) >= m_Layout->Boxes.size())
        node = -1;
    if (node == m_LitNode)
        return;
    const int32_t was = m_LitNode;
    m_LitNode = node;
    if (node >= 0)
        EnsureVisible(node);
    viewport()->update();
    // Both boxes are announced after m_LitNode is stored, because their interfaces read the state
    // back from the view; -1 announces nothing.
    BoxStateChanged(*this, was);
    BoxStateChanged(*this, node);
}

bool TFlowchartView::IsBox(int32_t node) const
{
    return m_Graph != nullptr && m_Layout != nullptr && node >= 0 && static_cast<std::size_t>(node) < m_Layout->Boxes.size()
        && static_cast<std::size_t>(node) < m_Graph->Nodes.size()
        && m_Graph->Nodes[static_cast<std::size_t>(node)].Line >= 0;
}

void TFlowchartView::SetCurrentBox(int32_t node)
{
    if (!IsBox(node))
        node = -1;
    if (node == m_CurrentBox)
        return;
    const int32_t was = m_CurrentBox;
    m_CurrentBox = node;
    if (node >= 0)
        EnsureVisible(node);
    viewport()->update();
    BoxStateChanged(*this, was);
    CurrentBoxMoved(*this, node);
    emit CurrentBoxChanged(node);
}

int32_t TFlowchartView::BoxFromKey(int key) const
{
    if (m_Graph == nullptr || m_Layout == nullptr)
        return -1;
    const auto count = static_cast<int32_t>(std::min(m_Graph->Nodes.size(), m_Layout->Boxes.size()));
    if (m_CurrentBox < 0) {
        if (IsBox(m_LitNode))
            return m_LitNode;
        for (int32_t n = 0; n < count; ++n) {
            if (IsBox(n))
                return n;
        }
        return -1;
    }
    const auto lineOf = [this](int32_t n) { return m_Graph->Nodes[static_cast<std::size_t>(n)].Line; };
    const flow::TBox& here = m_Layout->Boxes[static_cast<std::size_t>(m_CurrentBox)];
    const std::pair<int32_t, int32_t> from {lineOf(m_CurrentBox), m_CurrentBox};
    int32_t best = -1;
    int64_t bestDistance = 0;
    for (int32_t n = 0; n < count; ++n) {
        if (n == m_CurrentBox || !IsBox(n))
            continue;
        const flow::TBox& box = m_Layout->Boxes[static_cast<std::size_t>(n)];
        const std::pair<int32_t, int32_t> at {lineOf(n), n};
        int64_t distance = -1;
        if (key == Qt::Key_Down && at > from)
            distance = (int64_t {at.first} - from.first) * count + (at.second - from.second);
        else if (key == Qt::Key_Up && at < from)
            distance = (int64_t {from.first} - at.first) * count + (from.second - at.second);
        else if ((key == Qt::Key_Left || key == Qt::Key_Right) && box.Y < here.Bottom() && here.Y < box.Bottom()) {
            // Beside: boxes that share a part of the current box's height.
            const int64_t dx = int64_t {box.CentreX()} - here.CentreX();
            // A box with the same centre across counts as neither left nor right and keeps
            // distance -1. Others add the gaps both ways, so 100 across and 30 down is 130.
            if ((key == Qt::Key_Right && dx > 0) || (key == Qt::Key_Left && dx < 0))
                distance = std::abs(dx) + std::abs(int64_t {box.CentreY()} - here.CentreY());
        }
        if (distance >= 0 && (best < 0 || distance < bestDistance)) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

// After Fit the scale may lie under the quarter; the limit is then the present scale, so a step in
// from 0.1 gives 0.125 instead of a jump to 0.25.
void TFlowchartView::ZoomIn() { SetScale(m_Scale * ZoomStep, std::min(MinScale * m_WindowScale, m_Scale)); }
// Below the quarter only by Fit, and zooming out from there stays there.
void TFlowchartView::ZoomOut() { SetScale(m_Scale / ZoomStep, std::min(MinScale * m_WindowScale, m_Scale)); }
void TFlowchartView::ResetZoom() { SetScale(m_WindowScale, MinScale * m_WindowScale); }

void TFlowchartView::SetWindowScale(double scale)
{
    if (scale == m_WindowScale)
        return;
    // The drawing's own zoom has to be worked out before the window's scale is replaced: 1.5 at
    // window scale 1 becomes 3 at 2. The scale must be above zero, as the next change divides by
    // it.
    const double own = m_Scale / m_WindowScale;
    m_WindowScale = scale;
    SetScale(own * scale, std::min(MinScale, own) * scale);
}

void TFlowchartView::Fit()
{
    if (m_Layout == nullptr || m_Layout->Width <= 0 || m_Layout->Height <= 0)
        return;
    // The view without its scroll bars, which a drawing that fits does not need.
    const QSize room = maximumViewportSize();
    const double scale = std::min(static_cast<double>(room.width()) / m_Layout->Width,
        static_cast<double>(room.height()) / m_Layout->Height);
    const double largest = MaxScale * m_WindowScale;
    // The lower limit is capped at the largest scale, because std::clamp needs its bounds in
    // order; a tiny drawing in a big view would otherwise pass a limit above the maximum.
    SetScale(std::min(scale, largest), std::min(std::max(scale, FitMinScale), largest));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

QRectF TFlowchartView::VisibleArea() const
{
    if (m_Layout == nullptr)
        return {};
    const flow::TPoint topLeft = LayoutPoint(QPoint(0, 0));
    const QRectF area(topLeft.X, topLeft.Y, viewport()->width() / m_Scale, viewport()->height() / m_Scale);
    // A centred drawing starts right of the viewport's edge, which makes topLeft.X negative: 400
    // wide in a view of 800 at scale 1 gives -200 to 600, cut here to 0 to 400.
    return area.intersected(QRectF(0, 0, m_Layout->Width, m_Layout->Height));
}

void TFlowchartView::CentreOn(flow::TPoint point)
{
    const QPoint middle = viewport()->rect().center();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(point.X * m_Scale)) - middle.x());
    verticalScrollBar()->setValue(static_cast<int>(std::lround(point.Y * m_Scale)) - middle.y());
}

void TFlowchartView::SetScale(double scale, double smallest)
{
    scale = std::clamp(scale, smallest, MaxScale * m_WindowScale);
    // Back at the drawing's own size after steps in and out, exactly.
    if (std::abs(scale - m_WindowScale) < 1e-6)
        scale = m_WindowScale;
    if (scale == m_Scale)
        return;
    // The point in the middle of the view stays in the middle.
    const QPoint middle = viewport()->rect().center();
    // Has to be read while m_Scale is still the old one, as LayoutPoint divides by it.
    const flow::TPoint kept = LayoutPoint(middle);
    m_Scale = scale;
    // The new ranges come first, because setValue cuts its value to the range in force.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(kept.X * m_Scale)) - middle.x());
    verticalScrollBar()->setValue(static_cast<int>(std::lround(kept.Y * m_Scale)) - middle.y());
    viewport()->update();
    emit VisibleAreaChanged();
}

void TFlowchartView::UpdateScrollBars()
{
    const int width = m_Layout == nullptr ? 0 : static_cast<int>(std::ceil(m_Layout->Width * m_Scale));
    const int height = m_Layout == nullptr ? 0 : static_cast<int>(std::ceil(m_Layout->Height * m_Scale));
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

QPoint TFlowchartView::Origin() const
{
    const int width = m_Layout == nullptr ? 0 : static_cast<int>(std::ceil(m_Layout->Width * m_Scale));
    // The centring margin and the scroll value are not both above zero, as a drawing narrower than
    // the view has no range to scroll. A width of 400 in a view of 1000 starts at 300.
    return QPoint(std::max(0, (viewport()->width() - width) / 2) - horizontalScrollBar()->value(),
        -verticalScrollBar()->value());
}

flow::TPoint TFlowchartView::LayoutPoint(QPoint viewportPoint) const
{
    const QPoint shifted = viewportPoint - Origin();
    // Rounds down, not toward zero: one pixel left of the drawing at scale 2 is -0.5 and must
    // become -1, where a plain cast would give 0, a point inside.
    return {static_cast<int32_t>(std::floor(shifted.x() / m_Scale)), static_cast<int32_t>(std::floor(shifted.y() / m_Scale))};
}

void TFlowchartView::EnsureVisible(int32_t node)
{
    if (m_Layout == nullptr || node < 0 || static_cast<std::size_t>(node) >= m_Layout->Boxes.size())
        return;
    const flow::TBox& box = m_Layout->Boxes[static_cast<std::size_t>(node)];
    const QRect shown(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
        viewport()->height());
    const QRect wanted(static_cast<int>(box.X * m_Scale), static_cast<int>(box.Y * m_Scale),
        static_cast<int>(std::ceil(box.Width * m_Scale)), static_cast<int>(std::ceil(box.Height * m_Scale)));
    // A box partly out of view is centred both ways. One larger than the view is never contained
    // and is centred at each call.
    if (shown.contains(wanted))
        return;
    horizontalScrollBar()->setValue(wanted.center().x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(wanted.center().y() - viewport()->height() / 2);
}

QPoint TFlowchartView::ViewportPoint(flow::TPoint point) const
{
    return QPoint(static_cast<int>(std::lround(point.X * m_Scale)), static_cast<int>(std::lround(point.Y * m_Scale)))
        + Origin();
}

QPoint TFlowchartView::ViewportPointOf(int32_t node) const
{
    if (m_Layout == nullptr || node < 0 || static_cast<std::size_t>(node) >= m_Layout->Boxes.size())
        return {};
    const flow::TBox& box = m_Layout->Boxes[static_cast<std::size_t>(node)];
    return ViewportPoint(node == 0 ? flow::TPoint {box.X + 4, box.Y + 4} : flow::TPoint {box.CentreX(), box.CentreY()});
}

int32_t TFlowchartView::NodeAt(QPoint viewportPoint) const
{
    if (m_Graph == nullptr || m_Layout == nullptr)
        return -1;
    return flow::NodeAtPoint(*m_Graph, *m_Layout, LayoutPoint(viewportPoint));
}

QString TFlowchartView::HintAt(QPoint viewportPoint) const
{
    if (m_Graph == nullptr)
        return {};
    const std::string hint = flow::NodeHint(*m_Graph, NodeAt(viewportPoint));
    return FromUtf8(hint);
}

void TFlowchartView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    const int32_t was = m_CurrentBox;
    // With no current box BoxFromKey ignores its key. SetCurrentBox announces the new box itself,
    // which is why the call below is left to the case where the box was there before.
    if (m_CurrentBox < 0)
        SetCurrentBox(BoxFromKey(Qt::Key_Down));
    viewport()->update();
    // A screen reader goes on from the box the keyboard stands on.
    if (m_CurrentBox >= 0 && m_CurrentBox == was)
        CurrentBoxMoved(*this, m_CurrentBox);
}

void TFlowchartView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TFlowchartView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_Colours.Ground);
    if (m_Graph == nullptr || m_Layout == nullptr)
        return;
    // Translate comes before scale because Origin is in viewport pixels; from here on the painter
    // works in layout units.
    painter.translate(Origin());
    painter.scale(m_Scale, m_Scale);
    const flow::TPoint topLeft = LayoutPoint(QPoint(0, 0));
    const QRect area(topLeft.X, topLeft.Y, static_cast<int>(std::ceil(viewport()->width() / m_Scale)) + 2,
        static_cast<int>(std::ceil(viewport()->height() / m_Scale)) + 2);
    PaintFlowchart(painter, *m_Graph, *m_Layout, area, m_LitNode, m_Visits.empty() ? nullptr : &m_Visits, &m_Colours,
        m_BreakpointNodes.empty() ? nullptr : &m_BreakpointNodes);
    if (hasFocus() && m_CurrentBox >= 0) {
        // Two pixels wide at every zoom of the drawing, three pixels clear of the box's
        // outline, both grown with the window's zoom.
        const flow::TBox& box = m_Layout->Boxes[static_cast<std::size_t>(m_CurrentBox)];
        // The painter is scaled, so pixels are divided by the scale: at 0.5 the gap is 6 layout
        // units, which is 3 pixels again. The cosmetic pen needs no such division.
        const double clear = 3.0 * m_WindowScale / m_Scale;
        QPen pen(m_Colours.Focus, 2.0 * m_WindowScale);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(box.X - clear, box.Y - clear, box.Width + 2 * clear, box.Height + 2 * clear));
    }
}

void TFlowchartView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    emit VisibleAreaChanged();
}

// Runs once for each bar that moves, so one zoom or CentreOn can send VisibleAreaChanged several
// times.
void TFlowchartView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit VisibleAreaChanged();
}

void TFlowchartView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int turn = event->angleDelta().y();
        if (turn > 0)
            ZoomIn();
        else if (turn < 0)
            ZoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TFlowchartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int32_t node = NodeAt(event->position().toPoint());
        if (node >= 0)
            emit NodeClicked(node);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TFlowchartView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Keypad arrows and Enter carry KeypadModifier, so it is let through; with Shift, Ctrl or Alt
    // the key goes to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return QAbstractScrollArea::keyPressEvent(event);
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
        const int32_t next = BoxFromKey(key);
        // The arrow is accepted even when no box lies that way, or the base class would scroll the
        // view with it.
        if (next >= 0)
            SetCurrentBox(next);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_CurrentBox >= 0)
            emit NodeClicked(m_CurrentBox);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TFlowchartView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString hint = HintAt(help->pos());
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace kindra
