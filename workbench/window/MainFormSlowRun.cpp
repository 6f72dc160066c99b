#include "workbench/window/MainForm.h"

#include "workbench/panes/InputPane.h"
#include "workbench/speech/Announcer.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/walk/SpeedBar.h"
#include "workbench/walk/WalkDriver.h"
#include "workbench/look/WindowScheme.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/widgets/ImageList.h"
#include "workbench/widgets/TintedIcon.h"

#include "workspace/Workspace.h"

#include <QAction>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace kindra {

// Run slowly: its button on the Program page (Ctrl+F8) is also Pause and Continue. Its
// speed bar stands at the end of the Program page while it goes on or is paused, and
// Ctrl+Alt+Up and Down make it faster and slower from anywhere. Each tick is a press of
// Step-by-step, so whatever locks the button locks the ticks. Built before the other
// windows, which share every command's keys.
void TMainForm::BuildSlowRun()
{
    m_Announcer = new TAnnouncer(*this);
    TSlowRun::THooks hooks;
    hooks.Press = [this] { return PressStepByStep(); };
    hooks.WalkOpen = [this] { return m_Workspace->WalkOpen(); };
    m_SlowRun = new TSlowRun(*this, std::move(hooks));
    m_SpeedBar = new TSpeedBar(*m_SlowRun);
    m_SpeedBarShown = ToolBar3->addWidget(m_SpeedBar);
    const auto speedKey = [this](const char* name, const QString& text, Qt::Key key, void (TSlowRun::*change)()) {
        QAction* action = MakeWindowAction(*this, QLatin1String(name), text, {QKeySequence(Qt::CTRL | Qt::ALT | key)});
        connect(action, &QAction::triggered, m_SlowRun, change);
        m_CommandActions << action;
        m_SpeedKeys << action;
    };
    speedKey("FasterAction", tr("Faster"), Qt::Key_Up, &TSlowRun::Faster);
    speedKey("SlowerAction", tr("Slower"), Qt::Key_Down, &TSlowRun::Slower);
    connect(m_SlowRun, &TSlowRun::StateChanged, this, &TMainForm::ShowSlowRunState);
    connect(Step1->defaultAction(), &QAction::enabledChanged, this, &TMainForm::UpdateWalkCommands);
    connect(m_WalkDriver, &TWalkDriver::ActiveChanged, this, &TMainForm::UpdateWalkCommands);
    ShowSlowRunState();
}

void TMainForm::RunSlowlyClick()
{
    if (RunActive() || m_WalkDriver->Active())
        return;
    m_SlowRun->Toggle();
}

void TMainForm::ShowSlowRunState()
{
    using TState = TSlowRun::TState;
    const TState state = m_SlowRun->State();
    const QString hint = state == TState::Running ? tr("Pause") : state == TState::Paused ? tr("Continue") : tr("Run slowly");
    QAction* action = RunSlowly->defaultAction();
    action->setText(hint);
    action->setToolTip(HintWithKeys(hint, action->shortcuts()));
    // In the colours of the scheme chosen, which tints it anew when the scheme changes.
    const QString glyph = state == TState::Running ? QStringLiteral(":/glyphs/pause.svg")
                                                   : QStringLiteral(":/glyphs/run-slowly.svg");
    RunSlowly->setProperty(GlyphPathProperty, glyph);
    const TTheme& theme = m_Scheme->Theme();
    action->setIcon(TintedIcon(glyph, theme.GlyphInk, theme.GlyphPaper));
    RunSlowly->setAccessibleName(hint);
    m_SpeedBarShown->setVisible(m_SlowRun->Active());
    FitWatchBars();
    UpdateWalkCommands();
}

// The Program page's tool bar holds both bars only with the speed's short form.
void TMainForm::FitWatchBars()
{
    m_SpeedBar->SetShort(m_PredictBarShown != nullptr && m_PredictBarShown->isVisible());
}

void TMainForm::UpdateWalkCommands()
{
    const bool free = Step1->isEnabled();
    const bool slow = m_SlowRun->Active();
    const bool fast = m_WalkDriver->Active();
    RunSlowly->setEnabled(free && !fast);
    for (QAction* key : std::as_const(m_SpeedKeys))
        key->setEnabled(free && !fast);
    for (const char* name : {"ContinueToBreakpointAction", "RunToCursorAction"})
        findChild<QAction*>(QLatin1String(name))->setEnabled(free && !slow && !fast);
}

void TMainForm::AnnouncePress()
{
    // "line 6: a:=a-1", the green line the press reached; a walk past its last line
    // has none.
    const int line = InMemo->CurrentLine();
    if (!m_Workspace->WalkOpen())
        m_Announcer->Announce(tr("The walk has ended."));
    else if (line < 0)
        m_Announcer->Announce(tr("The walk stands below its last line."));
    else
        m_Announcer->Announce(tr("line %1: %2").arg(line).arg(InMemo->document()->findBlockByNumber(line).text()));
}

} // namespace kindra
