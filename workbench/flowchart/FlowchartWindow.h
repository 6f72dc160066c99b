#pragma once

#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"
#include "interpreter/LineTexts.h"
#include "workbench/widgets/Theme.h"
#include "workbench/widgets/WindowFont.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLayout;
class QToolButton;

namespace kindra {

class TFlowchartOverview;
class TFlowchartView;

enum class TDrawingFormat { Svg, Png };

// The Flowchart window: the flowchart of the lines a run reads from the input pane,
// redrawn a moment after the program changes, with the step walk's current line lit.
// It reaches the pane only through its hooks, and changes nothing in it but the
// selection (a click on a box, which its owner refuses while the pane is locked) and
// nothing of the interpreter's state.
class TFlowchartWindow : public QWidget {
    Q_OBJECT
public:
    // The window's surroundings, which its owner supplies.
    struct THooks {
        // The pane's lines before its first empty line, as UTF-8.
        std::function<std::vector<std::string>()> ProgramLines;
        // A box was clicked: select its line in the pane, unless the pane is locked.
        std::function<void(int32_t line)> SelectLine;
        // The file to save the drawing as (the file system's bytes, its extension
        // added): false for Cancel.
        std::function<bool(TDrawingFormat, std::string& name)> ChooseFile;
        // Shows the standard error box with a failure's message.
        std::function<void(const std::string&)> ReportFailure;
        // The lines holding breakpoints, which move with their lines as the pane is
        // edited; unset: none.
        std::function<std::vector<int>()> BreakpointLines;
    };

    explicit TFlowchartWindow(THooks hooks, QWidget* parent = nullptr);

    // How long the program must stay unchanged before it is drawn anew.
    static constexpr int RedrawDelayMs = 300;

    const flow::TFlowGraph& Graph() const { return m_Graph; }
    const flow::TFlowLayout& Layout() const { return m_Layout; }
    TFlowchartView& View() const { return *m_View; }

    // Draws the program now if it changed since the last drawing.
    void Redraw();
    // Whether a redraw waits for the program to stay still.
    bool RedrawPending() const { return m_Delay.isActive(); }

    // Writes the drawing as SVG (through QSvgGenerator) or PNG; a failure goes to the
    // error box and leaves an earlier file of that name as it was.
    void SaveDrawing(TDrawingFormat format);

public slots:
    // The line the step walk has reached, lit until the owner says another; -1 for none.
    void ShowStepLine(int line);
    // The breakpoints were set or taken away: their boxes are marked anew.
    void BreakpointsChanged();
    // The program's text may have changed: drawn anew a moment after it stops changing,
    // once the window is shown and the pane is not locked.
    void ProgramChanged();

public:
    // The input pane is locked (a walk or a long run) or free again. Its text cannot
    // change while it is locked, and a walk's colouring is no change of the program.
    void SetLocked(bool locked);
    // How often a run passed through each line of `program` (the lines it read). Shown
    // while the drawing is of that same program; an empty list shows none.
    void ShowVisits(TLineTexts program, std::vector<uint64_t> perLine);
    // The drawing's colours, a scheme's (widgets/Theme.h); the saved PNG keeps the
    // laid-out window's.
    void SetColours(const TChartColours& colours);

    // The main window's zoom: the fonts, the margins, the overview strip and the drawing
    // (TFlowchartView::SetWindowScale) grow from the ones it was built with; the scroll
    // bars take it from the window's style and the window's size from the zoom
    // (look/WindowZoom). At 1 everything is as built.
    void SetWindowScale(double scale);
    double WindowScale() const { return m_WindowScale; }

    // Straight runs of statements drawn as one box each (the Group button), or a box
    // for every line.
    void SetGroupRuns(bool grouped);
    bool GroupRuns() const { return m_LayoutOptions.GroupRuns; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The core's note in place of a drawing, as the window shows it.
    static QString ShownNote(const std::string& note);
    THooks m_Hooks;
    bool m_Locked = false;
    QLabel* m_Note = nullptr;
    TFlowchartView* m_View = nullptr;
    TFlowchartOverview* m_Overview = nullptr;
    QToolButton* m_GroupRuns = nullptr;
    flow::TLayoutOptions m_LayoutOptions;
    QToolButton* m_SaveSvg = nullptr;
    QToolButton* m_SavePng = nullptr;
    QTimer m_Delay;
    QLayout* m_ToolRow = nullptr;
    double m_WindowScale = 1.0;
    TWindowFont m_Font;

    std::vector<std::string> m_Lines;
    bool m_Drawn = false;
    // The program may have changed while the window was hidden or the pane locked.
    bool m_Stale = true;
    flow::TFlowGraph m_Graph;
    flow::TFlowLayout m_Layout;
    int m_StepLine = -1;
    TLineTexts m_VisitedProgram;
    std::vector<uint64_t> m_VisitsPerLine;
    void ApplyVisits();
    void ApplyBreakpoints();

    void SelectLineOf(int32_t node);
    QByteArray Picture(TDrawingFormat format, std::string& failure) const;
};

} // namespace kindra
