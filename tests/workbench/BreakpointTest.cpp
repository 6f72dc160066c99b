// Breakpoints, Continue to breakpoint and Run to the cursor: each presses Step-by-step,
// so the window ends exactly as the same number of plain presses leaves it.
#include "tests/support/FormParts.h"
#include "tests/support/WalkState.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/MainForm.h"

#include "interpreter/Interpreter.h"
#include "interpreter/TraceTable.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <memory>
#include <string>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

const QStringList LoopAndIf {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b",
    "if", "a=b", "then", "c:=a*b", "else", "c:=0", "end."};

QString State(const TMainForm& form) { return kindra::test::WalkState(form); }

// The same program pressed by hand `presses` times in a window of its own.
QString PlainPresses(const QStringList& program, int presses)
{
    TMainForm form;
    Parts(form).InMemo->setPlainText(program.join('\n'));
    for (int i = 0; i < presses; ++i)
        Parts(form).Step1->click();
    return State(form);
}

} // namespace

class TBreakpointTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_Form = std::make_unique<TMainForm>(); }
    void cleanup() { m_Form.reset(); }

    void continueStopsAtEachBreakpointAsPlainPressesWould();
    void withoutABreakpointTheWalkGoesToItsEnd();
    void runToTheCursorStopsOnTheCursorsLine();
    void aBreakpointStaysWithItsLineThroughEdits();
    void theGutterAndF2ToggleABreakpoint();
    void theCommandsAreLockedDuringALongRun();
    void escapeEndsThePressingAndLeavesTheWalkOpen();

private:
    void Trigger(const char* action) { m_Form->findChild<QAction*>(QLatin1String(action))->trigger(); }
    kindra::TInputPane& Pane() const { return *Parts(*m_Form).InMemo; }
    int Presses() const { return m_Form->HistoryPresses(); }

    std::unique_ptr<TMainForm> m_Form;
};

void TBreakpointTest::continueStopsAtEachBreakpointAsPlainPressesWould()
{
    Pane().setPlainText(LoopAndIf.join('\n'));
    Pane().ToggleBreakpoint(6); // a:=a-1, run three times
    Pane().ToggleBreakpoint(14); // c:=0
    QList<int> reached;
    for (int i = 0; i < 4; ++i) {
        Trigger("ContinueToBreakpointAction");
        QVERIFY(m_Form->Workspace().WalkOpen());
        reached << Pane().CurrentLine();
        QCOMPARE(State(*m_Form), PlainPresses(LoopAndIf, Presses()));
    }
    QCOMPARE(reached, (QList<int> {6, 6, 6, 14}));
    // From the last breakpoint on to the end: the walk closes as a press at "end." closes it.
    Trigger("ContinueToBreakpointAction");
    QVERIFY(!m_Form->Workspace().WalkOpen());
}

void TBreakpointTest::withoutABreakpointTheWalkGoesToItsEnd()
{
    Pane().setPlainText(LoopAndIf.join('\n'));
    Trigger("ContinueToBreakpointAction");
    QVERIFY(!m_Form->Workspace().WalkOpen());
    const kindra::TOutputView& log = *Parts(*m_Form).OutMemo;
    QVERIFY(log.Line(log.LineCount() - 1).startsWith(QStringLiteral("END OF LOG")));
    // The walk's own end: what pressing until the walk closes writes.
    TMainForm plain;
    Parts(plain).InMemo->setPlainText(LoopAndIf.join('\n'));
    do
        Parts(plain).Step1->click();
    while (plain.Workspace().WalkOpen());
    QCOMPARE(State(*m_Form), State(plain));
}

void TBreakpointTest::runToTheCursorStopsOnTheCursorsLine()
{
    Pane().setPlainText(LoopAndIf.join('\n'));
    QTextCursor cursor(Pane().document()->findBlockByNumber(14));
    Pane().setTextCursor(cursor);
    Trigger("RunToCursorAction");
    QVERIFY(m_Form->Workspace().WalkOpen());
    QCOMPARE(Pane().CurrentLine(), 14);
    QCOMPARE(State(*m_Form), PlainPresses(LoopAndIf, Presses()));
}

void TBreakpointTest::aBreakpointStaysWithItsLineThroughEdits()
{
    Pane().setPlainText(LoopAndIf.join('\n'));
    Pane().ToggleBreakpoint(6);
    // A line put in above moves it down with its line; an edit of the line keeps it.
    QTextCursor above(Pane().document()->findBlockByNumber(4));
    above.insertText(QStringLiteral("b:=3\n"));
    QCOMPARE(Pane().BreakpointLines(), (std::vector<int> {7}));
    QTextCursor inside(Pane().document()->findBlockByNumber(7));
    inside.movePosition(QTextCursor::EndOfBlock);
    inside.insertText(QStringLiteral("-0"));
    QCOMPARE(Pane().BreakpointLines(), (std::vector<int> {7}));
    // Undo takes the line above away again: the breakpoint goes back with its line.
    Pane().undo();
    Pane().undo();
    QCOMPARE(Pane().BreakpointLines(), (std::vector<int> {6}));
    // Set again, it goes.
    Pane().ToggleBreakpoint(6);
    QVERIFY(Pane().BreakpointLines().empty());
}

void TBreakpointTest::theGutterAndF2ToggleABreakpoint()
{
    Pane().setPlainText(LoopAndIf.join('\n'));
    m_Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Form.get()));
    QWidget& gutter = *Pane().Gutter();
    const QRect line3 = Pane().cursorRect(QTextCursor(Pane().document()->findBlockByNumber(3)));
    QTest::mouseClick(&gutter, Qt::LeftButton, {}, QPoint(gutter.width() / 2, line3.center().y()));
    QCOMPARE(Pane().BreakpointLines(), (std::vector<int> {3}));
    QTest::mouseClick(&gutter, Qt::LeftButton, {}, QPoint(gutter.width() / 2, line3.center().y()));
    QVERIFY(Pane().BreakpointLines().empty());

    Pane().setTextCursor(QTextCursor(Pane().document()->findBlockByNumber(12)));
    Trigger("ToggleBreakpointAction");
    QCOMPARE(Pane().BreakpointLines(), (std::vector<int> {12}));
}

void TBreakpointTest::theCommandsAreLockedDuringALongRun()
{
    // The commands follow Step-by-step's button, which a long run locks.
    auto* resume = m_Form->findChild<QAction*>(QStringLiteral("ContinueToBreakpointAction"));
    auto* toCursor = m_Form->findChild<QAction*>(QStringLiteral("RunToCursorAction"));
    QVERIFY(resume->isEnabled() && toCursor->isEnabled());
    Parts(*m_Form).Step1->setEnabled(false);
    QVERIFY(!resume->isEnabled() && !toCursor->isEnabled());
    Parts(*m_Form).Step1->setEnabled(true);
    QVERIFY(resume->isEnabled() && toCursor->isEnabled());
}

void TBreakpointTest::escapeEndsThePressingAndLeavesTheWalkOpen()
{
    // A loop that never ends and no breakpoint: only Escape ends the pressing.
    Pane().setPlainText(QStringLiteral("var\na:dint\nbegin\na:=0\nrepeat\na:=a+1\nuntil\n0=1\nend."));
    QTimer::singleShot(300, m_Form.get(), [this] { QTest::keyClick(&Pane(), Qt::Key_Escape); });
    QTimer guard; // a way out should Escape not stop it
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, m_Form.get(), [this] { Parts(*m_Form).Step2->click(); });
    guard.start(30000);
    Trigger("ContinueToBreakpointAction");
    QVERIFY(guard.isActive());
    QVERIFY(m_Form->Workspace().WalkOpen());
    QVERIFY(Presses() > 3);
    // The walk goes on from there by hand, as after any press.
    const int presses = Presses();
    Parts(*m_Form).Step1->click();
    QCOMPARE(Presses(), presses + 1);
}

QTEST_MAIN(TBreakpointTest)
#include "BreakpointTest.moc"
