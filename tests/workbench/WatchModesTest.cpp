// The Trace window's timeline and predict mode: each shows a walk or a run as it was
// and judges a guess, and neither changes what the presses write; over the golden
// programs a walk with them is held to as many plain presses.
#include "tests/support/FormParts.h"
#include "tests/support/WalkLook.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/OutputView.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/window/MainForm.h"

#include "interpreter/Interpreter.h"
#include "interpreter/TraceTable.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

const QStringList WorkedExample {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
const QStringList LoopAndIf {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b",
    "if", "a=b", "then", "c:=a*b", "else", "c:=0", "end."};
const QStringList EndlessLoop {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};
// Enough for each golden program's walk, or for a loop that never ends.
constexpr int MostPresses = 300;

template <typename T>
T& Child(const QObject& form, const char* name)
{
    return *kindra::test::Part<T>(form, name);
}

// What a person sees of a walk and what the interpreter keeps, as one text: the log
// from line `from` on.
QString State(const TMainForm& form, int64_t from = 0)
{
    QStringList state;
    const kindra::TOutputView& log = *Parts(form).OutMemo;
    state << QString::number(log.LineCount());
    for (int64_t n = from; n < log.LineCount(); ++n)
        state << log.Line(n);
    const QAbstractItemModel& grid = *Parts(form).StringGrid1->model();
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            state << grid.data(grid.index(row, column)).toString() + (grid.index(row, column).data(Qt::BackgroundRole).isValid() ? "*" : "");
    kindra::TTraceRows rows(form.KeptTrace());
    std::string csv;
    for (uint64_t row = 0; row < rows.RowCount(); ++row) {
        rows.CsvRow(row, csv);
        state << QString::fromStdString(csv);
        csv.clear();
    }
    const auto& cells = form.Interpreter().VariableTable;
    for (std::size_t letter = 0; letter < cells.Values.size(); ++letter)
        state << QStringLiteral("%1:%2:%3").arg(cells.Values[letter]).arg(cells.Declared[letter]).arg(
            QString::fromStdString(cells.TypeNames[letter]));
    state << QString::number(form.Workspace().WalkOpen()) << QString::number(Parts(form).InMemo->CurrentLine())
          << QString::number(form.Interpreter().StepPos);
    return state.join('\n');
}

using kindra::test::GreenLine;
using kindra::test::MarkedGridRows;

QStringList GoldenPrograms()
{
    const QDir folder(QStringLiteral(KINDRA_RUN_GOLDEN_DIR));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.kdf")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

// Two windows that walk the golden programs one after another, each in its one
// interpreter: one pressed plainly, the other with a mode. `before(press)` acts on the
// window with the mode before its press, knowing what the plain press did; `after`
// checks it after. The walks are held to each other press by press.
template <typename TBefore, typename TAfter>
void WalkTheGoldenPrograms(TMainForm& form, TBefore before, TAfter after)
{
    const QStringList files = GoldenPrograms();
    QVERIFY(files.size() > 20);
    TMainForm plain;
    for (const QString& file : files) {
        plain.OpenProgramFile(file);
        form.OpenProgramFile(file);
        // Each press checked on the log of its program's walk, the whole log at the end.
        const int64_t logStart = Parts(plain).OutMemo->LineCount();
        int press = 0;
        do {
            Parts(plain).Step1->click();
            before(plain, press);
            Parts(form).Step1->click();
            after(press);
            QVERIFY2(State(form, logStart) == State(plain, logStart),
                qPrintable(QStringLiteral("%1, press %2").arg(file).arg(press + 1)));
            ++press;
        } while (plain.Workspace().WalkOpen() && press < MostPresses);
        const bool ends = !plain.Workspace().WalkOpen();
        if (!ends) {
            Parts(plain).Step2->click();
            Parts(form).Step2->click();
        }
        QCOMPARE(State(form), State(plain));
        // And a run of it between the walks, of a program whose walk ended.
        if (ends) {
            Parts(plain).Execute->click();
            Parts(form).Execute->click();
            QCOMPARE(State(form), State(plain));
        }
    }
}

} // namespace

class TWatchModesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_Form = std::make_unique<TMainForm>(); }
    void cleanup() { m_Form.reset(); }

    void theTimelineLightsAStepsLineAndGreysTheGrid();
    void theKeysGoToAChosenLettersChanges();
    void aLookAtAStepDuringAWalkLeavesThePressesAsTheyAre();
    void aNewRunOrAnEditResetsTheTimeline();
    void theTimelineIsLockedDuringALongRun();
    void aCutTraceEndsTheTimelineWhereItsRecordingEnds();
    void timelineLooksOverTheGoldenProgramsChangeNoPress();

    void predictModeIsOffAndHiddenAtStart();
    void predictModeJudgesLinesAndValuesAndKeepsTheTally();
    void aClickOnALineIsTheGuess();
    void predictModeIsLockedDuringALongRun();
    void bothWaitWhileRunSlowlyPresses();
    void bothBarsFitTheProgramPage();
    void predictModeOverTheGoldenProgramsChangesNoPress();

private:
    kindra::TInputPane& Pane() const { return *Parts(*m_Form).InMemo; }
    void SetProgram(const QStringList& lines) { Pane().setPlainText(lines.join('\n')); }
    void OpenTrace() { Parts(*m_Form).Trace->click(); }
    QSlider& Timeline() const { return Child<QSlider>(*m_Form, "TraceTimeline"); }
    QLabel& StepLabel() const { return Child<QLabel>(*m_Form, "TraceStep"); }
    QComboBox& Letter() const { return Child<QComboBox>(*m_Form, "TraceLetter"); }
    QColor GridText() const { return Parts(*m_Form).StringGrid1->palette().color(QPalette::Text); }
    QAction& Action(const char* name) const { return Child<QAction>(*m_Form, name); }
    QLineEdit& Guess() const { return Child<QLineEdit>(*m_Form, "PredictGuess"); }
    QString Verdict() const { return Child<QLabel>(*m_Form, "PredictVerdict").text(); }
    QString Tally() const { return Child<QLabel>(*m_Form, "PredictTally").text(); }
    void Press() { Parts(*m_Form).Step1->click(); }
    QToolButton& PredictButton() const { return Child<QToolButton>(*m_Form, "Predict"); }
    // Whether predict mode's bar stands on the Program page.
    bool PredictBarShown() const
    {
        QToolBar& bar = *Parts(*m_Form).ToolBar3;
        QWidget* predictBar = &Child<QWidget>(*m_Form, "PredictBar");
        for (QAction* action : bar.actions())
            if (bar.widgetForAction(action) == predictBar)
                return action->isVisible();
        return false;
    }

    std::unique_ptr<TMainForm> m_Form;
};

void TWatchModesTest::theTimelineLightsAStepsLineAndGreysTheGrid()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    OpenTrace();
    const QString state = State(*m_Form);
    const QStringList grid = MarkedGridRows(*Parts(*m_Form).StringGrid1);
    const QColor text = GridText();
    QCOMPARE(Timeline().minimum(), 1);
    QCOMPARE(Timeline().maximum(), 13);
    QCOMPARE(Timeline().value(), 13);
    QVERIFY(Timeline().isEnabled());
    QCOMPARE(StepLabel().text(), QStringLiteral("step 13 of 13, line 6"));
    QCOMPARE(GreenLine(Pane()), -1);

    // Step 2, "a:=5": its line lit, the grid greyed as it stood after it.
    Timeline().setValue(2);
    QCOMPARE(GreenLine(Pane()), 3);
    QCOMPARE(Pane().CurrentLine(), 3);
    QCOMPARE(GridText(), QColor(150, 150, 150));
    QCOMPARE(MarkedGridRows(*Parts(*m_Form).StringGrid1), (QStringList {"Name|Type|Value", "a|dint|5*", "b|dint|0"}));
    QCOMPARE(StepLabel().text(), QStringLiteral("step 2 of 13, line 3"));
    QCOMPARE(Timeline().accessibleDescription(), StepLabel().text());
    QCOMPARE(Parts(*m_Form).TraceTable->currentIndex().row(), 1);
    // Step 9, an "until" with a at 2.
    Timeline().setValue(9);
    QCOMPARE(GreenLine(Pane()), 6);
    QCOMPARE(MarkedGridRows(*Parts(*m_Form).StringGrid1), (QStringList {"Name|Type|Value", "a|dint|2", "b|dint|0"}));
    // Nothing but the look changed: the log, the trace and the cells as they were
    // (State reads the grid too, which shows the look).
    QCOMPARE(m_Form->Workspace().StepShown(), 9u);
    QVERIFY(!Pane().isReadOnly());

    // The end is now: the look ends, the grid back as the run left it.
    Timeline().setValue(13);
    QCOMPARE(GreenLine(Pane()), -1);
    QCOMPARE(Pane().CurrentLine(), -1);
    QCOMPARE(GridText(), text);
    QCOMPARE(MarkedGridRows(*Parts(*m_Form).StringGrid1), grid);
    QCOMPARE(State(*m_Form), state);
}

void TWatchModesTest::theKeysGoToAChosenLettersChanges()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    OpenTrace();
    QWidget& window = *Parts(*m_Form).TraceWindow;
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Timeline().setFocus();
    QCOMPARE(Letter().count(), 2);
    Letter().setCurrentIndex(Letter().findText(QStringLiteral("a")));
    // a changes at steps 1 (its declaration), 2 (a:=5), 4, 6, 8, 10 and 12.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Step;
    } keys[] = {
        {Qt::Key_Home, Qt::AltModifier, 1},
        {Qt::Key_Right, Qt::AltModifier, 2},
        {Qt::Key_Right, Qt::AltModifier, 4},
        {Qt::Key_Right, Qt::AltModifier, 6},
        {Qt::Key_End, Qt::AltModifier, 12},
        {Qt::Key_Left, Qt::AltModifier, 10},
        {Qt::Key_Right, Qt::NoModifier, 11}, // the slider's own keys: one step
        {Qt::Key_Left, Qt::AltModifier, 10},
        {Qt::Key_Home, Qt::NoModifier, 1},
        {Qt::Key_Left, Qt::AltModifier, 1}, // none before the first: it stays
        {Qt::Key_End, Qt::NoModifier, 13},
        {Qt::Key_Right, Qt::AltModifier, 13}, // none after the last
        {Qt::Key_Left, Qt::AltModifier, 12},
    };
    for (const auto& key : keys) {
        QTest::keyClick(&Timeline(), key.Key, key.Modifiers);
        QCOMPARE(Timeline().value(), key.Step);
    }
    QCOMPARE(GreenLine(Pane()), 5);
    // b never changes after its declaration.
    Letter().setCurrentIndex(Letter().findText(QStringLiteral("b")));
    QTest::keyClick(&Timeline(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(Timeline().value(), 1);
    QTest::keyClick(&Timeline(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(Timeline().value(), 1);
    QTest::keyClick(&Timeline(), Qt::Key_End, Qt::AltModifier);
    QCOMPARE(Timeline().value(), 1);
    // The keys are the Trace window's, with their texts.
    QAction& next = Action("TraceNextChangeAction");
    QCOMPARE(next.shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
    QCOMPARE(next.shortcutContext(), Qt::WindowShortcut);
    QVERIFY(window.actions().contains(&next));
}

void TWatchModesTest::aLookAtAStepDuringAWalkLeavesThePressesAsTheyAre()
{
    SetProgram(LoopAndIf);
    OpenTrace();
    TMainForm plain;
    Parts(plain).InMemo->setPlainText(LoopAndIf.join('\n'));
    for (int press = 0; press < 9; ++press) {
        Press();
        Parts(plain).Step1->click();
    }
    const int green = GreenLine(Pane());
    const QStringList grid = MarkedGridRows(*Parts(*m_Form).StringGrid1);
    QCOMPARE(Timeline().maximum(), static_cast<int>(m_Form->KeptTrace().Size()));
    Timeline().setValue(2);
    QCOMPARE(GreenLine(Pane()), 3);
    QCOMPARE(GridText(), QColor(150, 150, 150));
    QVERIFY(Pane().isReadOnly());
    // A look back at a press gives way to the timeline's and back.
    Parts(*m_Form).TraceStepBack->click();
    QCOMPARE(m_Form->Workspace().StepShown(), 0u);
    QCOMPARE(Timeline().value(), Timeline().maximum());
    QCOMPARE(m_Form->HistoryPress(), m_Form->HistoryPresses() - 1);
    Timeline().setValue(4);
    QCOMPARE(m_Form->HistoryPress(), m_Form->HistoryPresses());
    // Back at now: the walk's green line and grid.
    Timeline().setValue(Timeline().maximum());
    QCOMPARE(GreenLine(Pane()), green);
    QCOMPARE(MarkedGridRows(*Parts(*m_Form).StringGrid1), grid);
    QCOMPARE(State(*m_Form), State(plain));
    // A press during a look goes on from the newest state, and the timeline to now.
    while (plain.Workspace().WalkOpen()) {
        Timeline().setValue(1 + Timeline().maximum() / 2);
        Press();
        Parts(plain).Step1->click();
        QCOMPARE(State(*m_Form), State(plain));
        QCOMPARE(Timeline().value(), Timeline().maximum());
        QCOMPARE(GridText(), Parts(plain).StringGrid1->palette().color(QPalette::Text));
    }
    QVERIFY(!m_Form->Workspace().WalkOpen());
}

void TWatchModesTest::aNewRunOrAnEditResetsTheTimeline()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    OpenTrace();
    const QColor text = GridText();
    Timeline().setValue(3);
    QCOMPARE(GreenLine(Pane()), 4);
    // A new run: the timeline back at now, the line and the grid the run's.
    SetProgram(LoopAndIf);
    Parts(*m_Form).Execute->click();
    QCOMPARE(m_Form->Workspace().StepShown(), 0u);
    QCOMPARE(Timeline().value(), Timeline().maximum());
    QCOMPARE(Timeline().maximum(), static_cast<int>(m_Form->KeptTrace().Size()));
    QCOMPARE(GreenLine(Pane()), -1);
    QCOMPARE(GridText(), text);
    QCOMPARE(Letter().count(), 3);
    QVERIFY(Timeline().isEnabled());

    // An edit: the trace no longer shows the program's lines; the look ends and the
    // timeline waits for the next run.
    Timeline().setValue(2);
    QTextCursor cursor(Pane().document()->findBlockByNumber(3));
    cursor.insertText(QStringLiteral("b:=1\n"));
    QCOMPARE(m_Form->Workspace().StepShown(), 0u);
    QCOMPARE(GreenLine(Pane()), -1);
    QCOMPARE(GridText(), text);
    QVERIFY(!Timeline().isEnabled());
    QVERIFY(!Action("TraceFirstChangeAction").isEnabled());
    m_Form->findChild<QAction*>(QStringLiteral("TraceFirstChangeAction"))->trigger();
    QCOMPARE(Timeline().value(), Timeline().maximum());
    // A walk's first press makes a new trace, and the timeline is back.
    Press();
    Press();
    QVERIFY(Timeline().isEnabled());
    QCOMPARE(Timeline().maximum(), 1);
    Press();
    Press();
    Timeline().setValue(1);
    QCOMPARE(GreenLine(Pane()), 1);
    // Stop step-by-step ends the look with the walk.
    Parts(*m_Form).Step2->click();
    QCOMPARE(GreenLine(Pane()), -1);
    QCOMPARE(GridText(), text);
    QCOMPARE(m_Form->Workspace().StepShown(), 0u);
}

void TWatchModesTest::theTimelineIsLockedDuringALongRun()
{
    SetProgram(EndlessLoop);
    OpenTrace();
    bool lockedDuring = false;
    bool jumpsLocked = false;
    uint64_t shownDuring = 1;
    QTimer::singleShot(400, m_Form.get(), [&] {
        lockedDuring = !Timeline().isEnabled();
        jumpsLocked = !Action("TraceLastChangeAction").isEnabled();
        // Even asked for, no step is shown while the run goes on.
        Timeline().setEnabled(true);
        Timeline().setValue(1);
        shownDuring = m_Form->Workspace().StepShown();
        m_Form->StopRun();
    });
    Parts(*m_Form).Execute->click();
    QVERIFY(lockedDuring);
    QVERIFY(jumpsLocked);
    QCOMPARE(shownDuring, 0u);
    QVERIFY(Timeline().isEnabled());
    QCOMPARE(Timeline().value(), Timeline().maximum());
}

void TWatchModesTest::aCutTraceEndsTheTimelineWhereItsRecordingEnds()
{
    m_Form->SetTraceLimitBytes(1 << 20);
    SetProgram({"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a=300000", "end."});
    OpenTrace();
    Parts(*m_Form).Execute->click();
    const kindra::TTrace& trace = m_Form->KeptTrace();
    QVERIFY(trace.IsCut());
    QCOMPARE(static_cast<uint64_t>(Timeline().maximum()), trace.Size());
    QCOMPARE(StepLabel().text(), QStringLiteral("step %1 of the %1 recorded, line %2").arg(trace.Size()).arg(trace.LineOf(trace.Size() - 1)));
    // The last change recorded, not the run's.
    Letter().setCurrentIndex(0);
    Action("TraceLastChangeAction").trigger();
    QVERIFY(Timeline().value() < Timeline().maximum());
    QCOMPARE(trace.LineOf(static_cast<uint64_t>(Timeline().value() - 1)), 4);
    const QStringList grid = MarkedGridRows(*Parts(*m_Form).StringGrid1);
    QCOMPARE(grid.size(), 2);
    QCOMPARE(grid[1], QStringLiteral("a|dint|%1*").arg((Timeline().value() - 1) / 2));
}

void TWatchModesTest::timelineLooksOverTheGoldenProgramsChangeNoPress()
{
    TMainForm& form = *m_Form;
    Parts(form).Trace->click();
    auto& timeline = Child<QSlider>(form, "TraceTimeline");
    auto& previous = Child<QAction>(form, "TracePreviousChangeAction");
    int looks = 0;
    WalkTheGoldenPrograms(
        form,
        [&](const TMainForm&, int press) {
            // Somewhere in the trace before each press, now and then a jump from there.
            if (!timeline.isEnabled() || timeline.maximum() < 2)
                return;
            timeline.setValue(1 + (press * 7) % timeline.maximum());
            if (press % 3 == 0)
                previous.trigger();
            looks += form.Workspace().StepShown() > 0 ? 1 : 0;
        },
        [&](int) { QCOMPARE(timeline.value(), timeline.maximum()); });
    QVERIFY2(looks > 100, qPrintable(QString::number(looks)));
}

void TWatchModesTest::predictModeIsOffAndHiddenAtStart()
{
    QToolButton& predict = Child<QToolButton>(*m_Form, "Predict");
    QCOMPARE(predict.parentWidget(), Parts(*m_Form).ToolBar3);
    QCOMPARE(predict.size(), QSize(24, 24));
    QVERIFY(predict.defaultAction()->isCheckable());
    QVERIFY(!predict.defaultAction()->isChecked());
    QCOMPARE(predict.defaultAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    QCOMPARE(predict.toolTip(), QStringLiteral("Predict the next step (Ctrl+Alt+E)"));
    QVERIFY(!predict.icon().isNull());
    QVERIFY(!PredictBarShown());
    // Off, a press judges nothing, whatever the field holds.
    Guess().setText(QStringLiteral("1"));
    SetProgram(WorkedExample);
    Press();
    QVERIFY(Verdict().isEmpty());
    QCOMPARE(Tally(), QStringLiteral("0 of 0 right"));
    // On and off again by its key, which the Trace window shares.
    Action("PredictAction").trigger();
    QVERIFY(predict.defaultAction()->isChecked());
    QVERIFY(PredictBarShown());
    OpenTrace();
    Action("PredictActionShared").trigger();
    QVERIFY(!predict.defaultAction()->isChecked());
    QVERIFY(!PredictBarShown());
}

void TWatchModesTest::predictModeJudgesLinesAndValuesAndKeepsTheTally()
{
    SetProgram(WorkedExample);
    PredictButton().click();
    TMainForm plain;
    Parts(plain).InMemo->setPlainText(WorkedExample.join('\n'));
    // The green line after each press: 0 (var), 1, 2, 3, 4, 5, then the loop.
    const struct {
        const char* Guess;
        const char* Verdict;
        const char* Tally;
    } presses[] = {
        {"0", "Right: line 0", "1 of 1 right"},
        {"2", "Wrong: line 1, not 2", "1 of 2 right"},
        {"", "Wrong: line 1, not 2", "1 of 2 right"}, // no guess: the last verdict stays
        {"a=5", "Right: a = 5", "2 of 3 right"},
        {"b := 1", "Wrong: b = 0, not 1", "2 of 4 right"},
        {"a=4", "Right: a = 4", "3 of 5 right"},
        {"seven", "Not a guess: a line number, or a letter and its value, as a=5", "3 of 5 right"},
        {"c=0", "Wrong: c is not declared", "3 of 6 right"},
        {"5", "Right: line 5", "4 of 7 right"},
    };
    for (const auto& press : presses) {
        Guess().setText(QLatin1String(press.Guess));
        Press();
        Parts(plain).Step1->click();
        QCOMPARE(Verdict(), QLatin1String(press.Verdict));
        QCOMPARE(Tally(), QLatin1String(press.Tally));
        if (press.Guess[0] != '\0' && std::string(press.Guess) != "seven")
            QCOMPARE(Guess().accessibleDescription(), QStringLiteral("%1, %2").arg(Verdict(), Tally()));
        QCOMPARE(State(*m_Form), State(plain));
    }
    QVERIFY(Guess().text().isEmpty() || Guess().text() == QStringLiteral("seven"));
    // The reset, by its key; the walk goes on.
    Action("ResetTallyAction").trigger();
    QCOMPARE(Tally(), QStringLiteral("0 of 0 right"));
    QVERIFY(Verdict().isEmpty());
    // To the walk's end: a line guessed for the closing press is wrong.
    while (plain.Workspace().WalkOpen()) {
        Guess().setText(QStringLiteral("8"));
        Press();
        Parts(plain).Step1->click();
    }
    QCOMPARE(Verdict(), QStringLiteral("Wrong: the walk ended, not line 8"));
    QCOMPARE(State(*m_Form), State(plain));
    // Off: the bar goes, the tally stays for the next time.
    const QString tally = Tally();
    PredictButton().click();
    QVERIFY(!PredictBarShown());
    PredictButton().click();
    QCOMPARE(Tally(), tally);
}

void TWatchModesTest::aClickOnALineIsTheGuess()
{
    SetProgram(WorkedExample);
    m_Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Form.get()));
    PredictButton().click();
    for (int press = 0; press < 4; ++press)
        Press();
    QVERIFY(Pane().isReadOnly());
    const auto clickLine = [this](int line) {
        const QRect place = Pane().cursorRect(QTextCursor(Pane().document()->findBlockByNumber(line)));
        QTest::mouseClick(Pane().viewport(), Qt::LeftButton, {}, place.center() + QPoint(8, 0));
    };
    // The green line stands on 3, "a:=5"; the next press goes to 4.
    clickLine(4);
    QCOMPARE(Guess().text(), QStringLiteral("4"));
    Press();
    QCOMPARE(Verdict(), QStringLiteral("Right: line 4"));
    clickLine(7);
    Press();
    QCOMPARE(Verdict(), QStringLiteral("Wrong: line 5, not 7"));
    QCOMPARE(Tally(), QStringLiteral("1 of 2 right"));
    // Off, a click chooses nothing.
    PredictButton().click();
    clickLine(3);
    QVERIFY(Guess().text().isEmpty());
}

void TWatchModesTest::predictModeIsLockedDuringALongRun()
{
    PredictButton().click();
    SetProgram(EndlessLoop);
    bool buttonLocked = false;
    bool barLocked = false;
    bool resetLocked = false;
    QTimer::singleShot(400, m_Form.get(), [&] {
        buttonLocked = !PredictButton().isEnabled() && !Action("PredictAction").isEnabled();
        barLocked = !Child<QWidget>(*m_Form, "PredictBar").isEnabled();
        resetLocked = !Action("ResetTallyAction").isEnabled();
        m_Form->StopRun();
    });
    Parts(*m_Form).Execute->click();
    QVERIFY(buttonLocked);
    QVERIFY(barLocked);
    QVERIFY(resetLocked);
    QVERIFY(PredictButton().isEnabled());
    QVERIFY(Action("ResetTallyAction").isEnabled());
    // The presses of Run to the cursor are not judged.
    SetProgram(WorkedExample);
    Pane().setTextCursor(QTextCursor(Pane().document()->findBlockByNumber(5)));
    Guess().setText(QStringLiteral("3"));
    Action("RunToCursorAction").trigger();
    QVERIFY(m_Form->Workspace().WalkOpen());
    QCOMPARE(Tally(), QStringLiteral("0 of 0 right"));
    Press();
    QCOMPARE(Tally(), QStringLiteral("0 of 1 right"));
}

void TWatchModesTest::bothWaitWhileRunSlowlyPresses()
{
    using TState = kindra::TSlowRun::TState;
    auto& slow = Child<kindra::TSlowRun>(*m_Form, "SlowRun");
    SetProgram(LoopAndIf);
    OpenTrace();
    PredictButton().click();
    for (int press = 0; press < 5; ++press)
        Press();
    Timeline().setValue(1);
    QCOMPARE(m_Form->Workspace().StepShown(), 1u);
    // Running, it presses by itself: the look ends, the timeline waits, no guess is judged.
    // (Its first press, made at once as Step-by-step's own, is judged as one by hand.)
    Action("RunSlowlyAction").trigger();
    QCOMPARE(slow.State(), TState::Running);
    QCOMPARE(m_Form->Workspace().StepShown(), 0u);
    QVERIFY(!Timeline().isEnabled());
    Guess().setText(QStringLiteral("3"));
    slow.Tick();
    slow.Tick();
    QCOMPARE(Tally(), QStringLiteral("0 of 0 right"));
    QCOMPARE(Guess().text(), QStringLiteral("3"));
    // Paused, the learner presses by hand, guesses and looks again.
    Action("RunSlowlyAction").trigger();
    QCOMPARE(slow.State(), TState::Paused);
    QVERIFY(Timeline().isEnabled());
    const int presses = m_Form->HistoryPresses();
    TMainForm plain;
    Parts(plain).InMemo->setPlainText(LoopAndIf.join('\n'));
    for (int press = 0; press <= presses; ++press)
        Parts(plain).Step1->click();
    const int next = Parts(plain).InMemo->CurrentLine();
    Guess().setText(QString::number(next));
    Press();
    QCOMPARE(Verdict(), QStringLiteral("Right: line %1").arg(next));
    QCOMPARE(Tally(), QStringLiteral("1 of 1 right"));
    QCOMPARE(State(*m_Form), State(plain));
    Timeline().setValue(2);
    QCOMPARE(GreenLine(Pane()), 3);
}

void TWatchModesTest::bothBarsFitTheProgramPage()
{
    m_Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Form.get()));
    SetProgram(LoopAndIf);
    QToolBar& bar = *Parts(*m_Form).ToolBar3;
    QWidget& speedBar = Child<QWidget>(*m_Form, "SpeedBar");
    QWidget& predictBar = Child<QWidget>(*m_Form, "PredictBar");
    QLabel& speed = Child<QLabel>(*m_Form, "SpeedText");
    // A tool bar that lacks room hides what does not fit behind its extension button.
    const auto fits = [&](QWidget& part) {
        QApplication::processEvents();
        return part.isVisible() && part.geometry().right() < bar.width()
            && !bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))->isVisible();
    };
    Action("RunSlowlyAction").trigger();
    Action("RunSlowlyAction").trigger(); // paused
    QVERIFY(fits(speedBar));
    QCOMPARE(speed.text(), QStringLiteral("Presses a second: 2"));
    PredictButton().click();
    QVERIFY(fits(speedBar));
    QVERIFY(fits(predictBar));
    QCOMPARE(speed.text(), QStringLiteral("2/s"));
    QCOMPARE(Child<QSlider>(*m_Form, "SpeedSlider").accessibleDescription(), QStringLiteral("Presses a second: 2"));
    PredictButton().click();
    QCOMPARE(speed.text(), QStringLiteral("Presses a second: 2"));
    QVERIFY(fits(speedBar));
}

void TWatchModesTest::predictModeOverTheGoldenProgramsChangesNoPress()
{
    TMainForm& form = *m_Form;
    PredictButton().click();
    int right = 0;
    int judged = 0;
    WalkTheGoldenPrograms(
        form,
        [&](const TMainForm& plain, int press) {
            // In turn: the right line, a wrong line, the right value of a, a wrong one,
            // no guess; the plain window's press says what is right.
            const int line = plain.Workspace().WalkOpen() ? Parts(plain).InMemo->CurrentLine() : -1;
            const bool declared = plain.Interpreter().VariableTable.Declared[0];
            const int32_t a = plain.Interpreter().VariableTable.Values[0];
            const int kind = press % 5;
            const QString guesses[] = {QString::number(std::max(line, 0)), QString::number(line + 1),
                QStringLiteral("a=%1").arg(a), QStringLiteral("a=%1").arg(static_cast<int64_t>(a) + 1), QString()};
            Guess().setText(guesses[kind]);
            if (kind < 4 && !(kind == 3 && a == INT32_MAX)) {
                ++judged;
                right += (kind == 0 && line >= 0) || (kind == 2 && declared) ? 1 : 0;
            }
        },
        [&](int) { QCOMPARE(Tally(), QStringLiteral("%1 of %2 right").arg(right).arg(judged)); });
    QVERIFY(judged > 100);
    QVERIFY(right > 20 && right < judged);
}

QTEST_MAIN(TWatchModesTest)
#include "WatchModesTest.moc"
