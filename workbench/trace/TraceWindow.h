#pragma once

#include "interpreter/Trace.h"
#include "workbench/widgets/WindowFont.h"

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QBoxLayout;
class QColor;
class QComboBox;
class QModelIndex;
class QLabel;
class QSlider;
class QTableView;
class QToolButton;

namespace kindra {

class TTraceModel;

// The Trace window: the trace of the latest run or step walk as a table (TTraceModel),
// following a long run between its slices and a walk press by press, with the walk's
// history (Step back, Step forward: Shift+F7, F7 here), a timeline over every step
// recorded, and the table saved as CSV. It reads the trace and changes nothing of the
// interpreter; a row clicked asks its owner to select that program line.
//
// The timeline is a slider from the first step to the last, the last standing for now:
// moving it asks its owner to show the state at that step (ShowStep), and the table
// follows it to the step's row. Beside it a letter, whose first, previous, next and last
// change Alt+Home, Alt+Left, Alt+Right and Alt+End move it to (TimelineSearch).
class TTraceWindow final : public QWidget {
    Q_OBJECT
public:
    struct THooks {
        // The file name to save the CSV as (the extension added, a replace asked about),
        // empty for Cancel.
        std::function<std::string()> ChooseCsvFile;
        // Shows the standard error box with a failure's message.
        std::function<void(const std::string&)> ReportFailure;
        // A row was clicked: its program line.
        std::function<void(int32_t line)> SelectLine;
        // The history buttons and keys.
        std::function<void()> StepBack;
        std::function<void()> StepForward;
        // The timeline was moved to the step (from 1; the trace's size is now).
        std::function<void(uint64_t step)> ShowStep;
    };

    TTraceWindow(const TTrace& trace, THooks hooks, QWidget* parent = nullptr);

    // Takes in what the trace has gained (cheap when nothing changed); keeps the newest
    // row in view while the view was showing it.
    void Follow();

    // The walk's history: `press` of `presses` (from 1) is shown, the trace's first
    // `step` entries being the ones made up to it, so that its last is the table's row of
    // that step (0 for a press before the first entry); 0 presses: no walk is open. It
    // says "press 3 of 7, step 12", with " (a look back)" behind it while an earlier
    // press than the newest is shown. The buttons follow: back while there is an earlier
    // press, forward while a later one.
    void ShowHistory(int press, int presses, uint64_t step);

    // Writes the table as CSV through SaveTextFile: a failure goes to the error box and
    // leaves an earlier file of that name as it was.
    void SaveCsv();

    TTraceModel& Model() const { return *m_Model; }

    // The main window's zoom: the fonts, the rows, the columns and the margins grow from
    // the ones it was built with (a column the learner widened keeps its share); the
    // scroll bars and the timeline's handle take it from the window's style and the
    // window's size from the zoom (look/WindowZoom). At 1 everything is as built.
    void SetWindowScale(double scale);
    double WindowScale() const { return m_WindowScale; }
    // The ground of a value its step changed, a colour scheme's; invalid: the laid-out
    // window's.
    void SetChangedGround(const QColor& colour);

    // The timeline back at now, without asking to show it (a press, a run, an edit).
    void ResetTimeline();
    // Whether the timeline may be moved: not while a long run or the presses of a
    // driven walk hold the window, nor when the program was changed since the trace.
    void SetTimelineEnabled(bool enabled);
    // The step the timeline stands at (the trace's size: now; 0 for an empty trace).
    uint64_t TimelineStep() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Space on the table selects the current row's line, as Enter does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectLineOf(const QModelIndex& index);
    void FitColumns();
    void BuildTimeline();
    // The slider's range and the letters after the trace grew or was cleared.
    void FollowTimeline();
    void TimelineMoved(int step);
    enum class TJump { First, Previous, Next, Last };
    void JumpToChange(TJump jump);
    void ShowTimelineStep();
    void UpdateTimelineEnabled();

    const TTrace& m_Trace;
    THooks m_Hooks;
    TTraceModel* m_Model = nullptr;
    QTableView* m_Table = nullptr;
    QLabel* m_Note = nullptr;
    QLabel* m_Press = nullptr;
    QAction* m_StepBack = nullptr;
    QAction* m_StepForward = nullptr;
    QToolButton* m_SaveCsv = nullptr;
    QSlider* m_Timeline = nullptr;
    QComboBox* m_Letter = nullptr;
    QLabel* m_Step = nullptr;
    QList<QAction*> m_JumpActions;
    bool m_TimelineEnabled = true;

    // A laid-out size at the window's scale.
    int Scaled(int value) const;
    QBoxLayout* m_ToolRow = nullptr;
    QBoxLayout* m_TimelineRow = nullptr;
    double m_WindowScale = 1.0;
    TWindowFont m_Font;
};

} // namespace kindra
