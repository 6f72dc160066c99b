#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

namespace kindra {

// Presses Step-by-step for the learner, at full speed, until a line it is told of:
// "Continue to breakpoint" until the walk's green line reaches a breakpoint, "Run to
// the cursor" until it reaches the text cursor's line. Each press is a press of the
// button, so the log, the grid and the trace are what as many presses write; between
// presses the window stays alive, in slices, and Escape ends the pressing (the walk
// stays open where it stands). It also ends when the walk closes (its "end.", Stop
// step-by-step, a full output pane) or a press cannot be made.
class TWalkDriver : public QObject {
    Q_OBJECT
public:
    struct THooks {
        // One press of Step-by-step; false when none could be made (the button locked).
        std::function<bool()> Press;
        std::function<bool()> WalkOpen;
        // The walk's green line, -1 for none.
        std::function<int32_t()> GreenLine;
    };

    TWalkDriver(QWidget& window, THooks hooks);

    // Presses until `reached(line)` holds for the green line after a press. The first
    // press is made whatever the line is, so that a walk standing on a breakpoint goes
    // on to the next one.
    void PressUntil(const std::function<bool(int32_t line)>& reached);
    bool Active() const { return m_Active; }
    void Stop() { m_Stop = true; }

signals:
    // The pressing began or ended: Active() says which.
    void ActiveChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_Window;
    THooks m_Hooks;
    bool m_Active = false;
    bool m_Stop = false;
};

} // namespace kindra
