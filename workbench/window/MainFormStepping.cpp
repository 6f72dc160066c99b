#include "workbench/window/MainForm.h"

#include "workbench/dialogs/FontDialog.h"
#include "workbench/dialogs/Notice.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/WorkbenchHost.h"
#include "workbench/recovery/RecoveryKeeper.h"

#include "interpreter/StepWalk.h"
#include "workspace/Workspace.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace kindra {
namespace {

const QColor BrightGreen {0, 255, 0};
// Marks the input pane's extra selections that colour a step walk's lines.
constexpr int StepColourProperty = QTextFormat::UserProperty + 0x5157;

} // namespace

// The window as a step walk sees it.
class TMainForm::TStepAdapter final : public TStepView {
public:
    explicit TStepAdapter(TMainForm& form)
        : m_Form(form)
    {
    }

    void LockControls() override { m_Form.LockControls(true); }
    void UnlockControls() override { m_Form.LockControls(false); }
    void HighlightLine(int32_t line) override { m_Form.HighlightLine(line); }
    void RestoreLineColour(int32_t line) override { m_Form.RestoreLineColour(line); }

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
        m_Recovery->WriteNow();
        m_RunVisitsPending = false;
        m_FlowchartWindow->ShowVisits({}, {});
    }
    TStepAdapter view(*this);
    {
        const TWorkbenchHost::TProgramReading reading(*m_Host);
        m_Workspace->Press(view);
    }
    // A full output pane ends a walk as it ends a run: a press may fill it, the next
    // would pass it.
    const bool full = m_Workspace->WalkOpen() && OutMemo->IsFull();
    if (full)
        m_Workspace->InterruptWalk(view);
    m_Host->SyncWidgets();
    StepPressed();
    FollowTrace();
    ShowHistory();
    if (full)
        ShowNotice(this, QMessageBox::Warning, FullPaneText(), QStringLiteral("RunStoppedMessage"));
}

void TMainForm::Step2Click()
{
    // During a long run the button stops the run; unlocking here would free the
    // controls that the run keeps locked.
    if (RunActive()) {
        m_StopKey = TStopKey::StopButton;
        StopRun();
        return;
    }
    ReturnToNewestPress();
    TStepAdapter view(*this);
    m_Workspace->Stop(view);
    m_Host->SyncWidgets();
    ShowHistory();
}

void TMainForm::HighlightLine(int32_t line)
{
    ColourLine(line, BrightGreen);
    InMemo->SetCurrentLine(line);
}

void TMainForm::RestoreLineColour(int32_t line)
{
    ColourLine(line, FontDialogIn->SelectedColour());
    InMemo->SetCurrentLine(-1);
}

void TMainForm::ColourCharacters(int from, int to, const QColor& colour)
{
    // A colour change is no edit of the program: it must not be undone by Undo (which
    // would turn a restored line green again), nor mark the text as changed, nor cost
    // the history of the edits before the walk. So it is painted over the text as an
    // extra selection of the pane, which the document never sees. A colouring replaces
    // the earlier ones it covers (a line given back its colour, the whole text after a
    // new font colour), so their number stays that of the lines coloured; the pane's
    // other extra selections are left as they are.
    QList<QTextEdit::ExtraSelection> selections = InMemo->extraSelections();
    selections.removeIf([from, to](const QTextEdit::ExtraSelection& selection) {
        return selection.format.hasProperty(StepColourProperty)
            && (!selection.cursor.hasSelection()
                || (selection.cursor.selectionStart() >= from && selection.cursor.selectionEnd() <= to));
    });
    QTextEdit::ExtraSelection colouring;
    colouring.cursor = QTextCursor(InMemo->document());
    colouring.cursor.setPosition(from);
    colouring.cursor.setPosition(to, QTextCursor::KeepAnchor);
    colouring.format.setForeground(colour);
    colouring.format.setProperty(StepColourProperty, true);
    selections.push_back(colouring);
    InMemo->setExtraSelections(selections);
}

void TMainForm::ColourLine(int32_t line, const QColor& colour)
{
    QTextDocument& document = *InMemo->document();
    const QTextBlock block = document.findBlockByNumber(line);
    if (!block.isValid())
        return;

    // The line's place as it is in the program's file, where every line break is CR LF.
    // The document counts one character per break: the characters before the block are
    // its position less one per line above it. For var / a:dint / begin, block 2 starts
    // at 11, the line at 13 with length 7. The document counts the pane's own
    // characters, so a line holding non-ASCII text is found where the pane shows it.
    m_LastLineSelection = LineSelection(block.position() - line, line, block.length() - 1);

    // The line's characters. Its break shows no colour, and in the document the break
    // carries the format that typing into an empty line below would take, so it is
    // left alone.
    const int start = block.position();
    ColourCharacters(start, start + block.length() - 1, colour);
    m_LinesColoured = true;

    // The caret at the start of the line, nothing selected, the line in view.
    QTextCursor caret(&document);
    caret.setPosition(start);
    InMemo->setTextCursor(caret);
    InMemo->ensureCursorVisible();
}

} // namespace kindra
