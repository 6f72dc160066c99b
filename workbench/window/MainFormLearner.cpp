#include "workbench/window/MainForm.h"

#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"
#include "workbench/panes/InputPane.h"

#include "files/FileError.h"
#include "files/HelpEntry.h"
#include "files/HelpText.h"
#include "files/LogLine.h"
#include "interpreter/SystemTexts.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>

namespace kindra {
namespace {

using TMarkSource = TInputPane::TMarkSource;

// A tooltip taller than the screen cannot be read; a help text of our own is far below
// this, one written by a user may not be.
constexpr qsizetype MaxExplanationLines = 60;

} // namespace

void TMainForm::BuildLearnerView()
{
    // The button shows its command's action (BindCommand), which holds its glyph and
    // its ticked state.
    QAction* lineNumbers = LineNumbers->defaultAction();
    lineNumbers->setIcon(QIcon(QStringLiteral(":/glyphs/line-numbers.svg")));
    lineNumbers->setCheckable(true);
    lineNumbers->setChecked(true);
    InMemo->SetMarkExplainer([this](const QStringList& codes) { return ExplainCodes(codes); });
    OutMemo->SetLineToolTip([this](int64_t line) { return OutputLineToolTip(line); });
    connect(OutMemo, &TOutputView::LineActivated, this, &TMainForm::ShowProgramLine);
}

void TMainForm::LineNumbersClick() { InMemo->SetLineNumbersShown(LineNumbers->isChecked()); }

void TMainForm::CheckFinished() { MarkFindings(TMarkSource::Check); }

void TMainForm::RunStarts() { InMemo->ClearMarks(TMarkSource::Run); }

void TMainForm::RunFinished() { MarkFindings(TMarkSource::Run); }

void TMainForm::StepPressed()
{
    // A walk's findings come with the press that stops it; its first press takes the
    // run's before it away.
    MarkFindings(TMarkSource::Run);
}

void TMainForm::MarkFindings(TInputPane::TMarkSource source)
{
    // The findings the workspace keeps of the latest check or run. Those that mark no
    // line (-1: a stage's verdict, "#06") mark nothing; a "#33" warning marks the line
    // that declares its letter, though its log line names none.
    InMemo->ClearMarks(source);
    const std::span<const TFinding> findings
        = source == TMarkSource::Check ? m_Workspace->CheckFindings() : m_Workspace->RunFindings();
    for (const TFinding& finding : findings) {
        const int32_t line = m_Workspace->MarkLine(finding);
        if (line < 0)
            continue;
        const auto kind = finding.Stops ? TInputPane::TMarkKind::Error : TInputPane::TMarkKind::Warning;
        InMemo->AddMark(line, source, kind, FromUtf8(WrittenCode(finding)));
    }
}

void TMainForm::ShowProgramLine(int64_t outputLine)
{
    // Locked by a walk or a long run: the walk's colouring owns the caret then.
    if (InMemo->isReadOnly())
        return;
    const std::optional<int32_t> line = NamedLine(ToUtf8(OutMemo->Line(outputLine)));
    if (!line || *line >= InMemo->blockCount())
        return;
    QTextCursor selection(InMemo->document()->findBlockByNumber(*line));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    InMemo->setTextCursor(selection);
    InMemo->ensureCursorVisible();
    InMemo->setFocus(Qt::OtherFocusReason);
}

QString TMainForm::OutputLineToolTip(int64_t outputLine) const
{
    // A finding, a run's stop or a stage's verdict: any line that begins with a code
    // of the table.
    const std::string text = ToUtf8(OutMemo->Line(outputLine));
    const std::string_view code = LeadingCode(text);
    if (code.empty() || FindErrorCode(code) == nullptr)
        return {};
    return ExplainCodes({FromUtf8(code)});
}

QString TMainForm::ExplainCodes(const QStringList& codes) const
{
    QStringList unique = codes;
    unique.removeDuplicates();
    // Read afresh for every tooltip: the user may put a help text of their own beside
    // their programs at any time. A failure shows in the tooltip, never in a box.
    const TTextReadResult help = ReadHelpText(ErrorsHelpFile, HelpFolders());
    if (!help.Ok) {
        return tr("The explanation of %1 is in the help text \"%2\", which could not be read: %3.")
            .arg(unique.join(QStringLiteral(", ")), FromUtf8(ErrorsHelpFile),
                FromUtf8(FileErrorMessage(help.ErrorNumber)));
    }
    // One column per code, side by side: a line carries at most two codes (an unknown
    // line right after "if", a division by zero with the run's stop), and one entry
    // alone is about as tall as a screen allows. Preformatted, as the examples line up
    // their numbers and texts in columns.
    QStringList columns;
    for (const QString& code : unique) {
        const std::vector<std::string> entry = ErrorHelpEntry(help.Lines, ToUtf8(code));
        QStringList lines;
        if (entry.empty()) {
            lines << tr("%1: the help text \"%2\" has no entry for this code.").arg(code, FromUtf8(ErrorsHelpFile));
        } else {
            lines = DecodeFileLines(entry).Lines;
            if (lines.size() > MaxExplanationLines) {
                lines.resize(MaxExplanationLines);
                lines << QStringLiteral("\u2026");
            }
        }
        columns << QStringLiteral("<td valign=\"top\"><pre>%1</pre></td>")
                       .arg(lines.join(QLatin1Char('\n')).toHtmlEscaped());
    }
    return QStringLiteral("<table cellspacing=\"6\"><tr>%1</tr></table>").arg(columns.join(QString()));
}

} // namespace kindra
