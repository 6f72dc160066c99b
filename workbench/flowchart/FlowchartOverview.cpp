/*
 * Draws a small picture of the whole flowchart with a frame around the part the view shows, and
 * turns clicks and drags on it into moves of that view. The view's signal leads to a check of
 * whether the strip is needed and to a repaint. Painting makes the picture only when none is
 * cached, so whatever alters the drawing or the strip's size has to drop it first. Painting and
 * mouse handling share one scale and the same margins, which keeps a click and the frame in
 * agreement.
 */
#include "workbench/flowchart/FlowchartOverview.h"

#include "workbench/flowchart/FlowchartPainter.h"
#include "workbench/flowchart/FlowchartView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kindra {
namespace {

constexpr int StripWidth = 72;
// A picture of the whole drawing no taller than this: a very long program's strip is
// a sketch, whose boxes melt into a column, and its frame still shows where the view is.
constexpr int MaxPictureHeight = 4096;

} // namespace

TFlowchartOverview::TFlowchartOverview(TFlowchartView& view, QWidget* parent)
    : QWidget(parent)
    , m_View(view)
{
    setObjectName(QStringLiteral("FlowchartOverview"));
    setAccessibleName(tr("Overview of the flowchart"));
    setToolTip(tr("The whole flowchart: click or drag to move the view"));
    setFixedWidth(StripWidth);
    setCursor(Qt::PointingHandCursor);
    connect(&m_View, &TFlowchartView::VisibleAreaChanged, this, &TFlowchartOverview::Follow);
    // Hidden explicitly, so that showing the parent does not show the strip before Follow has
    // found a need for it.
    hide();
}

QSize TFlowchartOverview::sizeHint() const { return QSize(StripWidth, 100); }

// Drawing units to strip pixels, leaving two pixels free at each edge; 0 means there is nothing to
// draw or click. A 340 by 4000 drawing in a 72 by 404 strip gives min(68 / 340, 400 / 4000) = 0.1.
double TFlowchartOverview::Scale() const
{
    const flow::TFlowLayout* layout = m_View.Layout();
    if (layout == nullptr || layout->Width <= 0 || layout->Height <= 0)
        return 0;
    return std::min(static_cast<double>(width() - 4) / layout->Width, static_cast<double>(height() - 4) / layout->Height);
}

void TFlowchartOverview::DrawingChanged()
{
    m_Picture = QPixmap();
    Follow();
}

void TFlowchartOverview::Follow()
{
    // Shown only while part of the drawing is out of view.
    const flow::TFlowLayout* layout = m_View.Layout();
    const QRectF visible = m_View.VisibleArea();
    // One unit of slack in each direction keeps rounding from showing the strip; without a layout
    // it hides too.
    const bool whole = layout == nullptr
        || (visible.width() >= layout->Width - 1 && visible.height() >= layout->Height - 1);
    setVisible(!whole);
    update();
}

void TFlowchartOverview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_Picture = QPixmap();
}

void TFlowchartOverview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const flow::TFlowGraph* graph = m_View.Graph();
    const flow::TFlowLayout* layout = m_View.Layout();
    const double scale = Scale();
    if (graph == nullptr || layout == nullptr || scale <= 0)
        return;
    const QSize size(std::max(1, static_cast<int>(std::ceil(layout->Width * scale))),
        std::max(1, static_cast<int>(std::ceil(layout->Height * scale))));
    if (m_Picture.isNull() && size.height() <= MaxPictureHeight) {
        m_Picture = QPixmap(size);
        m_Picture.fill(m_View.Colours().Ground);
        QPainter picture(&m_Picture);
        picture.setRenderHint(QPainter::Antialiasing);
        picture.scale(scale, scale);
        // No lit node and no visit counts are passed, so the cached picture does not depend on the
        // state of a run.
        PaintFlowchart(picture, *graph, *layout, QRect(0, 0, layout->Width, layout->Height), -1, nullptr,
            &m_View.Colours());
    }
    const QPoint origin((width() - size.width()) / 2, 2);
    painter.drawPixmap(origin, m_Picture);
    // The part in view, framed in the highlight colour.
    const QRectF visible = m_View.VisibleArea();
    const QRectF frame(origin.x() + visible.x() * scale, origin.y() + visible.y() * scale, visible.width() * scale,
        visible.height() * scale);
    QPen pen(palette().highlight(), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void TFlowchartOverview::MoveViewTo(QPoint at)
{
    const flow::TFlowLayout* layout = m_View.Layout();
    const double scale = Scale();
    if (layout == nullptr || scale <= 0)
        return;
    // Undoes the centring and the top margin of paintEvent. At scale 0.1, a click at y 202 gives
    // (202 - 2) / 0.1 = 2000 in the drawing.
    const double originX = (width() - layout->Width * scale) / 2;
    m_View.CentreOn({static_cast<int32_t>(std::lround((at.x() - originX) / scale)),
        static_cast<int32_t>(std::lround((at.y() - 2) / scale))});
}

void TFlowchartOverview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        MoveViewTo(event->position().toPoint());
}

void TFlowchartOverview::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no button of its own; the held ones are in buttons().
    if (event->buttons() & Qt::LeftButton)
        MoveViewTo(event->position().toPoint());
}

} // namespace kindra
