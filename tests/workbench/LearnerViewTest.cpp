#include "tests/support/FormParts.h"
#include "workbench/widgets/Appearance.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/InputPane.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>

#include <memory>

using kindra::TInputPane;
using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

using TMarkKind = TInputPane::TMarkKind;
using TMarkSource = TInputPane::TMarkSource;

const QStringList FiveLines {"var", "a:dint", "begin", "a:=5", "end."};

// The faulty programs of the check's stage 3 examples: F puts three kinds in the wrong
// place, I has an unknown line right after "if".
const QStringList ProgramF {"var", "a:dint", "b:=1", "begin", "if", "a:=1", "then", "a:=2", "else", "a<1", "end."};
const QStringList ProgramI {"var", "a:dint", "begin", "if", "a:=5;", "then", "a:=1", "else", "a:=2", "end."};
const QStringList DivisionByZero {"var", "a:dint", "begin", "a:=a/0", "end."};

QStringList NumbersInSight(const TInputPane& pane)
{
    QStringList numbers;
    for (const TInputPane::TGutterRow& row : pane.GutterRows())
        numbers << row.Number;
    return numbers;
}

QList<int> UnreadInSight(const TInputPane& pane)
{
    QList<int> lines;
    for (const TInputPane::TGutterRow& row : pane.GutterRows()) {
        if (row.Unread)
            lines << row.Line;
    }
    return lines;
}

int ArrowLine(const TInputPane& pane)
{
    int line = -1;
    for (const TInputPane::TGutterRow& row : pane.GutterRows()) {
        if (row.Current) {
            if (line >= 0)
                return -2; // two arrows
            line = row.Line;
        }
    }
    return line;
}

// Every marked line as "line:look:codes", e.g. "4:error:#22,#26", read from the rows the
// gutter paints.
QStringList Marks(const TInputPane& pane)
{
    QStringList marks;
    for (const TInputPane::TGutterRow& row : pane.GutterRows()) {
        if (row.Mark)
            marks << QStringLiteral("%1:%2:%3")
                         .arg(row.Line)
                         .arg(*row.Mark == TMarkKind::Error ? "error" : "warning")
                         .arg(pane.MarkCodes(row.Line).join(','));
    }
    return marks;
}

QRect GutterRowRect(const TInputPane& pane, int line)
{
    for (const TInputPane::TGutterRow& row : pane.GutterRows()) {
        if (row.Line == line)
            return QRect(0, row.Top, pane.GutterWidth(), row.Height);
    }
    return {};
}

// What hovering `pos` of `widget` shows: the tooltip's text, empty when none shows.
QString ToolTipAt(QWidget& widget, QPoint pos)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(an earlier tooltip did not go)");
    QHelpEvent event(QEvent::ToolTip, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A tooltip's rich text as the person reads it, without the blank lines around it.
QString Plain(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().trimmed();
}

QVariant Cell(const QTableView& grid, int row, int column, int role = Qt::DisplayRole)
{
    return grid.model()->index(row, column).data(role);
}

// Each row as "name|type|value".
QStringList GridRows(const QTableView& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << Cell(grid, row, column).toString();
        rows << cells.join('|');
    }
    return rows;
}

bool LooksChanged(const QTableView& grid, int row, int column)
{
    return Cell(grid, row, column, Qt::FontRole).value<QFont>().bold()
        && Cell(grid, row, column, Qt::BackgroundRole).isValid();
}

// The letters whose value cell shows as changed. A marked name or type cell, or a cell
// marked only half (bold without background), shows as "?" so that it fails a test.
QStringList ChangedLetters(const QTableView& grid)
{
    QStringList letters;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool any = Cell(grid, row, column, Qt::FontRole).value<QFont>().bold()
                || Cell(grid, row, column, Qt::BackgroundRole).isValid();
            if (!any)
                continue;
            if (column == 2 && row > 0 && LooksChanged(grid, row, column))
                letters << Cell(grid, row, 0).toString();
            else
                letters << QStringLiteral("?");
        }
    }
    return letters;
}

// The rows whose every cell is painted grey, by number.
QList<int> GreyRows(const QTableView& grid)
{
    QList<int> rows;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        bool grey = true;
        for (int column = 0; column < 3; ++column)
            grey = grey && Cell(grid, row, column, Qt::ForegroundRole).value<QColor>() == QColor(150, 150, 150);
        if (grey)
            rows << row;
    }
    return rows;
}

} // namespace

class TLearnerViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gutterNumbersEveryLineAndSetsApartTheUnreadOnes_data();
    void gutterNumbersEveryLineAndSetsApartTheUnreadOnes();
    void typingIntoTheFirstEmptyLineReadsTheLinesBelowAgain();
    void gutterToolTipSaysWhyALineIsNotRead();
    void gutterFollowsThePanesFontAndLineCount();
    void lineNumbersButtonHidesAndShowsTheGutter();

    void doubleClickOnALogLineSelectsItsProgramLine_data();
    void doubleClickOnALogLineSelectsItsProgramLine();

    void findingsMarkTheLinesTheyName_data();
    void findingsMarkTheLinesTheyName();
    void anErrorOutranksAWarningOnItsLine();
    void aWarningMarksTheFirstLineThatDeclaresItsLetter();
    void markAndFindingLineExplainTheirCodesFromErrorLi();
    void aMissingErrorLiIsSaidInTheTooltipWithoutABox();
    void editingAMarkedLineClearsItsMarkAndNothingElse();
    void clearingMarksReachesTheLastMarkedLineAfterMarkedLinesWentAway();

    void walkPointsAtTheLineItReached();
    void watchShowsWhatEachPressChanged_data();
    void watchShowsWhatEachPressChanged();
    void watchShowsWhatARunChangedSinceItsBodyBegan_data();
    void watchShowsWhatARunChangedSinceItsBodyBegan();
    void everyGridCellShowsItsWholeTextInATooltip();
    void theRunBeforesValuesAreGreyedUntilTheWalkDeclaresALetter();
    void aLongRunIsLockedAgainstTheLogAndMarksWhereItWasStopped();

private:
    Parts P() const { return Parts(*m_Form); }
    void SetProgram(const QStringList& lines) { P().InMemo->setPlainText(lines.join('\n')); }
    void Press(QToolButton* button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            button->click();
    }
    // Double-clicks line n of the output pane (every line here fits one row).
    void DoubleClickOutputLine(int64_t n)
    {
        kindra::TOutputView& pane = *P().OutMemo;
        const int spacing = pane.fontMetrics().lineSpacing();
        const int y = static_cast<int>(n - pane.FirstVisibleLine()) * spacing + spacing / 2;
        QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, QPoint(30, y));
    }
    QPoint OutputLinePoint(int64_t n) const
    {
        const int spacing = P().OutMemo->fontMetrics().lineSpacing();
        return QPoint(30, static_cast<int>(n - P().OutMemo->FirstVisibleLine()) * spacing + spacing / 2);
    }

    std::unique_ptr<TMainForm> m_Form;
    int m_DialogsRun = 0;
};

void TLearnerViewTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    // The build tree's copy of the shipped help texts.
    m_Form->SetProgramFolder(QStringLiteral(KINDRA_BUILD_DIR "/app"));
    m_DialogsRun = 0;
    m_Form->SetDialogRunner([this](QDialog&) {
        ++m_DialogsRun;
        return int(QDialog::Accepted);
    });
    m_Form->show();
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

void TLearnerViewTest::cleanup()
{
    QToolTip::hideText();
    m_Form.reset();
}

void TLearnerViewTest::gutterNumbersEveryLineAndSetsApartTheUnreadOnes_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<int>("firstEmpty");
    QTest::addColumn<QList<int>>("unread");

    QTest::newRow("no empty line") << FiveLines << QStringList {"0", "1", "2", "3", "4"} << -1 << QList<int> {};
    QTest::newRow("an empty line inside")
        << QStringList {"var", "a:dint", "begin", "", "a:=5", "end."} << QStringList {"0", "1", "2", "3", "4", "5"}
        << 3 << QList<int> {4, 5};
    QTest::newRow("the first of two empty lines counts")
        << QStringList {"var", "", "x", "", "y"} << QStringList {"0", "1", "2", "3", "4"} << 1 << QList<int> {2, 3, 4};
    QTest::newRow("a line of blanks is not empty")
        << QStringList {"var", " ", "end."} << QStringList {"0", "1", "2"} << -1 << QList<int> {};
    QTest::newRow("an empty pane is one empty line") << QStringList {} << QStringList {"0"} << 0 << QList<int> {};
    QTest::newRow("a final line break adds an empty last line")
        << QStringList {"var", "end.", ""} << QStringList {"0", "1", "2"} << 2 << QList<int> {};
}

void TLearnerViewTest::gutterNumbersEveryLineAndSetsApartTheUnreadOnes()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, numbers);
    QFETCH(int, firstEmpty);
    QFETCH(QList<int>, unread);
    SetProgram(program);
    TInputPane& pane = *P().InMemo;
    QCOMPARE(NumbersInSight(pane), numbers);
    QCOMPARE(pane.FirstEmptyLine(), firstEmpty);
    QCOMPARE(UnreadInSight(pane), unread);

    // Each number stands at its own line's row, top to bottom.
    const std::vector<TInputPane::TGutterRow> rows = pane.GutterRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QTextBlock block = pane.document()->findBlockByNumber(rows[i].Line);
        QCOMPARE(rows[i].Top, pane.cursorRect(QTextCursor(block)).top());
    }

    // Inside the pane's own rectangle: the pane keeps its place, the text starts right
    // of the gutter.
    QCOMPARE(pane.geometry(), QRect(8, 16, 297, 457));
    QVERIFY(pane.GutterWidth() > 0);
    QCOMPARE(pane.viewport()->geometry().left(), pane.GutterWidth());
    QCOMPARE(P().InMemoGutter->geometry(), QRect(0, 0, pane.GutterWidth(), pane.viewport()->height()));
}

void TLearnerViewTest::typingIntoTheFirstEmptyLineReadsTheLinesBelowAgain()
{
    SetProgram({"var", "", "begin", "", "end."});
    TInputPane& pane = *P().InMemo;
    QCOMPARE(UnreadInSight(pane), (QList<int> {2, 3, 4}));

    QTextCursor caret(pane.document()->findBlockByNumber(1));
    pane.setTextCursor(caret);
    QTest::keyClicks(&pane, "a:dint");
    QCOMPARE(pane.FirstEmptyLine(), 3);
    QCOMPARE(UnreadInSight(pane), (QList<int> {4}));

    // Emptying a line above the first empty one makes it the first.
    caret = QTextCursor(pane.document()->findBlockByNumber(0));
    caret.select(QTextCursor::BlockUnderCursor);
    pane.setTextCursor(caret);
    QTest::keyClick(&pane, Qt::Key_Delete);
    QCOMPARE(pane.document()->findBlockByNumber(0).text(), QString());
    QCOMPARE(pane.FirstEmptyLine(), 0);
}

void TLearnerViewTest::gutterToolTipSaysWhyALineIsNotRead()
{
    SetProgram({"var", "a:dint", "begin", "", "a:=5", "end."});
    TInputPane& pane = *P().InMemo;
    QWidget& gutter = *P().InMemoGutter;
    const QString below = ToolTipAt(gutter, GutterRowRect(pane, 4).center());
    QVERIFY2(below.contains(QStringLiteral("No command reads this line")), qPrintable(below));
    QVERIFY2(below.contains(QStringLiteral("empty line 3")), qPrintable(below));
    QCOMPARE(ToolTipAt(gutter, GutterRowRect(pane, 5).center()), below);
    // The tooltip belongs to its line: moving onto another line takes it away.
    const QPoint elsewhere = GutterRowRect(pane, 1).center();
    QMouseEvent move(
        QEvent::MouseMove, elsewhere, gutter.mapToGlobal(elsewhere), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&gutter, &move);
    QTRY_VERIFY(!QToolTip::isVisible());
    const QString empty = ToolTipAt(gutter, GutterRowRect(pane, 3).center());
    QVERIFY2(empty.contains(QStringLiteral("ends at this empty line")), qPrintable(empty));
    QCOMPARE(ToolTipAt(gutter, GutterRowRect(pane, 1).center()), QString());
    // Below the last line there is nothing to say.
    QCOMPARE(ToolTipAt(gutter, QPoint(5, gutter.height() - 3)), QString());
}

void TLearnerViewTest::gutterFollowsThePanesFontAndLineCount()
{
    SetProgram(FiveLines);
    TInputPane& pane = *P().InMemo;
    const int narrow = pane.GutterWidth();
    const int rowStep = pane.GutterRows()[1].Top - pane.GutterRows()[0].Top;

    // As the font dialog or a zoom sets it.
    pane.setFont(kindra::CourierNew(26));
    QVERIFY(pane.GutterWidth() > narrow);
    QCOMPARE(pane.viewport()->geometry().left(), pane.GutterWidth());
    QCOMPARE(P().InMemoGutter->width(), pane.GutterWidth());
    QVERIFY(pane.GutterRows()[1].Top - pane.GutterRows()[0].Top >= 2 * rowStep - 2);

    // Three-digit numbers take a digit more.
    pane.setFont(kindra::CourierNew(13));
    QCOMPARE(pane.GutterWidth(), narrow);
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many << QStringLiteral("a:=%1").arg(i);
    SetProgram(many);
    QCOMPARE(pane.GutterWidth(), narrow + pane.fontMetrics().horizontalAdvance(QLatin1Char('9')));
    QCOMPARE(P().InMemoGutter->width(), pane.GutterWidth());
}

void TLearnerViewTest::lineNumbersButtonHidesAndShowsTheGutter()
{
    QToolButton& button = *P().LineNumbers;
    TInputPane& pane = *P().InMemo;
    QCOMPARE(button.parentWidget(), P().ToolBar1);
    // Last of the gutter's own buttons, before the help for writing a program.
    QCOMPARE(P().ToolBar1->widgetForAction(P().ToolBar1->actions().at(7)), &button);
    QCOMPARE(button.toolTip(), QStringLiteral("Line numbers (Ctrl+Alt+L)"));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.size(), QSize(24, 24));
    QVERIFY(button.isCheckable());
    QVERIFY(button.isChecked());
    QVERIFY(P().InMemoGutter->isVisible());

    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!button.isChecked());
    QVERIFY(!P().InMemoGutter->isVisible());
    QCOMPARE(pane.GutterWidth(), 0);
    QCOMPARE(pane.viewport()->geometry().left(), 0);
    QCOMPARE(pane.geometry(), QRect(8, 16, 297, 457));

    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    QVERIFY(P().InMemoGutter->isVisible());
    QCOMPARE(pane.viewport()->geometry().left(), pane.GutterWidth());

    // The button sits on the input pane's tool bar, which a walk locks.
    SetProgram(FiveLines);
    Press(P().Step1);
    QVERIFY(!button.isEnabled());
    Press(P().Step2);
    QVERIFY(button.isEnabled());
}

void TLearnerViewTest::doubleClickOnALogLineSelectsItsProgramLine_data()
{
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<bool>("walking");
    QTest::addColumn<int>("selected"); // -1: the input pane stays as it was

    QTest::newRow("an assignment's line") << "vr[a] tp[dint] vl[5] -> 3" << false << false << 3;
    QTest::newRow("a finding") << "#26 -> 4" << false << false << 4;
    QTest::newRow("a run's stop") << "#X05 - process stopped -> 3" << false << false << 3;
    QTest::newRow("line zero") << "VAR-Section -> 0" << false << false << 0;
    QTest::newRow("Enter on the selected line") << "#26 -> 4" << true << false << 4;
    QTest::newRow("-> -1 names no line") << "START OF LOG -> -1" << false << false << -1;
    QTest::newRow("a line without an arrow") << "#X01 - process stopped" << false << false << -1;
    QTest::newRow("a help text's topic") << "START OF HELP -> errors" << false << false << -1;
    QTest::newRow("past the end of the pane") << "end of if -> then -> 5" << false << false << -1;
    QTest::newRow("far past the end") << "x -> 2147483647" << false << false << -1;
    QTest::newRow("during a walk") << "#26 -> 4" << false << true << -1;
    QTest::newRow("Enter during a walk") << "#26 -> 4" << true << true << -1;
}

void TLearnerViewTest::doubleClickOnALogLineSelectsItsProgramLine()
{
    QFETCH(QString, logLine);
    QFETCH(bool, byEnter);
    QFETCH(bool, walking);
    QFETCH(int, selected);
    SetProgram(FiveLines);
    kindra::TOutputView& out = *P().OutMemo;
    TInputPane& in = *P().InMemo;
    out.AppendLine("before");
    out.AppendLine(logLine.toUtf8());
    out.AppendLine("after");
    out.Sync();
    const int64_t target = 1;
    if (walking)
        Press(P().Step1);
    out.setFocus();
    const int caretBefore = in.textCursor().position();

    if (byEnter) {
        QTest::mouseClick(out.viewport(), Qt::LeftButton, {}, OutputLinePoint(target));
        QTest::keyClick(&out, Qt::Key_Return);
    } else {
        DoubleClickOutputLine(target);
    }
    // The output pane still selects the line it was clicked on.
    QVERIFY(out.HasSelection());
    QCOMPARE(out.SelectionFirst(), target);
    QCOMPARE(out.SelectionLast(), target);

    if (selected < 0) {
        QCOMPARE(in.textCursor().position(), caretBefore);
        QVERIFY(!in.textCursor().hasSelection());
        QVERIFY(out.hasFocus());
        return;
    }
    QCOMPARE(in.textCursor().blockNumber(), selected);
    QCOMPARE(in.textCursor().selectedText(), FiveLines[selected]);
    QVERIFY(in.hasFocus());
    const QRect caret = in.cursorRect();
    QVERIFY(in.viewport()->rect().contains(caret.center()));
}

void TLearnerViewTest::findingsMarkTheLinesTheyName_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QString>("command"); // "check", "execute" or "walk"
    QTest::addColumn<QStringList>("marks");

    QTest::newRow("check: three kinds misplaced") << ProgramF << "check"
                                                  << QStringList {"2:error:#21", "5:error:#26", "9:error:#25"};
    QTest::newRow("check: two codes on one line") << ProgramI << "check" << QStringList {"4:error:#22,#26"};
    QTest::newRow("check: a second begin")
        << QStringList {"var", "a:dint", "begin", "begin", "a:=1", "end."} << "check" << QStringList {"3:error:#02"};
    QTest::newRow("check: findings of no single line")
        << QStringList {"var", "a:dint", "begin", "if", "a=1", "a:=2", "end."} << "check" << QStringList {};
    QTest::newRow("check: a warning marks the line that declares its letter")
        << QStringList {"var", "a,b:dint", "begin", "a:=1", "end."} << "check" << QStringList {"1:warning:#33[b]"};
    QTest::newRow("check: a correct program") << FiveLines << "check" << QStringList {};
    QTest::newRow("execute: a division by zero") << DivisionByZero << "execute"
                                                 << QStringList {"3:error:#34,#X05"};
    QTest::newRow("execute: a run that ends") << FiveLines << "execute" << QStringList {};
    QTest::newRow("step walk: a division by zero") << DivisionByZero << "walk"
                                                   << QStringList {"3:error:#34,#X05"};
}

void TLearnerViewTest::findingsMarkTheLinesTheyName()
{
    QFETCH(QStringList, program);
    QFETCH(QString, command);
    QFETCH(QStringList, marks);
    SetProgram(program);
    if (command == "check") {
        Press(P().Check);
    } else if (command == "execute") {
        Press(P().Execute);
    } else {
        for (int press = 0; press < 10 && (press == 0 || P().InMemo->isReadOnly()); ++press)
            Press(P().Step1);
        QVERIFY(!P().InMemo->isReadOnly());
    }
    QCOMPARE(Marks(*P().InMemo), marks);

    // Each command replaces its own marks: a second check or run of the same text
    // marks the same lines once, a run leaves the check's marks and a check the run's.
    if (command == "check") {
        Press(P().Check);
        QCOMPARE(Marks(*P().InMemo), marks);
        Press(P().Execute);
        for (const QString& mark : marks) {
            const QStringList codes = mark.section(':', 2).split(',');
            QCOMPARE(P().InMemo->MarkCodes(mark.section(':', 0, 0).toInt()).mid(0, codes.size()), codes);
        }
    } else {
        Press(P().Execute);
        QCOMPARE(Marks(*P().InMemo), marks);
        Press(P().Check);
        for (const QString& mark : marks)
            QVERIFY(P().InMemo->MarkCodes(mark.section(':', 0, 0).toInt()).contains(QStringLiteral("#X05")));
    }
}

void TLearnerViewTest::anErrorOutranksAWarningOnItsLine()
{
    SetProgram(FiveLines);
    TInputPane& pane = *P().InMemo;
    pane.AddMark(1, TMarkSource::Check, TMarkKind::Warning, QStringLiteral("#33[a]"));
    QCOMPARE(Marks(pane), QStringList {"1:warning:#33[a]"});
    pane.AddMark(1, TMarkSource::Run, TMarkKind::Error, QStringLiteral("#34"));
    QCOMPARE(Marks(pane), QStringList {"1:error:#33[a],#34"});
    pane.ClearMarks(TMarkSource::Run);
    QCOMPARE(Marks(pane), QStringList {"1:warning:#33[a]"});
    // Lines that do not exist take no mark.
    pane.AddMark(-1, TMarkSource::Check, TMarkKind::Error, QStringLiteral("#01"));
    pane.AddMark(5, TMarkSource::Check, TMarkKind::Error, QStringLiteral("#01"));
    QCOMPARE(Marks(pane), QStringList {"1:warning:#33[a]"});
}

// A "#33" warning's log line names no line ("-> -1"); its mark stands on the first
// declaration line that names the letter, beside what the other findings mark.
void TLearnerViewTest::aWarningMarksTheFirstLineThatDeclaresItsLetter()
{
    SetProgram({"var", "a,b:dint", "b,c:dint", "begin", "a:=d", "end."});
    const int64_t first = P().OutMemo->LineCount();
    Press(P().Check);
    TInputPane& pane = *P().InMemo;
    QCOMPARE(Marks(pane), (QStringList {"1:warning:#33[b]", "2:warning:#33[c]", "4:error:#32"}));
    QStringList log;
    for (int64_t n = first; n < P().OutMemo->LineCount(); ++n)
        log << P().OutMemo->Line(n);
    for (const char* line : {"#31 -> -1", "#32 -> 4", "#33[b] -> -1", "#33[c] -> -1"})
        QVERIFY2(log.contains(QLatin1String(line)), line);

    const QString tip = Plain(ToolTipAt(*P().InMemoGutter, GutterRowRect(pane, 2).center()));
    QVERIFY2(tip.startsWith(QStringLiteral("#33[x]  A letter declared but never used")), qPrintable(tip));

    // Its line's text changed, the mark goes; the next check puts it back.
    QTextCursor caret(pane.document()->findBlockByNumber(2));
    caret.movePosition(QTextCursor::EndOfBlock);
    pane.setTextCursor(caret);
    QTest::keyClick(&pane, Qt::Key_Space);
    QCOMPARE(Marks(pane), (QStringList {"1:warning:#33[b]", "4:error:#32"}));
    QTest::keyClick(&pane, Qt::Key_Backspace);
    Press(P().Check);
    QCOMPARE(Marks(pane), (QStringList {"1:warning:#33[b]", "2:warning:#33[c]", "4:error:#32"}));
}

void TLearnerViewTest::markAndFindingLineExplainTheirCodesFromErrorLi()
{
    SetProgram(ProgramI);
    const int64_t first = P().OutMemo->LineCount();
    Press(P().Check);
    TInputPane& pane = *P().InMemo;

    // The mark: both codes of the line, each with its meaning and its wrong and right
    // example, and nothing else of the help text.
    const QString mark = Plain(ToolTipAt(*P().InMemoGutter, GutterRowRect(pane, 4).center()));
    for (const char* expected : {"#22  A body line of no known form", "#26  No condition after \"if\"", "Wrong:",
             "Right:", "The check writes:", "  #22 -> 3", "  #26 -> 4", "   3  a := 1"})
        QVERIFY2(mark.contains(QLatin1String(expected)), expected);
    for (const char* foreign : {"START OF HELP", "ERROR CODES", "#21  ", "#23  ", "#27  ", "====="})
        QVERIFY2(!mark.contains(QLatin1String(foreign)), foreign);

    // The finding's own line in the output pane: its code alone.
    QStringList log;
    for (int64_t n = first; n < P().OutMemo->LineCount(); ++n)
        log << P().OutMemo->Line(n);
    const int64_t finding = first + log.indexOf(QStringLiteral("#22 -> 4"));
    QVERIFY(finding >= first);
    QWidget& out = *P().OutMemo->viewport();
    const QString line = Plain(ToolTipAt(out, OutputLinePoint(finding)));
    QVERIFY2(line.startsWith(QStringLiteral("#22  A body line of no known form")), qPrintable(line));
    QVERIFY(line.contains(QStringLiteral("Right:")));
    QVERIFY(!line.contains(QStringLiteral("#26  ")));

    // A stage's verdict is explained too; a line that is no finding shows nothing.
    const int64_t verdict = first + log.indexOf(QStringLiteral("#X03 - process stopped"));
    QVERIFY(Plain(ToolTipAt(out, OutputLinePoint(verdict))).startsWith(QStringLiteral("#X03  The check stopped")));
    QCOMPARE(ToolTipAt(out, OutputLinePoint(first)), QString()); // "START OF LOG"
    QCOMPARE(ToolTipAt(out, QPoint(30, out.height() - 3)), QString());
}

void TLearnerViewTest::aMissingErrorLiIsSaidInTheTooltipWithoutABox()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    m_Form->SetProgramFolder(empty.path());
    SetProgram(ProgramI);
    Press(P().Check);
    const QString tip = Plain(ToolTipAt(*P().InMemoGutter, GutterRowRect(*P().InMemo, 4).center()));
    QVERIFY2(tip.contains(QStringLiteral("#22, #26")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("error.li")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("File not found")), qPrintable(tip));
    QCOMPARE(m_DialogsRun, 0);
}

void TLearnerViewTest::editingAMarkedLineClearsItsMarkAndNothingElse()
{
    SetProgram(ProgramF);
    Press(P().Check);
    TInputPane& pane = *P().InMemo;
    const QStringList checked {"2:error:#21", "5:error:#26", "9:error:#25"};
    QCOMPARE(Marks(pane), checked);

    // A walk colours its lines and gives them their colour back: no text changes.
    Press(P().Step1, 4);
    Press(P().Step2);
    QCOMPARE(Marks(pane), checked);

    // Typing into line 5 clears its mark alone.
    QTextCursor caret(pane.document()->findBlockByNumber(5));
    caret.movePosition(QTextCursor::EndOfBlock);
    pane.setTextCursor(caret);
    QTest::keyClick(&pane, Qt::Key_Space);
    QCOMPARE(Marks(pane), (QStringList {"2:error:#21", "9:error:#25"}));

    // A line inserted above moves the marks with their lines.
    pane.setTextCursor(QTextCursor(pane.document()->findBlockByNumber(1)));
    QTest::keyClick(&pane, Qt::Key_Return);
    QCOMPARE(Marks(pane), (QStringList {"3:error:#21", "10:error:#25"}));
    QTest::keyClick(&pane, Qt::Key_Backspace);
    QCOMPARE(Marks(pane), (QStringList {"2:error:#21", "9:error:#25"}));

    // The check brings back what still fits: "a:=1 " is now an unknown line after "if".
    Press(P().Check);
    QCOMPARE(Marks(pane), (QStringList {"2:error:#21", "5:error:#22,#26", "9:error:#25"}));

    // Replacing the text takes every mark with it.
    Press(P().NewIn);
    SetProgram(ProgramF);
    QCOMPARE(Marks(pane), QStringList {});
}

// Clearing stops walking the lines once it has passed as many marked lines as there
// are: lines that took their marks with them (removed, merged, typed into) must not
// leave it stopping short of the last marked line.
void TLearnerViewTest::clearingMarksReachesTheLastMarkedLineAfterMarkedLinesWentAway()
{
    SetProgram(ProgramF);
    Press(P().Check);
    TInputPane& pane = *P().InMemo;
    QCOMPARE(Marks(pane), (QStringList {"2:error:#21", "5:error:#26", "9:error:#25"}));
    const int last = pane.blockCount() - 1;
    pane.AddMark(last, TMarkSource::Run, TMarkKind::Error, QStringLiteral("#34"));

    // Line 2 removed with its break, line 5 (now 4) merged into the line above it.
    QTextCursor line(pane.document()->findBlockByNumber(2));
    line.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    line.removeSelectedText();
    QTextCursor merge(pane.document()->findBlockByNumber(4));
    merge.deletePreviousChar();
    QCOMPARE(Marks(pane), (QStringList {"7:error:#25", QStringLiteral("%1:error:#34").arg(last - 2)}));

    pane.ClearMarks(TMarkSource::Check);
    QCOMPARE(Marks(pane), (QStringList {QStringLiteral("%1:error:#34").arg(last - 2)}));
    pane.ClearMarks(TMarkSource::Run);
    QCOMPARE(Marks(pane), QStringList {});
    // Marked again, cleared again: the count follows the marks.
    pane.AddMark(last - 2, TMarkSource::Run, TMarkKind::Error, QStringLiteral("#34"));
    pane.ClearMarks(TMarkSource::Run);
    QCOMPARE(Marks(pane), QStringList {});
}

void TLearnerViewTest::walkPointsAtTheLineItReached()
{
    SetProgram(FiveLines);
    TInputPane& pane = *P().InMemo;
    QCOMPARE(ArrowLine(pane), -1);
    // The arrow follows the green line of each press; the closing press shows none.
    for (const int expected : {0, 1, 2, 3, 4, -1}) {
        Press(P().Step1);
        QCOMPARE(ArrowLine(pane), expected);
        QCOMPARE(pane.CurrentLine(), expected);
    }
    Press(P().Step1, 3);
    QCOMPARE(ArrowLine(pane), 2);
    Press(P().Step2);
    QCOMPARE(ArrowLine(pane), -1);
}

void TLearnerViewTest::watchShowsWhatEachPressChanged_data()
{
    QTest::addColumn<QStringList>("earlier"); // a program executed before the walk
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("grid");

    // 0 var, 1 a,b:dint, 2 begin, 3 a:=5, 4 b:=a+2, 5 a:=a, 6 a:=a-5, 7 end.
    const QStringList walk {"var", "a,b:dint", "begin", "a:=5", "b:=a+2", "a:=a", "a:=a-5", "end."};
    const QStringList none;
    const QStringList a {"a"};
    const QStringList b {"b"};
    const QString caption = QStringLiteral("Name|Type|Value");
    const struct {
        const char* Name;
        int Presses;
        QStringList Changed;
        QStringList Grid;
    } presses[] = {
        {"press 1 opens the walk", 1, none, {caption}},
        {"press 2 declares", 2, none, {caption, "a|dint|0", "b|dint|0"}},
        {"press 3 begins the body", 3, none, {caption, "a|dint|0", "b|dint|0"}},
        {"press 4 assigns a", 4, a, {caption, "a|dint|5", "b|dint|0"}},
        {"press 5 assigns b", 5, b, {caption, "a|dint|5", "b|dint|7"}},
        {"press 6 assigns a its own value", 6, none, {caption, "a|dint|5", "b|dint|7"}},
        {"press 7 takes a back to 0", 7, a, {caption, "a|dint|0", "b|dint|7"}},
        {"press 8 reaches end.", 8, none, {caption, "a|dint|0", "b|dint|7"}},
        {"press 9 closes the walk", 9, none, {caption, "a|dint|0", "b|dint|7"}},
    };
    for (const auto& row : presses)
        QTest::newRow(row.Name) << QStringList {} << walk << row.Presses << row.Changed << row.Grid;

    // The grid still shows the run before until the walk first refreshes it.
    const QStringList before {"var", "a,z:dint", "begin", "a:=9", "z:=4", "end."};
    QTest::newRow("after a run: press 1") << before << walk << 1 << none
                                          << QStringList {caption, "a|dint|9", "z|dint|4"};
    QTest::newRow("after a run: press 2 declares") << before << walk << 2 << none
                                                   << QStringList {caption, "a|dint|0", "b|dint|0"};
    QTest::newRow("after a run: press 4 assigns a") << before << walk << 4 << a
                                                    << QStringList {caption, "a|dint|5", "b|dint|0"};
    const QStringList noDeclaration {"var", "begin", "a:=1", "end."};
    QTest::newRow("after a run, no declaration: press 2 begins")
        << before << noDeclaration << 2 << none << QStringList {caption, "a|dint|9", "z|dint|4"};
    QTest::newRow("after a run, no declaration: press 3 empties the grid")
        << before << noDeclaration << 3 << none << QStringList {caption};
}

void TLearnerViewTest::watchShowsWhatEachPressChanged()
{
    QFETCH(QStringList, earlier);
    QFETCH(QStringList, program);
    QFETCH(int, presses);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, grid);
    if (!earlier.isEmpty()) {
        SetProgram(earlier);
        Press(P().Execute);
        QCOMPARE(ChangedLetters(*P().StringGrid1), (QStringList {"a", "z"}));
    }
    SetProgram(program);
    Press(P().Step1, presses);
    QCOMPARE(GridRows(*P().StringGrid1), grid);
    QCOMPARE(ChangedLetters(*P().StringGrid1), changed);
}

void TLearnerViewTest::watchShowsWhatARunChangedSinceItsBodyBegan_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<bool>("watch");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("grid");

    const QStringList program {"var", "a,b,c:dint", "begin", "a:=5", "b:=1", "b:=b-1", "end."};
    const QString caption = QStringLiteral("Name|Type|Value");
    const QStringList grid {caption, "a|dint|5", "b|dint|0", "c|dint|0"};
    QTest::newRow("one run: b went back to 0") << program << true << 1 << QStringList {"a"} << grid;
    QTest::newRow("a second run compares with its own start") << program << true << 2 << QStringList {"a"} << grid;
    QTest::newRow("watch off") << program << false << 1 << QStringList {} << QStringList {caption};
    QTest::newRow("a division by zero stops the run")
        << QStringList {"var", "a,b:dint", "begin", "a:=7", "b:=a/0", "end."} << true << 1 << QStringList {"a"}
        << QStringList {caption, "a|dint|7", "b|dint|0"};
}

void TLearnerViewTest::watchShowsWhatARunChangedSinceItsBodyBegan()
{
    QFETCH(QStringList, program);
    QFETCH(bool, watch);
    QFETCH(int, runs);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, grid);
    SetProgram(program);
    P().CheckListBox2->SetChecked(0, watch);
    Press(P().Execute, runs);
    QCOMPARE(GridRows(*P().StringGrid1), grid);
    QCOMPARE(ChangedLetters(*P().StringGrid1), changed);
}

void TLearnerViewTest::everyGridCellShowsItsWholeTextInATooltip()
{
    SetProgram({"var", "a,b:dint", "begin", "a:=2147483647", "b:=0-2147483647", "b:=b-1", "end."});
    Press(P().Execute);
    QTableView& grid = *P().StringGrid1;
    QCOMPARE(GridRows(grid),
        (QStringList {"Name|Type|Value", "a|dint|2147483647", "b|dint|-2147483648"}));
    QCoreApplication::processEvents(); // the grid lays itself out
    QWidget& cells = *grid.viewport();
    const auto centre = [&grid](int row, int column) { return grid.visualRect(grid.model()->index(row, column)).center(); };
    // Wider than its 55-pixel column: the tooltip shows what the cell cuts off.
    QVERIFY(grid.fontMetrics().horizontalAdvance(QStringLiteral("2147483647")) > grid.columnWidth(2));
    QCOMPARE(ToolTipAt(cells, centre(1, 2)), QStringLiteral("2147483647"));
    QCOMPARE(ToolTipAt(cells, centre(2, 2)), QStringLiteral("-2147483648"));
    QCOMPARE(ToolTipAt(cells, centre(0, 2)), QStringLiteral("Value"));
    QCOMPARE(ToolTipAt(cells, centre(1, 1)), QStringLiteral("dint"));
    QCOMPARE(ToolTipAt(cells, QPoint(5, cells.height() - 3)), QString());
}

// At a walk's first press the grid still shows what the run before left: greyed, its
// texts as they were, until the walk declares its first letter. A look back at such a
// press greys them again.
void TLearnerViewTest::theRunBeforesValuesAreGreyedUntilTheWalkDeclaresALetter()
{
    const QTableView& grid = *P().StringGrid1;
    SetProgram({"var", "a,z:dint", "begin", "a:=9", "z:=4", "end."});
    Press(P().Execute);
    const QStringList earlier {"Name|Type|Value", "a|dint|9", "z|dint|4"};
    QCOMPARE(GridRows(grid), earlier);
    QCOMPARE(GreyRows(grid), QList<int> {});

    SetProgram({"var", "b:dint", "begin", "b:=1", "end."});
    Press(P().Step1);
    QCOMPARE(GridRows(grid), earlier);
    QCOMPARE(GreyRows(grid), (QList<int> {1, 2}));
    QCOMPARE(ChangedLetters(grid), QStringList {});
    Press(P().Step1);
    QCOMPARE(GridRows(grid), (QStringList {"Name|Type|Value", "b|dint|0"}));
    QCOMPARE(GreyRows(grid), QList<int> {});

    // The press looked back at shows what it showed then, greyed as it was.
    m_Form->StepBackClick();
    QCOMPARE(GridRows(grid), earlier);
    QCOMPARE(GreyRows(grid), (QList<int> {1, 2}));
    m_Form->StepForwardClick();
    QCOMPARE(GreyRows(grid), QList<int> {});
    Press(P().Step2);

    // A walk stopped before it declared anything leaves them greyed; the next run that
    // writes the grid makes them its own.
    Press(P().Execute);
    Press(P().Step1);
    Press(P().Step2);
    QCOMPARE(GreyRows(grid), QList<int> {1});
    Press(P().Execute);
    QCOMPARE(GreyRows(grid), QList<int> {});
}

void TLearnerViewTest::aLongRunIsLockedAgainstTheLogAndMarksWhereItWasStopped()
{
    // 4 repeat, 5 a:=a+1, 6 until, 7 0=1: the loop never ends by itself.
    SetProgram({"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."});
    kindra::TOutputView& out = *P().OutMemo;
    TInputPane& in = *P().InMemo;
    bool readOnly = false;
    int caretDuringRun = -1;
    int caretAfterClick = -2;
    QObject scope;
    QTimer::singleShot(300, &scope, [&] {
        readOnly = in.isReadOnly();
        // "vr[a] tp[dint] vl[0] -> 1", the declaration's record, names line 1.
        caretDuringRun = in.textCursor().position();
        out.verticalScrollBar()->setValue(0);
        DoubleClickOutputLine(2);
        caretAfterClick = in.textCursor().position();
        QTest::keyClick(&out, Qt::Key_Escape);
    });
    QTimer::singleShot(30000, &scope, [&] { m_Form->StopRun(); });
    Press(P().Execute);
    QVERIFY(!m_Form->RunActive());
    QVERIFY(readOnly);
    QCOMPARE(out.Line(2), QStringLiteral("vr[a] tp[dint] vl[0] -> 1"));
    QCOMPARE(out.SelectionFirst(), 2); // the double-click reached that line
    QCOMPARE(caretAfterClick, caretDuringRun);

    // The stop names the line the run would have executed next.
    const QString stop = out.Line(out.LineCount() - 2);
    QVERIFY2(stop.startsWith(QStringLiteral("#X05 - process stopped -> ")), qPrintable(stop));
    const int line = stop.section(' ', -1).toInt();
    QVERIFY(line >= 4 && line <= 7);
    QCOMPARE(Marks(in), QStringList {QStringLiteral("%1:error:#X05").arg(line)});
    QCOMPARE(ChangedLetters(*P().StringGrid1), QStringList {"a"});

    // Unlocked again, the same line leads to the program.
    out.verticalScrollBar()->setValue(0);
    DoubleClickOutputLine(2);
    QCOMPARE(in.textCursor().blockNumber(), 1);
    QCOMPARE(in.textCursor().selectedText(), QStringLiteral("a:dint"));
}

QTEST_MAIN(TLearnerViewTest)
#include "LearnerViewTest.moc"
