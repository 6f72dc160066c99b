#pragma once

#include <QFont>
#include <QObject>

#include <array>

class QAbstractScrollArea;

namespace kindra {

// Changes the text size of one pane from the keyboard and the wheel: Ctrl+Plus (or
// Ctrl+=), Ctrl+Minus and Ctrl+0 while the pane has the focus, Ctrl+wheel over it.
// Sizes go in steps from half to four times the pane's font.
//
// The pane's font is what its owner last gave it (at start-up and from the font
// dialog); zooming shows it larger or smaller without changing it, so the font dialog
// goes on offering the font the user chose. A font the owner gives the pane later is
// its new font, shown at 100 %.
class TPaneZoom : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 14> Percents {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

    // Watches `pane` and its viewport; owned by the pane.
    explicit TPaneZoom(QAbstractScrollArea& pane);

    int Percent() const { return Percents[m_Step]; }
    QFont PaneFont() const { return m_Font; }

    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    // Shows the pane at `percent`, one of Percents; false, changing nothing, for any
    // other value.
    bool SetPercent(int percent);
    // The whole window's zoom (look/WindowZoom.h), by which the pane's text is shown
    // larger or smaller on top of its own zoom; 1 in the laid-out window.
    void SetWindowScale(double scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStep(std::size_t step);

    QAbstractScrollArea& m_Pane;
    QFont m_Font;
    std::size_t m_Step;
    double m_WindowScale = 1.0;
    bool m_Applying = false;
    int m_WheelAngle = 0; // eighths of a degree, not yet a whole notch
};

} // namespace kindra
