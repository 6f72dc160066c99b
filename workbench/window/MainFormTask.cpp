/*
 * Joins the task commands to the main window. The commands reach the program, the error box and
 * their own window only through the hooks set here, so the input pane is read and replaced on this
 * side, with lines converted from UTF-8 on the way in. The Task window is placed once and
 * afterwards only shown.
 */
#include "workbench/window/MainForm.h"

#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/panes/PaneText.h"
#include "workbench/task/TaskCommands.h"
#include "workbench/task/TaskWindow.h"
#include "workbench/trace/TraceWindow.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/window/Placement.h"

#include <QAction>
#include <QPlainTextEdit>

namespace kindra {

// The task's commands have keys and no button of the laid-out window (Ctrl+Shift+O,
// Ctrl+F7); the Task window shows their buttons. Built before the other windows, which
// share every command's keys.
void TMainForm::BuildTask()
{
    TTaskCommands::THooks hooks;
    hooks.ProgramLines = [this] { return InputPaneUtf8Extent(*InMemo); };
    hooks.SetProgram = [this](const std::vector<std::string>& lines) {
        QStringList program;
        for (const std::string& line : lines)
            program << FromUtf8(line);
        SetInputPaneLines(*InMemo, program);
    };
    hooks.ReportFailure = [this](const std::string& message) { ShowErrorBox(message); };
    hooks.ShowWindow = [this](QWidget&) { ShowTaskWindow(); };
    m_Task = new TTaskCommands(*this, RunDialog, std::move(hooks));
    // The two actions join the list before it is shared, so the Task window answers to their keys
    // as well as to those gathered earlier.
    m_CommandActions << &m_Task->OpenAction() << &m_Task->CheckAction();
    ShareCommandKeys(m_Task->Window(), m_CommandActions);
    FollowLooks(m_Task->Window(), [this](double scale) { m_Task->Window().SetWindowScale(scale); });
}

void TMainForm::ShowTaskWindow()
{
    QWidget& window = m_Task->Window();
    if (!window.isVisible() && !m_TaskPlaced) {
        m_TaskPlaced = true;
        // Placed beside the Trace window if that is built and visible, otherwise beside the
        // Flowchart window; m_TaskPlaced keeps later openings from moving it again.
        const QWidget* other = m_TraceWindow != nullptr && m_TraceWindow->isVisible() ? static_cast<QWidget*>(m_TraceWindow)
                                                                                      : m_FlowchartWindow;
        PlaceSecondaryWindow(window, other, {TSide::Left, TSide::Right, TSide::Below, TSide::Above});
    }
    ShowSecondaryWindow(window);
}

} // namespace kindra
