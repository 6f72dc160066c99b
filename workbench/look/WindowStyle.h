#pragma once

#include <QColor>
#include <QPointer>
#include <QProxyStyle>

#include <vector>

class QWidget;

namespace kindra {

// The style of the parts a widget draws by itself, once the learner changes the window's
// looks: the scroll bars, the check marks of the lists and boxes, the radio marks and
// the sliders grow with the window's zoom, the grids' lines take the scheme's rule
// colour and a pressed toggle button the scheme's frame. The rest is drawn by the
// application's style.
//
// It is given to the windows' scroll areas, scroll bars, check and radio boxes, sliders
// and tool buttons only when the zoom or the scheme first leaves the laid-out window, and only to
// those that still have the application's style (a tool button keeps its focus style);
// at scale 1 with no rule colour every value is the style's own again, and a window
// whose looks were never changed is never touched.
class TWindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    TWindowStyle();

    // `window` and the widgets made in it later are dressed whenever the looks change.
    void AddWindow(QWidget& window);

    double Scale() const { return m_Scale; }
    void SetScale(double scale);
    // Invalid: the style's own grid lines.
    void SetRuleColour(const QColor& colour);
    // The frame a pressed toggle button (Group) shows around its panel, a scheme's, whose
    // dark or black buttons the style's own sunken panel hardly tells from the rest.
    // Invalid: the style's own.
    void SetPressedColour(const QColor& colour);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;

private:
    // Dresses what is not dressed yet and has every dressed widget measure itself again.
    void Refresh();

    std::vector<QPointer<QWidget>> m_Windows;
    double m_Scale = 1.0;
    QColor m_Rule;
    QColor m_Pressed;
    bool m_Changed = false; // the looks left the laid-out window once
};

// A tool button's panel that is pressed or ticked gets a frame one pixel wide in
// `colour` on its edge, over the style's own panel; nothing while `colour` is invalid.
void PaintPressedFrame(QStyle::PrimitiveElement element, const QStyleOption& option, QPainter& painter,
    const QColor& colour);

} // namespace kindra
