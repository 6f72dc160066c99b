/*
 * Turns key presses, wheel turns and font changes of one scroll area into a step in a table of
 * percentages, and shows the pane's font at that size. Every zoom request ends in SetStep, which
 * works the shown font out afresh from m_Font, the unzoomed font, so rounding never adds up over
 * many steps. SetStep raises m_Applying around its own setFont, and the event filter takes a font
 * change seen without that flag as a new base font.
 */
#include "workbench/panes/PaneZoom.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kindra {
namespace {

constexpr std::size_t FullSize = 5; // the 100 % step
constexpr int Notch = 120; // a wheel's notch, in eighths of a degree

// FullSize is an index, so a percentage added before 100 stops the build here until it is moved
// along.
static_assert(TPaneZoom::Percents[FullSize] == 100);

enum class TZoomKey { None, In, Out, Reset };

TZoomKey ZoomKey(const QKeyEvent& event)
{
    // Shift and the keypad do not count: Plus is Shift+= on most keyboards.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Ctrl must be the one modifier left: Ctrl+Alt+Plus is no zoom key.
    if (modifiers != Qt::ControlModifier)
        return TZoomKey::None;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return TZoomKey::In;
    case Qt::Key_Minus:
        return TZoomKey::Out;
    case Qt::Key_0:
        return TZoomKey::Reset;
    default:
        return TZoomKey::None;
    }
}

} // namespace

TPaneZoom::TPaneZoom(QAbstractScrollArea& pane)
    : QObject(&pane)
    , m_Pane(pane)
    , m_Font(pane.font())
    , m_Step(FullSize)
{
    pane.installEventFilter(this);
    pane.viewport()->installEventFilter(this);
}

void TPaneZoom::ZoomIn() { SetStep(std::min(m_Step + 1, Percents.size() - 1)); }

void TPaneZoom::ZoomOut() { SetStep(m_Step > 0 ? m_Step - 1 : 0); }

void TPaneZoom::ResetZoom() { SetStep(FullSize); }

bool TPaneZoom::SetPercent(int percent)
{
    const auto* found = std::find(Percents.begin(), Percents.end(), percent);
    if (found == Percents.end())
        return false;
    SetStep(static_cast<std::size_t>(found - Percents.begin()));
    return true;
}

void TPaneZoom::SetWindowScale(double scale)
{
    m_WindowScale = scale;
    SetStep(m_Step);
}

void TPaneZoom::SetStep(std::size_t step)
{
    m_Step = step;
    QFont shown = m_Font;
    const double scale = Percents[step] / 100.0 * m_WindowScale;
    // pixelSize() is -1 for a font sized in points, so the font keeps its own unit. With 10
    // points, the 125 step and a window scale of 1.2, the pane shows 15 points.
    if (m_Font.pixelSize() > 0)
        shown.setPixelSize(std::max(1, static_cast<int>(std::lround(m_Font.pixelSize() * scale))));
    else
        shown.setPointSizeF(std::max(1.0, m_Font.pointSizeF() * scale));
    // setFont delivers FontChange before it returns; without the flag the zoomed font would become
    // m_Font.
    m_Applying = true;
    m_Pane.setFont(shown);
    m_Applying = false;
}

bool TPaneZoom::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        if (watched == &m_Pane && !m_Applying) {
            m_Font = m_Pane.font();
            m_Step = FullSize;
            // Shown at the whole window's zoom, as every font of the window is.
            if (m_WindowScale != 1.0)
                SetStep(m_Step);
        }
        break;
    case QEvent::KeyPress:
        if (watched == &m_Pane) {
            switch (ZoomKey(*static_cast<QKeyEvent*>(event))) {
            case TZoomKey::None:
                break;
            case TZoomKey::In:
                ZoomIn();
                return true;
            case TZoomKey::Out:
                ZoomOut();
                return true;
            case TZoomKey::Reset:
                ResetZoom();
                return true;
            }
        }
        break;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (watched != m_Pane.viewport() || !(wheel->modifiers() & Qt::ControlModifier))
            break;
        // Fine wheels send parts of a notch: three turns of 50 make 150, which zooms in once and
        // leaves 30 for the next event.
        m_WheelAngle += wheel->angleDelta().y();
        for (; m_WheelAngle >= Notch; m_WheelAngle -= Notch)
            ZoomIn();
        for (; m_WheelAngle <= -Notch; m_WheelAngle += Notch)
            ZoomOut();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kindra
