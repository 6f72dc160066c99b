#include "workbench/window/MainForm.h"

#include "workbench/widgets/CheckListBox.h"
#include "workbench/widgets/CommandAction.h"
#include "workbench/widgets/FlatGroupBox.h"
#include "workbench/widgets/FocusFrameDelegate.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/PageControl.h"
#include "workbench/panes/FindBar.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneZoom.h"
#include "workbench/predict/PredictBar.h"
#include "workbench/walk/SpeedBar.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace kindra {
namespace {

// The keys of the tool-bar commands, by button. Qt's standard keys where there is
// one; the rest after the teaching IDEs learners meet elsewhere. None of them is a key
// the input pane uses for editing, so pressing one there never types or edits.
QList<QKeySequence> CommandKeys(const QString& button)
{
    const auto standard = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    const auto keys = [](std::initializer_list<QKeyCombination> combinations) {
        QList<QKeySequence> list;
        for (const QKeyCombination combination : combinations)
            list << QKeySequence(combination);
        return list;
    };
    const struct {
        const char* Button;
        QList<QKeySequence> Keys;
    } table[] = {
        {"NewIn", standard(QKeySequence::New)},
        {"OpenIn", standard(QKeySequence::Open)},
        {"SaveIn", standard(QKeySequence::Save)},
        {"PrintIn", standard(QKeySequence::Print)},
        {"Clear", keys({Qt::CTRL | Qt::Key_L})},
        {"SaveOut", keys({Qt::CTRL | Qt::SHIFT | Qt::Key_S})},
        {"PrintOut", keys({Qt::CTRL | Qt::SHIFT | Qt::Key_P})},
        {"Normalize", keys({Qt::CTRL | Qt::SHIFT | Qt::Key_N})},
        {"Check", keys({Qt::Key_F7})},
        {"Execute", keys({Qt::Key_F5})},
        {"Step1", keys({Qt::Key_F8})},
        // Escape also stops a long run: Step2Click stops a run or closes a walk.
        {"Step2", keys({Qt::SHIFT | Qt::Key_F8, QKeyCombination(Qt::Key_Escape)})},
        {"RunSlowly", keys({Qt::CTRL | Qt::Key_F8})},
        {"Flowchart", keys({Qt::Key_F9})},
        {"Trace", keys({Qt::Key_F6})},
        {"Predict", keys({Qt::CTRL | Qt::ALT | Qt::Key_E})},
        {"Commands", standard(QKeySequence::HelpContents)},
        {"Errors", keys({Qt::SHIFT | Qt::Key_F1})},
        {"About", keys({Qt::CTRL | Qt::Key_F1})},
        // The panes' looks: B for background, F for font, Shift for the output pane.
        {"BackIn", keys({Qt::CTRL | Qt::ALT | Qt::Key_B})},
        {"FontIn", keys({Qt::CTRL | Qt::ALT | Qt::Key_F})},
        {"BackOut", keys({Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_B})},
        {"FontOut", keys({Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F})},
        {"LineNumbers", keys({Qt::CTRL | Qt::ALT | Qt::Key_L})},
        {"KeywordColours", keys({Qt::CTRL | Qt::ALT | Qt::Key_K})},
        {"TypingHelp", keys({Qt::CTRL | Qt::ALT | Qt::Key_H})},
        {"InsertStructure", keys({Qt::CTRL | Qt::ALT | Qt::Key_I})},
    };
    for (const auto& entry : table) {
        if (button == QLatin1String(entry.Button))
            return entry.Keys;
    }
    return {};
}

} // namespace

void TMainForm::BindCommand(QToolButton& button, void (TMainForm::*handler)())
{
    QAction* action = MakeCommandAction(button, CommandKeys(button.objectName()), *this);
    connect(action, &QAction::triggered, this, handler);
    m_CommandActions << action;
}

void TMainForm::BuildFindBar() { FindBar = new TFindBar(*OutMemo, GroupBox2); }

void TMainForm::AddWindowAction(const char* name, const QList<QKeySequence>& keys, std::function<void()> slot)
{
    QAction* action = MakeWindowAction(*this, QLatin1String(name), QString(), keys);
    connect(action, &QAction::triggered, this, std::move(slot));
}

void TMainForm::BuildKeys()
{
    AddWindowAction("FindAction", QKeySequence::keyBindings(QKeySequence::Find), [this] { FindBar->Open(); });
    AddWindowAction(
        "FindNextAction", QKeySequence::keyBindings(QKeySequence::FindNext), [this] { FindBar->FindNext(); });
    AddWindowAction("FindPreviousAction", QKeySequence::keyBindings(QKeySequence::FindPrevious),
        [this] { FindBar->FindPrevious(); });
    BuildPageKeys();
    // The logo's button is no command of a tool bar: its key presses it, and no lock
    // reaches it.
    AddWindowAction("ChangeLogoAction", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)}, [this] { ToolButton1->click(); });
    ToolButton1->setToolTip(HintWithKeys(ToolButton1->toolTip(), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)}));
    // Redo on Ctrl+Y too, beside the desktop's own Ctrl+Shift+Z, as learners know it
    // from other editors; only where the input pane has the keyboard.
    auto* redo = new QAction(InMemo);
    redo->setObjectName(QStringLiteral("RedoAction"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcutContext(Qt::WidgetShortcut);
    InMemo->addAction(redo);
    connect(redo, &QAction::triggered, InMemo, &QPlainTextEdit::redo);

    // The grid's cell that has the keyboard shows it, as the option lists' items do.
    StringGrid1->setItemDelegate(new TFocusFrameDelegate(StringGrid1));

    (new TPaneZoom(*InMemo))->setObjectName(QStringLiteral("InMemoZoom"));
    (new TPaneZoom(*OutMemo))->setObjectName(QStringLiteral("OutMemoZoom"));
    SetButtonsFocusOrder();
    PressOnEnter(*ToolButton1);
}

void TMainForm::BuildPageKeys()
{
    // The pages turn round: past the last comes the first. Ctrl+Shift+Tab arrives as
    // Backtab from a keyboard, as Tab from some input methods.
    const auto turn = [this](int by) {
        const int count = PageControl1->count();
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + by + count) % count);
    };
    QList<QKeySequence> next = QKeySequence::keyBindings(QKeySequence::NextChild);
    next << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
    QList<QKeySequence> previous = QKeySequence::keyBindings(QKeySequence::PreviousChild);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
        if (!previous.contains(key))
            previous << key;
    }
    AddWindowAction("NextPageAction", next, [turn] { turn(1); });
    AddWindowAction("PreviousPageAction", previous, [turn] { turn(-1); });
}

void TMainForm::SetButtonsFocusOrder()
{
    // After the panes and lists come the find bar's controls (behind the output pane,
    // while the bar is open), then the tool buttons of the page shown and the logo
    // button. Tab passes over what is hidden or disabled, so the buttons of other
    // pages and locked buttons are skipped, and Run slowly's speed slider and predict
    // mode's controls while they are not shown.
    QWidget* previousInFocus = OutMemo;
    const auto follow = [&previousInFocus](QWidget* control) {
        setTabOrder(previousInFocus, control);
        previousInFocus = control;
    };
    for (QWidget* control : FindBar->FocusOrder())
        follow(control);
    follow(CheckListBox1);
    previousInFocus = CheckListBox2;
    for (QToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4}) {
        for (QAction* entry : bar->actions()) {
            QWidget* control = bar->widgetForAction(entry);
            if (auto* button = qobject_cast<QToolButton*>(control))
                follow(button);
            else if (control == m_SpeedBar)
                follow(&m_SpeedBar->Slider());
            else if (control == m_PredictBar)
                for (QWidget* part : m_PredictBar->FocusOrder())
                    follow(part);
        }
    }
    follow(ToolButton1);
}

} // namespace kindra
