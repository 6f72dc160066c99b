/*
 * Scales chosen pixel metrics by a zoom factor, replaces the colour of table grid lines and
 * outlines pressed or ticked tool buttons. Each setter stores its value and calls Refresh, which
 * gives this style to suitable widgets of the registered windows and has them ask for their sizes
 * again. Once a setter has changed something, windows added later are refreshed at once.
 */
#include "workbench/look/WindowStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kindra {
namespace {

// The sizes that grow with the zoom: the rest (frames, margins, spacing) is the
// layouts' and the fonts', which the zoom scales itself.
bool ScaledMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderControlThickness:
        return true;
    default:
        return false;
    }
}

// The casts match subclasses too, so a table, list or text pane counts as a scroll area. Refresh
// passes over widgets of other kinds, which then keep their style.
bool DrawsScaledParts(const QWidget& widget)
{
    return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr || qobject_cast<const QScrollBar*>(&widget) != nullptr
        || qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr
        || qobject_cast<const QSlider*>(&widget) != nullptr || qobject_cast<const QToolButton*>(&widget) != nullptr;
}

} // namespace

TWindowStyle::TWindowStyle()
    : QProxyStyle(static_cast<QStyle*>(nullptr))
{
}

void TWindowStyle::AddWindow(QWidget& window)
{
    // Held as a QPointer, so a window may be destroyed without being taken off the list; its entry
    // turns null.
    m_Windows.emplace_back(&window);
    if (m_Changed)
        Refresh();
}

void TWindowStyle::SetScale(double scale)
{
    if (scale == m_Scale)
        return;
    m_Scale = scale;
    // Stays set even when the scale returns to 1.0, as widgets may carry this style by then.
    m_Changed = true;
    Refresh();
}

void TWindowStyle::SetRuleColour(const QColor& colour)
{
    if (colour == m_Rule)
        return;
    m_Rule = colour;
    m_Changed = true;
    Refresh();
}

void TWindowStyle::SetPressedColour(const QColor& colour)
{
    if (colour == m_Pressed)
        return;
    m_Pressed = colour;
    m_Changed = true;
    Refresh();
}

void TWindowStyle::Refresh()
{
    // Null entries must go first, since the loop uses each window without a test.
    std::erase_if(m_Windows, [](const QPointer<QWidget>& window) { return window.isNull(); });
    for (const QPointer<QWidget>& window : m_Windows) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // A dialog parented to the window is found among its children, but its widgets name
            // the dialog as their window and are left out.
            if (widget->window() != window || !DrawsScaledParts(*widget))
                continue;
            // Only widgets on the application's style are taken over; one with another style, such
            // as a focus style, keeps it and is skipped below. A widget created after this pass
            // waits for the next one.
            if (widget->style() == QApplication::style())
                widget->setStyle(this);
            if (widget->style() != this)
                continue;
            // The sizes are asked for again: a scroll area lays out its bars anew, a bar
            // or a box tells its layout of its new size hint.
            QEvent changed(QEvent::StyleChange);
            // Widgets that already carry this style get no setStyle call, so the event is sent by
            // hand.
            QApplication::sendEvent(widget, &changed);
            widget->updateGeometry();
            widget->update();
        }
    }
}

int TWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    if (m_Scale == 1.0 || !ScaledMetric(metric))
        return own;
    // Rounded to the nearest pixel and never below one: 17 at 1.5 is 25.5 and gives 26, while 1 at
    // 0.25 would round to 0 and gives 1.
    return std::max(1, static_cast<int>(std::lround(own * m_Scale)));
}

void PaintPressedFrame(QStyle::PrimitiveElement element, const QStyleOption& option, QPainter& painter,
    const QColor& colour)
{
    // Shared with TFocusStyle. Only tool button panels are framed, when ticked (State_On) or held
    // down (State_Sunken).
    if (element != QStyle::PE_PanelButtonTool || !colour.isValid()
        || !(option.state & (QStyle::State_On | QStyle::State_Sunken)))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1));
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void TWindowStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The base draws first, or its panel would cover the frame.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (option != nullptr && painter != nullptr)
        PaintPressedFrame(element, *option, *painter, m_Pressed);
}

int TWindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // The hint is an int holding the colour's bits, so an opaque colour comes out negative: red,
    // 0xffff0000, is -65536. An invalid colour leaves the choice to the base style.
    if (hint == SH_Table_GridLineColor && m_Rule.isValid())
        return static_cast<int>(m_Rule.rgba());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace kindra
