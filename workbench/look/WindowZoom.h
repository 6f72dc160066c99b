#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kindra {

// The whole window larger or smaller as one: every control's place and size, its font
// and its pictures, scaled from the laid-out window's. What a control lays out by itself
// (a tool bar's buttons, a scroll area's parts, a page of the tab control, a widget
// marked with OwnGeometryProperty) keeps its own layout, with its sizes and fonts
// scaled; what no widget's geometry shows (a list's item height, the grid's rows and
// columns, the tabs' width, the panes' text zoom) the owner's hook scales.
//
// At scale 1 every value is the laid-out one again; a window never scaled is never
// touched.
class TWindowZoom : public QObject {
    Q_OBJECT
public:
    static constexpr const char* OwnGeometryProperty = "kindraOwnGeometry";

    // `scaled` is called with each new scale, before the widgets take it.
    TWindowZoom(QWidget& window, std::function<void(double scale)> scaled);

    double Scale() const { return m_Scale; }
    void SetScale(double scale);

    // The largest scale at which the window, with its frame, fits the available area of
    // its screen.
    double FittingScale() const;

    // `value` scaled, rounded to whole pixels.
    static int Scaled(int value, double scale);

private:
    struct TLaidOut {
        QPointer<QWidget> Widget;
        QRect Geometry;
        QSize Minimum, Maximum;
        bool OwnGeometry = false;
        std::optional<QFont> Font;
        std::optional<QSize> IconSize;
    };
    void RecordNew();
    void Apply(const TLaidOut& laidOut) const;

    QWidget& m_Window;
    std::function<void(double)> m_Scaled;
    double m_Scale = 1.0;
    std::vector<TLaidOut> m_LaidOut;
};

} // namespace kindra
