#include "workbench/learner/LearnerView.h"

#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"

#include "files/FileError.h"
#include "files/HelpEntry.h"
#include "files/HelpText.h"
#include "files/LogLine.h"
#include "interpreter/SystemTexts.h"
#include "workspace/Workspace.h"

#include <QTextBlock>
#include <QTextCursor>

namespace kindra {
namespace {

using TMarkSource = TInputPane::TMarkSource;

// A tooltip taller than the screen cannot be read; a help text of our own is far below
// this, one written by a user may not be.
constexpr qsizetype MaxExplanationLines = 60;

} // namespace

TLearnerView::TLearnerView(TInputPane& inputPane, TOutputView& outputPane, const TWorkspace& workspace,
    std::function<std::vector<std::filesystem::path>()> helpFolders)
    : QObject(&inputPane)
    , m_InputPane(inputPane)
    , m_OutputPane(outputPane)
    , m_Workspace(workspace)
    , m_HelpFolders(std::move(helpFolders))
{
}

void TLearnerView::MarkFindings(TMarkSource source)
{
    // The findings the workspace keeps of the latest check or run. Those that mark no
    // line (-1: a stage's verdict, "#06") mark nothing; a "#33" warning marks the line
    // that declares its letter, though its log line names none.
    m_InputPane.ClearMarks(source);
    const std::span<const TFinding> findings
        = source == TMarkSource::Check ? m_Workspace.CheckFindings() : m_Workspace.RunFindings();
    for (const TFinding& finding : findings) {
        const int32_t line = m_Workspace.MarkLine(finding);
        if (line < 0)
            continue;
        const auto kind = finding.Stops ? TInputPane::TMarkKind::Error : TInputPane::TMarkKind::Warning;
        m_InputPane.AddMark(line, source, kind, FromUtf8(WrittenCode(finding)));
    }
}

void TLearnerView::ShowProgramLine(int64_t outputLine)
{
    // Locked by a walk or a long run: the walk's colouring owns the caret then.
    if (m_InputPane.isReadOnly())
        return;
    const std::optional<int32_t> line = NamedLine(ToUtf8(m_OutputPane.Line(outputLine)));
    if (!line || *line >= m_InputPane.blockCount())
        return;
    QTextCursor selection(m_InputPane.document()->findBlockByNumber(*line));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_InputPane.setTextCursor(selection);
    m_InputPane.ensureCursorVisible();
    m_InputPane.setFocus(Qt::OtherFocusReason);
}

QString TLearnerView::OutputLineToolTip(int64_t outputLine) const
{
    // A finding, a run's stop or a stage's verdict: any line that begins with a code
    // of the table.
    const std::string text = ToUtf8(m_OutputPane.Line(outputLine));
    const std::string_view code = LeadingCode(text);
    if (code.empty() || FindErrorCode(code) == nullptr)
        return {};
    return ExplainCodes({FromUtf8(code)});
}

TLearnerView::TEntries TLearnerView::Entries(const QStringList& codes) const
{
    QStringList unique = codes;
    unique.removeDuplicates();
    // Read afresh for every explanation: the user may put a help text of their own
    // beside their programs at any time. A failure shows in the explanation, never in a
    // box.
    const TTextReadResult help = ReadHelpText(ErrorsHelpFile, m_HelpFolders());
    if (!help.Ok) {
        return {tr("The explanation of %1 is in the help text \"%2\", which could not be read: %3.")
                .arg(unique.join(QStringLiteral(", ")), FromUtf8(ErrorsHelpFile),
                    FromUtf8(FileErrorMessage(help.ErrorNumber))), {}};
    }
    TEntries entries;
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
        entries.Columns << lines;
    }
    return entries;
}

QString TLearnerView::ExplainCodes(const QStringList& codes) const { return EntriesHtml(Entries(codes)); }

QString TLearnerView::EntriesHtml(const TEntries& entries)
{
    if (!entries.Failure.isEmpty())
        return entries.Failure;
    // One column per code, side by side: a line carries at most two codes (an unknown
    // line right after "if", a division by zero with the run's stop), and one entry
    // alone is about as tall as a screen allows. Preformatted, as the examples line up
    // their numbers and texts in columns.
    QStringList columns;
    for (const QStringList& lines : entries.Columns) {
        columns << QStringLiteral("<td valign=\"top\"><pre>%1</pre></td>")
                       .arg(lines.join(QLatin1Char('\n')).toHtmlEscaped());
    }
    return QStringLiteral("<table cellspacing=\"6\"><tr>%1</tr></table>").arg(columns.join(QString()));
}

QString TLearnerView::CodeSummary(const QString& code) const
{
    const TTextReadResult help = ReadHelpText(ErrorsHelpFile, m_HelpFolders());
    if (!help.Ok)
        return code;
    const std::vector<std::string> entry = ErrorHelpEntry(help.Lines, ToUtf8(code));
    if (entry.empty())
        return code;
    // The entry's title is its code, as the help text spells it ("#33[x]" for every
    // letter), and the description: the code as the finding has it, then the description.
    const QStringList lines = DecodeFileLines(std::span<const std::string>(entry).first(1)).Lines;
    const QString title = lines.isEmpty() ? QString() : lines.front().trimmed();
    const qsizetype gap = title.indexOf(QLatin1Char(' '));
    const QString description = gap < 0 ? QString() : title.mid(gap).trimmed();
    return description.isEmpty() ? code : code + QStringLiteral("  ") + description;
}

TLearnerView::TExplanation TLearnerView::Explanation(const QStringList& codes) const
{
    TExplanation explanation;
    explanation.Found = true;
    explanation.Title = tr("Explanation of %1").arg(codes.join(QStringLiteral(", ")));
    const TEntries entries = Entries(codes);
    explanation.Html = EntriesHtml(entries);
    QStringList plain;
    for (const QStringList& lines : entries.Columns)
        plain << lines.join(QLatin1Char('\n'));
    explanation.Plain = entries.Failure.isEmpty() ? plain.join(QStringLiteral("\n\n")) : entries.Failure;
    return explanation;
}

TLearnerView::TExplanation TLearnerView::Nothing(const QString& sentence)
{
    TExplanation nothing;
    nothing.Title = tr("Nothing to explain");
    nothing.Html = QStringLiteral("<p>%1</p>").arg(sentence.toHtmlEscaped());
    nothing.Plain = sentence;
    return nothing;
}

TLearnerView::TExplanation TLearnerView::ExplainProgramLine(int line) const
{
    const QStringList codes = m_InputPane.MarkCodes(line);
    if (codes.isEmpty())
        return Nothing(tr("Line %1 of the program has no finding to explain.").arg(line));
    return Explanation(codes);
}

TLearnerView::TExplanation TLearnerView::ExplainLogLine(int64_t outputLine) const
{
    if (outputLine < 0 || outputLine >= m_OutputPane.LineCount())
        return Nothing(tr("No line of the log is chosen: the arrow keys move to one."));
    const std::string text = ToUtf8(m_OutputPane.Line(outputLine));
    const std::string_view code = LeadingCode(text);
    if (code.empty() || FindErrorCode(code) == nullptr)
        return Nothing(tr("Line %1 of the log names no finding to explain.").arg(outputLine));
    return Explanation({FromUtf8(code)});
}

} // namespace kindra
