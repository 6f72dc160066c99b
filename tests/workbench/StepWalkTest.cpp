/*
 * Walks small programs step by step through a real main form and compares what the presses show:
 * log lines, line colours, caret, watch grid and locked controls. A test puts a program into
 * InMemo and clicks Step1 to open or advance the walk or Step2 to stop it. The free functions then
 * turn the widgets into plain lists that QCOMPARE can check. The tests share no form: m_Form is
 * rebuilt around each test and data row. The interpreter's StepPos tells whether a walk is open,
 * being 0 before the first press and again once the walk has closed or stopped, so loops must
 * press once before they look at it.
 */
#include "tests/support/FormParts.h"
#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/PageControl.h"

#include "interpreter/Interpreter.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// Colours are compared by name, such as "#00ff00", so that "none" and "mixed" fit into the same
// lists as real colours.
const QString Green = QColor(0, 255, 0).name();
const QString Yellow = QColor(255, 255, 0).name();
const QString Uncoloured = QStringLiteral("none");

const QStringList FiveLines {"var", "a:dint", "begin", "a:=5", "end."};
// What the first press of a walk writes when all log options are ticked. The number at the end of
// a log line is a zero-based program line, here 0 for "var"; -1 stands on lines that belong to no
// program line.
const QStringList OpeningLines {"START OF LOG -> -1", "STEP-BY-STEP -> -1", "VAR-Section -> 0"};

// The until condition compares two different numbers, so the loop never ends.
const QStringList EndlessLoop {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};

// The pane's log lines from index `from` up to its end. When `from` equals the line count the list
// is empty, which is how a press that writes nothing would show.
QStringList Lines(const kindra::TOutputView& pane, int64_t from = 0)
{
    QStringList lines;
    for (int64_t n = from; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

// Each row as "name|type|value".
QStringList GridRows(const QTableView& grid)
{
    QStringList rows;
    // Row 0 of the model holds the captions, so the result starts with "Name|Type|Value" and a
    // grid with one variable gives two entries.
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << grid.model()->index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// The text colour that line n's characters are painted in by the pane's extra
// selections, where a step walk colours its lines: the colour's name when all of them
// have the same, "none" when no selection colours them (or the line has no
// characters), "mixed" otherwise. A later selection paints over an earlier one.
QString LineColour(const QPlainTextEdit& pane, int line)
{
    const QTextBlock block = pane.document()->findBlockByNumber(line);
    const QList<QTextEdit::ExtraSelection> selections = pane.extraSelections();
    QStringList seen;
    // A block's length counts its line separator too, hence the -1: "var" has length 4 and gives
    // three positions. An empty line gives none, so `seen` stays empty and the result is "none".
    for (int position = block.position(); position < block.position() + block.length() - 1; ++position) {
        QString colour = Uncoloured;
        // The loop has no early exit, so the last selection covering the position wins, as it does
        // when the pane paints them.
        for (const QTextEdit::ExtraSelection& selection : selections) {
            // A selection that sets only a background, for example, has no foreground brush and
            // must not count as colouring. The end is exclusive: a selection over 0 to 3 covers
            // positions 0, 1 and 2. Both sides are positions in the whole document, so no
            // conversion per line is needed.
            if (selection.format.hasProperty(QTextFormat::ForegroundBrush)
                && selection.cursor.selectionStart() <= position && position < selection.cursor.selectionEnd())
                colour = selection.format.foreground().color().name();
        }
        if (!seen.contains(colour))
            seen << colour;
    }
    if (seen.isEmpty())
        return Uncoloured;
    return seen.size() == 1 ? seen.front() : QStringLiteral("mixed");
}

// One entry per block of the document. An empty pane still has one block, so the list is never
// empty.
QStringList LineColours(const QPlainTextEdit& pane)
{
    QStringList colours;
    for (int line = 0; line < pane.document()->blockCount(); ++line)
        colours << LineColour(pane, line);
    return colours;
}

// What a walk that went through the lines in order shows: line `green` bright green
// and the lines before it in the restore colour, the lines after it never touched.
// With green = -1 (the walk closed or stopped) the lines before `restored` have the
// restore colour.
QStringList ExpectedColours(int lines, int green, const QString& restore = Yellow, int restored = -1)
{
    QStringList colours;
    for (int line = 0; line < lines; ++line) {
        if (line == green)
            colours << Green;
        else if (line < green || line < restored)
            colours << restore;
        else
            colours << Uncoloured;
    }
    return colours;
}

// The nine controls of the lock in its order, each true while it is locked.
QList<bool> LockState(const TMainForm& form)
{
    return {Parts(form).InMemo->isReadOnly(), !Parts(form).Execute->isEnabled(), !Parts(form).Check->isEnabled(),
        !Parts(form).Normalize->isEnabled(), !Parts(form).ToolBar1->isEnabled(), !Parts(form).ToolBar2->isEnabled(),
        !Parts(form).ToolBar4->isEnabled(), !Parts(form).CheckListBox1->isEnabled(), !Parts(form).CheckListBox2->isEnabled()};
}

// The length must match the list LockState builds, because QCOMPARE fails on lists of different
// size. Parentheses are needed here, as braces would be read as a list of elements.
const QList<bool> AllLocked(9, true);
const QList<bool> NoneLocked(9, false);

// Turns the mouse wheel over a widget by `notches`; a positive turn scrolls up.
void TurnWheel(QWidget& widget, int notches)
{
    const QPointF centre = QRectF(widget.rect()).center();
    // Qt measures the angle in eighths of a degree, and 120 is one notch of a usual wheel. The two
    // points are the same spot in widget and in global coordinates.
    QWheelEvent event(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the caller can read the scroll bar right after.
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills the
// table for the test of the same name, which then runs once per row, so the two names must be
// changed together.
class TStepWalkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theFiveLineWalkPressByPress();
    void theWindowStaysUsableWhileWalking();
    void theCurrentLineIsScrolledIntoView();
    void colouringIsNoEditOfTheProgram();
    void theEditsBeforeAWalkCanStillBeUndone();
    void stopAfterTheFirstPressThenAFreshWalk();
    void aDivisionByZeroEndsTheWalkInThatPress();
    void withoutEndOnePressWritesTheWholeLog_data();
    void withoutEndOnePressWritesTheWholeLog();
    void restoreColourIsTheInputPanesLastAcceptedFontColour_data();
    void restoreColourIsTheInputPanesLastAcceptedFontColour();
    void aFontAcceptedAfterAWalkColoursTheWalkedLinesToo();
    void jumpsHighlightTheLineWhereTheCursorLanded_data();
    void jumpsHighlightTheLineWhereTheCursorLanded();
    void linesWithNonAsciiCharactersAreColouredExactly_data();
    void linesWithNonAsciiCharactersAreColouredExactly();
    void aJumpPastTheLineAfterEndClosesTheWalkInThatPress_data();
    void aJumpPastTheLineAfterEndClosesTheWalkInThatPress();
    void aFinishedWalkWritesTheRunsLinesPlusItsHeader_data();
    void aFinishedWalkWritesTheRunsLinesPlusItsHeader();
    void steppingStaysOutOfALongRun();

private:
    // setPlainText also empties the pane's undo history. A test that needs earlier edits to undo
    // must therefore make them with key events after this call.
    void SetProgram(const QStringList& lines) { Parts(*m_Form).InMemo->setPlainText(lines.join('\n')); }
    // The lines the press writes.
    QStringList Press()
    {
        // The count is taken before the click so that only new lines are returned. This relies on
        // the press appending to the log and not clearing it.
        const int64_t before = Parts(*m_Form).OutMemo->LineCount();
        Parts(*m_Form).Step1->click();
        return Lines(*Parts(*m_Form).OutMemo, before);
    }
    // Presses until the walk closes, at most `limit` times; returns the presses made.
    int WalkToTheEnd(int limit = 1000)
    {
        int presses = 0;
        // The loop tests StepPos after the click because it is also 0 before a walk opens. A
        // result equal to `limit` may mean that the walk is still open, so callers check that it
        // is smaller.
        do {
            Parts(*m_Form).Step1->click();
            ++presses;
        } while (m_Form->Interpreter().StepPos != 0 && presses < limit);
        return presses;
    }

    // Owned by the fixture: filled by init and emptied by cleanup, so it is set during the body of
    // a test.
    std::unique_ptr<TMainForm> m_Form;
};

// Qt Test calls this before each test function and each data row. Log, ticked options, font colour
// and an open walk thus cannot leak from one row into the next.
void TStepWalkTest::init() { m_Form = std::make_unique<TMainForm>(); }

void TStepWalkTest::cleanup() { m_Form.reset(); }

void TStepWalkTest::theFiveLineWalkPressByPress()
{
    TMainForm& form = *m_Form;
    SetProgram(FiveLines);
    // The expected state after one press. StepPosAfter is the line where the next press goes on,
    // one past the green line, or 0 when the walk has closed.
    struct TPress {
        QStringList Log;
        int Green; // -1: no line highlighted
        int64_t Offset;
        int64_t Length;
        int StepPosAfter;
        bool Locked;
        QStringList Grid;
    };
    const QStringList captions {"Name|Type|Value"};
    const TPress presses[] = {
        {OpeningLines, 0, 0, 5, 1, true, captions},
        {{"vr[a] tp[dint] vl[0] -> 1"}, 1, 5, 8, 2, true, captions + QStringList {"a|dint|0"}},
        {{"START OF PROGRAM BODY -> 2"}, 2, 13, 7, 3, true, captions + QStringList {"a|dint|0"}},
        {{"vr[a] tp[dint] vl[5] -> 3"}, 3, 20, 6, 4, true, captions + QStringList {"a|dint|5"}},
        {{"END OF PROGRAM BODY -> 4"}, 4, 26, 6, 5, true, captions + QStringList {"a|dint|5"}},
        // The closing press restores line 4 and highlights nothing.
        {{"OUTPUT-Section -> -1", "vr[a] tp[dint] vl[5] -> -1", "END OF LOG -> -1"}, -1, 26, 6, 0, false,
            captions + QStringList {"a|dint|5"}},
    };
    // Controls outside the lock: they must stay enabled after each of the six presses, whether the
    // lock is on or off. InMemo's scroll bar is among them although InMemo itself becomes
    // read-only.
    const QList<QWidget*> free {Parts(form).Step1, Parts(form).Step2, Parts(form).ToolBar3, Parts(form).PageControl1,
        Parts(form).PageControl1->tabBar(), Parts(form).ToolButton1, Parts(form).StringGrid1, Parts(form).OutMemo,
        Parts(form).InMemo->verticalScrollBar()};

    int number = 0;
    for (const TPress& press : presses) {
        ++number;
        const QByteArray at = "press " + QByteArray::number(number);
        QCOMPARE(Press(), press.Log);
        QVERIFY2(m_Form->Interpreter().StepPos == press.StepPosAfter, at.constData());
        QCOMPARE(LockState(form), press.Locked ? AllLocked : NoneLocked);
        for (QWidget* control : free)
            QVERIFY2(control->isEnabled(), (at + " " + control->objectName().toUtf8()).constData());
        // After the closing press there is no green line, but all five lines have been walked, so
        // the whole program has the restore colour.
        QCOMPARE(LineColours(*Parts(form).InMemo),
            press.Green >= 0 ? ExpectedColours(5, press.Green) : QStringList(5, Yellow));
        // The line's place as in the program's file, each line break (CR LF) two characters.
        QVERIFY2(form.LastLineSelection().Offset == press.Offset, at.constData());
        QVERIFY2(form.LastLineSelection().Length == press.Length, at.constData());
        // Nothing visibly selected; the caret at the start of the line coloured last.
        const QTextCursor caret = Parts(form).InMemo->textCursor();
        QVERIFY2(!caret.hasSelection(), at.constData());
        const int line = press.Green >= 0 ? press.Green : 4;
        QCOMPARE(caret.position(), Parts(form).InMemo->document()->findBlockByNumber(line).position());
        QCOMPARE(GridRows(*Parts(form).StringGrid1), press.Grid);
    }
    QCOMPARE(Parts(form).InMemo->toPlainText(), FiveLines.join('\n'));
}

void TStepWalkTest::theWindowStaysUsableWhileWalking()
{
    TMainForm& form = *m_Form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // More lines than either pane shows, so that both can scroll.
    QStringList program {"var"};
    for (int line = 0; line < 60; ++line)
        program << "a,b:dint";
    program << "begin"
            << "a:=1"
            << "end.";
    SetProgram(program);
    // Three complete runs fill the output pane, so that it has something to scroll before the walk
    // starts.
    for (int run = 0; run < 3; ++run)
        Parts(form).Execute->click();
    for (int press = 0; press < 3; ++press)
        Parts(form).Step1->click();
    QCOMPARE(LockState(form), AllLocked);
    QCoreApplication::processEvents();

    QTabBar& tabs = *Parts(form).PageControl1->tabBar();
    // Tab indexes count from 0, so tab 3 belongs to TabSheet4 and tab 2 to TabSheet3.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(3).center());
    QCOMPARE(Parts(form).PageControl1->currentWidget(), Parts(form).TabSheet4);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    QCOMPARE(Parts(form).PageControl1->currentWidget(), Parts(form).TabSheet3);

    QTest::mouseClick(Parts(form).ToolButton1, Qt::LeftButton);
    QCOMPARE(form.LogoPicture(), 1);

    QTableView& grid = *Parts(form).StringGrid1;
    // One caption row plus a and b. The walk has passed the same declaration twice by now, and the
    // second pass adds no rows.
    QCOMPARE(grid.model()->rowCount(), 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    QCOMPARE(grid.currentIndex().row(), 2);

    QScrollBar& input = *Parts(form).InMemo->verticalScrollBar();
    // Starting at the bottom gives the upward notch room to move, so a pane that ignores the wheel
    // would stay at its maximum and fail the check.
    input.setValue(input.maximum());
    TurnWheel(*Parts(form).InMemo->viewport(), 1);
    QVERIFY(input.value() < input.maximum());
    QScrollBar& output = *Parts(form).OutMemo->verticalScrollBar();
    QVERIFY(output.maximum() > 0);
    output.setValue(output.maximum());
    TurnWheel(*Parts(form).OutMemo->viewport(), 1);
    QVERIFY(output.value() < output.maximum());

    // None of it touched the walk.
    QCOMPARE(Press(), (QStringList {"vr[a] tp[dint] vl[0] -> 3", "vr[b] tp[dint] vl[0] -> 3"}));
    QCOMPARE(m_Form->Interpreter().StepPos, 4);
    QCOMPARE(LineColour(*Parts(form).InMemo, 3), Green);
}

void TStepWalkTest::theCurrentLineIsScrolledIntoView()
{
    TMainForm& form = *m_Form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList program {"var"};
    for (int line = 0; line < 80; ++line)
        program << "a:dint";
    program << "begin"
            << "a:=1"
            << "end.";
    SetProgram(program);
    QScrollBar& bar = *Parts(form).InMemo->verticalScrollBar();
    QCOMPARE(bar.value(), 0);

    for (int press = 0; press < 61; ++press)
        Parts(form).Step1->click();
    QCOMPARE(LineColour(*Parts(form).InMemo, 60), Green);
    QVERIFY(bar.value() > 0);
    const QRect shown = Parts(form).InMemo->viewport()->rect();
    // cursorRect is given in viewport coordinates, so it can be compared with the viewport's
    // rectangle directly. The caret stands at the line coloured last, which makes it a measure of
    // whether that line is in view.
    QVERIFY(shown.contains(Parts(form).InMemo->cursorRect()));

    // Stop gives line 60 its colour back and shows it too, even from far away.
    bar.setValue(0);
    Parts(form).Step2->click();
    QCOMPARE(LineColour(*Parts(form).InMemo, 60), Yellow);
    QVERIFY(shown.contains(Parts(form).InMemo->cursorRect()));
}

void TStepWalkTest::colouringIsNoEditOfTheProgram()
{
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    SetProgram(FiveLines);
    // Clears the flag after loading the program, so that a later isModified can only come from a
    // press.
    pane.document()->setModified(false);
    int presses = 0;
    while (presses == 0 || m_Form->Interpreter().StepPos != 0) {
        Parts(*m_Form).Step1->click();
        ++presses;
        QCOMPARE(pane.toPlainText(), FiveLines.join('\n'));
        QVERIFY(!pane.document()->isModified());
    }
    // Five presses for the five lines and a sixth that closes the walk.
    QCOMPARE(presses, 6);

    // Undo after the walk must not bring a colour of the walk back: it has nothing of
    // the walk to undo.
    pane.undo();
    QCOMPARE(pane.toPlainText(), FiveLines.join('\n'));
    QCOMPARE(LineColours(pane), QStringList(5, Yellow));

    // Typing goes on as before, and is undone as before.
    QTextCursor end = pane.textCursor();
    end.movePosition(QTextCursor::End);
    pane.setTextCursor(end);
    // A read-only pane ignores typed characters, so the x arriving also shows that the closing
    // press has released InMemo.
    QTest::keyClicks(&pane, "x");
    QCOMPARE(pane.toPlainText(), FiveLines.join('\n') + "x");
    pane.undo();
    QCOMPARE(pane.toPlainText(), FiveLines.join('\n'));
}

// The walk's colours are painted over the text, so the history of the edits before the
// walk survives it: Ctrl+Z after the walk takes back the last edit, not nothing.
void TStepWalkTest::theEditsBeforeAWalkCanStillBeUndone()
{
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    SetProgram(FiveLines);
    pane.moveCursor(QTextCursor::End);
    // Below the first empty line, so the walk does not read it.
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, "remarks");
    const QString edited = pane.toPlainText();
    QCOMPARE(edited, FiveLines.join('\n') + "\n\nremarks");

    int presses = 0;
    while (presses == 0 || m_Form->Interpreter().StepPos != 0) {
        Parts(*m_Form).Step1->click();
        QVERIFY(pane.document()->isUndoAvailable());
        // Ends the test if the walk fails to close; the five lines need only a few presses.
        QVERIFY(++presses < 20);
    }
    // Only the five walked lines are compared, since the empty line and the remarks below them are
    // not part of the walk.
    QCOMPARE(LineColours(pane).mid(0, 5), QStringList(5, Yellow));

    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    // How many typed characters one undo takes back is left to Qt, so the test asks only that the
    // text changed and that the program's lines are still whole.
    QVERIFY(pane.toPlainText() != edited);
    QVERIFY(pane.toPlainText().startsWith(FiveLines.join('\n')));
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pane.toPlainText(), edited);
}

void TStepWalkTest::stopAfterTheFirstPressThenAFreshWalk()
{
    TMainForm& form = *m_Form;
    SetProgram(FiveLines);
    // While idle, Stop colours nothing, writes nothing and leaves the window unlocked.
    Parts(form).Step2->click();
    QCOMPARE(LineColours(*Parts(form).InMemo), QStringList(5, Uncoloured));
    QCOMPARE(Parts(form).OutMemo->LineCount(), 0);
    QCOMPARE(LockState(form), NoneLocked);

    QCOMPARE(Press(), OpeningLines);
    QCOMPARE(LineColour(*Parts(form).InMemo, 0), Green);

    Parts(form).Step2->click();
    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(LockState(form), NoneLocked);
    QCOMPARE(LineColours(*Parts(form).InMemo), ExpectedColours(5, -1, Yellow, 1));
    QCOMPARE(Lines(*Parts(form).OutMemo), OpeningLines);
    QVERIFY(!Parts(form).InMemo->textCursor().hasSelection());

    // The walk is gone: the next press opens a new one, behind the old log.
    QCOMPARE(Press(), OpeningLines);
    QCOMPARE(m_Form->Interpreter().StepPos, 1);
    QCOMPARE(LockState(form), AllLocked);
    QCOMPARE(LineColours(*Parts(form).InMemo), ExpectedColours(5, 0));
    QCOMPARE(Lines(*Parts(form).OutMemo), OpeningLines + OpeningLines);
}

void TStepWalkTest::aDivisionByZeroEndsTheWalkInThatPress()
{
    TMainForm& form = *m_Form;
    SetProgram({"var", "a:dint", "begin", "a:=4", "a:=a/0", "a:=1", "end."});
    for (int press = 0; press < 4; ++press)
        Parts(form).Step1->click();
    QCOMPARE(LineColour(*Parts(form).InMemo, 3), Green);
    QCOMPARE(LockState(form), AllLocked);

    QCOMPARE(Press(), (QStringList {"#34 -> 4", "#X05 - process stopped -> 4", "END OF LOG -> -1"}));

    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(LockState(form), NoneLocked);
    // No highlight after the stop: line 3 has its colour back, the failing line none.
    QCOMPARE(LineColours(*Parts(form).InMemo), ExpectedColours(7, -1, Yellow, 4));
    // The watch shows the value before the failing line.
    QCOMPARE(GridRows(*Parts(form).StringGrid1), (QStringList {"Name|Type|Value", "a|dint|4"}));
    QCOMPARE(Press(), OpeningLines);
}

void TStepWalkTest::withoutEndOnePressWritesTheWholeLog_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QList<int>>("unticked");
    QTest::addColumn<QStringList>("log");

    // A program without a reachable "end." gets the two section headers but no variable line
    // between or after them, although a is declared and assigned.
    const QStringList whole = OpeningLines + QStringList {"OUTPUT-Section -> -1", "END OF LOG -> -1"};
    QTest::newRow("no end. line") << QStringList {"var", "a:dint", "begin", "a:=1"} << QList<int> {} << whole;
    QTest::newRow("an empty pane") << QStringList {} << QList<int> {} << whole;
    // The walk reads the lines before the first empty one, as a run does.
    QTest::newRow("end. behind an empty line")
        << QStringList {"var", "a:dint", "begin", "a:=1", "", "end."} << QList<int> {} << whole;
    // Items 0 and 4 switch off the VAR-Section and OUTPUT-Section headers. The start, step-by-step
    // and end lines are written regardless of them.
    QTest::newRow("headers and results unticked")
        << QStringList {"var", "a:dint", "begin", "a:=1"} << QList<int> {0, 4}
        << QStringList {"START OF LOG -> -1", "STEP-BY-STEP -> -1", "END OF LOG -> -1"};
}

void TStepWalkTest::withoutEndOnePressWritesTheWholeLog()
{
    QFETCH(QStringList, program);
    QFETCH(QList<int>, unticked);
    QFETCH(QStringList, log);
    SetProgram(program);
    for (const int item : unticked)
        Parts(*m_Form).CheckListBox1->SetChecked(item, false);

    QCOMPARE(Press(), log);

    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(LockState(*m_Form), NoneLocked);
    // The count comes from the document and not from `program`, because the empty program has no
    // lines while its pane still has one block.
    QCOMPARE(LineColours(*Parts(*m_Form).InMemo), QStringList(Parts(*m_Form).InMemo->document()->blockCount(), Uncoloured));
    // Each press is a walk of its own.
    QCOMPARE(Press(), log);
}

void TStepWalkTest::restoreColourIsTheInputPanesLastAcceptedFontColour_data()
{
    QTest::addColumn<QList<QColor>>("accepted");
    QTest::addColumn<QColor>("cancelled");
    QTest::addColumn<QColor>("restore");

    const QColor white(255, 255, 255);
    const QColor aqua(0, 255, 255);
    // An invalid QColor in the second column means that no dialog is cancelled in that row.
    QTest::newRow("no font accepted") << QList<QColor> {} << QColor() << QColor(255, 255, 0);
    QTest::newRow("a white font accepted") << QList<QColor> {white} << QColor() << white;
    QTest::newRow("white accepted, then aqua cancelled") << QList<QColor> {white} << aqua << white;
    QTest::newRow("white, then aqua accepted") << QList<QColor> {white, aqua} << QColor() << aqua;
}

void TStepWalkTest::restoreColourIsTheInputPanesLastAcceptedFontColour()
{
    QFETCH(QList<QColor>, accepted);
    QFETCH(QColor, cancelled);
    QFETCH(QColor, restore);
    TMainForm& form = *m_Form;
    // Opens the font dialog through FontIn with a runner that acts for the user: it sets font and
    // colour, then accepts or rejects, and returns the dialog's result. The cast is valid only
    // while FontIn opens a TFontDialog.
    const auto choose = [&form](const QColor& colour, bool ok) {
        form.SetDialogRunner([&colour, ok](QDialog& dialog) {
            static_cast<kindra::TFontDialog&>(dialog).SetCurrent(kindra::CourierNew(15), colour);
            ok ? dialog.accept() : dialog.reject();
            return dialog.result();
        });
        Parts(form).FontIn->click();
    };
    for (const QColor& colour : accepted)
        choose(colour, true);
    // The cancelled choice comes last, so a form that took over the colour of a rejected dialog
    // would show aqua where white is expected.
    if (cancelled.isValid())
        choose(cancelled, false);
    SetProgram(FiveLines);

    Parts(form).Step1->click();
    Parts(form).Step1->click();
    QCOMPARE(LineColours(*Parts(form).InMemo), ExpectedColours(5, 1, restore.name()));
    Parts(form).Step2->click();
    QCOMPARE(LineColours(*Parts(form).InMemo), ExpectedColours(5, -1, restore.name(), 2));
}

void TStepWalkTest::aFontAcceptedAfterAWalkColoursTheWalkedLinesToo()
{
    TMainForm& form = *m_Form;
    SetProgram(FiveLines);
    for (int press = 0; press < 6; ++press)
        Parts(form).Step1->click();
    QCOMPARE(LineColours(*Parts(form).InMemo), QStringList(5, Yellow));

    const QColor white(255, 255, 255);
    form.SetDialogRunner([&white](QDialog& dialog) {
        static_cast<kindra::TFontDialog&>(dialog).SetCurrent(kindra::CourierNew(15), white);
        dialog.accept();
        return dialog.result();
    });
    Parts(form).FontIn->click();
    // The walk has already closed, so the yellow it painted must be replaced as well. If only the
    // pane's own text colour changed, the walk's selections would still cover it.
    QCOMPARE(LineColours(*Parts(form).InMemo), QStringList(5, white.name()));
}

void TStepWalkTest::jumpsHighlightTheLineWhereTheCursorLanded_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QList<int>>("greens");

    // One entry per press: the line highlighted after it, -1 for none (the closing press).
    QTest::newRow("if true lands on the then-statement, else on end.")
        << QStringList {"var", "a:dint", "begin", "a:=7", "if", "a>5", "then", "a:=1", "else", "a:=0", "end."}
        << QList<int> {0, 1, 2, 3, 7, 10, -1};
    QTest::newRow("if false lands on the else-statement")
        << QStringList {"var", "a:dint", "begin", "a:=3", "if", "a>5", "then", "a:=1", "else", "a:=0", "end."}
        << QList<int> {0, 1, 2, 3, 9, 10, -1};
    QTest::newRow("until lands on the loop's first line, then on its condition")
        << QStringList {"var", "a:dint", "begin", "a:=2", "repeat", "a:=a-1", "until", "a=0", "end."}
        << QList<int> {0, 1, 2, 3, 4, 5, 5, 7, 8, -1};
}

void TStepWalkTest::jumpsHighlightTheLineWhereTheCursorLanded()
{
    QFETCH(QStringList, program);
    QFETCH(QList<int>, greens);
    SetProgram(program);
    QList<int> seen;
    int previous = -1;
    do {
        Parts(*m_Form).Step1->click();
        const QStringList colours = LineColours(*Parts(*m_Form).InMemo);
        // indexOf returns -1 when no line is green, which is also how the table marks the closing
        // press.
        const int green = static_cast<int>(colours.indexOf(Green));
        QCOMPARE(colours.count(Green), green >= 0 ? 1 : 0);
        // The line of the previous press has its colour back, wherever the cursor went.
        if (previous >= 0 && previous != green)
            QCOMPARE(colours[previous], Yellow);
        seen << green;
        previous = green;
    } while (m_Form->Interpreter().StepPos != 0 && seen.size() < 100);
    QCOMPARE(seen, greens);
}

void TStepWalkTest::linesWithNonAsciiCharactersAreColouredExactly_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<int>("line");
    QTest::addColumn<qint64>("offset");

    // `line` follows the one with non-ASCII characters; its offset counts the pane's
    // characters (UTF-16 code units, as the pane's cursor does), not the bytes of UTF-8.
    QTest::newRow("Cyrillic")
        << QStringList {"var", QStringLiteral(u"\u0431,a:dint"), "begin", "a:=1", "end."} << 2
        << qint64 {15};
    QTest::newRow("Latin accents")
        << QStringList {"var", "a:dint", "begin", QStringLiteral(u"\u00fc:=\u00e4"), "a:=1", "end."} << 4
        << qint64 {26};
    // The emoji is a surrogate pair and counts as two code units, so the second line has 9 + 2 =
    // 11 and the third starts at 5 + 11 = 16.
    QTest::newRow("a character outside the BMP")
        << QStringList {"var", QStringLiteral(u"a,\U0001F600:dint"), "begin", "a:=1", "end."} << 2
        << qint64 {16};
}

void TStepWalkTest::linesWithNonAsciiCharactersAreColouredExactly()
{
    QFETCH(QStringList, program);
    QFETCH(int, line);
    QFETCH(qint64, offset);
    SetProgram(program);
    const auto lines = static_cast<int>(program.size());
    for (int press = 0; press < lines; ++press) {
        Parts(*m_Form).Step1->click();
        // A selection shifted by even one character would colour part of a neighbouring line, and
        // LineColour would then report "mixed" or a colour where "none" is expected.
        QCOMPARE(LineColours(*Parts(*m_Form).InMemo), ExpectedColours(lines, press));
        if (press == line) {
            QCOMPARE(m_Form->LastLineSelection().Offset, offset);
            QCOMPARE(m_Form->LastLineSelection().Length, qint64 {program[line].size() + 2});
        }
    }
    Parts(*m_Form).Step1->click();
    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(LineColours(*Parts(*m_Form).InMemo), QStringList(lines, Yellow));
}

void TStepWalkTest::aJumpPastTheLineAfterEndClosesTheWalkInThatPress_data()
{
    QTest::addColumn<QStringList>("program");
    // Counts the closing press too, so the test makes one press fewer before it compares the
    // closing lines.
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("closing");

    // The cursor lands on line 9, the line right after "end.".
    QTest::newRow("else above end.")
        << QStringList {"var", "a:dint", "begin", "if", "a=0", "then", "a:=1", "else", "end."} << 5
        << QStringList {"OUTPUT-Section -> -1", "vr[a] tp[dint] vl[1] -> -1", "END OF LOG -> -1"};
    // The else-statement would be line 9, three past "end." on 6.
    QTest::newRow("an if whose branch lies beyond end.")
        << QStringList {"var", "a:dint", "begin", "a:=1", "if", "a=2", "end."} << 5
        << QStringList {"start of if-construction -> 4", "end of if -> else -> 9", "OUTPUT-Section -> -1",
               "vr[a] tp[dint] vl[1] -> -1", "END OF LOG -> -1"};
}

void TStepWalkTest::aJumpPastTheLineAfterEndClosesTheWalkInThatPress()
{
    QFETCH(QStringList, program);
    QFETCH(int, presses);
    QFETCH(QStringList, closing);
    SetProgram(program);
    for (int press = 1; press < presses; ++press)
        Parts(*m_Form).Step1->click();
    QCOMPARE(LockState(*m_Form), AllLocked);

    QCOMPARE(Press(), closing);

    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(LockState(*m_Form), NoneLocked);
    QCOMPARE(LineColours(*Parts(*m_Form).InMemo).count(Green), 0);
    // The jump passes over "end." without handling it, so its log line must be missing from the
    // whole log, not just from the last press.
    QVERIFY(!Lines(*Parts(*m_Form).OutMemo).join('\n').contains("END OF PROGRAM BODY"));
    QCOMPARE(Press(), OpeningLines);
}

void TStepWalkTest::aFinishedWalkWritesTheRunsLinesPlusItsHeader_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QString>("categories"); // kindra-cli's --log; empty: all ticked
    QTest::addColumn<QList<int>>("unticked");

    const QStringList workedExample {
        "var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
    const QStringList ifConstruction {
        "var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2", "else", "b:=0", "end."};
    QStringList elseTaken = ifConstruction;
    // a = 3 makes "a>5" false, which turns the same program into the else case.
    elseTaken[3] = "a:=3";
    const QList<int> allTicked;
    QTest::newRow("a repeat loop") << workedExample << QString() << allTicked;
    QTest::newRow("an if, then-statement") << ifConstruction << QString() << allTicked;
    QTest::newRow("an if, else-statement") << elseTaken << QString() << allTicked;
    QTest::newRow("a loop and an if")
        << QStringList {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b",
               "if", "a=b", "then", "c:=1", "else", "c:=0", "end."}
        << QString() << allTicked;
    QTest::newRow("a division by zero")
        << QStringList {"var", "a:dint", "begin", "a:=2", "a:=a/0", "a:=1", "end."} << QString() << allTicked;
    QTest::newRow("lines behind an empty line")
        << QStringList {"var", "a:dint", "begin", "a:=1", "end.", "", "b:=2", "end."} << QString()
        << allTicked;
    // The two columns are opposites: `categories` names what the command line tool logs,
    // `unticked` what the form leaves out. Item 3 is the one category missing from the list, and a
    // change to one column needs the matching change in the other.
    QTest::newRow("structures unticked") << workedExample << "headers,var,assign,results" << QList<int> {3};
    QTest::newRow("all options unticked") << workedExample << "none" << QList<int> {0, 1, 2, 3, 4};
}

void TStepWalkTest::aFinishedWalkWritesTheRunsLinesPlusItsHeader()
{
    QFETCH(QStringList, program);
    QFETCH(QString, categories);
    QFETCH(QList<int>, unticked);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("program.kdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((program.join("\r\n") + "\r\n").toUtf8());
    // Closing writes out the buffered text before the other process opens the file.
    file.close();
    QStringList arguments {"run"};
    if (!categories.isEmpty())
        arguments << "--log" << categories;
    arguments << file.fileName();
    QProcess cli;
    cli.start(QStringLiteral(KINDRA_CLI), arguments);
    // False when the tool could not be started or needs longer than 30 seconds, so a missing
    // executable fails here and not in the comparison.
    QVERIFY(cli.waitForFinished(30000));
    // The output ends with a line break, which would otherwise add an empty last entry that the
    // pane's lines do not have.
    QStringList expected = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Also guards the insert below, which needs at least one entry to put its line behind.
    QVERIFY(!expected.isEmpty());
    // The walk's header stands directly after the START OF LOG line, and it is the only difference
    // allowed between a run and a finished walk.
    expected.insert(1, "STEP-BY-STEP -> -1");

    SetProgram(program);
    for (const int item : unticked)
        Parts(*m_Form).CheckListBox1->SetChecked(item, false);
    QVERIFY(WalkToTheEnd() < 1000);

    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), expected);
}

void TStepWalkTest::steppingStaysOutOfALongRun()
{
    TMainForm& form = *m_Form;
    SetProgram(EndlessLoop);
    bool wasRunning = false;
    QList<bool> lockAfterStep1;
    QList<bool> lockAfterStep2;
    // Starts at -1 so that a timer that never fired cannot pass for the expected 0.
    int32_t stepPos = -1;
    // Context object of both timers. Its destruction at the end of the test cancels the 30 second
    // timer, and because it is declared after the variables the lambdas refer to, it is destroyed
    // before them.
    QObject scope;
    // Fires while Execute's click is still busy with the endless loop. The lambda only records
    // values, because a failing QVERIFY inside it would leave the lambda and not the test.
    QTimer::singleShot(300, &scope, [&] {
        wasRunning = form.RunActive();
        // Step1 is disabled during the run; its handler, reached all the same, must
        // neither open a walk over the run nor unlock anything.
        form.Step1Click();
        stepPos = m_Form->Interpreter().StepPos;
        lockAfterStep1 = LockState(form);
        form.Step2Click();
        lockAfterStep2 = LockState(form);
        // The button itself stops the run.
        Parts(form).Step2->click();
    });
    // Backstop: if Step2 does not end the run, this does, so the endless loop cannot hang the
    // whole test program.
    QTimer::singleShot(30000, &scope, [&] { form.StopRun(); });

    // Returns only after the run has ended, so the checks below see the values the timer recorded
    // in the meantime.
    Parts(form).Execute->click();

    QVERIFY(wasRunning);
    QCOMPARE(stepPos, 0);
    QCOMPARE(lockAfterStep1, AllLocked);
    QCOMPARE(lockAfterStep2, AllLocked);
    QVERIFY(!form.RunActive());
    QCOMPARE(LockState(form), NoneLocked);
    const QStringList log = Lines(*Parts(form).OutMemo);
    QVERIFY(!log.contains("STEP-BY-STEP -> -1"));
    QCOMPARE(log.last(), QStringLiteral("END OF LOG -> -1"));
    // The run and the Step1 handler called during it have coloured nothing: all nine lines still
    // count as "none".
    QCOMPARE(LineColours(*Parts(form).InMemo).count(Uncoloured), EndlessLoop.size());

    // Afterwards Step2 is Stop step-by-step again, and a walk opens as usual.
    QCOMPARE(Press(), OpeningLines);
    Parts(form).Step2->click();
    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QCOMPARE(LockState(form), NoneLocked);
}

QTEST_MAIN(TStepWalkTest)
#include "StepWalkTest.moc"
