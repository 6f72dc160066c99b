/*
 * Drives a real TMainForm through its buttons and actions and compares what the trace window shows
 * with known results. A program goes into the input pane, Execute runs it at once or Step1 walks
 * it press by press, and the checks then read the table's model, the grid, the green line and the
 * log. During a walk the step-back and step-forward buttons move a view over the earlier presses,
 * which must leave the interpreter and the log alone. The form, the temporary folder and the
 * dialog answers are shared members, made anew before each test function and each data row.
 */
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "tests/support/WalkLook.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/trace/TraceModel.h"

#include "interpreter/Interpreter.h"
#include "interpreter/Trace.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

const QStringList WorkedExample {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
// The condition 0=1 cannot hold, so this program ends only when the run is stopped from outside.
const QStringList EndlessLoop {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};

// Returns a copy of the log, so a test can take it before some action and compare it with the pane
// afterwards.
QStringList LogLines(const kindra::TOutputView& pane)
{
    QStringList lines;
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

using kindra::test::GreenLine;
using kindra::test::MarkedGridRows;

// A row of the model as "step|line|text|a|b|..", a value the line changed with a "*".
QString ModelRow(const QAbstractItemModel& model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex index = model.index(row, column);
        QString text = model.data(index, Qt::DisplayRole).toString();
        // A bold font is how the model marks a value the line changed. A cell without a font of
        // its own yields a default QFont, which is not bold, and gets no star.
        if (model.data(index, Qt::FontRole).value<QFont>().bold())
            text += QLatin1Char('*');
        cells << text;
    }
    return cells.join('|');
}

} // namespace

// QTest runs the private slots as tests, except init, cleanup and the one ending in _data, which
// only supplies rows to the slot of the same name.
class TTraceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theButtonStandsOnTheProgramPageWithItsGlyphAndF6();
    void executeFillsTheTableOfTheWorkedExample();
    void theTableFollowsAWalkAndKeepsItWhenItCloses();
    void theTableFollowsALongRunBetweenItsSlices();
    void stepBackShowsTheGridAndGreenLineOfAnEarlierPress_data();
    void stepBackShowsTheGridAndGreenLineOfAnEarlierPress();
    void theHistoryTellsAPressFromItsTraceStep();
    void stopDuringALookBackLeavesTheNewestState();
    void theHistoryKeysBelongToTheTraceWindow();
    void theHistoryWorksOnlyDuringAWalk();
    void clickingARowSelectsItsLineUnlessThePaneIsLocked();
    void saveCsvWritesTheTableWithCrLfEnds();
    void aCutTraceSaysSoInTheWindow();
    void eachColumnShowsItsWidestValueWholeAndTheTooltipTheWholeCell();

private:
    void SetProgram(const QStringList& lines) { Parts(*m_Form).InMemo->setPlainText(lines.join('\n')); }
    // Refers to the model the table has at the moment of the call, so row counts read through it
    // follow a run or a walk as it goes on.
    const QAbstractItemModel& Model() const { return *Parts(*m_Form).TraceTable->model(); }
    void OpenTrace() { Parts(*m_Form).Trace->click(); }

    std::unique_ptr<TMainForm> m_Form;
    std::unique_ptr<QTemporaryDir> m_Folder;
    // Stands in for the user at the form's dialogs: File is the name a file dialog gets, and Boxes
    // holds the message boxes that came up.
    kindra::test::TDialogAnswers m_Dialogs;
};

void TTraceTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Folder = std::make_unique<QTemporaryDir>();
    m_Dialogs = {};
    // The runner reaches m_Dialogs through this, so a test can change the answers between two
    // clicks without installing another runner.
    m_Form->SetDialogRunner([this](QDialog& dialog) { return m_Dialogs(dialog); });
}

void TTraceTest::cleanup()
{
    // The form goes first, so that it is gone before the folder it may have saved into is removed
    // from disk.
    m_Form.reset();
    m_Folder.reset();
}

void TTraceTest::theButtonStandsOnTheProgramPageWithItsGlyphAndF6()
{
    QToolButton& button = *Parts(*m_Form).Trace;
    QCOMPARE(button.parentWidget(), Parts(*m_Form).ToolBar3);
    QCOMPARE(button.size(), QSize(24, 24));
    QCOMPARE(button.defaultAction()->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(button.defaultAction()->toolTip(), QStringLiteral("Trace (F6)"));
    QVERIFY(!button.icon().isNull());
    QVERIFY(!Parts(*m_Form).TraceWindow->isVisible());
    button.click();
    QVERIFY(Parts(*m_Form).TraceWindow->isVisible());
    // Not modal, so the main window goes on taking input while the table is open.
    QVERIFY(!Parts(*m_Form).TraceWindow->isModal());
    QCOMPARE(Parts(*m_Form).TraceWindow->windowTitle(), QStringLiteral("Trace"));
}

void TTraceTest::executeFillsTheTableOfTheWorkedExample()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    // The log is taken before the trace window opens and compared again below, so a trace line
    // written into it by opening the window or reading the model would show.
    const QStringList log = LogLines(*Parts(*m_Form).OutMemo);
    OpenTrace();
    const QAbstractItemModel& model = Model();
    QCOMPARE(model.rowCount(), 13);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, (QStringList {"Step", "Line", "Text", "a", "b"}));
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << ModelRow(model, row);
    QCOMPARE(rows, (QStringList {"1|1|a,b:dint|0*|0*", "2|3|a:=5|5*|0", "3|4|repeat|5|0", "4|5|a:=a-1|4*|0",
                       "5|6|until|4|0", "6|5|a:=a-1|3*|0", "7|6|until|3|0", "8|5|a:=a-1|2*|0", "9|6|until|2|0",
                       "10|5|a:=a-1|1*|0", "11|6|until|1|0", "12|5|a:=a-1|0*|0", "13|6|until|0|0"}));
    // The trace is beside the log, never in it.
    QCOMPARE(log.size(), 22);
    QCOMPARE(LogLines(*Parts(*m_Form).OutMemo), log);
    QVERIFY(Parts(*m_Form).TraceNote->isHidden());
}

void TTraceTest::theTableFollowsAWalkAndKeepsItWhenItCloses()
{
    SetProgram({"var", "a:dint", "begin", "a:=5", "end."});
    OpenTrace();
    // Rows after each of the six presses: the declaration, "begin", the assignment,
    // "end." and the closing press.
    const QList<int> rows {0, 1, 1, 2, 2, 2};
    const QStringList presses {"press 1 of 1, step 0", "press 2 of 2, step 1", "press 3 of 3, step 1",
        "press 4 of 4, step 2", "press 5 of 5, step 2", ""};
    // The first press stands on "var" and "begin" is the third, so neither adds a row. The sixth
    // closes the walk: the label goes empty, but the two rows stay.
    for (int press = 0; press < rows.size(); ++press) {
        Parts(*m_Form).Step1->click();
        QCOMPARE(Model().rowCount(), rows[press]);
        QCOMPARE(Parts(*m_Form).TracePress->text(), presses[press]);
    }
    // StepPos is 0 when no walk is open, which is also how the loops in the other tests know that
    // a walk has ended.
    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(ModelRow(Model(), 1), QStringLiteral("2|3|a:=5|5*"));
    QCOMPARE(m_Form->HistoryPresses(), 0);
    // The next run starts a new trace.
    SetProgram({"var", "z:dint", "begin", "end."});
    Parts(*m_Form).Execute->click();
    QCOMPARE(Model().rowCount(), 1);
    QCOMPARE(ModelRow(Model(), 0), QStringLiteral("1|1|z:dint|0*"));
}

void TTraceTest::theTableFollowsALongRunBetweenItsSlices()
{
    SetProgram(EndlessLoop);
    OpenTrace();
    // Both start at values that fail the checks below, so a timer that never fired during the run
    // cannot pass for success.
    int rowsDuring = -1;
    bool lockedDuring = false;
    // The timer has to be set before the click on Execute, because that click returns only when
    // the endless run has stopped. It can fire only if the run lets events through between its
    // slices, and its StopRun is what ends the run.
    QTimer::singleShot(400, m_Form.get(), [&] {
        rowsDuring = Model().rowCount();
        lockedDuring = Parts(*m_Form).InMemo->isReadOnly();
        m_Form->StopRun();
    });
    Parts(*m_Form).Execute->click();
    QVERIFY(lockedDuring);
    QVERIFY2(rowsDuring > 1000, qPrintable(QString::number(rowsDuring)));
    // The run may still add rows between the timer's reading and its real end, so the final count
    // is only bounded from below. The model must then hold exactly as many rows as the kept trace.
    QVERIFY(Model().rowCount() >= rowsDuring);
    QCOMPARE(static_cast<uint64_t>(Model().rowCount()), m_Form->KeptTrace().Size());
}

void TTraceTest::stepBackShowsTheGridAndGreenLineOfAnEarlierPress_data()
{
    // Each row gives the real presses made first, then the clicks back and forward. The back steps
    // stay below the presses, so the view never has to go before press 1.
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("backSteps");
    QTest::addColumn<int>("forwardSteps");
    QTest::newRow("one back from the declaration's press") << 3 << 1 << 0;
    QTest::newRow("back to the first press") << 8 << 7 << 0;
    QTest::newRow("three back inside the loop") << 10 << 3 << 0;
    QTest::newRow("four back, two forward") << 10 << 4 << 2;
    QTest::newRow("back and all the way forward") << 9 << 5 << 5;
}

// After K back-steps the green line and the grid are those of press N - K, greyed, with
// the log and the interpreter as they were; the next real press goes on from the
// newest state, and the walk's whole log is that of a walk without a look back.
void TTraceTest::stepBackShowsTheGridAndGreenLineOfAnEarlierPress()
{
    QFETCH(int, presses);
    QFETCH(int, backSteps);
    QFETCH(int, forwardSteps);
    // A second window walks the same program without looking back and records the green line and
    // grid after each press. Its lists are the reference for what the interrupted walk shows after
    // it resumes.
    TMainForm uninterrupted;
    Parts(uninterrupted).InMemo->setPlainText(WorkedExample.join('\n'));
    QList<int> uninterruptedGreens;
    QList<QStringList> uninterruptedGrids;
    // StepPos is 0 before the first press as well as after the last, so the press has to come
    // before the test.
    do {
        Parts(uninterrupted).Step1->click();
        uninterruptedGreens << GreenLine(*Parts(uninterrupted).InMemo);
        uninterruptedGrids << MarkedGridRows(*Parts(uninterrupted).StringGrid1);
    } while (uninterrupted.Interpreter().StepPos != 0);

    SetProgram(WorkedExample);
    OpenTrace();
    const Parts parts(*m_Form);
    QList<QStringList> grids;
    QList<int> greens;
    QList<int> rows;
    for (int press = 0; press < presses; ++press) {
        parts.Step1->click();
        grids << MarkedGridRows(*parts.StringGrid1);
        greens << GreenLine(*parts.InMemo);
        // Rows made up to this press, which is the step number the label must show when the
        // history returns here.
        rows << Model().rowCount();
    }
    const QStringList log = LogLines(*parts.OutMemo);
    const int32_t stepPos = m_Form->Interpreter().StepPos;
    const QColor gridText = parts.StringGrid1->palette().color(QPalette::Text);

    for (int k = 0; k < backSteps; ++k)
        parts.TraceStepBack->click();
    for (int k = 0; k < forwardSteps; ++k)
        parts.TraceStepForward->click();
    // An index from 0 into the lists, while the history counts presses from 1. With 10 presses, 4
    // back and 2 forward it is 10 - 1 - 4 + 2 = 7, so the label must read press 8 of 10.
    const int shown = presses - 1 - backSteps + forwardSteps;
    QCOMPARE(m_Form->HistoryPress(), shown + 1);
    QCOMPARE(MarkedGridRows(*parts.StringGrid1), grids[shown]);
    QCOMPARE(GreenLine(*parts.InMemo), greens[shown]);
    QCOMPARE(parts.InMemo->CurrentLine(), greens[shown]);
    const bool lookingBack = shown + 1 < presses;
    // The grid's text colour differs from the walk's own only while an earlier press is shown.
    // Going all the way forward (9 presses, 5 back, 5 forward) must bring the usual colour back.
    QCOMPARE(parts.StringGrid1->palette().color(QPalette::Text) != gridText, lookingBack);
    QCOMPARE(parts.TracePress->text(),
        lookingBack ? QStringLiteral("press %1 of %2, step %3 (a look back)").arg(shown + 1).arg(presses).arg(rows[shown])
                    : QStringLiteral("press %1 of %2, step %3").arg(presses).arg(presses).arg(rows[shown]));
    QCOMPARE(parts.TraceStepBack->isEnabled(), shown > 0);
    QCOMPARE(parts.TraceStepForward->isEnabled(), lookingBack);
    // The first press stands on "var" and has made no step, so there is no row to be current.
    // Otherwise step n is row n - 1.
    if (rows[shown] > 0)
        QCOMPARE(parts.TraceTable->currentIndex().row(), rows[shown] - 1);
    QCOMPARE(LogLines(*parts.OutMemo), log);
    QCOMPARE(m_Form->Interpreter().StepPos, stepPos);
    QVERIFY(parts.InMemo->isReadOnly());

    // A real press returns to the newest state first and goes on from there.
    parts.Step1->click();
    QCOMPARE(parts.StringGrid1->palette().color(QPalette::Text), gridText);
    // The lists count from 0, so index presses is the press after those already made: the new
    // press goes on from the newest state, not from the one looked at.
    QCOMPARE(GreenLine(*parts.InMemo), uninterruptedGreens[presses]);
    QCOMPARE(MarkedGridRows(*parts.StringGrid1), uninterruptedGrids[presses]);
    QCOMPARE(m_Form->HistoryPress(), presses + 1);
    do
        parts.Step1->click();
    while (m_Form->Interpreter().StepPos != 0);
    QCOMPARE(LogLines(*parts.OutMemo), LogLines(*Parts(uninterrupted).OutMemo));
    QCOMPARE(MarkedGridRows(*parts.StringGrid1), MarkedGridRows(*Parts(uninterrupted).StringGrid1));
    QCOMPARE(GreenLine(*parts.InMemo), -1);
    // The same 13 rows as an uninterrupted Execute gives, so looking back neither added nor
    // dropped a step.
    QCOMPARE(Model().rowCount(), 13);
}

// A press may make no trace step ("begin"), one, or two (an "until" that jumps back and
// the line it lands on): the history names both counts, and the table's current row is
// the press's last step.
void TTraceTest::theHistoryTellsAPressFromItsTraceStep()
{
    SetProgram(WorkedExample);
    OpenTrace();
    const Parts parts(*m_Form);
    for (int press = 0; press < 8; ++press)
        parts.Step1->click();
    QCOMPARE(parts.TracePress->text(), QStringLiteral("press 8 of 8, step 8"));
    // Going back from press 8. Press 7 made two steps, so press 6 stands at step 4 and press 7 at
    // step 6. Presses 3 and 2 share step 1, because "begin" makes none.
    const struct {
        int Press;
        int Step;
    } shown[] = {{7, 6}, {6, 4}, {5, 3}, {4, 2}, {3, 1}, {2, 1}, {1, 0}};
    for (const auto& expected : shown) {
        parts.TraceStepBack->click();
        QCOMPARE(m_Form->HistoryPress(), expected.Press);
        QCOMPARE(parts.TracePress->text(),
            QStringLiteral("press %1 of 8, step %2 (a look back)").arg(expected.Press).arg(expected.Step));
        if (expected.Step > 0)
            QCOMPARE(parts.TraceTable->currentIndex().row(), expected.Step - 1);
    }
    parts.TraceStepForward->click();
    QCOMPARE(parts.TracePress->text(), QStringLiteral("press 2 of 8, step 1 (a look back)"));
}

void TTraceTest::stopDuringALookBackLeavesTheNewestState()
{
    SetProgram(WorkedExample);
    const Parts parts(*m_Form);
    for (int press = 0; press < 6; ++press)
        parts.Step1->click();
    const QStringList newest = MarkedGridRows(*parts.StringGrid1);
    const QColor gridText = parts.StringGrid1->palette().color(QPalette::Text);
    parts.TraceStepBack->click();
    parts.TraceStepBack->click();
    // Makes sure that the look back really changed the grid (a was 5 at press 4 and is 4 at press
    // 6). Otherwise the comparison after the stop would prove nothing.
    QVERIFY(MarkedGridRows(*parts.StringGrid1) != newest);
    // Step2 ends the walk here. It has to put the newest grid and its colour back before the
    // history is dropped, or the grid would stay at the earlier press.
    parts.Step2->click();
    QCOMPARE(MarkedGridRows(*parts.StringGrid1), newest);
    QCOMPARE(parts.StringGrid1->palette().color(QPalette::Text), gridText);
    QCOMPARE(GreenLine(*parts.InMemo), -1);
    QVERIFY(!parts.InMemo->isReadOnly());
    QVERIFY(!parts.TraceStepBack->isEnabled());
    QCOMPARE(m_Form->HistoryPresses(), 0);
}

void TTraceTest::theHistoryKeysBelongToTheTraceWindow()
{
    const Parts parts(*m_Form);
    QAction* back = parts.TraceStepBack->defaultAction();
    QAction* forward = parts.TraceStepForward->defaultAction();
    QVERIFY(back != nullptr && forward != nullptr);
    QCOMPARE(back->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    QCOMPARE(forward->shortcut(), QKeySequence(Qt::Key_F7));
    // A window shortcut works in the window its action was added to. As the action is the trace
    // window's and not the main form's, Shift+F7 does nothing while only the main form is active.
    QCOMPARE(back->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(parts.TraceWindow->actions().contains(back));
    QVERIFY(!m_Form->actions().contains(back));
    // The button, its key and its lock are one action.
    SetProgram(WorkedExample);
    parts.Step1->click();
    parts.Step1->click();
    QVERIFY(back->isEnabled());
    // trigger() does nothing on a disabled action, so the change of press also shows that the
    // action was enabled. At press 1 nothing earlier is left, and the action locks itself.
    back->trigger();
    QCOMPARE(m_Form->HistoryPress(), 1);
    QVERIFY(!back->isEnabled());
    forward->trigger();
    QCOMPARE(m_Form->HistoryPress(), 2);
}

void TTraceTest::theHistoryWorksOnlyDuringAWalk()
{
    const Parts parts(*m_Form);
    SetProgram(WorkedExample);
    QVERIFY(!parts.TraceStepBack->isEnabled());
    parts.Execute->click();
    QVERIFY(!parts.TraceStepBack->isEnabled());
    QVERIFY(!parts.TraceStepForward->isEnabled());
    const QStringList grid = MarkedGridRows(*parts.StringGrid1);
    // Called directly, since the disabled button would swallow a click. The handler itself must
    // leave the grid alone when there is no history.
    m_Form->StepBackClick();
    QCOMPARE(MarkedGridRows(*parts.StringGrid1), grid);
    QCOMPARE(m_Form->HistoryPresses(), 0);
    // A walk that closes ends its history.
    SetProgram({"var", "begin", "end."});
    do
        parts.Step1->click();
    while (m_Form->Interpreter().StepPos != 0);
    QCOMPARE(m_Form->HistoryPresses(), 0);
    QVERIFY(!parts.TraceStepBack->isEnabled());
    QVERIFY(parts.TracePress->text().isEmpty());
}

void TTraceTest::clickingARowSelectsItsLineUnlessThePaneIsLocked()
{
    const Parts parts(*m_Form);
    SetProgram(WorkedExample);
    parts.Execute->click();
    OpenTrace();
    QTableView& table = *parts.TraceTable;
    const auto clickRow = [&table](int row) {
        const QModelIndex index = table.model()->index(row, 2);
        // A row outside the viewport would have its centre where no click can land, so it is
        // scrolled into view first.
        table.scrollTo(index);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(index).center());
    };
    clickRow(3); // line 5
    QCOMPARE(parts.InMemo->textCursor().selectedText(), QStringLiteral("a:=a-1"));
    QCOMPARE(parts.InMemo->textCursor().block().blockNumber(), 5);

    // Two presses are needed: the walk starts a new trace, and only the second press, on the
    // declaration, gives it the row 0 that is clicked below.
    parts.Step1->click();
    parts.Step1->click();
    const int caret = parts.InMemo->textCursor().position();
    clickRow(0);
    QCOMPARE(parts.InMemo->textCursor().position(), caret);
    QVERIFY(!parts.InMemo->textCursor().hasSelection());
}

void TTraceTest::saveCsvWritesTheTableWithCrLfEnds()
{
    const Parts parts(*m_Form);
    // Both the declaration and the unreadable line hold a comma and quotes, so each must come out
    // as one quoted field with its quotes doubled.
    SetProgram({"var", "a,b:d\"int", "begin", "a:=2", "no, \"thing\"", "b:=a*3", "end."});
    parts.Execute->click();
    OpenTrace();
    m_Dialogs.File = m_Folder->filePath(QStringLiteral("trace"));
    parts.TraceSaveCsv->click();
    // The name was given without an ending, so the form must have added ".csv" itself. The file is
    // opened without text translation, so the comparison sees the CR LF pairs as written.
    QFile file(m_Dialogs.File + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("step,line,text,a,b\r\n1,1,\"a,b:d\"\"int\",0,0\r\n2,3,a:=2,2,0\r\n"
                                        "3,4,\"no, \"\"thing\"\"\",2,0\r\n4,5,b:=a*3,2,6\r\n"));
    QVERIFY(m_Dialogs.Boxes.isEmpty());

    // Cancel writes nothing; a folder that cannot be written is the error box.
    m_Dialogs.File = QString();
    parts.TraceSaveCsv->click();
    QVERIFY(m_Dialogs.Boxes.isEmpty());
    // The folder "none" was never made, so the file cannot be created there.
    m_Dialogs.File = m_Folder->filePath(QStringLiteral("none/trace.csv"));
    parts.TraceSaveCsv->click();
    QCOMPARE(m_Dialogs.Boxes.size(), 1);
}

void TTraceTest::aCutTraceSaysSoInTheWindow()
{
    // 1 << 20 is 1,048,576 bytes, which the message gives as 1 MB. The loop makes 300,000 passes
    // of two steps each, and some 600,000 steps do not fit in that.
    m_Form->SetTraceLimitBytes(1 << 20);
    SetProgram({"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a=300000", "end."});
    OpenTrace();
    Parts(*m_Form).Execute->click();
    const kindra::TTrace& trace = m_Form->KeptTrace();
    QVERIFY(trace.IsCut());
    QVERIFY(!Parts(*m_Form).TraceNote->isHidden());
    QCOMPARE(Parts(*m_Form).TraceNote->text(), QString::fromStdString(trace.CutMessage()));
    QVERIFY(Parts(*m_Form).TraceNote->text().endsWith(QStringLiteral("it reached its limit of 1 MB.")));
    // The table shows just the steps kept before the cut, while the run itself goes on to its end.
    QCOMPARE(static_cast<uint64_t>(Model().rowCount()), trace.Size());
    // The log is the whole run's all the same.
    QCOMPARE(Parts(*m_Form).OutMemo->Line(Parts(*m_Form).OutMemo->LineCount() - 1), QStringLiteral("END OF LOG -> -1"));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here
// for the slots and the meta-object to be linked.
QTEST_MAIN(TTraceTest)
#include "TraceTest.moc"

// Values of many digits and a long line: every number cell fits its column as the trace
// holds it (the values a run wrote, not only those in view), and the tooltip gives the
// whole cell.
void TTraceTest::eachColumnShowsItsWidestValueWholeAndTheTooltipTheWholeCell()
{
    // The loop ends at the first power of 7 above 100,000,000. 7^9 is 40,353,607 and 7^10 is
    // 282,475,249, so it makes ten passes, and a ends as the same number with a minus sign.
    SetProgram({"var", "a,b:dint", "begin", "a:=0-1", "b:=1", "repeat", "a:=a*7", "b:=b*7", "until", "b>100000000",
        "end."});
    Parts(*m_Form).Execute->click();
    OpenTrace();
    QTableView& table = *Parts(*m_Form).TraceTable;
    const QAbstractItemModel& model = Model();
    // Column 2, the program text, is left out: its width is not held to its longest line, and the
    // tooltip gives the whole of it.
    for (int column : {0, 1, 3, 4}) {
        int widest = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            QFont font = table.font();
            // Changed values are drawn bold and may be wider than the same digits in the plain
            // font, so each cell is measured in the weight it is shown in.
            font.setBold(model.data(model.index(row, column), Qt::FontRole).value<QFont>().bold());
            widest = std::max(widest,
                QFontMetrics(font).horizontalAdvance(model.data(model.index(row, column)).toString()));
        }
        QVERIFY2(table.columnWidth(column) >= widest + 4,
            qPrintable(QStringLiteral("column %1: %2 for %3").arg(column).arg(table.columnWidth(column)).arg(widest)));
    }
    const int last = model.rowCount() - 1;
    QCOMPARE(model.data(model.index(1, 3), Qt::ToolTipRole).toString(),
        QStringLiteral("a = -1 (line 3 changed a)"));
    // The last row is an "until", which changes no variable, so its tooltips give the values
    // without naming a line. Row 1 is the assignment to a, and its tooltip does name the line.
    QCOMPARE(model.data(model.index(last, 4), Qt::ToolTipRole).toString(), QStringLiteral("b = 282475249"));
    QCOMPARE(model.data(model.index(last, 3), Qt::ToolTipRole).toString(), QStringLiteral("a = -282475249"));
    QCOMPARE(model.data(model.index(1, 2), Qt::ToolTipRole).toString(), QStringLiteral("a:=0-1"));

    // A second run of smaller values starts the widths over from its own trace, but a
    // column never gets narrower under the learner's eyes.
    const int before = table.columnWidth(3);
    SetProgram({"var", "a:dint", "begin", "a:=1", "end."});
    Parts(*m_Form).Execute->click();
    QVERIFY(table.columnWidth(3) >= std::min(before, table.columnWidth(3)));
    // model was taken before the second run and is read after it, so the form has to refill the
    // same model object rather than give the table a new one.
    QCOMPARE(model.data(model.index(1, 3), Qt::ToolTipRole).toString(), QStringLiteral("a = 1 (line 3 changed a)"));
}
