#pragma once

#include "workbench/widgets/ImageList.h"
#include "workbench/panes/InputPane.h"
#include "interpreter/StepWalk.h"

#include <QKeySequence>
#include <QList>
#include <QPalette>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QDialog;
class QFont;
class QFrame;
class QPlainTextEdit;
class QTableView;
class QToolBar;
class QToolButton;

namespace kindra {

class TAnnouncer;
class TCheckListBox;
class TColourDialog;
class TFileDialog;
class TFileDialogOnDemand;
class TFindBar;
class TFocusStyle;
class TWindowScheme;
class TWindowStyle;
class TWindowZoom;
struct TTheme;
enum class TThemeId;
class TFlowchartWindow;
class TFlatGroupBox;
class TFontDialog;
class TInterpreter;
class TKeywordColours;
class TTypingHelp;
class TWalkColours;
class TLearnerView;
class TExplainPopup;
class TLongRun;
class TOutputView;
class TPageControl;
class TOutputFiles;
class TPdfExport;
class TPredictBar;
class TSettingsFile;
class TSettingsKeeper;
class TSettingsMenu;
class TSlowRun;
class TSpeedBar;
class TKeywordCompleter;
class TStructurePalette;
struct TWindowSettings;
class TProgramFile;
class TTaskCommands;
class TTrace;
class TWalkDriver;
class TTraceWindow;
class TWatchModel;
class TWorkbenchHost;
class TWorkspace;
enum class TPrintedPane;
enum class TSide;

// The one window: the input and output panes, the log options, the logo, the watch
// switch and grid, and four tool-bar pages with every command. Each command is a
// handler named after its button with "Click" behind it.
//
// The controls keep their names and are the window's own: the commands of every file
// of this class reach them as members, everything else by object name (findChild).
class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // What a test or another host sets in place of the person and the machine.
    // Every dialog runs through the runner, which returns QDialog::Accepted or
    // QDialog::Rejected: the window runs them modally, a test answers in the person's
    // place.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { RunDialog = std::move(runner); }
    // Prints a pane's printout (the pane's lines as UTF-8) in the given font and returns
    // the failure's message, empty when the job went through. Unset, the window prints on
    // the system's default printer.
    void SetPrinter(std::function<std::string(TPrintedPane, std::span<const std::string>, const QFont&)> printer)
    {
        PrintPane = std::move(printer);
    }
    // Where the help texts are looked for after the working directory: this folder and
    // the installed copy relative to it. Empty: the folder of the running program.
    void SetProgramFolder(const QString& folder) { ProgramFolder = folder; }

    // Loads the program file `path` into the input pane as Open loads the file its
    // dialog accepted, with Open's message in the error box when it cannot be read
    // ("kindra FILE" at start). Does nothing while Open is locked.
    void OpenProgramFile(const QString& path);

    // The 14 tool-bar glyphs and the 5 logo pictures.
    const TImageList& Glyphs() const { return ImageList1; }
    const TImageList& LogoPictures() const { return ImageList2; }

    int LogoPicture() const { return m_LogoPicture; }

    // The lock of an open step walk or a long run, in this order: the input pane
    // read-only; Execute, Check and Normalize, the tool bars of the input pane, the
    // output pane and help, and both option lists disabled. Unlocking undoes it in the
    // same order.
    void LockControls(bool locked);

    // A long run keeps the window alive; these see and end it.
    bool RunActive() const;
    void StopRun();

    // Where the latest colouring of a step walk fell in the input pane, each line break
    // counting as two characters: the line's offset and its length + 2.
    TLineSelection LastLineSelection() const;

    // The window's own workspace: one learner's work, which the window draws. Its
    // interpreter's cells and trace are for a look; only the window's commands change
    // them.
    const TWorkspace& Workspace() const { return *m_Workspace; }
    const TInterpreter& Interpreter() const;
    // The trace of the latest run or walk, which the Trace window shows.
    const TTrace& KeptTrace() const;
    // Whether Execute keeps a trace (it does unless told otherwise): a benchmark
    // measures Execute without one. A walk keeps one always, for its history. Only
    // between runs and walks.
    void SetTraceKept(bool kept);
    // The most the trace may take before it keeps only its first part.
    void SetTraceLimitBytes(uint64_t bytes);

    // The step walk's history: how many presses it holds, and which one the window
    // shows (from 1; the newest unless a look back is under way). 0 and 0 while no walk
    // is open.
    int HistoryPresses() const;
    int HistoryPress() const;

    // Remembers the window's settings in `file` from now on (MainFormRemember.cpp): the
    // file's values that pass their checks replace the laid-out window's, a notice over
    // the window names what could not be used, and each change of a setting, and the
    // closing of the window, writes them back. `languageInUse` is the language the
    // window was built in. A window never given a file remembers nothing.
    void RememberSettings(std::unique_ptr<TSettingsFile> file, const QString& languageInUse);

public slots:
    void FormCreate();

    void NewInClick();
    void ClearClick();
    void BackInClick();
    void BackOutClick();
    void FontInClick();
    void FontOutClick();
    void ToolButton1Click();
    void LineNumbersClick();
    // Keyword colours (Ctrl+Alt+K) and help while typing (Ctrl+Alt+H): the check as the
    // learner types and the structures beside the lines (MainFormTyping.cpp).
    void KeywordColoursClick();
    void TypingHelpClick();
    // The structure palette at the input pane's text cursor (Ctrl+Alt+I), locked as
    // typing into the pane is (MainFormEditing.cpp).
    void InsertStructureClick();

    void ExecuteClick();
    void CheckClick();

    void OpenInClick();
    void SaveInClick();
    void PrintInClick();
    void SaveOutClick();
    void PrintOutClick();
    void NormalizeClick();
    void Step1Click();
    void Step2Click();
    // Run slowly, Pause and Continue (Ctrl+F8): Step-by-step pressed by itself at the
    // speed set (MainFormSlowRun.cpp).
    void RunSlowlyClick();
    void FlowchartClick();
    void TraceClick();
    // Predict mode (Ctrl+Alt+E): before each press of the walk the learner guesses its
    // line or a value, the press says right or wrong (MainFormPredict.cpp).
    void PredictClick();
    // In the Trace window (Shift+F7, F7): the state at the press before or after the one
    // shown, while a walk is open.
    void StepBackClick();
    void StepForwardClick();
    void CommandsClick();
    void ErrorsClick();
    void AboutClick();
    // Save as PDF of either pane (Ctrl+Alt+P, Ctrl+Alt+Shift+P and the panes' context
    // menus): Print's printout into a PDF file, locked as Print is (MainFormPdf.cpp).
    void SavePdfInClick();
    void SavePdfOutClick();
    // Back to the laid-out window, every setting, once the learner agrees (Ctrl+Alt+R
    // and the window's context menu); locked as New is.
    void ResetSettingsClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window's own menu (workbench/settings/SettingsMenu.h).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Tool-bar pages, in the order of their tabs.
    TPageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Input Memo"
    QToolBar* ToolBar1 = nullptr;
    QToolButton* NewIn = nullptr;
    QToolButton* OpenIn = nullptr;
    QToolButton* SaveIn = nullptr;
    QToolButton* PrintIn = nullptr;
    QFrame* ToolButton5 = nullptr; // separator
    QToolButton* BackIn = nullptr;
    QToolButton* FontIn = nullptr;
    QToolButton* LineNumbers = nullptr; // shows and hides the input pane's gutter
    QToolButton* KeywordColours = nullptr; // each line in its kind's colour
    QToolButton* TypingHelp = nullptr; // the check as the learner types, the brackets
    QFrame* EditSeparator = nullptr;
    QToolButton* InsertStructure = nullptr; // the structure palette
    QWidget* TabSheet2 = nullptr; // "Output Memo"
    QToolBar* ToolBar2 = nullptr;
    QToolButton* Clear = nullptr;
    QToolButton* SaveOut = nullptr;
    QToolButton* PrintOut = nullptr;
    QFrame* ToolButton10 = nullptr; // separator
    QToolButton* BackOut = nullptr;
    QToolButton* FontOut = nullptr;
    QWidget* TabSheet3 = nullptr; // "Program"
    QToolBar* ToolBar3 = nullptr;
    QToolButton* Normalize = nullptr;
    QToolButton* Check = nullptr;
    QFrame* ToolButton17 = nullptr; // separator
    QToolButton* Execute = nullptr;
    QToolButton* Step1 = nullptr;
    QToolButton* Step2 = nullptr;
    QToolButton* RunSlowly = nullptr; // "Run slowly", "Pause" or "Continue"
    QToolButton* Flowchart = nullptr; // opens the Flowchart window
    QToolButton* Trace = nullptr; // opens the Trace window
    QToolButton* Predict = nullptr; // predict mode, on and off
    QWidget* TabSheet4 = nullptr; // "Help"
    QToolBar* ToolBar4 = nullptr;
    QToolButton* Commands = nullptr;
    QToolButton* Errors = nullptr;
    QToolButton* About = nullptr;

    TFlatGroupBox* GroupBox1 = nullptr; // "Input Memo"
    TInputPane* InMemo = nullptr;
    TFlatGroupBox* GroupBox3 = nullptr; // "Log Options"
    TCheckListBox* CheckListBox1 = nullptr;
    TFlatGroupBox* GroupBox5 = nullptr; // "Logo"
    QWidget* ToolBar5 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    TFlatGroupBox* GroupBox4 = nullptr; // "Watch"
    TCheckListBox* CheckListBox2 = nullptr;
    QTableView* StringGrid1 = nullptr; // a view of m_WatchModel
    TFlatGroupBox* GroupBox2 = nullptr; // "Output Memo"
    TOutputView* OutMemo = nullptr;
    TFindBar* FindBar = nullptr; // over OutMemo's bottom edge while open

    const TImageList ImageList1; // the 14 tool-bar glyphs, 16 x 16
    const TImageList ImageList2; // the 5 logo pictures, 145 x 129

    // The dialogs live as long as the window, so each starts from its last accepted
    // choice.
    TColourDialog* ColorDialogBackIn = nullptr;
    TColourDialog* ColorDialogBackOut = nullptr;
    TFontDialog* FontDialogIn = nullptr;
    TFontDialog* FontDialogOut = nullptr;
    TFontDialog* FontDialogPrint = nullptr; // the printing font; no command opens it
    // The file dialogs are made the first time they are run (workbench/dialogs/FileDialog.h).
    std::unique_ptr<TFileDialogOnDemand> OpenDialogIn; // "Kindra File (*.kdf)", "All files (*)"
    std::unique_ptr<TFileDialogOnDemand> SaveDialogIn; // "Kindra File (*.kdf)"
    std::unique_ptr<TFileDialogOnDemand> SaveDialogOut; // "Kindra Log (*.kdl *.li)"
    std::unique_ptr<TFileDialogOnDemand> SaveDialogSvg; // "SVG Drawing (*.svg)", the flowchart
    std::unique_ptr<TFileDialogOnDemand> SaveDialogPng; // "PNG Picture (*.png)", the flowchart
    std::unique_ptr<TFileDialogOnDemand> SaveDialogTrace; // "CSV Table (*.csv)", the trace
    std::unique_ptr<TFileDialogOnDemand> SaveDialogPdfIn; // "PDF Document (*.pdf)", the program's printout
    std::unique_ptr<TFileDialogOnDemand> SaveDialogPdfOut; // "PDF Document (*.pdf)", the log's printout

    QString ProgramFolder;
    std::function<std::string(TPrintedPane pane, std::span<const std::string> lines, const QFont& font)>
        PrintPane;
    std::function<int(QDialog&)> RunDialog;

    void BuildWindow();
    // The tool-bar pages and their buttons, from one table.
    struct TButtonEntry;
    struct TPageEntry;
    static TButtonEntry ButtonEntry(QToolButton* TMainForm::*member, const char* name, const char* hint, int glyph,
        void (TMainForm::*handler)());
    static TButtonEntry SeparatorEntry(QFrame* TMainForm::*member, const char* name);
    static std::vector<TPageEntry> ToolBarPages();
    static TPageEntry InputMemoPage();
    static TPageEntry OutputMemoPage();
    static TPageEntry ProgramPage();
    static TPageEntry HelpPage();
    void BuildToolBars();
    void AddToolBarEntry(QToolBar& bar, const TButtonEntry& entry);
    void BuildInputPane();
    void BuildLogOptions();
    void BuildLogo();
    void BuildWatch();
    void BuildOutputPane();
    void BuildDialogs();
    void BuildFileDialogs();
    void DressFileDialog(TFileDialog& dialog);
    void BuildPdf();
    std::unique_ptr<TPdfExport> m_PdfExport;
    // The settings remembered between starts, and the panes' looks as their dialogs
    // hold them (MainFormRemember.cpp, MainFormSettings.cpp).
    void BuildSettings();
    TWindowSettings CurrentSettings() const;
    void ApplySettings(const TWindowSettings& settings);
    void ApplyWindowPlaces(const TWindowSettings& settings);
    void SaveSettings();
    void ChooseLanguage(const QString& code);
    // A file of the recent files' list, opened as Open opens it; one gone since leaves
    // the list.
    void OpenRecentFile(const QString& path);
    void ShowInputFont();
    void ShowInputBackground();
    void ShowOutputFont();
    void ShowOutputBackground();
    std::unique_ptr<TSettingsKeeper> m_Settings;
    TSettingsMenu* m_SettingsMenu = nullptr;
    void BuildFlowchart();
    // Breakpoints, Continue to breakpoint and Run to the cursor (workbench/walk/).
    void BuildWalkCommands();
    bool PressStepByStep();
    void ContinueToBreakpoint();
    void RunToCursor();
    TWalkDriver* m_WalkDriver = nullptr;
    // Run slowly with its speed bar and keys, and what a screen reader hears of each
    // press (workbench/walk/, workbench/speech/).
    void BuildSlowRun();
    void ShowSlowRunState();
    void FitWatchBars();
    // Who may press now: a long run locks them all; the presses to a line and Run
    // slowly exclude each other.
    void UpdateWalkCommands();
    void AnnouncePress();
    TSlowRun* m_SlowRun = nullptr;
    TSpeedBar* m_SpeedBar = nullptr;
    QAction* m_SpeedBarShown = nullptr; // the bar's place on ToolBar3
    QList<QAction*> m_SpeedKeys;
    TAnnouncer* m_Announcer = nullptr;
    // Predict mode's bar on the Program page (workbench/predict/), shown while it is on;
    // the guess taken before a press and judged after it.
    void BuildPredict();
    bool PredictBeforePress();
    void PredictAfterPress(bool guessed);
    TPredictBar* m_PredictBar = nullptr;
    QAction* m_PredictBarShown = nullptr; // the bar's place on ToolBar3
    // A teacher's task and the check of the program against it (workbench/task/).
    void BuildTask();
    void ShowTaskWindow();
    TTaskCommands* m_Task = nullptr;
    bool m_TaskPlaced = false;
    // The first place of the Trace or Flowchart window (workbench/window/Placement.h),
    // and showing one with the keyboard in it.
    void PlaceSecondaryWindow(QWidget& window, const QWidget* other, std::initializer_list<TSide> sides);
    static void ShowSecondaryWindow(QWidget& window);
    // The latest Execute's visits, which the workspace counts from its trace, shown in
    // the flowchart's boxes; a walk that begins takes them away.
    void ShowRunVisits();
    // The flowchart's lit box: the line of the walk's press the window shows, none
    // while no walk is open.
    void ShowWalkLine();
    // The structure palette and keyword completion in the input pane (workbench/editing/).
    void BuildEditing();
    TStructurePalette* m_Palette = nullptr;
    TKeywordCompleter* m_Completer = nullptr;
    void BuildFindBar();
    // The focus frames, the colour schemes and the whole window's zoom (MainFormLook.cpp,
    // workbench/look/).
    void BuildLook();
    void ApplySchemeToParts(const TTheme& theme);
    // Ctrl+Alt+T and the window's menu: the next scheme, or the one named; locked as the
    // panes' colours are.
    void NextSchemeClick();
    void ChooseScheme(TThemeId id);
    bool MayChangeScheme() const;
    TFocusStyle* m_FocusStyle = nullptr;
    TWindowScheme* m_Scheme = nullptr;
    // The whole window's zoom (Ctrl+Alt+Plus, Minus, 0): the step chosen, which the
    // window shows as far as the screen has room.
    void BuildWindowZoom();
    void ScaleUnseenParts(double scale);
    void ShowWindowZoom(int percent);
    void StepWindowZoom(int by);
    TWindowZoom* m_Zoom = nullptr;
    TWindowStyle* m_WindowStyle = nullptr;
    // A secondary window takes the window's style and follows its zoom through `scaled`.
    void FollowLooks(QWidget& window, std::function<void(double scale)> scaled);
    int m_WindowZoom = 100;
    void BuildTrace();
    void SetFocusOrder();
    void BuildKeys();
    void BuildPageKeys();
    void SetButtonsFocusOrder();
    // An action of the window's own, on keys that work wherever the focus is in it.
    void AddWindowAction(const char* name, const QList<QKeySequence>& keys, std::function<void()> slot);
    void NameControls();
    static void InstallWindowFrames();
    void InstallHost();
    // The button's command as one action with its keys (MainFormKeys.cpp).
    void BindCommand(QToolButton& button, void (TMainForm::*handler)());
    // Every command's action, whose keys the Trace and Flowchart windows share.
    QList<QAction*> m_CommandActions;

    // Execute's run, in slices once it takes long (workbench/run/).
    void BuildRun();
    // The notice after a run or a press that ran out of memory.
    void ShowMemoryNotice();

    // The step walk's side of the window (MainFormStepping.cpp).
    void BuildWalk();
    class TStepAdapter;
    std::unique_ptr<TWalkColours> m_WalkColours; // workbench/walk/

    // The learner's view (workbench/learner/): from a log line to its program line, the
    // findings of the workspace marked on their lines with their explanations.
    void BuildLearnerView();
    // The help for writing a program (workbench/typing/).
    void BuildTypingHelp();
    // The keyword colours and the brackets in the scheme's colours.
    void ShowEditorColours(TThemeId scheme);
    TKeywordColours* m_KeywordColours = nullptr;
    TTypingHelp* m_TypingHelp = nullptr;
    // Explain (Ctrl+E): the finding of the log's current line when the log has the
    // keyboard, else of the input pane's text cursor line, in a popup. It only reads,
    // so no lock holds it.
    void ExplainClick();
    TExplainPopup* m_ExplainPopup = nullptr;
    void CheckFinished();
    void RunStarts();
    void RunFinished();
    void StepPressed();

    // The standard error box (workbench/dialogs/ErrorBox.h), through RunDialog.
    void ShowErrorBox(const std::string& message);
    void PrintPrintout(TPrintedPane pane, std::span<const std::string> lines);

    std::unique_ptr<TWorkbenchHost> m_Host;
    // The window's one workspace, and so its one interpreter.
    std::unique_ptr<TWorkspace> m_Workspace;
    TWatchModel* m_WatchModel = nullptr;
    int m_LogoPicture = 0;
    TLongRun* m_LongRun = nullptr;
    TLearnerView* m_Learner = nullptr;
    TFlowchartWindow* m_FlowchartWindow = nullptr;
    bool m_FlowchartPlaced = false;
    // The last Execute's visit counts wait for the flowchart window to be opened.
    bool m_RunVisitsPending = false;

    // The Trace window and the walk's history (MainFormTrace.cpp), which the workspace
    // keeps.
    void FollowTrace();
    // The Trace window and the grid's colours after a press, a look back or the walk's end.
    void ShowHistory();
    void ShowPress(int press);
    void ReturnToNewestPress();
    void SelectProgramLine(int32_t line);
    // The Trace window's timeline: the step it stands at lights its line in the input
    // pane and shows the grid at that step, greyed; a press, a run, an edit of the
    // program or a look back at a press ends it. Not while a long run or driven presses
    // hold the window, nor once the program was edited since the trace was made.
    void ShowTimelineStep(uint64_t step);
    void EndTimelineLook();
    void UpdateTimelineLock();
    void TraceMade();
    bool m_TimelineLooking = false;
    int32_t m_TimelineLine = -1;
    int32_t m_LineBeforeTimeline = -1; // the green line the look took over
    bool m_ProgramEditedSinceTrace = false;
    TTraceWindow* m_TraceWindow = nullptr;
    bool m_TracePlaced = false;
    QPalette m_GridPalette; // the grid's own colours, given back after a look back
    // The input pane's program as a file, with its recovery copy, and the output
    // pane's files (workbench/files/).
    std::unique_ptr<TProgramFile> m_ProgramFile;
    std::unique_ptr<TOutputFiles> m_OutputFiles;
};

} // namespace kindra
