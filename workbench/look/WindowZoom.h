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

    // Another window of the program follows the zoom, never below scale 1: `scaled`
    // (the window's own: its fonts, its rows) is called with each new scale, and then
    // the window takes its size at scale 1 times the scale, inside its screen. Its size
    // at scale 1 is the one it was given there, or the one the learner gave it since, at
    // any scale; a size the screen cut short is no choice of theirs. Called at once when
    // the zoom is above scale 1.
    void Follow(QWidget& window, std::function<void(double scale)> scaled);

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
    struct TFollower {
        QPointer<QWidget> Window;
        std::function<void(double)> Scaled;
        double Scale = 1.0; // the scale it was last given
        QSize Unscaled; // its size at scale 1
        QSize Shown; // the size it was given last, which a learner's resize changes
    };
    void ScaleFollower(TFollower& follower) const;

    QWidget& m_Window;
    std::function<void(double)> m_Scaled;
    double m_Scale = 1.0;
    std::vector<TLaidOut> m_LaidOut;
    std::vector<TFollower> m_Followers;
};

// Moves `window`, and shrinks it where it must, so that it lies with its frame inside the
// available area of its screen.
void KeepInsideScreen(QWidget& window);

} // namespace kindra
