#include "workbench/walk/SlowRun.h"

#include "workbench/widgets/EscapeKey.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace kindra {

static_assert(TSlowRun::Speeds[2] == TSlowRun::LaidOutSpeed);

TSlowRun::TSlowRun(QWidget& window, THooks hooks)
    : QObject(&window)
    , m_Window(window)
    , m_Hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("SlowRun"));
    m_Timer.setInterval(IntervalMs());
    connect(&m_Timer, &QTimer::timeout, this, &TSlowRun::Tick);
}

void TSlowRun::Toggle()
{
    switch (m_State) {
    case TState::Idle:
        // The first press at once, as Step-by-step's own; a walk that it closes (a
        // program without "end.") leaves nothing to go on with.
        if (PressOnce())
            SetState(TState::Running);
        break;
    case TState::Running: SetState(TState::Paused); break;
    case TState::Paused: SetState(TState::Running); break;
    }
}

void TSlowRun::Stop() { SetState(TState::Idle); }

void TSlowRun::SetSpeed(int pressesPerTenSeconds)
{
    const auto nearest = std::min_element(Speeds.begin(), Speeds.end(), [pressesPerTenSeconds](int a, int b) {
        return std::abs(a - pressesPerTenSeconds) < std::abs(b - pressesPerTenSeconds);
    });
    SetSpeedStep(static_cast<int>(nearest - Speeds.begin()));
}

void TSlowRun::SetSpeedStep(int step)
{
    step = std::clamp(step, 0, static_cast<int>(Speeds.size()) - 1);
    if (step == m_SpeedStep)
        return;
    m_SpeedStep = step;
    // The next press comes a whole new interval after the change.
    m_Timer.setInterval(IntervalMs());
    emit SpeedChanged();
}

void TSlowRun::Tick()
{
    // A press that opens a dialog turns the event loop; a tick then waits for it.
    if (m_State != TState::Running || m_Pressing)
        return;
    if (!PressOnce())
        Stop();
}

bool TSlowRun::PressOnce()
{
    m_Pressing = true;
    // The walk may have closed between two ticks (a press by hand at its end).
    const bool pressed = (m_State == TState::Idle || m_Hooks.WalkOpen()) && m_Hooks.Press();
    m_Pressing = false;
    return pressed && m_Hooks.WalkOpen();
}

void TSlowRun::SetState(TState state)
{
    if (state == m_State)
        return;
    const bool wasActive = Active();
    m_State = state;
    if (state == TState::Running)
        m_Timer.start();
    else
        m_Timer.stop();
    if (Active() != wasActive) {
        if (Active())
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    emit StateChanged();
}

bool TSlowRun::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in any control of the window ends it, before Stop step-by-step's shortcut
    // sees the key: the walk stays open.
    bool pressed = false;
    if (Active() && TakeEscapeIn(m_Window, watched, event, pressed)) {
        if (pressed)
            Stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kindra
