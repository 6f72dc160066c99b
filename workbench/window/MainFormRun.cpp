/*
 * Carries the window's run and check commands and its closing. A run is prepared here, begun in
 * the workspace and then driven by the long-run object, which calls back through its hooks to lock
 * the controls and refresh the widgets; the end it returns decides the notice shown. Run and check
 * both turn away while that object is active.
 */
#include "workbench/window/MainForm.h"

#include "workbench/dialogs/Notice.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/recovery/RecoveryKeeper.h"
#include "workbench/panes/OutputView.h"
#include "workbench/run/LongRun.h"
#include "workbench/window/WorkbenchHost.h"

#include "interpreter/SystemTexts.h"
#include "workspace/Workspace.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QToolButton>

namespace kindra {

void TMainForm::BuildRun()
{
    TLongRun::THooks hooks;
    // Step1 is switched apart from LockControls because a step walk calls LockControls too, and
    // needs that button for its next press.
    hooks.Lock = [this](bool locked) {
        LockControls(locked);
        Step1->setEnabled(!locked);
    };
    hooks.Follow = [this] {
        m_Host->SyncWidgets();
        FollowTrace();
    };
    m_LongRun = new TLongRun(*this, *m_Workspace, *OutMemo, std::move(hooks));
}

void TMainForm::ExecuteClick()
{
    if (RunActive())
        return;
    m_ProgramFile->Recovery().WriteNow();
    TraceMade();
    RunStarts();
    // Counted before BeginRun, so lines written from there on fall after it: with 12 lines in the
    // pane, Run is given 12.
    const int64_t linesBefore = OutMemo->LineCount();
    {
        const TWorkbenchHost::TProgramReading reading(*m_Host);
        m_Workspace->BeginRun();
    }
    const TLongRun::TEnd end = m_LongRun->Run(linesBefore);
    ShowRunVisits();
    RunFinished();
    // Asked before the end's own text, and returns, so a run out of memory shows one notice and
    // not two.
    if (m_Host->TakeMemoryRanOut()) {
        ShowMemoryNotice();
        return;
    }
    const QString notice = m_LongRun->EndText(end);
    if (!notice.isEmpty()) {
        const auto icon = end == TLongRun::TEnd::PaneFull ? QMessageBox::Warning : QMessageBox::Information;
        ShowNotice(this, icon, notice, QStringLiteral("RunStoppedMessage"));
    }
}

void TMainForm::CheckClick()
{
    if (RunActive())
        return;
    {
        const TWorkbenchHost::TProgramReading reading(*m_Host);
        m_Workspace->Check();
    }
    m_Host->SyncWidgets();
    CheckFinished();
}

void TMainForm::ShowMemoryNotice()
{
    ShowNotice(this, QMessageBox::Warning,
        tr("Memory ran out, so the run was stopped where it stood: the log's line \"%1\" names the line it had "
           "reached. Clear the output pane or close other programs to make room.")
            .arg(FromUtf8(WrittenText(TErrorCode::RunStopped))),
        QStringLiteral("RunStoppedMessage"));
}

bool TMainForm::RunActive() const { return m_LongRun->Active(); }

void TMainForm::StopRun() { m_LongRun->StopByButton(); }

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A changed program is asked about first; a long run waits meanwhile, and goes on
    // when the window stays open.
    if (!m_ProgramFile->MayBeClosed()) {
        event->ignore();
        return;
    }
    // Reached only once closing is settled: a refused close has returned above without these
    // steps.
    m_ProgramFile->Recovery().WindowClosed();
    SaveSettings();
    // Closing during a long run ends the run at the next turn of the event loop;
    // the window closes at once and the program ends with it.
    m_LongRun->WindowClosing();
    QWidget::closeEvent(event);
}

} // namespace kindra
