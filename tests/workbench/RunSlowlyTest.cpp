// Run slowly: Step-by-step pressed by itself, one press a tick. The ticks are driven by
// hand (TSlowRun::Tick) wherever the log is compared, so no test waits on the clock;
// one test lets the timer run at its top speed.
#include "tests/support/FormParts.h"
#include "tests/support/WalkState.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/panes/InputPane.h"
#include "workbench/speech/Announcer.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/walk/SpeedBar.h"
#include "workbench/window/MainForm.h"

#include "workspace/Workspace.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using kindra::TMainForm;
using kindra::TSlowRun;
using kindra::test::Part;
using kindra::test::WalkState;
using Parts = kindra::test::TFormParts;
using TState = TSlowRun::TState;

namespace {

const QStringList LoopAndIf {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b",
    "if", "a=b", "then", "c:=a*b", "else", "c:=0", "end."};
// A loop that no press ends: only a stop does.
const QStringList Endless {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};

// The same program pressed by hand `presses` times in a window of its own.
QString PlainPresses(const QStringList& program, int presses)
{
    TMainForm form;
    Parts(form).InMemo->setPlainText(program.join('\n'));
    for (int i = 0; i < presses; ++i)
        Parts(form).Step1->click();
    return WalkState(form);
}

// Every NameChanged the announcer sends, as a screen reader's bridge gets it.
QStringList g_Heard;
const QObject* g_Announcer = nullptr;
void HearAnnouncements(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged && event->object() == g_Announcer && g_Announcer != nullptr)
        g_Heard << static_cast<const QWidget*>(g_Announcer)->accessibleName();
}

} // namespace

class TRunSlowlyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachTickIsOnePressOfStepByStep();
    void theButtonIsPauseAndContinueAndHandPressesWorkWhilePaused();
    void stopStepByStepEndsItAndTheWalk();
    void escapeEndsItAndLeavesTheWalkOpen();
    void reachingEndClosesTheWalkAsAPressDoes();
    void aProgramWithoutEndEndsAtTheFirstPress();
    void theTimerPressesByItselfAtTheSpeedSet();
    void theSpeedFollowsTheSliderAndTheKeysWithinItsBounds();
    void itAndThePressesToALineExcludeEachOther();
    void aLongRunLocksItsButtonAndKeys();
    void itsKeysWorkInTheOtherWindows();
    void eachPressIsAnnouncedAndTheFastPressesOnlyWhereTheyStop();
    void walksRunsAndEditsInterleaveInOneWindow();

private:
    std::unique_ptr<TMainForm> m_Form;

    TSlowRun& Slow() const { return *Part<TSlowRun>(*m_Form, "SlowRun"); }
    kindra::TInputPane& Pane() const { return *Parts(*m_Form).InMemo; }
    QToolButton& Button() const { return *Part<QToolButton>(*m_Form, "RunSlowly"); }
    QAction& Action(const char* name) const { return *Part<QAction>(*m_Form, name); }
    int Presses() const { return m_Form->HistoryPresses(); }
    bool Walking() const { return m_Form->Workspace().WalkOpen(); }
    bool BarShown() const
    {
        QToolBar& bar = *Parts(*m_Form).ToolBar3;
        QWidget* speedBar = Part<QWidget>(*m_Form, "SpeedBar");
        for (QAction* action : bar.actions())
            if (bar.widgetForAction(action) == speedBar)
                return action->isVisible();
        return false;
    }
    void SetProgram(const QStringList& lines) { Pane().setPlainText(lines.join('\n')); }
    void ShowActive()
    {
        m_Form->show();
        QApplication::setActiveWindow(m_Form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    }
};

void TRunSlowlyTest::init() { m_Form = std::make_unique<TMainForm>(); }

void TRunSlowlyTest::cleanup()
{
    g_Announcer = nullptr;
    m_Form.reset();
}

void TRunSlowlyTest::eachTickIsOnePressOfStepByStep()
{
    SetProgram(LoopAndIf);
    Parts(*m_Form).Flowchart->click();
    kindra::TFlowchartWindow& flowchart = *Parts(*m_Form).FlowchartWindow;
    QVERIFY(QTest::qWaitForWindowExposed(&flowchart));
    QVERIFY(!BarShown());
    Action("RunSlowlyAction").trigger();
    // The first press at once, as the key is pressed.
    QCOMPARE(Slow().State(), TState::Running);
    QCOMPARE(Presses(), 1);
    QVERIFY(BarShown());
    for (int press = 2; press <= 9; ++press) {
        Slow().Tick();
        QCOMPARE(Presses(), press);
        QCOMPARE(WalkState(*m_Form), PlainPresses(LoopAndIf, press));
        // The green line, the arrow and the flowchart's lit box follow each press.
        const int line = Pane().CurrentLine();
        QCOMPARE(Pane().textCursor().blockNumber(), line);
        const int32_t lit = flowchart.View().LitNode();
        QVERIFY(lit >= 0);
        QCOMPARE(lit, flowchart.Graph().NodeAt(line));
    }
    // The walk's lock holds between the ticks.
    QVERIFY(Pane().isReadOnly());
    QVERIFY(!Parts(*m_Form).Execute->isEnabled());
    QVERIFY(!Parts(*m_Form).ToolBar1->isEnabled());
}

void TRunSlowlyTest::theButtonIsPauseAndContinueAndHandPressesWorkWhilePaused()
{
    SetProgram(LoopAndIf);
    QCOMPARE(Button().toolTip(), QStringLiteral("Run slowly (Ctrl+F8)"));
    Button().click();
    QCOMPARE(Button().toolTip(), QStringLiteral("Pause (Ctrl+F8)"));
    QCOMPARE(Button().accessibleName(), QStringLiteral("Pause"));
    Slow().Tick();
    Button().click();
    QCOMPARE(Slow().State(), TState::Paused);
    QCOMPARE(Button().toolTip(), QStringLiteral("Continue (Ctrl+F8)"));
    QVERIFY(BarShown());
    // A tick that comes while paused presses nothing; a press by hand goes on.
    Slow().Tick();
    QCOMPARE(Presses(), 2);
    Parts(*m_Form).Step1->click();
    Parts(*m_Form).Step1->click();
    QCOMPARE(Presses(), 4);
    Action("RunSlowlyAction").trigger();
    QCOMPARE(Slow().State(), TState::Running);
    Slow().Tick();
    QCOMPARE(Presses(), 5);
    QCOMPARE(WalkState(*m_Form), PlainPresses(LoopAndIf, 5));
}

void TRunSlowlyTest::stopStepByStepEndsItAndTheWalk()
{
    for (const bool paused : {false, true}) {
        SetProgram(LoopAndIf);
        Button().click();
        Slow().Tick();
        if (paused)
            Button().click();
        Parts(*m_Form).Step2->click();
        QCOMPARE(Slow().State(), TState::Idle);
        QVERIFY(!Walking());
        QVERIFY(!BarShown());
        QCOMPARE(Button().toolTip(), QStringLiteral("Run slowly (Ctrl+F8)"));
        // A new walk by hand is not pressed on by a tick of the old one.
        Parts(*m_Form).Step1->click();
        Slow().Tick();
        QCOMPARE(Presses(), 1);
        Parts(*m_Form).Step2->click();
    }
}

void TRunSlowlyTest::escapeEndsItAndLeavesTheWalkOpen()
{
    SetProgram(Endless);
    ShowActive();
    for (const bool paused : {false, true}) {
        Button().click();
        Slow().Tick();
        if (paused)
            Button().click();
        const int presses = Presses();
        QTest::keyClick(&Pane(), Qt::Key_Escape);
        QCOMPARE(Slow().State(), TState::Idle);
        QVERIFY(Walking());
        QCOMPARE(Presses(), presses);
        // Escape again is Stop step-by-step's, as in any walk.
        QTest::keyClick(&Pane(), Qt::Key_Escape);
        QVERIFY(!Walking());
    }
}

void TRunSlowlyTest::reachingEndClosesTheWalkAsAPressDoes()
{
    SetProgram(LoopAndIf);
    Button().click();
    int ticks = 0;
    while (Slow().Active() && ticks < 100) {
        Slow().Tick();
        ++ticks;
    }
    QCOMPARE(Slow().State(), TState::Idle);
    QVERIFY(!Walking());
    QVERIFY(!Pane().isReadOnly());
    QVERIFY(!BarShown());
    // What pressing until the walk closes writes: the closing press is the last.
    TMainForm plain;
    Parts(plain).InMemo->setPlainText(LoopAndIf.join('\n'));
    int presses = 0;
    do {
        Parts(plain).Step1->click();
        ++presses;
    } while (plain.Workspace().WalkOpen());
    QCOMPARE(ticks + 1, presses);
    QCOMPARE(WalkState(*m_Form), WalkState(plain));
    // Ended, a tick presses nothing more.
    Slow().Tick();
    QCOMPARE(WalkState(*m_Form), WalkState(plain));
}

void TRunSlowlyTest::aProgramWithoutEndEndsAtTheFirstPress()
{
    SetProgram({"var", "a:dint", "begin", "a:=1"});
    Button().click();
    QCOMPARE(Slow().State(), TState::Idle);
    QVERIFY(!Walking());
    QCOMPARE(WalkState(*m_Form), PlainPresses({"var", "a:dint", "begin", "a:=1"}, 1));
}

void TRunSlowlyTest::theTimerPressesByItselfAtTheSpeedSet()
{
    Slow().SetSpeed(500);
    QCOMPARE(Slow().IntervalMs(), 20);
    const QStringList program {"var", "a:dint", "begin", "a:=5", "end."};
    SetProgram(program);
    Button().click();
    QTRY_VERIFY(!Slow().Active());
    QVERIFY(!Walking());
    QCOMPARE(WalkState(*m_Form), PlainPresses(program, 6));
}

void TRunSlowlyTest::theSpeedFollowsTheSliderAndTheKeysWithinItsBounds()
{
    QSlider& slider = *Part<QSlider>(*m_Form, "SpeedSlider");
    auto& bar = *Part<kindra::TSpeedBar>(*m_Form, "SpeedBar");
    QCOMPARE(Slow().Speed(), 20);
    QCOMPARE(Slow().IntervalMs(), 500);
    QCOMPARE(bar.SpeedText(), QStringLiteral("Presses a second: 2"));
    Action("FasterAction").trigger();
    QCOMPARE(Slow().Speed(), 30);
    QCOMPARE(slider.value(), 3);
    for (int i = 0; i < 20; ++i)
        Action("SlowerAction").trigger();
    QCOMPARE(Slow().Speed(), 5);
    QCOMPARE(Slow().IntervalMs(), 2000);
    QCOMPARE(bar.SpeedText(), QStringLiteral("Presses a second: 0.5"));
    QCOMPARE(slider.accessibleDescription(), bar.SpeedText());
    slider.setValue(slider.maximum());
    QCOMPARE(Slow().Speed(), 500);
    Action("FasterAction").trigger();
    QCOMPARE(Slow().Speed(), 500);
    QCOMPARE(bar.SpeedText(), QStringLiteral("Presses a second: 50"));
    // Changed while it goes on, the next press waits the new interval; the walk is as
    // it was.
    SetProgram(LoopAndIf);
    Button().click();
    Slow().Tick();
    Action("SlowerAction").trigger();
    QCOMPARE(Slow().State(), TState::Running);
    QCOMPARE(Slow().IntervalMs(), 10'000 / 300);
    QCOMPARE(Presses(), 2);
    // The keys reach it from the keyboard wherever the focus is in the window.
    ShowActive();
    Pane().setFocus();
    QTest::keyClick(&Pane(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Slow().Speed(), 200);
    QTest::keyClick(&Pane(), Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Slow().Speed(), 300);
    QTest::keyClick(&Pane(), Qt::Key_F8, Qt::ControlModifier);
    QCOMPARE(Slow().State(), TState::Paused);
    // Tab reaches the slider behind the Program page's buttons, whose arrows change it.
    QToolButton& last = *Part<QToolButton>(*m_Form, "Predict"); // the page's last button
    last.setFocus();
    QTest::keyClick(&last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &slider);
    QTest::keyClick(&slider, Qt::Key_Left);
    QCOMPARE(Slow().Speed(), 200);
    QTest::keyClick(&Pane(), Qt::Key_F8, Qt::ControlModifier);
    QCOMPARE(Slow().State(), TState::Running);
}

void TRunSlowlyTest::itAndThePressesToALineExcludeEachOther()
{
    SetProgram(LoopAndIf);
    Pane().ToggleBreakpoint(6);
    QAction& resume = Action("ContinueToBreakpointAction");
    QAction& toCursor = Action("RunToCursorAction");
    QVERIFY(resume.isEnabled() && toCursor.isEnabled());
    Button().click();
    for (const TState state : {TState::Running, TState::Paused}) {
        QCOMPARE(Slow().State(), state);
        QVERIFY(!resume.isEnabled() && !toCursor.isEnabled());
        const QString before = WalkState(*m_Form);
        resume.trigger();
        toCursor.trigger();
        QCOMPARE(WalkState(*m_Form), before);
        Button().click();
    }
    // Stopped by Escape's way (Stop step-by-step here), both are free again.
    Parts(*m_Form).Step2->click();
    QVERIFY(resume.isEnabled() && toCursor.isEnabled());

    // While Continue presses on, Run slowly and its keys are locked and refuse.
    SetProgram(Endless);
    bool locked = false;
    int presses = -1;
    QTimer::singleShot(0, m_Form.get(), [&] {
        locked = !Button().isEnabled() && !Action("RunSlowlyAction").isEnabled() && !Action("FasterAction").isEnabled();
        Action("RunSlowlyAction").trigger();
        Button().click();
        presses = Presses();
        QTest::keyClick(&Pane(), Qt::Key_Escape);
    });
    resume.trigger();
    QVERIFY(locked);
    QCOMPARE(Slow().State(), TState::Idle);
    QVERIFY(Button().isEnabled());
    QVERIFY(presses > 0);
}

void TRunSlowlyTest::aLongRunLocksItsButtonAndKeys()
{
    // The endless loop as Execute runs it: in slices, with the window alive, until
    // Stop step-by-step ends it.
    SetProgram(Endless);
    ShowActive();
    bool checked = false;
    QTimer::singleShot(0, m_Form.get(), [&] {
        checked = m_Form->RunActive() && !Button().isEnabled() && !Action("RunSlowlyAction").isEnabled()
            && !Action("FasterAction").isEnabled() && !Action("SlowerAction").isEnabled()
            && !Action("ContinueToBreakpointAction").isEnabled() && !Action("RunToCursorAction").isEnabled();
        // The key and the button are refused: no walk opens over the run.
        QTest::keyClick(&Pane(), Qt::Key_F8, Qt::ControlModifier);
        Action("RunSlowlyAction").trigger();
        m_Form->RunSlowlyClick();
        checked = checked && !Slow().Active() && !Walking();
        Parts(*m_Form).Step2->click();
    });
    Parts(*m_Form).Execute->click();
    QVERIFY(checked);
    QVERIFY(!m_Form->RunActive());
    QVERIFY(Button().isEnabled());
    // During Run slowly the walk's lock holds the task's commands too.
    SetProgram(LoopAndIf);
    Button().click();
    QVERIFY(!Action("OpenTaskAction").isEnabled());
    QVERIFY(!Action("CheckSolutionAction").isEnabled());
    Parts(*m_Form).Step2->click();
    QVERIFY(Action("OpenTaskAction").isEnabled());
}

void TRunSlowlyTest::itsKeysWorkInTheOtherWindows()
{
    SetProgram(LoopAndIf);
    for (const char* window : {"TraceWindow", "FlowchartWindow"}) {
        QWidget& other = *Part<QWidget>(*m_Form, window);
        QAction& shared = *Part<QAction>(other, "RunSlowlyActionShared");
        QCOMPARE(shared.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F8));
        shared.trigger();
        QCOMPARE(Slow().State(), TState::Running);
        Part<QAction>(other, "SlowerActionShared")->trigger();
        QCOMPARE(Slow().Speed(), 10);
        Part<QAction>(other, "FasterActionShared")->trigger();
        shared.trigger();
        QCOMPARE(Slow().State(), TState::Paused);
        Parts(*m_Form).Step2->click();
    }
}

void TRunSlowlyTest::eachPressIsAnnouncedAndTheFastPressesOnlyWhereTheyStop()
{
    auto& announcer = *Part<kindra::TAnnouncer>(*m_Form, "Announcer");
    // Never in the way: no size, no focus.
    QCOMPARE(announcer.size(), QSize(0, 0));
    QCOMPARE(announcer.focusPolicy(), Qt::NoFocus);
    g_Heard.clear();
    g_Announcer = &announcer;
    // Accessibility as a screen reader's bridge switches it on; the events go to the
    // handler in the bridge's place.
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(bridge != nullptr);
    bridge->setActive(true);
    QAccessible::installUpdateHandler(HearAnnouncements);
    QVERIFY(QAccessible::isActive());

    SetProgram(LoopAndIf);
    Parts(*m_Form).Step1->click();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("line 0: var"));
    Button().click();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("line 1: a,b,c:dint"));
    Slow().Tick();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("line 2: begin"));
    Button().click();
    QCOMPARE(announcer.Count(), 3);

    // Continue to breakpoint says only where it stopped, the same line again too.
    Pane().ToggleBreakpoint(6);
    Parts(*m_Form).Step2->click();
    const int before = announcer.Count();
    Action("ContinueToBreakpointAction").trigger();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("line 6: a:=a-1"));
    Action("ContinueToBreakpointAction").trigger();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("line 6: a:=a-1"));
    QCOMPARE(announcer.Count(), before + 2);
    Pane().setTextCursor(QTextCursor(Pane().document()->findBlockByNumber(14)));
    Action("RunToCursorAction").trigger();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("line 14: c:=0"));
    QCOMPARE(announcer.Count(), before + 3);
    Parts(*m_Form).Step1->click();
    Parts(*m_Form).Step1->click();
    QCOMPARE(announcer.LastAnnouncement(), QStringLiteral("The walk has ended."));
    // Each announcement reached the accessibility bridge as the announcer's new name,
    // a repeated one too.
    QAccessible::installUpdateHandler(nullptr);
    bridge->setActive(false);
    QCOMPARE(g_Heard.size(), announcer.Count());
    QCOMPARE(g_Heard.mid(3, 3), (QStringList {QStringLiteral("line 6: a:=a-1"), QStringLiteral("line 6: a:=a-1"),
                                     QStringLiteral("line 14: c:=0")}));
}

void TRunSlowlyTest::walksRunsAndEditsInterleaveInOneWindow()
{
    // One window as a learner uses it, beside one pressed by hand the same way: runs,
    // walks by hand and slowly, edits between them.
    TMainForm plain;
    const auto both = [&](const std::function<void(TMainForm&)>& step) {
        step(*m_Form);
        step(plain);
    };
    const auto press = [](TMainForm& form, int times) {
        for (int i = 0; i < times; ++i)
            Parts(form).Step1->click();
    };
    both([](TMainForm& form) { Parts(form).InMemo->setPlainText(LoopAndIf.join('\n')); });
    both([](TMainForm& form) { Parts(form).Execute->click(); });
    Button().click();
    Slow().Tick();
    Slow().Tick();
    press(plain, 3);
    QCOMPARE(WalkState(*m_Form), WalkState(plain));
    both([](TMainForm& form) { Parts(form).Step2->click(); });
    // An edit: b starts at 2, so the if takes its then-branch.
    both([](TMainForm& form) {
        QTextCursor line(Parts(form).InMemo->document()->findBlockByNumber(4));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        line.insertText(QStringLiteral("b:=2"));
    });
    press(*m_Form, 2);
    Button().click();
    for (int i = 0; i < 4; ++i)
        Slow().Tick();
    Button().click();
    press(*m_Form, 1);
    press(plain, 8);
    QCOMPARE(WalkState(*m_Form), WalkState(plain));
    Button().click();
    while (Slow().Active())
        Slow().Tick();
    do
        press(plain, 1);
    while (plain.Workspace().WalkOpen());
    QCOMPARE(WalkState(*m_Form), WalkState(plain));
    both([](TMainForm& form) { Parts(form).Execute->click(); });
    QCOMPARE(WalkState(*m_Form), WalkState(plain));
}

QTEST_MAIN(TRunSlowlyTest)
#include "RunSlowlyTest.moc"
