#include "workbench/window/MainForm.h"

#include "workbench/widgets/ImageList.h"

#include "workbench/panes/OutputView.h"
#include "workbench/files/OutputFiles.h"
#include "workbench/learner/LearnerView.h"
#include "workbench/panes/InputPane.h"


#include <QAction>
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
