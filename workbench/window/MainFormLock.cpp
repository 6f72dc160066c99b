#include "workbench/window/MainForm.h"

#include "workbench/widgets/CheckListBox.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/task/TaskCommands.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>

namespace kindra {

void TMainForm::LockControls(bool locked)
{
    // Disabling a tool bar disables its buttons with it. The tabs, the logo button,
    // the grid, the output pane and ToolBar3's stepping buttons stay usable.
    InMemo->setReadOnly(locked);
    const std::initializer_list<QWidget*> controls {
        Execute, Check, Normalize, ToolBar1, ToolBar2, ToolBar4, CheckListBox1, CheckListBox2};
    for (QWidget* control : controls)
        control->setEnabled(!locked);
    // The Flowchart window redraws the program only while it can change.
    m_FlowchartWindow->SetLocked(locked);
    m_Task->SetLocked(locked);
    // A change of the program's file on disk that waited for the pane is asked about now.
    if (!locked)
        QTimer::singleShot(0, m_ProgramFile.get(), [this] { m_ProgramFile->CheckDisk(); });
}

} // namespace kindra
