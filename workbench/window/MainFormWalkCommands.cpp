#include "workbench/window/MainForm.h"

#include "workbench/panes/InputPane.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/walk/WalkDriver.h"
#include "workbench/widgets/CommandAction.h"

#include "workspace/Workspace.h"

#include <QAction>
#include <QToolButton>

namespace kindra {

// One press of Step-by-step for the drivers that press on by themselves, refused while
// the button is locked.
bool TMainForm::PressStepByStep()
{
    if (!Step1->isEnabled())
        return false;
    Step1Click();
    return true;
}

// Breakpoints and the presses they stop: keys without a button of the laid-out window
// (F2, Ctrl+F5, Ctrl+F10), usable exactly while Step-by-step is, so that a long run
// locks them as it locks the button; Continue to breakpoint and Run to the cursor also
// wait while Run slowly goes on or is paused (UpdateWalkCommands, connected after
// these, has the last word). Built before the other windows, which share every
// command's keys.
void TMainForm::BuildWalkCommands()
{
    TWalkDriver::THooks hooks;
    hooks.Press = [this] { return PressStepByStep(); };
    hooks.WalkOpen = [this] { return m_Workspace->WalkOpen(); };
    hooks.GreenLine = [this] { return InMemo->CurrentLine(); };
    m_WalkDriver = new TWalkDriver(*this, std::move(hooks));

    QAction* const step = Step1->defaultAction();
    const auto command = [this, step](const char* name, const QString& text, QKeySequence keys, auto slot) {
        QAction* action = MakeWindowAction(*this, QLatin1String(name), text, {keys});
        action->setEnabled(step->isEnabled());
        connect(step, &QAction::enabledChanged, action, &QAction::setEnabled);
        connect(action, &QAction::triggered, this, slot);
        m_CommandActions << action;
    };
    command("ToggleBreakpointAction", tr("Toggle breakpoint"), QKeySequence(Qt::Key_F2),
        [this] { InMemo->ToggleBreakpoint(InMemo->textCursor().blockNumber()); });
    command("ContinueToBreakpointAction", tr("Continue to breakpoint"), QKeySequence(Qt::CTRL | Qt::Key_F5),
        [this] { ContinueToBreakpoint(); });
    command("RunToCursorAction", tr("Run to the cursor"), QKeySequence(Qt::CTRL | Qt::Key_F10), [this] { RunToCursor(); });
}

void TMainForm::ContinueToBreakpoint()
{
    if (RunActive() || m_WalkDriver->Active() || m_SlowRun->Active())
        return;
    m_WalkDriver->PressUntil([this](int32_t line) { return InMemo->HasBreakpoint(line); });
    // Its presses go by too fast to be said one by one: the line it stopped at is.
    AnnouncePress();
}

void TMainForm::RunToCursor()
{
    if (RunActive() || m_WalkDriver->Active() || m_SlowRun->Active())
        return;
    // The cursor's line as it is now: the walk's colouring moves the caret.
    const int target = InMemo->textCursor().blockNumber();
    m_WalkDriver->PressUntil([target](int32_t line) { return line == target; });
    AnnouncePress();
}

} // namespace kindra
