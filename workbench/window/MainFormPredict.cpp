#include "workbench/window/MainForm.h"

#include "workbench/panes/InputPane.h"
#include "workbench/predict/PredictBar.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/walk/WalkDriver.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/widgets/PageControl.h"

#include "workspace/Workspace.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace kindra {

// Predict mode: off at start, and then the window is as laid out; on, its bar stands on
// the Program page behind the button. It is locked with Step-by-step (a long run locks
// both), and the presses that Run slowly, Continue to breakpoint and Run to the cursor
// make are not judged. The guess never reaches the walk: the log, the grid and the trace are what
// the presses write.
void TMainForm::BuildPredict()
{
    QAction* predict = Predict->defaultAction();
    predict->setIcon(QIcon(QStringLiteral(":/glyphs/predict.svg")));
    predict->setCheckable(true);
    // Behind the buttons (and Run slowly's speed), shown while the mode is on.
    m_PredictBar = new TPredictBar;
    m_PredictBarShown = ToolBar3->addWidget(m_PredictBar);
    m_PredictBarShown->setVisible(false);
    m_PredictBar->TakeClicksFrom(*InMemo);

    QAction* reset = MakeWindowAction(*this, QStringLiteral("ResetTallyAction"), tr("Reset the tally"),
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E)});
    connect(reset, &QAction::triggered, this, [this] {
        if (m_PredictBar->IsOn() && m_PredictBar->isEnabled())
            m_PredictBar->ResetTally();
    });
    m_CommandActions << reset;
    const auto lock = [this, predict, reset] {
        const bool usable = Step1->isEnabled();
        Predict->setEnabled(usable);
        m_PredictBar->setEnabled(usable);
        reset->setEnabled(usable && predict->isChecked());
    };
    connect(Step1->defaultAction(), &QAction::enabledChanged, this, lock);
    connect(predict, &QAction::toggled, this, lock);
    lock();
}

void TMainForm::PredictClick()
{
    const bool on = Predict->defaultAction()->isChecked();
    m_PredictBar->SetOn(on);
    m_PredictBarShown->setVisible(on);
    FitWatchBars();
    if (on) {
        PageControl1->setCurrentWidget(TabSheet3);
        m_PredictBar->FocusGuess();
    }
}

bool TMainForm::PredictBeforePress()
{
    // The presses Run slowly, Continue to breakpoint and Run to the cursor make are
    // theirs, not the learner's (who may press by hand while Run slowly is paused).
    const bool slow = m_SlowRun->State() == TSlowRun::TState::Running;
    return m_PredictBar->IsOn() && !m_WalkDriver->Active() && !slow && m_PredictBar->TakeGuess();
}

void TMainForm::PredictAfterPress(bool guessed)
{
    if (!guessed)
        return;
    const TWorkspace& workspace = *m_Workspace;
    TPressOutcome outcome;
    outcome.Line = workspace.WalkOpen() ? InMemo->CurrentLine() : -1;
    outcome.Declared = workspace.Interpreter().VariableTable.Declared;
    outcome.Values = workspace.Interpreter().VariableTable.Values;
    m_PredictBar->PressMade(outcome);
}

} // namespace kindra
