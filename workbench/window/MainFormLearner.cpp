#include "workbench/window/MainForm.h"

#include "workbench/widgets/ImageList.h"

#include "workbench/panes/OutputView.h"
#include "workbench/files/OutputFiles.h"
#include "workbench/learner/ExplainPopup.h"
#include "workbench/learner/LearnerView.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/panes/InputPane.h"


#include <QAction>
#include <QApplication>
#include <QToolButton>


namespace kindra {
namespace {

using TMarkSource = TInputPane::TMarkSource;

} // namespace

void TMainForm::BuildLearnerView()
{
    // The button shows its command's action (BindCommand), which holds its glyph and
    // its ticked state.
    QAction* lineNumbers = LineNumbers->defaultAction();
    lineNumbers->setIcon(QIcon(QStringLiteral(":/glyphs/line-numbers.svg")));
    LineNumbers->setProperty(GlyphPathProperty, QStringLiteral(":/glyphs/line-numbers.svg"));
    lineNumbers->setCheckable(true);
    lineNumbers->setChecked(true);
    m_Learner = new TLearnerView(*InMemo, *OutMemo, *m_Workspace, [this] { return m_OutputFiles->HelpFolders(); });
    InMemo->SetMarkExplainer([this](const QStringList& codes) { return m_Learner->ExplainCodes(codes); });
    OutMemo->SetLineToolTip([this](int64_t line) { return m_Learner->OutputLineToolTip(line); });
    connect(OutMemo, &TOutputView::LineActivated, m_Learner, &TLearnerView::ShowProgramLine);

    // With the commands, so that its key works in the Trace, Flowchart and Task windows.
    m_ExplainPopup = new TExplainPopup(this);
    QAction* explain = MakeWindowAction(*this, QStringLiteral("ExplainAction"), tr("Explain the finding"),
        {QKeySequence(Qt::CTRL | Qt::Key_E)});
    connect(explain, &QAction::triggered, this, &TMainForm::ExplainClick);
    m_CommandActions << explain;
}

void TMainForm::ExplainClick()
{
    const TLearnerView::TExplanation explanation = QApplication::focusWidget() == OutMemo
        ? m_Learner->ExplainLogLine(OutMemo->CurrentLine())
        : m_Learner->ExplainProgramLine(InMemo->textCursor().blockNumber());
    m_ExplainPopup->Explain(explanation.Title, explanation.Html, explanation.Plain);
}

void TMainForm::LineNumbersClick() { InMemo->SetLineNumbersShown(LineNumbers->isChecked()); }

void TMainForm::CheckFinished() { m_Learner->MarkFindings(TMarkSource::Check); }

void TMainForm::RunStarts() { InMemo->ClearMarks(TMarkSource::Run); }

void TMainForm::RunFinished() { m_Learner->MarkFindings(TMarkSource::Run); }

void TMainForm::StepPressed()
{
    // A walk's findings come with the press that stops it; its first press takes the
    // run's before it away.
    m_Learner->MarkFindings(TMarkSource::Run);
}

} // namespace kindra
