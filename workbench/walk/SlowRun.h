#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class QWidget;

namespace kindra {

// Run slowly: presses Step-by-step by itself, one press a tick of its timer at the speed
// the learner sets, until the walk closes (its "end.", Stop step-by-step, a full output
// pane), the learner stops it, or a press cannot be made. Each tick is one press of the
// button, so the log, the grid and the trace are what as many presses write. It pauses
// and goes on; while it is paused, or between ticks, the window is free for whatever a
// walk leaves free. Escape in the window ends it and leaves the walk open where it
// stands, as it ends the presses to a breakpoint.
class TSlowRun : public QObject {
    Q_OBJECT
public:
    enum class TState { Idle, Running, Paused };

    struct THooks {
        // One press of Step-by-step; false when none could be made (the button locked).
        std::function<bool()> Press;
        std::function<bool()> WalkOpen;
    };

    // The speeds it offers, in presses per ten seconds: 0.5 to 50 presses a second.
    static constexpr std::array<int, 10> Speeds {5, 10, 20, 30, 50, 80, 120, 200, 300, 500};
    static constexpr int LaidOutSpeed = 20;

    TSlowRun(QWidget& window, THooks hooks);

    TState State() const { return m_State; }
    bool Active() const { return m_State != TState::Idle; }

    // The command's one key and button: from Idle a first press at once and the ticks
    // after it; from Running a pause; from Paused the ticks again.
    void Toggle();
    // Back to Idle; the walk stays as it is.
    void Stop();

    // Presses per ten seconds, one of Speeds. Another value takes the nearest of them.
    int Speed() const { return Speeds[static_cast<std::size_t>(m_SpeedStep)]; }
    void SetSpeed(int pressesPerTenSeconds);
    // The speed as a step of Speeds, 0 the slowest.
    int SpeedStep() const { return m_SpeedStep; }
    void SetSpeedStep(int step);
    void Faster() { SetSpeedStep(m_SpeedStep + 1); }
    void Slower() { SetSpeedStep(m_SpeedStep - 1); }
    // The time between two presses at the speed set.
    int IntervalMs() const { return 10'000 / Speed(); }

    // What a tick of the timer does: a press, and the end once the walk has closed. A
    // test calls it in place of waiting for the timer.
    void Tick();

signals:
    void StateChanged();
    void SpeedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_Window;
    THooks m_Hooks;
    QTimer m_Timer;
    TState m_State = TState::Idle;
    int m_SpeedStep = 2;
    bool m_Pressing = false;

    void SetState(TState state);
    // One press; false once the walk is closed or no press could be made.
    bool PressOnce();
};

} // namespace kindra
