#include "workbench/window/MainForm.h"

#include "workbench/widgets/CheckListBox.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/PageControl.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace kindra {

void TMainForm::NameControls()
{
    // What a screen reader says of each control. The tool buttons are named by their
    // hints where their actions are made; the group boxes by their captions.
    const struct {
        QWidget* Control;
        QString Name;
        QString Description;
    } names[] = {
        {InMemo, tr("Program"), tr("The program: one keyword, declaration, condition or statement on each line.")},
        {OutMemo, tr("Log"), tr("The log the commands write; read-only. Ctrl+F finds a text in it.")},
        {CheckListBox1, tr("Log Options"), tr("The kinds of log lines a run writes.")},
        {CheckListBox2, tr("Watch"), tr("Whether a run shows its variables in the grid.")},
        {StringGrid1, tr("Variables"), tr("The declared variables of the last run: name, type and value.")},
        {PageControl1, tr("Tool bars"), tr("Ctrl+Tab and Ctrl+Shift+Tab turn the pages.")},
        {ToolBar1, tr("Input Memo"), {}},
        {ToolBar2, tr("Output Memo"), {}},
        {ToolBar3, tr("Program"), {}},
        {ToolBar4, tr("Help"), {}},
        {TabSheet1, tr("Input Memo"), {}},
        {TabSheet2, tr("Output Memo"), {}},
        {TabSheet3, tr("Program"), {}},
        {TabSheet4, tr("Help"), {}},
        {ToolBar5, tr("Logo"), {}},
        {ToolButton1, tr("Change logo"), tr("Shows the next picture.")},
    };
    for (const auto& entry : names) {
        entry.Control->setAccessibleName(entry.Name);
        if (!entry.Description.isEmpty())
            entry.Control->setAccessibleDescription(entry.Description);
    }
    // A page turn names its page, as the page control's name, which a screen reader
    // is told of whatever has the keyboard.
    const auto namePage = [this](int page) {
        PageControl1->setAccessibleName(tr("Tool bars: %1").arg(PageControl1->tabText(page)));
    };
    namePage(PageControl1->currentIndex());
    connect(PageControl1, &QTabWidget::currentChanged, this, namePage);
    InstallWindowFrames();
}

namespace {

// The program's windows are frames to a screen reader, as a desktop's windows are, not
// fillers inside one.
QAccessibleInterface* WindowFrameFactory(const QString& className, QObject* object)
{
    static const QLatin1String frames[] = {QLatin1String("kindra::TMainForm"), QLatin1String("kindra::TTraceWindow"),
        QLatin1String("kindra::TFlowchartWindow"), QLatin1String("kindra::TTaskWindow")};
    if (object == nullptr || !object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow())
        return nullptr;
    for (const QLatin1String& frame : frames) {
        if (className == frame)
            return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void TMainForm::InstallWindowFrames()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowFrameFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kindra
