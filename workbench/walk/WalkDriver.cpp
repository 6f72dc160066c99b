#include "workbench/walk/WalkDriver.h"

#include "workbench/widgets/EscapeKey.h"

#include <QApplication>
#include <QWidget>

#include <chrono>

namespace kindra {
namespace {

using Clock = std::chrono::steady_clock;
// Pressing time between two turns of the event loop.
constexpr auto Slice = std::chrono::milliseconds(20);

} // namespace

TWalkDriver::TWalkDriver(QWidget& window, THooks hooks)
    : QObject(&window)
    , m_Window(window)
    , m_Hooks(std::move(hooks))
{
}

void TWalkDriver::PressUntil(const std::function<bool(int32_t line)>& reached)
{
    if (m_Active)
        return;
    m_Active = true;
    m_Stop = false;
    emit ActiveChanged();
    qApp->installEventFilter(this);
    Clock::time_point sliceEnd = Clock::now() + Slice;
    while (!m_Stop) {
        if (!m_Hooks.Press() || !m_Hooks.WalkOpen() || reached(m_Hooks.GreenLine()))
            break;
        if (Clock::now() >= sliceEnd) {
            QCoreApplication::processEvents();
            sliceEnd = Clock::now() + Slice;
        }
    }
    qApp->removeEventFilter(this);
    m_Active = false;
    emit ActiveChanged();
}

bool TWalkDriver::eventFilter(QObject* watched, QEvent* event)
{
    // While it presses, Escape in any control of the window ends the pressing only:
    // Stop step-by-step's shortcut is overridden, so that the walk stays open.
    bool pressed = false;
    if (m_Active && TakeEscapeIn(m_Window, watched, event, pressed)) {
        m_Stop = m_Stop || pressed;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kindra
