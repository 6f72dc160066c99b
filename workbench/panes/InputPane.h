#pragma once

#include "workbench/widgets/Theme.h"

#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include "flowchart/Structures.h"
#include "workbench/widgets/EditorColours.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace kindra {

// The input pane: the program's text, with a gutter along its left edge that
// - numbers every line from 0, the numbers the log writes behind " -> ";
// - sets apart the lines below the first empty line, which no command reads (every
//   scan of the program stops at that line), and says so in its tooltip;
// - carries a mark on each line a finding of the latest syntax check or run names,
//   one look for errors that stop, another for warnings, with the codes' explanation
//   in its tooltip;
// - points at the line a step walk has reached;
// - shows the lines the learner marked as breakpoints (a click on the line's number):
//   their numbers on a ground of their own. A breakpoint stays with its line through
//   every edit, also of the line itself; a line removed takes its breakpoint with it;
// - while asked to, brackets beside the lines that join the structures a run makes
//   (flowchart/Structures.h), nested ones further right, the one holding the walk's
//   current line lit, one that does not close drawn open in the warning's colour. They
//   take room of their own: without them the gutter is as it always was.
//
// The gutter lies inside the pane's own rectangle: the text area starts to its right
// (a viewport margin), so the pane keeps its place and size and its text area gets
// narrower. Numbers, marks and rows follow the pane's font and colours whenever they
// change. A line is a text block, however it wraps; its number stands at its first row.
//
// A mark belongs to its line's text block, so it moves with the line when lines are
// inserted or removed above it, and it goes when that line's text changes: a finding
// about text that is no longer there no longer fits. A change of format alone (the
// step walk's colouring) keeps it.
class TInputPane : public QPlainTextEdit {
    Q_OBJECT
public:
    // On one line an error outranks a warning: the line shows the error's look.
    enum class TMarkKind { Warning, Error };
    // Who set a mark: a new check replaces the check's marks, a new run the run's, a
    // check while the learner types its own.
    enum class TMarkSource { Check, Run, Typing };

    // One row of the gutter as it is painted: the gutter paints exactly these.
    struct TGutterRow {
        int Line = 0;
        QString Number;
        int Top = 0;    // in the gutter's (and the text area's) coordinates
        int Height = 0; // the line's first row on screen
        bool Unread = false;
        std::optional<TMarkKind> Mark;
        bool Current = false;
    };

    explicit TInputPane(QWidget* parent = nullptr);

    void SetLineNumbersShown(bool shown);
    // The gutter's marks in the colours of a scheme, its numbers at least `minContrast`
    // to the gutter's ground (widgets/Theme.h); the laid-out window's until told.
    void SetScheme(const TMarkColours& marks, double minContrast);
    bool LineNumbersShown() const { return m_Shown; }
    // The room the gutter takes from the text area; 0 while it is hidden.
    int GutterWidth() const;
    // Gives the gutter the width of a program of `lineCount` lines before they go in:
    // widened after them, the text area would lay every line out again for its new
    // width (a second or so for a million lines). The lines' arrival keeps the width.
    void PrepareForLines(int lineCount);
    QWidget* Gutter() const;

    // The first empty line, where every scan of the program stops; -1 when no line is
    // empty. The lines below it are the unread ones.
    int FirstEmptyLine() const { return m_FirstEmpty; }

    // `code` as the log wrote it ("#22", "#33[b]", "#X05"). A line past the end, or
    // below 0, takes no mark.
    void AddMark(int line, TMarkSource source, TMarkKind kind, const QString& code);
    void ClearMarks(TMarkSource source);
    // The codes marked on the line, in the order they were added, of every source or of
    // `source` alone; empty for none.
    QStringList MarkCodes(int line) const;
    QStringList MarkCodes(int line, TMarkSource source) const;
    std::optional<TMarkKind> LineMark(int line) const;

    // The line a step walk has reached; -1 for none.
    void SetCurrentLine(int line);
    int CurrentLine() const { return m_CurrentLine; }

    // The structures' brackets: shown or not (the gutter widens by their columns), and
    // the structures of the program as the latest look at it found them.
    void SetStructuresShown(bool shown);
    bool StructuresShown() const { return m_StructuresShown; }
    void SetStructures(std::vector<flow::TStructure> structures);
    const std::vector<flow::TStructure>& Structures() const { return m_Structures; }
    // The structure lit beside the lines: the innermost one holding the current line;
    // -1 for none.
    int CurrentStructure() const;
    void SetEditorColours(const TEditorColours& colours);
    const TEditorColours& EditorColours() const { return m_EditorColours; }

    void ToggleBreakpoint(int line);
    bool HasBreakpoint(int line) const;
    // The lines holding breakpoints, in order.
    std::vector<int> BreakpointLines() const;

    // Turns a marked line's codes into the text of its tooltip.
    void SetMarkExplainer(std::function<QString(const QStringList& codes)> explain)
    {
        m_Explain = std::move(explain);
    }

    // Commands of the window shown below the editing commands of the pane's context
    // menu (Save as PDF); the pane does not own them.
    void SetContextActions(const QList<QAction*>& actions) { m_ContextActions = actions; }

    // Where the block's first row begins in the text area; below its height for a block
    // below what is in sight.
    int BlockTop(const QTextBlock& block) const;
    // The first block in sight.
    QTextBlock FirstBlockInSight() const { return firstVisibleBlock(); }

    // The rows of the gutter in sight, top to bottom.
    std::vector<TGutterRow> GutterRows() const;
    // What hovering line `line` in the gutter shows; empty for nothing.
    QString GutterToolTip(int line) const;

signals:
    // A breakpoint was set or taken away.
    void BreakpointsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class TGutter;
    class TLineMarks;

    void PaintGutter(QPaintEvent* event);
    int GutterWidthFor(int lineCount) const;
    void PaintBrackets(QPainter& painter, const std::vector<TGutterRow>& rows, int left);
    int BracketStep() const;
    void ShiftStructures(int fromLine, int delta);
    void UpdateGutterWidth();
    void SetGutterWidth(int width);
    void UpdateGutterArea(const QRect& rect, int dy);
    void ContentsChanged(int position, int removed, int added);
    void FindFirstEmptyLine(int fromLine);
    // The line whose gutter rows hold the gutter's y, with those rows; -1 for none.
    int LineAtGutter(int y, QRect* rows = nullptr) const;
    TLineMarks* Marks(int line) const;

    TGutter* m_Gutter = nullptr;
    TMarkColours m_Marks = ThemeOf(TThemeId::LaidOut).Marks;
    double m_MinContrast = ThemeOf(TThemeId::LaidOut).MinContrast;
    bool m_Shown = true;
    bool m_StructuresShown = false;
    std::vector<flow::TStructure> m_Structures;
    int m_LineCount = 1; // the lines when the document last changed
    TEditorColours m_EditorColours = EditorColoursOf(TThemeId::LaidOut);
    int m_FirstEmpty = 0; // an empty pane is one empty line
    int m_CurrentLine = -1;
    // A cursor at the start of each breakpoint's line, which the document moves with
    // every edit.
    std::vector<QTextCursor> m_Breakpoints;
    std::function<QString(const QStringList& codes)> m_Explain;
    QList<QAction*> m_ContextActions;
    // How many lines hold marks (see TLineMarks).
    std::shared_ptr<int> m_MarkedLines = std::make_shared<int>(0);
};

} // namespace kindra
