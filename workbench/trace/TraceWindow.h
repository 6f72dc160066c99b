#pragma once

#include "interpreter/Trace.h"

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QModelIndex;
class QLabel;
class QTableView;
class QToolButton;

namespace kindra {

class TTraceModel;

// The Trace window: the trace of the latest run or step walk as a table (TTraceModel),
// following a long run between its slices and a walk press by press, with the walk's
// history (Step back, Step forward: Shift+F7, F7 here) and the table saved as CSV. It
// reads the trace and changes nothing of the interpreter; a row clicked asks its owner
// to select that program line.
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

protected:
    void showEvent(QShowEvent* event) override;
    // Space on the table selects the current row's line, as Enter does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectLineOf(const QModelIndex& index);
    void FitColumns();

    const TTrace& m_Trace;
    THooks m_Hooks;
    TTraceModel* m_Model = nullptr;
    QTableView* m_Table = nullptr;
    QLabel* m_Note = nullptr;
    QLabel* m_Press = nullptr;
    QAction* m_StepBack = nullptr;
    QAction* m_StepForward = nullptr;
    QToolButton* m_SaveCsv = nullptr;
};

} // namespace kindra
