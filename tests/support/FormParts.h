/*
 * Gathers typed pointers to a window's controls in one struct, so that a test can write
 * parts.Execute instead of searching for the control itself. Constructing TFormParts runs Part
 * once for each member, and Part searches the form's object tree for a child with both the given
 * type and the given name. The struct keeps no state but these pointers and owns none of them, so
 * it can be a short-lived temporary, as WalkState uses it. A control renamed or given another
 * class in the window has to be changed here too.
 */
#pragma once

#include "workbench/widgets/CheckListBox.h"
#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/widgets/FlatGroupBox.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/PageControl.h"
#include "workbench/panes/FindBar.h"
#include "workbench/panes/InputPane.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/trace/TraceWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtGlobal>

namespace kindra::test {

// The window's controls as a test reaches them: by their object names, as any code
// outside the window does. A control that is missing ends the test run at once. The
// file dialogs are not among them: the window makes each the first time it runs
// (workbench/dialogs/FileDialog.h), and the dialog runner is handed it then.
template <typename T>
T* Part(const QObject& form, const char* name)
{
    // The search goes through all descendants, not just direct children, so a control is found
    // however deeply the layout nests it. Type and name must both match: a control with the right
    // name but another class gives null, just as a missing one does.
    T* part = form.findChild<T*>(QLatin1String(name));
    if (part == nullptr)
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), name);
    // The form comes in as const, yet the control is returned as non-const, because findChild is a
    // const method that hands out mutable children. A test can therefore click or type through a
    // form it only holds by const reference.
    return part;
}

// The pointers are a snapshot taken at construction. They stay good while the form lives and keeps
// these controls; a control that is deleted and made anew needs a new TFormParts.
struct TFormParts {
    // Every control is looked up, even when the caller wants a single one, so a form lacking any
    // of them cannot be used with this struct. No initialiser reads another member; keep the list
    // in the order of the declarations below, which is the order C++ initialises in.
    explicit TFormParts(const TMainForm& form)
        : PageControl1(Part<TPageControl>(form, "PageControl1"))
        , TabSheet1(Part<QWidget>(form, "TabSheet1"))
        , TabSheet2(Part<QWidget>(form, "TabSheet2"))
        , TabSheet3(Part<QWidget>(form, "TabSheet3"))
        , TabSheet4(Part<QWidget>(form, "TabSheet4"))
        , ToolBar1(Part<QToolBar>(form, "ToolBar1"))
        , ToolBar2(Part<QToolBar>(form, "ToolBar2"))
        , ToolBar3(Part<QToolBar>(form, "ToolBar3"))
        , ToolBar4(Part<QToolBar>(form, "ToolBar4"))
        , NewIn(Part<QToolButton>(form, "NewIn"))
        , OpenIn(Part<QToolButton>(form, "OpenIn"))
        , SaveIn(Part<QToolButton>(form, "SaveIn"))
        , PrintIn(Part<QToolButton>(form, "PrintIn"))
        , BackIn(Part<QToolButton>(form, "BackIn"))
        , FontIn(Part<QToolButton>(form, "FontIn"))
        , LineNumbers(Part<QToolButton>(form, "LineNumbers"))
        , InsertStructure(Part<QToolButton>(form, "InsertStructure"))
        , Clear(Part<QToolButton>(form, "Clear"))
        , SaveOut(Part<QToolButton>(form, "SaveOut"))
        , PrintOut(Part<QToolButton>(form, "PrintOut"))
        , BackOut(Part<QToolButton>(form, "BackOut"))
        , FontOut(Part<QToolButton>(form, "FontOut"))
        , Normalize(Part<QToolButton>(form, "Normalize"))
        , Check(Part<QToolButton>(form, "Check"))
        , Execute(Part<QToolButton>(form, "Execute"))
        , Step1(Part<QToolButton>(form, "Step1"))
        , Step2(Part<QToolButton>(form, "Step2"))
        , Flowchart(Part<QToolButton>(form, "Flowchart"))
        , Trace(Part<QToolButton>(form, "Trace"))
        , Commands(Part<QToolButton>(form, "Commands"))
        , Errors(Part<QToolButton>(form, "Errors"))
        , About(Part<QToolButton>(form, "About"))
        , ToolButton1(Part<QToolButton>(form, "ToolButton1"))
        , GroupBox1(Part<TFlatGroupBox>(form, "GroupBox1"))
        , GroupBox2(Part<TFlatGroupBox>(form, "GroupBox2"))
        , GroupBox3(Part<TFlatGroupBox>(form, "GroupBox3"))
        , GroupBox4(Part<TFlatGroupBox>(form, "GroupBox4"))
        , GroupBox5(Part<TFlatGroupBox>(form, "GroupBox5"))
        , InMemo(Part<TInputPane>(form, "InMemo"))
        , InMemoGutter(Part<QWidget>(form, "InMemoGutter"))
        , OutMemo(Part<TOutputView>(form, "OutMemo"))
        , CheckListBox1(Part<TCheckListBox>(form, "CheckListBox1"))
        , CheckListBox2(Part<TCheckListBox>(form, "CheckListBox2"))
        , StringGrid1(Part<QTableView>(form, "StringGrid1"))
        , ToolBar5(Part<QWidget>(form, "ToolBar5"))
        , ColorDialogBackIn(Part<TColourDialog>(form, "ColorDialogBackIn"))
        , ColorDialogBackOut(Part<TColourDialog>(form, "ColorDialogBackOut"))
        , FontDialogIn(Part<TFontDialog>(form, "FontDialogIn"))
        , FontDialogOut(Part<TFontDialog>(form, "FontDialogOut"))
        , FontDialogPrint(Part<TFontDialog>(form, "FontDialogPrint"))
        , FlowchartWindow(Part<TFlowchartWindow>(form, "FlowchartWindow"))
        , FindBar(Part<TFindBar>(form, "FindBar"))
        , FindText(Part<QLineEdit>(form, "FindText"))
        , FindCase(Part<QCheckBox>(form, "FindCase"))
        , FindStatus(Part<QLabel>(form, "FindStatus"))
        , FindPrevious(Part<QToolButton>(form, "FindPrevious"))
        , FindNext(Part<QToolButton>(form, "FindNext"))
        , FindClose(Part<QToolButton>(form, "FindClose"))
        , TraceWindow(Part<TTraceWindow>(form, "TraceWindow"))
        , TraceTable(Part<QTableView>(form, "TraceTable"))
        , TraceStepBack(Part<QToolButton>(form, "TraceStepBack"))
        , TraceStepForward(Part<QToolButton>(form, "TraceStepForward"))
        , TracePress(Part<QLabel>(form, "TracePress"))
        , TraceNote(Part<QLabel>(form, "TraceNote"))
        , TraceSaveCsv(Part<QToolButton>(form, "TraceSaveCsv"))
    {
    }

    TPageControl* PageControl1;
    // The pages are asked for as plain QWidget, so any widget class passes and only the name
    // decides.
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QToolBar* ToolBar3;
    QToolBar* ToolBar4;
    QToolButton* NewIn;
    QToolButton* OpenIn;
    QToolButton* SaveIn;
    QToolButton* PrintIn;
    QToolButton* BackIn;
    QToolButton* FontIn;
    QToolButton* LineNumbers;
    QToolButton* InsertStructure;
    QToolButton* Clear;
    QToolButton* SaveOut;
    QToolButton* PrintOut;
    QToolButton* BackOut;
    QToolButton* FontOut;
    QToolButton* Normalize;
    QToolButton* Check;
    QToolButton* Execute;
    QToolButton* Step1;
    QToolButton* Step2;
    QToolButton* Flowchart;
    QToolButton* Trace;
    QToolButton* Commands;
    QToolButton* Errors;
    QToolButton* About;
    QToolButton* ToolButton1;
    TFlatGroupBox* GroupBox1;
    TFlatGroupBox* GroupBox2;
    TFlatGroupBox* GroupBox3;
    TFlatGroupBox* GroupBox4;
    TFlatGroupBox* GroupBox5;
    // WalkState reads the current line of this pane as the walk's position.
    TInputPane* InMemo;
    QWidget* InMemoGutter;
    TOutputView* OutMemo;
    TCheckListBox* CheckListBox1;
    TCheckListBox* CheckListBox2;
    // WalkState dumps every cell of this grid's model, so a column added to the model changes the
    // texts it compares.
    QTableView* StringGrid1;
    // Looked up as QWidget, unlike ToolBar1 to ToolBar4: code that needs QToolBar's own methods
    // cannot use this pointer as it stands.
    QWidget* ToolBar5;
    // The colour and font dialogs must already be children of the form when the struct is built,
    // shown or not, since the search ignores visibility.
    TColourDialog* ColorDialogBackIn;
    TColourDialog* ColorDialogBackOut;
    TFontDialog* FontDialogIn;
    TFontDialog* FontDialogOut;
    TFontDialog* FontDialogPrint;
    TFlowchartWindow* FlowchartWindow;
    TFindBar* FindBar;
    // The parts of the find bar are searched from the form, not from FindBar, so their names have
    // to be unique in the whole window. The same goes for the parts of the trace window below.
    QLineEdit* FindText;
    QCheckBox* FindCase;
    QLabel* FindStatus;
    QToolButton* FindPrevious;
    QToolButton* FindNext;
    QToolButton* FindClose;
    TTraceWindow* TraceWindow;
    QTableView* TraceTable;
    QToolButton* TraceStepBack;
    QToolButton* TraceStepForward;
    QLabel* TracePress;
    QLabel* TraceNote;
    QToolButton* TraceSaveCsv;
};

} // namespace kindra::test
