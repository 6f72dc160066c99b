/*
 * Takes the focus state out of what the base style is asked to draw and paints a two-pixel frame
 * over the result instead. Tool buttons arrive through drawComplexControl, push buttons through
 * drawControl and focus rectangles through drawPrimitive; all three end in PaintFrame. The colours
 * are functions called at each painting, so a changed colour shows at the next repaint.
 */
#include "workbench/look/FocusStyle.h"

#include "workbench/look/WindowStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace kindra {

TFocusStyle::TFocusStyle(std::function<QColor()> colour, std::function<QColor()> pressed)
    : QProxyStyle(static_cast<QStyle*>(nullptr))
    , m_Colour(std::move(colour))
    , m_Pressed(std::move(pressed))
{
}

// setStyle takes no ownership, so this object must outlive the widgets it dresses.
void TFocusStyle::Dress(QWidget& widget) { widget.setStyle(this); }

void TFocusStyle::PaintFrame(QPainter& painter, const QRect& rect, const QStyleOption& option) const
{
    QColor colour = m_Colour();
    // The fallback names the Active group outright, so it is the same in an inactive window.
    if (!colour.isValid())
        colour = option.palette.color(QPalette::Active, QPalette::WindowText);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Two lines of one pixel, the outer one on the rectangle's edge.
    painter.setPen(QPen(colour, 1));
    // A one-pixel pen paints one column and row beyond the given width and height, hence the -1:
    // for a rectangle 20 wide at 0, this line covers columns 0 to 19 and the next one 1 to 18.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}

void TFocusStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ToolButton || !(option->state & State_HasFocus)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (tool == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The option is const, so the focus bit is cleared in a copy; the frame goes on last, or the
    // button's panel would cover it.
    QStyleOptionToolButton plain(*tool);
    plain.state &= ~State_HasFocus;
    QProxyStyle::drawComplexControl(control, &plain, painter, widget);
    PaintFrame(*painter, option->rect, *option);
}

void TFocusStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = element == CE_PushButton ? qstyleoption_cast<const QStyleOptionButton*>(option) : nullptr;
    // The cast gives null for a null option too, so the state is read only from a real one.
    if (button == nullptr || !(option->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton plain(*button);
    plain.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &plain, painter, widget);
    PaintFrame(*painter, option->rect, *option);
}

void TFocusStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        PaintFrame(*painter, option->rect, *option);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (m_Pressed && option != nullptr && painter != nullptr)
        PaintPressedFrame(element, *option, *painter, m_Pressed());
}

} // namespace kindra
