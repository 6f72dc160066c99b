#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace kindra {

class TOutputView;
class TWorkspace;

// Execute's run in the window: the first moment in one go, then in slices between
// which the window stays alive (locked, with Escape and Stop step-by-step to stop it).
// Each slice's steps are bounded by the room left in the output pane, so that the pane
// cannot pass its capacity by more than one step's output, whatever the program's lines.
class TLongRun : public QObject {
    Q_OBJECT
public:
    struct THooks {
        // The window locked (true) as a long run begins and unlocked as it ends.
        std::function<void(bool locked)> Lock;
        // Brings what the window shows up to the run, between two slices and at its end.
        std::function<void()> Follow;
    };
    // How a run ended, for the notice that follows it.
    enum class TEnd { Done, PaneFull, StoppedByEscape, StoppedByButton, WindowClosed };

    TLongRun(QWidget& window, TWorkspace& workspace, TOutputView& pane, THooks hooks);

    // Runs the workspace's begun run to its end. `linesBefore`: the pane's lines before
    // the run began to write, so that a long run's end tells how many it wrote.
    TEnd Run(int64_t linesBefore);
    // A long run is going on (the window takes input between its slices).
    bool Active() const { return m_Active; }
    // Stop step-by-step pressed during a long run, and the window closing: the run ends
    // at the next turn of the event loop.
    void StopByButton();
    void WindowClosing();

    // The notice of a run that did not end by itself: the pane full, or the person
    // stopping a long run. Empty for the others.
    QString EndText(TEnd end) const;
    QString FullPaneText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TStop { None, Escape, Button, Close };
    uint64_t StepBudget() const;
    void Enter();
    void Leave();

    QWidget& m_Window;
    TWorkspace& m_Workspace;
    TOutputView& m_Pane;
    THooks m_Hooks;
    bool m_Active = false;
    TStop m_Stop = TStop::None;
    // Bytes one step of the run (a body line, a declared letter) can write at most.
    int64_t m_StepOutputBound = 0;
};

} // namespace kindra
