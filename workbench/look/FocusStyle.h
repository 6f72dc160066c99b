#pragma once

#include <QColor>
#include <QProxyStyle>

#include <functional>

namespace kindra {

// The window's style with a focus frame of its own: the button, tab or box that has the
// keyboard shows a solid frame two pixels wide in the scheme's focus colour, apart from
// the look of a button under the pointer (the style's own focus look on a flat button is
// its hover look, too faint to see; on a push button, a tinted outline). Everything else is drawn by the application's
// style, so a control without the keyboard looks as it would without this style.
class TFocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    // `colour` gives the frame's colour; an invalid colour: the widget's window text.
    // `pressed` gives the frame of a pressed or ticked button (look/WindowStyle.h's
    // PaintPressedFrame); unset or invalid: the style's own look.
    explicit TFocusStyle(std::function<QColor()> colour, std::function<QColor()> pressed = {});

    void drawComplexControl(
        ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;

    // Gives the style to `widget`; the style stays the caller's.
    void Dress(QWidget& widget);

private:
    void PaintFrame(QPainter& painter, const QRect& rect, const QStyleOption& option) const;

    std::function<QColor()> m_Colour;
    std::function<QColor()> m_Pressed;
};

} // namespace kindra
