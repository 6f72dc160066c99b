#include "workbench/window/MainForm.h"

#include "workbench/dialogs/FontDialog.h"
#include "workbench/dialogs/Notice.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/WorkbenchHost.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/recovery/RecoveryKeeper.h"
#include "workbench/run/LongRun.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/walk/WalkColours.h"
#include "workbench/walk/WalkDriver.h"

#include "interpreter/StepWalk.h"
#include "workspace/Workspace.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace kindra {
void TMainForm::BuildWalk()
{
    m_WalkColours = std::make_unique<TWalkColours>(*InMemo, [this] { return FontDialogIn->SelectedColour(); });
}

TLineSelection TMainForm::LastLineSelection() const { return m_WalkColours->LastLineSelection(); }

// The window as a step walk sees it.
class TMainForm::TStepAdapter final : public TStepView {
public:
    explicit TStepAdapter(TMainForm& form)
        : m_Form(form)
    {
    }

    void LockControls() override { m_Form.LockControls(true); }
    void UnlockControls() override { m_Form.LockControls(false); }
    void HighlightLine(int32_t line) override { m_Form.m_WalkColours->HighlightLine(line); }
    void RestoreLineColour(int32_t line) override { m_Form.m_WalkColours->RestoreLineColour(line); }

private:
    TMainForm& m_Form;
};

void TMainForm::Step1Click()
{
    // A long run holds the interpreter state; a press now would prepare a walk over it.
    if (RunActive())
        return;
    // A look back ends here: the press goes on from the newest state, as if there had
    // been none.
    ReturnToNewestPress();
    if (!m_Workspace->WalkOpen()) {
        m_ProgramFile->Recovery().WriteNow();
        TraceMade();
        m_RunVisitsPending = false;
        m_FlowchartWindow->ShowVisits({}, {});
    }
    const bool guessed = PredictBeforePress();
    TStepAdapter view(*this);
    {
        const TWorkbenchHost::TProgramReading reading(*m_Host);
        m_Workspace->Press(view);
    }
    PredictAfterPress(guessed);
    // A full output pane ends a walk as it ends a run: a press may fill it, the next
    // would pass it.
    const bool full = m_Workspace->WalkOpen() && OutMemo->IsFull();
    if (full)
        m_Workspace->InterruptWalk(view);
    m_Host->SyncWidgets();
    StepPressed();
    FollowTrace();
    ShowHistory();
    // A walk closed by this press leaves Run slowly nothing to go on with.
    if (!m_Workspace->WalkOpen())
        m_SlowRun->Stop();
    if (!m_WalkDriver->Active())
        AnnouncePress();
    if (m_Host->TakeMemoryRanOut())
        ShowMemoryNotice();
    else if (full)
        ShowNotice(this, QMessageBox::Warning, m_LongRun->FullPaneText(), QStringLiteral("RunStoppedMessage"));
}

void TMainForm::Step2Click()
{
    // During a long run the button stops the run; unlocking here would free the
    // controls that the run keeps locked.
    if (RunActive()) {
        StopRun();
        return;
    }
    m_SlowRun->Stop();
    ReturnToNewestPress();
    TStepAdapter view(*this);
    m_Workspace->Stop(view);
    m_Host->SyncWidgets();
    ShowHistory();
}

} // namespace kindra
