/*
 * Drives the main window as a person would, by pressing buttons, typing keys and answering
 * dialogs, and compares what the panes, the watch grid and the controls then show. Qt Test calls
 * init() before a test function or data row and cleanup() after it, so ticks, log lines and dialog
 * runners do not carry over. A typical run test fills the input pane with SetProgram(), presses
 * Execute and reads the results back through Lines() and GridRows(). The click returns when the
 * run is over, so tests that look at or interrupt a run start their timers first and go through
 * ExecuteWithWatchdog(). Slots ending in _data supply the rows for the test of the same name.
 */
#include "tests/support/FormParts.h"
#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/dialogs/ColourDialog.h"
#include "workbench/widgets/FlatGroupBox.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/PageControl.h"

#include "interpreter/Host.h"
#include "interpreter/Interpreter.h"
#include "interpreter/RunDriver.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFontInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// Element n of the list is program line n, counted from 0, which is the number the log prints
// after its arrow. The loop takes a from 5 down to 0 in five rounds. The letter b is declared but
// not used, which gives a second grid row and the #33[b] line of the syntax check.
const QStringList WorkedExample {
    "var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};

const QStringList WorkedExampleLog {
    "START OF LOG -> -1",
    "VAR-Section -> 0",
    "vr[a] tp[dint] vl[0] -> 1",
    "vr[b] tp[dint] vl[0] -> 1",
    "START OF PROGRAM BODY -> 2",
    "vr[a] tp[dint] vl[5] -> 3",
    "start of repeat -> 4",
    "vr[a] tp[dint] vl[4] -> 5",
    "jump to start of repeat -> 5",
    "vr[a] tp[dint] vl[3] -> 5",
    "jump to start of repeat -> 5",
    "vr[a] tp[dint] vl[2] -> 5",
    "jump to start of repeat -> 5",
    "vr[a] tp[dint] vl[1] -> 5",
    "jump to start of repeat -> 5",
    "vr[a] tp[dint] vl[0] -> 5",
    "end of repeat -> 7",
    "END OF PROGRAM BODY -> 8",
    "OUTPUT-Section -> -1",
    "vr[a] tp[dint] vl[0] -> -1",
    "vr[b] tp[dint] vl[0] -> -1",
    "END OF LOG -> -1",
};

// The until condition compares two different numbers, so the loop never ends.
const QStringList EndlessLoop {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};

// Goes through the pane's own LineCount() and Line(), so comparing the result with an expected
// list checks the number of lines and their order as well as their text.
QStringList Lines(const kindra::TOutputView& pane)
{
    QStringList lines;
    // The counter is 64 bits wide like the pane's line count, so it cannot wrap before the end of
    // a long log.
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

// Reads the model and not the painted view, so the window need not be shown. Row 0 holds the
// headings, so the first declared letter stands in row 1: CellText(grid, 1, 2) is that letter's
// value.
QString CellText(const QTableView& grid, int row, int column)
{
    return grid.model()->index(row, column).data().toString();
}

// Each row as "name|type|value".
QStringList GridRows(const QTableView& grid)
{
    // The heading row is included, so a grid without letters gives the single entry
    // "Name|Type|Value". Empty cells keep their bars: a row holding nothing but a type t reads
    // "|t|".
    QStringList rows;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        rows << QStringList {CellText(grid, row, 0), CellText(grid, row, 1), CellText(grid, row, 2)}.join(
            '|');
    return rows;
}

// Puts a whole look into one string, so that a single comparison covers it and a failure prints
// both looks in full. The size is taken in pixels: a font sized in points reports -1 here and
// would not match. The colour appears as #rrggbb, for example #ffff00 for the input pane's yellow.
QString FontAndColour(const QFont& font, const QColor& colour)
{
    return QStringLiteral("%1 %2px bold=%3 italic=%4 underline=%5 strikeout=%6 %7")
        .arg(font.family())
        .arg(font.pixelSize())
        .arg(font.bold())
        .arg(font.italic())
        .arg(font.underline())
        .arg(font.strikeOut())
        .arg(colour.name());
}

// Takes the log of a run in one go without keeping it: a digest and a count. The
// program and the options come from the window's own host.
class TDigestHost : public kindra::THost {
public:
    // Keeps a reference to the window's host, so the window must outlive this object.
    explicit TDigestHost(kindra::THost& window)
        : m_Window(window)
    {
    }

    // Fed line by line, so a log of millions of lines needs no memory of its own here.
    QCryptographicHash Digest {QCryptographicHash::Sha1};
    // Lines received so far. Compared apart from the digest, it tells a missing line from a
    // changed one.
    int64_t Count = 0;

    // The line feed goes into the digest too, so that line ends count: without it the lines "ab",
    // "c" and "a", "bc" would give the same digest. Whoever compares with this digest must add the
    // same byte after each line.
    void AppendOutput(std::string_view line) override
    {
        // The view carries its length, since the text of a string_view need not end in a zero
        // byte.
        Digest.addData(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
        Digest.addData("\n");
        ++Count;
    }
    // Program lines and ticks are read from the window at the moment of the run, so the input pane
    // and the options must stay as they were for the run being compared.
    std::string ProgramLine(int32_t n) override { return m_Window.ProgramLine(n); }
    bool LogOptionTicked(int item) override { return m_Window.LogOptionTicked(item); }
    bool WatchTicked() override { return m_Window.WatchTicked(); }
    // The grid's writes are dropped, so a run on this host leaves the window's grid as it was.
    void SetWatchRowCount(int32_t) override { }
    void SetWatchCell(int, int32_t, std::string_view) override { }

private:
    kindra::THost& m_Window;
};

} // namespace

// Qt Test finds the tests through the meta-object: it runs the private slots in the order they are
// declared. Helpers therefore stand in the plain private section below, where they are not taken
// for tests. A _data slot is matched by name, so it has to be renamed together with its test.
class TMainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheDefaults();
    void windowHasItsFixedSizeCaptionAndPlace();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void panesAndListsHaveTheirFontsAndColours_data();
    void panesAndListsHaveTheirFontsAndColours();
    void toolBarsHoldTheirButtonsInOrder_data();
    void toolBarsHoldTheirButtonsInOrder();
    void buttonsShowTheirHintsAndGlyphs_data();
    void buttonsShowTheirHintsAndGlyphs();
    void picturesAreDistinctAndSharpAtEveryDensity();
    void tabMovesTheFocusInItsOrder_data();
    void tabMovesTheFocusInItsOrder();

    void fiveLogoPressesBringPictureZeroBack();
    void newEmptiesTheInputPaneAlone();
    void clearEmptiesTheOutputPaneAlone();
    void settingDialogsChangeOnlyTheirPaneOnOk_data();
    void settingDialogsChangeOnlyTheirPaneOnOk();
    void dialogsRunModallyByDefault();

    void linesCrossTheAdapterAsUtf8();
    void executeWritesTheRunLog_data();
    void executeWritesTheRunLog();
    void executeAppendsBehindWhatThePaneHolds();
    void twoWindowsRunEachItsOwnProgram();
    void watchGridFollowsTheDeclaredLetters_data();
    void watchGridFollowsTheDeclaredLetters();
    void watchGridKeepsItsScrollPositionAcrossRefreshes();
    void watchGridShowsTheNetEffectOfTheCoresWrites();
    void checkWritesItsLinesWhateverTheOptions_data();
    void checkWritesItsLinesWhateverTheOptions();
    void lockDisablesTheNineControlsUntilUnlocked();

    void endlessLoopIsInterrupted_data();
    void endlessLoopIsInterrupted();
    void closingTheWindowDuringARunEndsIt();
    void closingDuringARunAsksAboutAChangedProgramFirst();
    void aFullOutputPaneStopsTheRun();
    void aFullOutputPaneStopsTheRunInsideADeclarationLine();
    void aFullOutputPaneEndsAStepWalk();
    void aFailedWriteOfTheOutputPanesFileStopsTheRunAndKeepsItsLines();
    void aLongRunWritesTheSameLinesAsARunInOneGo();

private:
    // Replaces the whole text, joining the lines so that element n becomes program line n. Text
    // put in this way does not make the window ask about saving when it closes, as
    // closingTheWindowDuringARunEndsIt() relies on; an edit through a text cursor does.
    void SetProgram(const QStringList& lines) { Parts(*m_Form).InMemo->setPlainText(lines.join('\n')); }
    // Presses Execute and waits for it, failing the test if the run had to be stopped
    // by the watchdog.
    void ExecuteWithWatchdog();

    // The window under test. It is null outside init() and cleanup(), and
    // twoWindowsRunEachItsOwnProgram() destroys and replaces it halfway.
    std::unique_ptr<TMainForm> m_Form;
};

// Runs again for each data row, so rows may change ticks, dialogs and capacity without undoing it.
void TMainFormTest::init() { m_Form = std::make_unique<TMainForm>(); }

// Qt Test calls this after a failed test too, so a test that returns early leaves no window behind
// for the next one.
void TMainFormTest::cleanup() { m_Form.reset(); }

// The run lets the event loop turn while click() is still on the stack, which is how the timer
// below, and those a test has started before, get to act during the run. StopRun() ends the run,
// and click() then returns.
void TMainFormTest::ExecuteWithWatchdog()
{
    // Context object of the timer. It is destroyed on return and the pending timer goes with it;
    // otherwise the lambda could fire later and write to a local variable that no longer exists.
    QObject scope;
    bool stoppedByWatchdog = false;
    // Thirty seconds is the limit for a run that should end by itself or by the test's own timers.
    QTimer::singleShot(30000, &scope, [&] {
        stoppedByWatchdog = true;
        m_Form->StopRun();
    });
    Parts(*m_Form).Execute->click();
    // A failure here returns from this helper and marks the test as failed; the calling test still
    // goes on to its next line.
    QVERIFY2(!stoppedByWatchdog, "the run did not end by itself");
}

// Checks the window as init() leaves it, before anything is pressed. Other tests count on these
// defaults, above all on every option being ticked.
void TMainFormTest::startsWithTheDefaults()
{
    TMainForm& form = *m_Form;
    QCOMPARE(Parts(form).PageControl1->currentWidget(), Parts(form).TabSheet3);
    QVERIFY(Parts(form).InMemo->toPlainText().isEmpty());
    QCOMPARE(Parts(form).OutMemo->LineCount(), 0);

    // The position in this list is the item number that Checked(), SetChecked() and
    // LogOptionTicked() take. Item 3, for instance, is the one whose untick removes the repeat
    // lines from the log.
    const QStringList options {"Headers", "VAR-Section", "Appropriations", "Structrures", "Results"};
    QCOMPARE(Parts(form).CheckListBox1->count(), options.size());
    for (int i = 0; i < options.size(); ++i) {
        QCOMPARE(Parts(form).CheckListBox1->item(i)->text(), options[i]);
        QVERIFY(Parts(form).CheckListBox1->Checked(i));
        // Five rows of 17 pixels take 85, which fits into the list's height of 89 without
        // scrolling.
        QCOMPARE(Parts(form).CheckListBox1->visualItemRect(Parts(form).CheckListBox1->item(i)).height(), 17);
    }
    QCOMPARE(Parts(form).CheckListBox2->count(), 1);
    QCOMPARE(Parts(form).CheckListBox2->item(0)->text(), QStringLiteral("Enable"));
    QVERIFY(Parts(form).CheckListBox2->Checked(0));

    QTableView& grid = *Parts(form).StringGrid1;
    QCOMPARE(grid.model()->columnCount(), 3);
    // The headings are an ordinary row of the model, so a grid that shows no letters still has one
    // row.
    QCOMPARE(GridRows(grid), QStringList {"Name|Type|Value"});
    QCOMPARE(grid.columnWidth(0), 35);
    QCOMPARE(grid.columnWidth(1), 35);
    QCOMPARE(grid.columnWidth(2), 55);
    QCOMPARE(grid.rowHeight(0), 18);
    // Editing is barred twice: the view starts no editor, and the heading cells themselves are not
    // flagged as editable.
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < 3; ++column)
        QVERIFY(!(grid.model()->index(0, column).flags() & Qt::ItemIsEditable));

    QCOMPARE(form.LogoPicture(), 0);
    // Equal cache keys mean that the button shows the very icon from the list, not a separate one
    // that looks like it.
    QCOMPARE(Parts(form).ToolButton1->icon().cacheKey(), form.LogoPictures().Picture(0).cacheKey());
    // The hint as the window gives it, with its key, as every command's button shows its keys.
    QCOMPARE(Parts(form).ToolButton1->toolTip(), QStringLiteral("Change logo (Ctrl+Alt+G)"));
    QCOMPARE(Parts(form).ToolButton1->accessibleName(), QStringLiteral("Change logo"));
    QVERIFY(!Parts(form).InMemo->isReadOnly());
    QVERIFY(!form.RunActive());
}

void TMainFormTest::windowHasItsFixedSizeCaptionAndPlace()
{
    TMainForm& form = *m_Form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Kindra"));
    QCOMPARE(form.size(), QSize(785, 541));
    // Minimum and maximum equal to the size are what keeps the window from being resized.
    QCOMPARE(form.minimumSize(), QSize(785, 541));
    QCOMPARE(form.maximumSize(), QSize(785, 541));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    // Both centres are rounded to whole pixels, so the distance may be off by one in x and one in
    // y, hence the 2.
    const QPoint offset = form.geometry().center() - form.screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, "the window is not centred on the screen");
}

// Rectangles are relative to the parent named in the row. The middle column shows how they fit:
// GroupBox3 runs from 56 to 169, GroupBox5 from 176 to 329 and GroupBox4 from 336 to 537, which is
// also where the two outer boxes end (56 + 481). The caption is empty for controls that are not
// group boxes.
void TMainFormTest::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("PageControl1") << "PageControl1"
                                  << "MainForm" << QRect(0, 0, 785, 54) << "";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "MainForm" << QRect(0, 56, 313, 481) << "Input Memo";
    QTest::newRow("InMemo") << "InMemo"
                            << "GroupBox1" << QRect(8, 16, 297, 457) << "";
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "MainForm" << QRect(312, 56, 161, 113) << "Log Options";
    QTest::newRow("CheckListBox1") << "CheckListBox1"
                                   << "GroupBox3" << QRect(8, 16, 145, 89) << "";
    QTest::newRow("GroupBox5") << "GroupBox5"
                               << "MainForm" << QRect(312, 176, 161, 153) << "Logo";
    QTest::newRow("ToolBar5") << "ToolBar5"
                              << "GroupBox5" << QRect(1, 14, 159, 135) << "";
    QTest::newRow("ToolButton1") << "ToolButton1"
                                 << "ToolBar5" << QRect(0, 0, 159, 135) << "";
    QTest::newRow("GroupBox4") << "GroupBox4"
                               << "MainForm" << QRect(312, 336, 161, 201) << "Watch";
    QTest::newRow("CheckListBox2") << "CheckListBox2"
                                   << "GroupBox4" << QRect(8, 16, 145, 17) << "";
    QTest::newRow("StringGrid1") << "StringGrid1"
                                 << "GroupBox4" << QRect(8, 40, 145, 153) << "";
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "MainForm" << QRect(472, 56, 312, 481) << "Output Memo";
    QTest::newRow("OutMemo") << "OutMemo"
                             << "GroupBox2" << QRect(8, 16, 297, 457) << "";
    for (const char* bar : {"ToolBar1", "ToolBar2", "ToolBar3", "ToolBar4"}) {
        // The digit at the end of the bar's name picks the page it stands on: "ToolBar3" gives
        // "TabSheet3".
        const QString sheet = QStringLiteral("TabSheet%1").arg(QLatin1String(bar).back());
        QTest::newRow(bar) << bar << sheet << QRect(0, 0, 777, 29) << "";
    }
}

// The control is looked up by name at any depth below the window, so the parent's name has to be
// checked separately; a right rectangle in the wrong parent would otherwise pass.
void TMainFormTest::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    const auto* control = m_Form->findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    // Only group boxes have a title to compare; for other controls the caption column is not used.
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        QCOMPARE(box->title(), caption);
}

// Sizes are pixels. The output pane is the one with red text; the other four are yellow on the
// same dark blue ground, which the test checks as a constant.
void TMainFormTest::panesAndListsHaveTheirFontsAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QColor>("text");

    QTest::newRow("InMemo") << "InMemo" << 13 << QColor(255, 255, 0);
    QTest::newRow("CheckListBox1") << "CheckListBox1" << 15 << QColor(255, 255, 0);
    QTest::newRow("CheckListBox2") << "CheckListBox2" << 15 << QColor(255, 255, 0);
    QTest::newRow("StringGrid1") << "StringGrid1" << 13 << QColor(255, 255, 0);
    QTest::newRow("OutMemo") << "OutMemo" << 13 << QColor(255, 0, 0);
}

void TMainFormTest::panesAndListsHaveTheirFontsAndColours()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(QColor, text);
    const auto* control = m_Form->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(control->font().pixelSize(), pixels);
    // Where Courier New is missing, the substitute must still be fixed-pitch.
    QVERIFY(QFontInfo(control->font()).fixedPitch());
    QCOMPARE(control->palette().color(QPalette::Base), QColor(0, 0, 128));
    QCOMPARE(control->palette().color(QPalette::Text), text);
    // The lists are disabled during a run, so the disabled text colour has to match the normal one
    // or they would change their look while locked.
    QCOMPARE(control->palette().color(QPalette::Disabled, QPalette::Text), text);
    // The output pane reports a text colour of its own besides the palette's; the two must agree.
    if (const auto* pane = qobject_cast<const kindra::TOutputView*>(control))
        QCOMPARE(pane->TextColour(), text);

    // The window's own font must not be fixed-pitch, so a substitute taken from the panes' family
    // would show here.
    QCOMPARE(m_Form->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(m_Form->font().pixelSize(), 11);
    QVERIFY(!QFontInfo(m_Form->font()).fixedPitch());
}

// The control lists give the actions of a bar from left to right, with separators and hidden bars
// included. The page number is the tab's index, from 0.
void TMainFormTest::toolBarsHoldTheirButtonsInOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("controls");

    QTest::newRow("Input Memo") << 0 << "Input Memo"
                                << "ToolBar1"
                                << QStringList {"NewIn", "OpenIn", "SaveIn", "PrintIn", "ToolButton5",
                                       "BackIn", "FontIn", "LineNumbers", "KeywordColours", "TypingHelp",
                                       "EditSeparator", "InsertStructure"};
    QTest::newRow("Output Memo") << 1 << "Output Memo"
                                 << "ToolBar2"
                                 << QStringList {
                                        "Clear", "SaveOut", "PrintOut", "ToolButton10", "BackOut", "FontOut"};
    QTest::newRow("Program") << 2 << "Program"
                             << "ToolBar3"
                             << QStringList {
                                    "Normalize", "Check", "ToolButton17", "Execute", "Step1", "Step2", "RunSlowly",
                                    "Flowchart", "Trace", "Predict", "SpeedBar", "PredictBar"};
    QTest::newRow("Help") << 3 << "Help"
                          << "ToolBar4" << QStringList {"Commands", "Errors", "About"};
}

void TMainFormTest::toolBarsHoldTheirButtonsInOrder()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(QString, bar);
    QFETCH(QStringList, controls);
    QCOMPARE(Parts(*m_Form).PageControl1->count(), 4);
    QCOMPARE(Parts(*m_Form).PageControl1->tabText(page), caption);
    QCOMPARE(Parts(*m_Form).PageControl1->tabBar()->tabRect(page).width(), 80);
    QVERIFY(Parts(*m_Form).PageControl1->tabIcon(page).isNull());
    auto* toolBar = m_Form->findChild<QToolBar*>(bar);
    QVERIFY(toolBar != nullptr);
    // The bar must be a direct child of the page widget at that index, which ties the tab's
    // caption to its content.
    QCOMPARE(toolBar->parentWidget(), Parts(*m_Form).PageControl1->widget(page));
    QStringList found;
    for (QAction* action : toolBar->actions()) {
        // The names belong to the widgets the bar made or holds for its actions, not to the
        // actions, so each action is followed to its widget.
        QWidget* control = toolBar->widgetForAction(action);
        found << control->objectName();
        // Run slowly's speed bar stands behind the buttons only while it goes on, predict
        // mode's bar only while it is on.
        if (control->objectName() == QLatin1String("SpeedBar") || control->objectName() == QLatin1String("PredictBar")) {
            // These two are counted in the order but have no fixed button size to check, so the
            // loop goes on to the next action.
            QVERIFY(!action->isVisible() && !control->isVisible());
            continue;
        }
        // Anything on the bar that is not a tool button is taken for a separator, 8 pixels wide
        // where a button has 24.
        const bool separator = qobject_cast<QToolButton*>(control) == nullptr;
        QCOMPARE(control->size(), separator ? QSize(8, 24) : QSize(24, 24));
    }
    // Comparing the whole list once catches a missing, an added and a moved control alike.
    QCOMPARE(found, controls);
}

// The glyph is an index into Glyphs(). Buttons with the same job on the input and output pages
// share one, such as 2 for both Save buttons, and New and Clear share 0. The indexes run from 0 to
// 13, which agrees with the 14 pictures that picturesAreDistinctAndSharpAtEveryDensity() expects.
void TMainFormTest::buttonsShowTheirHintsAndGlyphs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("glyph");

    const struct {
        const char* Name;
        const char* Hint;
        int Glyph;
    } buttons[] = {
        {"NewIn", "New", 0},
        {"OpenIn", "Open", 1},
        {"SaveIn", "Save", 2},
        {"PrintIn", "Print", 3},
        {"BackIn", "Background settings", 4},
        {"FontIn", "Font settings", 5},
        {"Clear", "Clear", 0},
        {"SaveOut", "Save", 2},
        {"PrintOut", "Print", 3},
        {"BackOut", "Background settings", 4},
        {"FontOut", "Font settings", 5},
        {"Normalize", "Normalize", 6},
        {"Check", "Syntax check", 7},
        {"Execute", "Execute", 8},
        {"Step1", "Step-by-step", 9},
        {"Step2", "Stop step-by-step", 10},
        {"Commands", "Commands", 11},
        {"Errors", "Errors", 12},
        {"About", "About", 13},
    };
    for (const auto& button : buttons)
        QTest::newRow(button.Name) << button.Name << button.Hint << button.Glyph;
}

void TMainFormTest::buttonsShowTheirHintsAndGlyphs()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(int, glyph);
    auto* button = m_Form->findChild<QToolButton*>(name);
    QVERIFY(button != nullptr);
    // The hint is the command's name; the tooltip adds its keys, if it has any
    // (KeysTest.cpp).
    QVERIFY(button->defaultAction() != nullptr);
    QCOMPARE(button->defaultAction()->text(), hint);
    // A longer tooltip passes only if the hint is followed by a space and a bracket. With a bare
    // prefix test, "Savepoint" would pass for "Save".
    QVERIFY2(button->toolTip() == hint || button->toolTip().startsWith(hint + " ("), qPrintable(button->toolTip()));
    QCOMPARE(button->icon().cacheKey(), m_Form->Glyphs().Picture(glyph).cacheKey());
    QCOMPARE(button->iconSize(), QSize(16, 16));
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Looks at the window's two picture lists: the button glyphs and the logo pictures that the logo
// button steps through.
void TMainFormTest::picturesAreDistinctAndSharpAtEveryDensity()
{
    struct TList {
        // A reference, so the window's own list is examined and not a copy.
        const kindra::TImageList& List;
        int Count;
        QSize Size;
    };
    const TList lists[] = {{m_Form->Glyphs(), 14, {16, 16}}, {m_Form->LogoPictures(), 5, {145, 129}}};
    for (const TList& list : lists) {
        QCOMPARE(list.List.Count(), list.Count);
        QCOMPARE(list.List.Size(), list.Size);
        QList<QImage> seen;
        for (int i = 0; i < list.Count; ++i) {
            // At density 2 a 16 by 16 glyph must give a 32 by 32 pixmap and a 145 by 129 logo one
            // of 290 by 258.
            for (const qreal density : {1.0, 2.0}) {
                const QPixmap pixmap = list.List.Picture(i).pixmap(list.Size, density);
                // Drawn for the density, not scaled up from a smaller bitmap.
                QCOMPARE(pixmap.size(), list.Size * density);
            }
            const QImage image = list.List.Picture(i).pixmap(list.Size).toImage();
            // Compares pixels. The list of seen images starts afresh for each picture list, so
            // glyphs are compared with glyphs and logos with logos.
            QVERIFY2(!seen.contains(image), qPrintable(QStringLiteral("picture %1 repeats another").arg(i)));
            seen << image;
            bool drawn = false;
            // One pixel that is not fully transparent is enough. Both loop conditions test the
            // flag, so the search stops there.
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(QStringLiteral("picture %1 is empty").arg(i)));
        }
    }
    QCOMPARE(m_Form->windowIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

// The order starts with the pane that has the focus before the first key and ends where the round
// closes, so a list of n names stands for n - 1 presses. The Program page has 17 names and so
// takes 16 presses. PageControl1 stands for its tab bar.
void TMainFormTest::tabMovesTheFocusInItsOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("walk");
    QTest::addColumn<bool>("findBar");
    QTest::addColumn<QStringList>("order");

    // The panes and lists as they always stood, then the buttons of the page shown and
    // the logo button; round to the input pane.
    const QStringList panes {"InMemo", "OutMemo", "CheckListBox1", "PageControl1", "StringGrid1", "CheckListBox2"};
    QTest::newRow("Program page") << 2 << false << false
                                  << panes + QStringList {"Normalize", "Check", "Execute", "Step1", "Step2",
                                                 "RunSlowly", "Flowchart", "Trace", "Predict", "ToolButton1", "InMemo"};
    QTest::newRow("Input Memo page") << 0 << false << false
                                     << panes + QStringList {"NewIn", "OpenIn", "SaveIn", "PrintIn", "BackIn",
                                                    "FontIn", "LineNumbers", "KeywordColours", "TypingHelp",
                                                    "InsertStructure", "ToolButton1", "InMemo"};
    QTest::newRow("Output Memo page") << 1 << false << false
                                      << panes + QStringList {"Clear", "SaveOut", "PrintOut", "BackOut", "FontOut",
                                                     "ToolButton1", "InMemo"};
    QTest::newRow("Help page") << 3 << false << false
                               << panes + QStringList {"Commands", "Errors", "About", "ToolButton1", "InMemo"};
    // Locked controls are passed over.
    QTest::newRow("during a walk") << 2 << true << false
                                   << QStringList {"InMemo", "OutMemo", "PageControl1", "StringGrid1", "Step1",
                                          "Step2", "RunSlowly", "Flowchart", "Trace", "Predict", "ToolButton1", "InMemo"};
    QTest::newRow("with the find bar open")
        << 3 << false << true
        << QStringList {"InMemo", "OutMemo", "FindText", "FindCase", "FindPrevious", "FindNext", "FindClose",
               "CheckListBox1", "PageControl1", "StringGrid1", "CheckListBox2", "Commands", "Errors", "About",
               "ToolButton1", "InMemo"};
}

// Walks the whole round forward and then back, writing down the focused widget after each key, and
// compares the complete lists, so a failure shows the entire path.
void TMainFormTest::tabMovesTheFocusInItsOrder()
{
    QFETCH(int, page);
    QFETCH(bool, walk);
    QFETCH(bool, findBar);
    QFETCH(QStringList, order);
    // The walk row needs a program for Step1 to step through.
    SetProgram(WorkedExample);
    m_Form->show();
    // Qt moves the keyboard focus only within an active window, so the keys must wait until this
    // window is one.
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    Parts(*m_Form).PageControl1->setCurrentIndex(page);
    if (walk)
        Parts(*m_Form).Step1->click();
    if (findBar)
        Parts(*m_Form).FindBar->Open();
    // The focus sits on the tab bar inside the page control; it is reported under the control's
    // name, so that the expected lists can use that name.
    const auto focusName = [this] {
        QWidget* focus = QApplication::focusWidget();
        return focus == Parts(*m_Form).PageControl1->tabBar() ? QStringLiteral("PageControl1") : focus->objectName();
    };
    // Opening the find bar or pressing Step1 may have moved the focus, so the start is set after
    // both.
    Parts(*m_Form).InMemo->setFocus();
    QStringList forward {focusName()};
    for (qsizetype press = 1; press < order.size(); ++press) {
        // The focused widget is asked for anew at each press, since the key has to go where the
        // previous one moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusName();
    }
    QCOMPARE(forward, order);
    // Shift+Tab goes the same way back.
    QStringList backward {focusName()};
    // Qt delivers Shift+Tab as Key_Backtab. Names are put in front, so the backward walk, which
    // starts at the last entry, comes out in the forward order and can be compared with the same
    // list.
    for (qsizetype press = 1; press < order.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(focusName());
    }
    QCOMPARE(backward, order);
}

// A new window shows picture 0, so the five presses give 1, 2, 3, 4 and then 0 again.
void TMainFormTest::fiveLogoPressesBringPictureZeroBack()
{
    for (const int expected : {1, 2, 3, 4, 0}) {
        Parts(*m_Form).ToolButton1->click();
        QCOMPARE(m_Form->LogoPicture(), expected);
        QCOMPARE(Parts(*m_Form).ToolButton1->icon().cacheKey(), m_Form->LogoPictures().Picture(expected).cacheKey());
    }
}

void TMainFormTest::newEmptiesTheInputPaneAlone()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    // Unticked after the run, so that the tick differs from its default; New resetting the options
    // would then show.
    Parts(*m_Form).CheckListBox1->SetChecked(3, false);
    const QStringList log = Lines(*Parts(*m_Form).OutMemo);
    const QStringList grid = GridRows(*Parts(*m_Form).StringGrid1);

    Parts(*m_Form).NewIn->click();

    QVERIFY(Parts(*m_Form).InMemo->toPlainText().isEmpty());
    // An empty document still has one block, so 1 is the count for no text at all.
    QCOMPARE(Parts(*m_Form).InMemo->document()->blockCount(), 1);
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), log);
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), grid);
    QVERIFY(!Parts(*m_Form).CheckListBox1->Checked(3));
    QVERIFY(Parts(*m_Form).CheckListBox1->Checked(2));
    // The interpreter keeps the table of the last run, indexed by letter from a = 0: a has reached
    // 0 at the end of its loop, and b is still declared.
    QCOMPARE(m_Form->Interpreter().VariableTable.Values[0], 0);
    QVERIFY(m_Form->Interpreter().VariableTable.Declared[1]);
}

void TMainFormTest::clearEmptiesTheOutputPaneAlone()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    const QStringList grid = GridRows(*Parts(*m_Form).StringGrid1);

    Parts(*m_Form).Clear->click();

    QCOMPARE(Parts(*m_Form).OutMemo->LineCount(), 0);
    // The byte count has to go back to nothing along with the line count.
    QCOMPARE(Parts(*m_Form).OutMemo->Bytes(), 0);
    // The input pane and the grid are compared with their state before the press, since Clear
    // belongs to the output pane.
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), WorkedExample.join('\n'));
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), grid);
    // The pane takes lines again after a clear.
    Parts(*m_Form).Execute->click();
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), WorkedExampleLog);
}

// Four commands with two answers each give eight rows, each on a new window, so that no earlier
// choice is remembered.
void TMainFormTest::settingDialogsChangeOnlyTheirPaneOnOk_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("accepted");
    for (const char* command : {"BackIn", "BackOut", "FontIn", "FontOut"}) {
        QTest::addRow("%s, OK", command) << command << true;
        QTest::addRow("%s, Cancel", command) << command << false;
    }
}

// Opens the command's dialog twice. The first time something is picked and the dialog is accepted
// or rejected; then all four looks are compared with those before. The second time nothing is
// picked, to see what the dialog starts from. In the row "BackIn, OK" the input pane goes from
// #000080 to #008000 and the dialog starts at #008000 next time; on Cancel both stay at #000080.
void TMainFormTest::settingDialogsChangeOnlyTheirPaneOnOk()
{
    QFETCH(QString, command);
    QFETCH(bool, accepted);
    TMainForm& form = *m_Form;

    // What each command shows on its pane, what the test picks in its dialog, and what
    // the dialog holds as its choice.
    struct TSetting {
        QToolButton* Button;
        // Reads the look from the pane at the time of the call, so the same function serves before
        // and after the press.
        std::function<QString()> Pane;
        std::function<void(QDialog&)> Pick;
        // Must give text of the same form as Pane, since the two are compared directly.
        std::function<QString(QDialog&)> Choice;
        QString Start; // the dialog's choice before any OK
    };
    const QColor green(0, 128, 0);
    // Family, size, weight, underline and, with lime, the colour all differ from the panes'
    // defaults, so a part that is not carried over shows.
    QFont picked(QStringLiteral("Liberation Serif"));
    picked.setPixelSize(20);
    picked.setBold(true);
    picked.setUnderline(true);
    const QColor lime(0, 255, 0);
    // The cast is unchecked: it holds because the table below pairs colour functions with the Back
    // commands and font functions with the Font commands.
    const auto colourPick
        = [green](QDialog& dialog) { static_cast<kindra::TColourDialog&>(dialog).SetCurrentColour(green); };
    const auto colourChoice
        = [](QDialog& dialog) { return static_cast<kindra::TColourDialog&>(dialog).CurrentColour().name(); };
    const auto fontPick = [picked, lime](QDialog& dialog) {
        static_cast<kindra::TFontDialog&>(dialog).SetCurrent(picked, lime);
    };
    const auto fontChoice = [](QDialog& dialog) {
        auto& fonts = static_cast<kindra::TFontDialog&>(dialog);
        return FontAndColour(fonts.CurrentFont(), fonts.CurrentColour());
    };
    const QString startIn = FontAndColour(kindra::CourierNew(13), QColor(255, 255, 0));
    const QString startOut = FontAndColour(kindra::CourierNew(13), QColor(255, 0, 0));
    // The functions capture the window by reference, so they must not outlive this test's window.
    const std::map<QString, TSetting> settings {
        {"BackIn",
            {Parts(form).BackIn, [&] { return Parts(form).InMemo->palette().color(QPalette::Base).name(); }, colourPick,
                colourChoice, QColor(0, 0, 128).name()}},
        {"BackOut",
            {Parts(form).BackOut, [&] { return Parts(form).OutMemo->Background().name(); }, colourPick, colourChoice,
                QColor(0, 0, 128).name()}},
        {"FontIn",
            {Parts(form).FontIn,
                [&] {
                    return FontAndColour(Parts(form).InMemo->font(), Parts(form).InMemo->palette().color(QPalette::Text));
                },
                fontPick, fontChoice, startIn}},
        {"FontOut",
            {Parts(form).FontOut, [&] { return FontAndColour(Parts(form).OutMemo->font(), Parts(form).OutMemo->TextColour()); },
                fontPick, fontChoice, startOut}},
    };
    const TSetting& setting = settings.at(command);
    QString pickedChoice;
    // Takes the place of the window's modal run, so the dialog is answered at once, without being
    // shown or waiting in an event loop. The return value tells the window whether OK or Cancel
    // was chosen.
    form.SetDialogRunner([&](QDialog& dialog) {
        setting.Pick(dialog);
        // Read back from the dialog and not taken from the constants above, so the pane is held to
        // what the dialog really had as its choice.
        pickedChoice = setting.Choice(dialog);
        if (accepted)
            dialog.accept();
        else
            dialog.reject();
        return dialog.result();
    });
    // Every pane's look, so that a command touching the wrong pane shows.
    std::map<QString, QString> before;
    // Has to be taken before the press, as the functions read the live panes.
    for (const auto& [name, other] : settings)
        before[name] = other.Pane();

    setting.Button->click();

    // The one pane that may differ is the command's own, and only after OK. A rejected pick must
    // leave even that one alone.
    for (const auto& [name, other] : settings) {
        if (name == command && accepted)
            QCOMPARE(other.Pane(), pickedChoice);
        else
            QCOMPARE(other.Pane(), before[name]);
    }
    // The next run starts from the last accepted choice.
    QString nextStart;
    // Reads the choice before touching anything, then rejects, so this second run changes no pane.
    form.SetDialogRunner([&](QDialog& dialog) {
        nextStart = setting.Choice(dialog);
        dialog.reject();
        return dialog.result();
    });
    setting.Button->click();
    QCOMPARE(nextStart, accepted ? pickedChoice : setting.Start);
}

// Sets no dialog runner, unlike the other dialog tests, so the window's default way of running a
// dialog is what gets exercised.
void TMainFormTest::dialogsRunModallyByDefault()
{
    // The window's own way of running a dialog: modal, answered here from a timer
    // as a person would answer it.
    QObject scope;
    bool answered = false;
    // The click below does not return until the dialog closes, so the answer must be queued first;
    // the zero timer fires in the dialog's own event loop.
    QTimer::singleShot(0, &scope, [&] {
        // If no colour dialog is open at that moment, the flag stays false and the test fails
        // further down.
        auto* dialog = qobject_cast<kindra::TColourDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->SetCurrentColour(QColor(255, 0, 0));
        answered = true;
        dialog->accept();
    });
    // Closes a dialog that nobody answered after ten seconds, so that the test fails instead of
    // waiting for ever.
    QTimer::singleShot(10000, &scope, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    Parts(*m_Form).BackIn->click();
    QVERIFY(answered);
    QCOMPARE(Parts(*m_Form).InMemo->palette().color(QPalette::Base), QColor(255, 0, 0));
}

// Calls the window's host directly, as the interpreter does, and checks both directions: pane text
// out as UTF-8 bytes, and UTF-8 bytes in as pane text.
void TMainFormTest::linesCrossTheAdapterAsUtf8()
{
    kindra::THost& host = m_Form->Interpreter().Host;
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral(u"var\n\u0431,a:dint\n\nbegin"));
    // U+0431 is one character in the pane but the two bytes D0 B1 in the program line.
    QCOMPARE(host.ProgramLine(1), std::string("\xd0\xb1,a:dint"));
    QCOMPARE(host.ProgramLine(2), std::string());
    QCOMPARE(host.ProgramLine(3), std::string("begin"));
    QCOMPARE(host.ProgramLine(4), std::string());
    QCOMPARE(host.ProgramLine(-1), std::string());

    host.AppendOutput("\xd0\xbf\xd1\x80\xd0\xb8 -> 1");
    QCOMPARE(Parts(*m_Form).OutMemo->Line(0), QStringLiteral(u"\u043f\u0440\u0438 -> 1"));

    // One option is unticked and its neighbour left alone, which shows that the item number
    // reaches the right row.
    Parts(*m_Form).CheckListBox1->SetChecked(2, false);
    Parts(*m_Form).CheckListBox2->SetChecked(0, false);
    QVERIFY(host.LogOptionTicked(1));
    QVERIFY(!host.LogOptionTicked(2));
    QVERIFY(!host.WatchTicked());
}

// The unticked column lists the options to turn off, starting from a window where all five are on.
void TMainFormTest::executeWritesTheRunLog_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QList<int>>("unticked");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("grid");

    QTest::newRow("the worked example") << WorkedExample << QList<int> {} << WorkedExampleLog
                                        << QStringList {"Name|Type|Value", "a|dint|0", "b|dint|0"};
    QStringList withoutStructures = WorkedExampleLog;
    // Takes out the six lines that mention repeat: the start, four jumps and the end. The other 16
    // must come out unchanged and in the same order.
    withoutStructures.removeIf([](const QString& line) { return line.contains("repeat"); });
    QTest::newRow("structures unticked") << WorkedExample << QList<int> {3} << withoutStructures
                                         << QStringList {"Name|Type|Value", "a|dint|0", "b|dint|0"};
    QTest::newRow("a division by zero")
        << QStringList {"var", "a:dint", "begin", "a:=a/0", "end."} << QList<int> {}
        << QStringList {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1",
               "START OF PROGRAM BODY -> 2", "#34 -> 3", "#X05 - process stopped -> 3", "END OF LOG -> -1"}
        << QStringList {"Name|Type|Value", "a|dint|0"};
    // With no text there is no line to point at, so the body is reported at -1; the sections are
    // still written in their order.
    QTest::newRow("an empty pane") << QStringList {} << QList<int> {}
                                   << QStringList {"START OF LOG -> -1", "VAR-Section -> 0",
                                          "START OF PROGRAM BODY -> -1", "END OF PROGRAM BODY -> -1",
                                          "OUTPUT-Section -> -1", "END OF LOG -> -1"}
                                   << QStringList {"Name|Type|Value"};
}

void TMainFormTest::executeWritesTheRunLog()
{
    QFETCH(QStringList, program);
    QFETCH(QList<int>, unticked);
    QFETCH(QStringList, log);
    QFETCH(QStringList, grid);
    SetProgram(program);
    for (const int item : unticked)
        Parts(*m_Form).CheckListBox1->SetChecked(item, false);

    Parts(*m_Form).Execute->click();

    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), log);
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), grid);
    QVERIFY(!m_Form->RunActive());
    QVERIFY(Parts(*m_Form).Execute->isEnabled());
}

// Execute adds to the pane and does not empty it, so two presses give the 22 lines twice.
void TMainFormTest::executeAppendsBehindWhatThePaneHolds()
{
    SetProgram(WorkedExample);
    Parts(*m_Form).Execute->click();
    Parts(*m_Form).Execute->click();
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), WorkedExampleLog + WorkedExampleLog);
}

void TMainFormTest::twoWindowsRunEachItsOwnProgram()
{
    // Each window runs its own interpreter: a run in one never writes into the other,
    // and one window outlives the other.
    const QStringList other {"var", "z:dint", "begin", "z:=9", "end."};
    auto second = std::make_unique<TMainForm>();
    Parts(*second).InMemo->setPlainText(other.join('\n'));
    SetProgram(WorkedExample);

    Parts(*m_Form).Execute->click();
    Parts(*second).Execute->click();
    const QStringList secondLog = Lines(*Parts(*second).OutMemo);
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), WorkedExampleLog);
    // One letter and one assignment give nine lines: two openings, the record of z as 0, the start
    // of the body, the record of z as 9, the end of the body, the output heading, z once more and
    // the end of the log. The assignment is therefore at index 4.
    QCOMPARE(secondLog.size(), 9);
    QCOMPARE(secondLog[4], QStringLiteral("vr[z] tp[dint] vl[9] -> 3"));
    QCOMPARE(CellText(*Parts(*second).StringGrid1, 1, 0), QStringLiteral("z"));
    // Read after the second window's run, so a grid shared between the windows would show z here.
    QCOMPARE(CellText(*Parts(*m_Form).StringGrid1, 1, 0), QStringLiteral("a"));

    m_Form.reset();
    Parts(*second).Execute->click();
    QCOMPARE(Lines(*Parts(*second).OutMemo), secondLog + secondLog);
    // The remaining window becomes the test object's own, so cleanup() finds one to destroy as
    // usual.
    m_Form = std::move(second);
}

// The earlier program, if there is one, fills three rows first. The worked example must then
// shrink the grid to two letters, or to the headings alone when watching is off, with no row left
// over.
void TMainFormTest::watchGridFollowsTheDeclaredLetters_data()
{
    QTest::addColumn<QStringList>("earlier");
    QTest::addColumn<bool>("watch");
    QTest::addColumn<QStringList>("grid");

    const QStringList threeLetters {"var", "c,x,z:dint", "begin", "x:=7", "end."};
    QTest::newRow("watch on") << QStringList {} << true
                              << QStringList {"Name|Type|Value", "a|dint|0", "b|dint|0"};
    QTest::newRow("watch off") << QStringList {} << false << QStringList {"Name|Type|Value"};
    QTest::newRow("after a run with more letters")
        << threeLetters << true << QStringList {"Name|Type|Value", "a|dint|0", "b|dint|0"};
    QTest::newRow("watch off after a run with more letters")
        << threeLetters << false << QStringList {"Name|Type|Value"};
}

void TMainFormTest::watchGridFollowsTheDeclaredLetters()
{
    QFETCH(QStringList, earlier);
    QFETCH(bool, watch);
    QFETCH(QStringList, grid);
    if (!earlier.isEmpty()) {
        SetProgram(earlier);
        Parts(*m_Form).Execute->click();
        // The extra parentheses are needed: the macro would otherwise split its arguments at the
        // commas between the braces.
        QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1),
            (QStringList {"Name|Type|Value", "c|dint|0", "x|dint|7", "z|dint|0"}));
    }
    SetProgram(WorkedExample);
    // Set after the earlier run, which needs watching on to fill its three rows.
    Parts(*m_Form).CheckListBox2->SetChecked(0, watch);
    Parts(*m_Form).Execute->click();
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), grid);
}

void TMainFormTest::watchGridKeepsItsScrollPositionAcrossRefreshes()
{
    // The scroll range depends on the laid-out view, so the window has to be shown.
    m_Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Form.get()));
    SetProgram({"var", "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z:dint", "begin", "z:=1", "end."});
    Parts(*m_Form).Execute->click();
    QCoreApplication::processEvents(); // the grid lays itself out
    QTableView& grid = *Parts(*m_Form).StringGrid1;
    // Twenty-six letters and the heading row. At 18 pixels a row that is 486 pixels in a grid 153
    // high, so there is something to scroll.
    QCOMPARE(grid.model()->rowCount(), 27);
    QScrollBar& bar = *grid.verticalScrollBar();
    QVERIFY(bar.maximum() > 0);
    bar.setValue(bar.maximum());
    const int scrolled = bar.value();

    // The second run declares all the letters anew, yet the grid must stay scrolled to the bottom.
    Parts(*m_Form).Execute->click();
    QCoreApplication::processEvents();

    QCOMPARE(bar.value(), scrolled);
    QCOMPARE(GridRows(grid).last(), QStringLiteral("z|dint|1"));
}

// Writes through the host as a run would. Arguments of SetWatchCell() are column, row and text,
// and the row count includes the headings, so 3 leaves rows 1 and 2 for letters.
void TMainFormTest::watchGridShowsTheNetEffectOfTheCoresWrites()
{
    // The grid catches up when control returns to the event loop, without a command
    // asking for it.
    kindra::THost& host = m_Form->Interpreter().Host;
    host.SetWatchRowCount(3);
    for (int column = 0; column < 3; ++column) {
        host.SetWatchCell(column, 1, "p");
        host.SetWatchCell(column, 2, "q");
    }
    QCoreApplication::processEvents();
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), (QStringList {"Name|Type|Value", "p|p|p", "q|q|q"}));

    // Rows that go and come back within one refresh come back empty but for what is
    // written to them afterwards; a write to a row that then goes is lost with it, and
    // a write outside the rows is ignored.
    host.SetWatchRowCount(1);
    host.SetWatchRowCount(3);
    host.SetWatchCell(1, 1, "t");
    host.SetWatchCell(0, 2, "gone");
    host.SetWatchRowCount(2);
    // Row 5 and column 3 both lie outside a grid of two rows and three columns.
    host.SetWatchCell(0, 5, "outside");
    host.SetWatchCell(3, 1, "outside");
    // Row 2 returns empty, without "gone", so the result is "|t|" and "||".
    host.SetWatchRowCount(3);
    QCoreApplication::processEvents();
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), (QStringList {"Name|Type|Value", "|t|", "||"}));
}

void TMainFormTest::checkWritesItsLinesWhateverTheOptions_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QStringList>("log");

    // The unused letter b is reported as #33 within the fourth stage, which still counts as a
    // success.
    const QStringList passing {"START OF LOG", "START OF SYNTAX CHECK", "first stage...",
        "first stage - success", "second stage...", "second stage - success", "third stage...",
        "third stage - success", "fourth stage...", "#33[b] -> -1", "fourth stage - success",
        "END OF SYNTAX CHECK", "END OF LOG"};
    // The program has no "end.", so the first stage stops with #06 and the later stages are not
    // started.
    const QStringList failing {"START OF LOG", "START OF SYNTAX CHECK", "first stage...", "#06 -> -1",
        "#X01 - process stopped", "END OF SYNTAX CHECK", "END OF LOG"};
    const QStringList noEnd {"var", "a:dint", "begin", "a:=5"};
    QTest::newRow("passing, options ticked") << WorkedExample << true << passing;
    QTest::newRow("passing, options unticked") << WorkedExample << false << passing;
    QTest::newRow("failing, options ticked") << noEnd << true << failing;
    QTest::newRow("failing, options unticked") << noEnd << false << failing;
}

void TMainFormTest::checkWritesItsLinesWhateverTheOptions()
{
    QFETCH(QStringList, program);
    QFETCH(bool, ticked);
    QFETCH(QStringList, log);
    SetProgram(program);
    // Ticks or unticks everything at once; both settings must give the same lines, since the
    // options concern the run's log and not the check's.
    for (int item = 0; item < 5; ++item)
        Parts(*m_Form).CheckListBox1->SetChecked(item, ticked);
    Parts(*m_Form).CheckListBox2->SetChecked(0, ticked);

    Parts(*m_Form).Check->click();

    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), log);
    // The check declares no letters in the grid, even with watching ticked.
    QCOMPARE(GridRows(*Parts(*m_Form).StringGrid1), QStringList {"Name|Type|Value"});
}

// The nine are the eight widgets in the first list and the input pane, which is made read-only
// instead of disabled.
void TMainFormTest::lockDisablesTheNineControlsUntilUnlocked()
{
    TMainForm& form = *m_Form;
    const QList<QWidget*> locked {Parts(form).Execute, Parts(form).Check, Parts(form).Normalize, Parts(form).ToolBar1, Parts(form).ToolBar2,
        Parts(form).ToolBar4, Parts(form).CheckListBox1, Parts(form).CheckListBox2};
    // ToolBar3 stays enabled because the step buttons stand on it; its Execute, Check and
    // Normalize are therefore locked one by one, while the other three bars are locked whole.
    const QList<QWidget*> free {Parts(form).ToolBar3, Parts(form).Step1, Parts(form).Step2, Parts(form).PageControl1, Parts(form).ToolButton1,
        Parts(form).StringGrid1, Parts(form).OutMemo};
    form.LockControls(true);
    QVERIFY(Parts(form).InMemo->isReadOnly());
    for (QWidget* control : locked)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // These are not locked themselves: a disabled tool bar disables the buttons on it.
    QVERIFY(!Parts(form).NewIn->isEnabled());
    QVERIFY(!Parts(form).Clear->isEnabled());
    QVERIFY(!Parts(form).About->isEnabled());
    for (QWidget* control : free)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

    form.LockControls(false);
    QVERIFY(!Parts(form).InMemo->isReadOnly());
    for (QWidget* control : locked)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(Parts(form).NewIn->isEnabled());
}

void TMainFormTest::endlessLoopIsInterrupted_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("by the Escape key") << true;
    QTest::newRow("by Stop step-by-step") << false;
}

// Looks at the running window twice, stops the run at the second look, and then checks both looks
// and the end of the log.
void TMainFormTest::endlessLoopIsInterrupted()
{
    QFETCH(bool, byEscape);
    TMainForm& form = *m_Form;
    SetProgram(EndlessLoop);
    // Step1 is in this list although LockControls() leaves it enabled: a long run locks it in
    // addition.
    const QList<QWidget*> lockedDuringRun {Parts(form).Execute, Parts(form).Check, Parts(form).Normalize, Parts(form).ToolBar1,
        Parts(form).ToolBar2, Parts(form).ToolBar4, Parts(form).CheckListBox1, Parts(form).CheckListBox2, Parts(form).Step1};
    // What is seen at one moment of the run. It is only recorded there and checked after the run,
    // because a failing check inside a timer's lambda would return from the lambda alone.
    struct TMoment {
        bool Active = false;
        bool ReadOnly = false;
        QList<bool> Locked;
        bool Step2Enabled = false;
        int64_t Lines = 0;
        // True when the last line of the log is in view, that is, when the pane scrolls along with
        // the run.
        bool Follows = false;
        // The value cell of the letter a, as text.
        QString Value;
    };
    TMoment first;
    TMoment second;
    const auto look = [&](TMoment& moment) {
        moment.Active = form.RunActive();
        moment.ReadOnly = Parts(form).InMemo->isReadOnly();
        for (QWidget* control : lockedDuringRun)
            moment.Locked << !control->isEnabled();
        moment.Step2Enabled = Parts(form).Step2->isEnabled();
        moment.Lines = Parts(form).OutMemo->LineCount();
        moment.Follows = Parts(form).OutMemo->LastVisibleLine() == Parts(form).OutMemo->LineCount() - 1;
        moment.Value = CellText(*Parts(form).StringGrid1, 1, 2);
    };
    // The second look is timed from the first, not from the start: on a busy machine two
    // timers started together may both come due in one turn of the event loop, with no
    // slice of the run between them.
    QObject scope;
    QTimer::singleShot(300, &scope, [&] {
        look(first);
        // Both timers hang on the scope object, so neither outlives the local variables it writes
        // to.
        QTimer::singleShot(300, &scope, [&] {
            look(second);
            if (byEscape)
                QTest::keyClick(Parts(form).OutMemo, Qt::Key_Escape);
            else
                Parts(form).Step2->click();
        });
    });

    ExecuteWithWatchdog();

    for (const TMoment* moment : {&first, &second}) {
        QVERIFY(moment->Active);
        QVERIFY(moment->ReadOnly);
        QCOMPARE(moment->Locked, QList<bool>(lockedDuringRun.size(), true));
        QVERIFY(moment->Step2Enabled);
        QVERIFY(moment->Follows);
    }
    // The pane and the grid moved on while the run went on.
    QVERIFY(first.Lines > 0);
    QVERIFY(second.Lines > first.Lines);
    QVERIFY(!first.Value.isEmpty());
    // The letter a grows in every round, so an unchanged cell would mean that the grid had stopped
    // following.
    QVERIFY(second.Value != first.Value);

    const QStringList log = Lines(*Parts(form).OutMemo);
    QCOMPARE(log.last(), QStringLiteral("END OF LOG -> -1"));
    QVERIFY2(QRegularExpression("^#X05 - process stopped -> [3-7]$").match(log[log.size() - 2]).hasMatch(),
        qPrintable(log[log.size() - 2]));
    // The grid shows the value of the last record written.
    const QRegularExpression record(R"(^vr\[a\] tp\[dint\] vl\[(\d+)\] -> 5$)");
    QString lastValue;
    // Goes backwards from the end. A line that is not a record captures an empty string, so the
    // loop stops at the newest record.
    for (qsizetype n = log.size() - 1; n >= 0 && lastValue.isEmpty(); --n)
        lastValue = record.match(log[n]).captured(1);
    QVERIFY(!lastValue.isEmpty());
    QCOMPARE(GridRows(*Parts(form).StringGrid1), (QStringList {"Name|Type|Value", "a|dint|" + lastValue}));

    QVERIFY(!form.RunActive());
    QVERIFY(!Parts(form).InMemo->isReadOnly());
    for (QWidget* control : lockedDuringRun)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
}

// The window closes from inside its own run, while the click on Execute is still on the stack. The
// form object lives on in m_Form, so its log can be read afterwards.
void TMainFormTest::closingTheWindowDuringARunEndsIt()
{
    m_Form->show();
    SetProgram(EndlessLoop);
    QObject scope;
    bool wasRunning = false;
    QTimer::singleShot(300, &scope, [&] {
        // Noted before closing; without it the test would also pass if the run had ended earlier.
        wasRunning = m_Form->RunActive();
        m_Form->close();
    });

    ExecuteWithWatchdog();

    QVERIFY(wasRunning);
    QVERIFY(!m_Form->isVisible());
    QVERIFY(!m_Form->RunActive());
    QCOMPARE(Parts(*m_Form).OutMemo->Line(Parts(*m_Form).OutMemo->LineCount() - 1), QStringLiteral("END OF LOG -> -1"));
    // Closing asks nothing.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// A changed program is asked about before the window closes, also during a long run:
// Cancel keeps the window and the run going; Discard then closes it and ends the run.
void TMainFormTest::closingDuringARunAsksAboutAChangedProgramFirst()
{
    m_Form->show();
    SetProgram(EndlessLoop);
    // An edit below the program's first empty line: the run does not read it.
    QTextCursor end(Parts(*m_Form).InMemo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\n\nremarks"));
    QStringList questions;
    // The runner below reads this variable at each question, so changing it later changes the
    // second answer.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    m_Form->SetDialogRunner([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // If some other dialog turned up, its object name is recorded, and the comparison of the
        // questions fails with that name in the message.
        questions << (box != nullptr ? box->text() : dialog.objectName());
        return int {answer};
    });
    QObject scope;
    bool keptOpen = false;
    bool runWentOn = false;
    int64_t linesAtCancel = 0;
    QTimer::singleShot(300, &scope, [&] {
        // close() returns false when the window refuses. The order matters: visibility and the run
        // are looked at after the attempt.
        keptOpen = !m_Form->close() && m_Form->isVisible() && m_Form->RunActive();
        linesAtCancel = Parts(*m_Form).OutMemo->LineCount();
        QTimer::singleShot(300, &scope, [&] {
            // More lines than at the moment of Cancel prove that the run continued and did not
            // merely stay marked as active.
            runWentOn = m_Form->RunActive() && Parts(*m_Form).OutMemo->LineCount() > linesAtCancel;
            answer = QMessageBox::Discard;
            m_Form->close();
        });
    });

    ExecuteWithWatchdog();

    QVERIFY(keptOpen);
    QVERIFY(runWentOn);
    // One question for each attempt to close; ending the run asks nothing more.
    QCOMPARE(questions, (QStringList {"Save the program?", "Save the program?"}));
    QVERIFY(!m_Form->isVisible());
    QVERIFY(!m_Form->RunActive());
    QCOMPARE(Parts(*m_Form).OutMemo->Line(Parts(*m_Form).OutMemo->LineCount() - 1), QStringLiteral("END OF LOG -> -1"));
}

void TMainFormTest::aFullOutputPaneStopsTheRun()
{
    constexpr int64_t capacity = 5000;
    // The first limit counts lines; the second is set so high that it plays no part here.
    Parts(*m_Form).OutMemo->SetCapacity(capacity, int64_t {1} << 30);
    SetProgram(EndlessLoop);

    ExecuteWithWatchdog();

    const kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    // One body line may still finish its output, then the two closing lines.
    QVERIFY(pane.LineCount() >= capacity);
    QVERIFY(pane.LineCount() <= capacity + 7);
    QVERIFY(pane.Line(pane.LineCount() - 2).startsWith("#X05 - process stopped -> "));
    QCOMPARE(pane.Line(pane.LineCount() - 1), QStringLiteral("END OF LOG -> -1"));
    // The message is a child of the window and does not hold up the run's return: the click has
    // already come back while it is still showing.
    auto* message = m_Form->findChild<QMessageBox*>("RunStoppedMessage");
    QVERIFY(message != nullptr);
    QVERIFY(message->isVisible());
    QVERIFY(message->text().contains("full"));
    message->close();
    QVERIFY(!m_Form->RunActive());
    QVERIFY(Parts(*m_Form).Execute->isEnabled());
}

void TMainFormTest::aFullOutputPaneStopsTheRunInsideADeclarationLine()
{
    // Each declared letter writes a record, so a declaration line is run letter by
    // letter like the body: the pane's capacity stops it halfway, at its own line.
    Parts(*m_Form).OutMemo->SetCapacity(4, int64_t {1} << 30);
    SetProgram({"var", "a,b,c,d,e,f:dint", "begin", "a:=1", "end."});

    Parts(*m_Form).Execute->click();

    const QStringList expected {"START OF LOG -> -1", "VAR-Section -> 0", "vr[a] tp[dint] vl[0] -> 1",
        "vr[b] tp[dint] vl[0] -> 1", "#X05 - process stopped -> 1", "END OF LOG -> -1"};
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), expected);
    QCOMPARE(CellText(*Parts(*m_Form).StringGrid1, 2, 0), QStringLiteral("b"));
    // The headings, a and b: the grid agrees with the records that were written.
    QCOMPARE(Parts(*m_Form).StringGrid1->model()->rowCount(), 3);
    auto* message = m_Form->findChild<QMessageBox*>("RunStoppedMessage");
    QVERIFY(message != nullptr);
    QVERIFY(message->text().contains("full"));
    message->close();
}

void TMainFormTest::aFullOutputPaneEndsAStepWalk()
{
    // Three presses write six lines; the pane is full then, and the walk ends as an
    // interrupted run ends, at the line the next press would handle.
    Parts(*m_Form).OutMemo->SetCapacity(6, int64_t {1} << 30);
    SetProgram(WorkedExample);

    for (int press = 0; press < 3; ++press)
        Parts(*m_Form).Step1->click();

    const QStringList expected {"START OF LOG -> -1", "STEP-BY-STEP -> -1", "VAR-Section -> 0",
        "vr[a] tp[dint] vl[0] -> 1", "vr[b] tp[dint] vl[0] -> 1", "START OF PROGRAM BODY -> 2",
        "#X05 - process stopped -> 3", "END OF LOG -> -1"};
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo), expected);
    // The walk's position is back at its start and the lock is released, so the next press or run
    // begins anew.
    QCOMPARE(m_Form->Interpreter().StepPos, 0);
    QVERIFY(!Parts(*m_Form).InMemo->isReadOnly());
    QVERIFY(Parts(*m_Form).Execute->isEnabled());
    auto* message = m_Form->findChild<QMessageBox*>("RunStoppedMessage");
    QVERIFY(message != nullptr);
    QVERIFY(message->text().contains("full"));
    message->close();
}

void TMainFormTest::aFailedWriteOfTheOutputPanesFileStopsTheRunAndKeepsItsLines()
{
    // Files that cannot grow past two megabytes stand in for a full disk under the
    // pane's temporary file: its third megabyte of log cannot be written.
    rlimit before {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the pane can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Lowers the soft limit to 2097152 bytes. The hard limit keeps its value, so the process may
    // raise the soft one again.
    small.rlim_cur = 2 << 20;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    SetProgram(EndlessLoop);

    ExecuteWithWatchdog();
    // Limit and signal handler are put back before the checks, since a failing check returns at
    // once and would leave both in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    const kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    QVERIFY(pane.WriteError() != 0);
    QVERIFY(pane.IsFull());
    // The count goes beyond the limit because it includes the lines that could not be written.
    QVERIFY(pane.Bytes() > 2 << 20);
    // Every line is kept, the first and those that could not be written alike, and the
    // run closes as a stopped run does.
    QCOMPARE(pane.Line(0), QStringLiteral("START OF LOG -> -1"));
    // The two closing lines come after the failed write and must still be readable.
    QVERIFY(pane.Line(pane.LineCount() - 2).startsWith("#X05 - process stopped -> "));
    QCOMPARE(pane.Line(pane.LineCount() - 1), QStringLiteral("END OF LOG -> -1"));
    auto* message = m_Form->findChild<QMessageBox*>("RunStoppedMessage");
    QVERIFY(message != nullptr);
    QVERIFY(message->isVisible());
    QVERIFY(message->text().contains("could not write"));
    message->close();
    QVERIFY(!m_Form->RunActive());

    // Clearing the pane gives it a new file, and the next run writes its log whole.
    Parts(*m_Form).Clear->click();
    QCOMPARE(pane.WriteError(), 0);
    // A round writes up to about 58 characters, so 200000 rounds make some 11 million, well past
    // the size at which the earlier file failed.
    SetProgram({"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "a=200000", "end."});
    ExecuteWithWatchdog();
    QVERIFY(!pane.IsFull());
    QCOMPARE(pane.Line(pane.LineCount() - 1), QStringLiteral("END OF LOG -> -1"));
    // The message box of the stopped run may still exist after being closed, so either its absence
    // or its being hidden is accepted.
    QVERIFY(m_Form->findChild<QMessageBox*>("RunStoppedMessage") == nullptr
        || !m_Form->findChild<QMessageBox*>("RunStoppedMessage")->isVisible());
}

// The same program is run twice, by the window in slices and by ExecuteProgram() in one go, and
// the two logs are compared by line count and digest.
void TMainFormTest::aLongRunWritesTheSameLinesAsARunInOneGo()
{
    // Five million rounds, each writing one record, with the headers and the output
    // section around them; in each round 48 lines that do nothing (an unknown line is
    // passed over) besides, since the records alone take less than the first moment on
    // a fast machine: long enough to be run in slices.
    QStringList program {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1"};
    for (int line = 0; line < 48; ++line)
        program << QStringLiteral("x");
    SetProgram(program + QStringList {"until", "a=5000000", "end."});
    // Without the structure lines a round leaves one record, not a record and a jump.
    Parts(*m_Form).CheckListBox1->SetChecked(3, false);
    QObject scope;
    bool wasLong = false;
    // The zero timer fires at the first turn of the event loop. If the run finished without giving
    // control back, the flag would still be false after the click.
    QTimer::singleShot(0, &scope, [&] { wasLong = m_Form->RunActive(); });

    ExecuteWithWatchdog();
    QVERIFY2(wasLong, "the run ended before it was run in slices");

    QCryptographicHash window(QCryptographicHash::Sha1);
    const kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    for (int64_t n = 0; n < pane.LineCount(); ++n) {
        // Encoded as UTF-8 and followed by a line feed, exactly as TDigestHost adds its lines; a
        // difference here would change the digest for equal logs.
        window.addData(pane.Line(n).toUtf8());
        window.addData("\n");
    }
    TDigestHost oneGo(m_Form->Interpreter().Host);
    // A second interpreter with its own variables, so nothing is left over in it from the window's
    // run.
    kindra::TInterpreter interpreter(oneGo);
    kindra::ExecuteProgram(interpreter);

    // Counts come before digests, since a wrong count says more about what went wrong than two
    // unequal hashes.
    QCOMPARE(pane.LineCount(), oneGo.Count);
    // The nine others are the start of the log, the VAR heading, the declaration of a, the start
    // of the body, the record of a:=0, the end of the body, the output heading, the final value of
    // a and the end of the log.
    QCOMPARE(pane.LineCount(), 5000000 + 9);
    QCOMPARE(window.result().toHex(), oneGo.Digest.result().toHex());
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TMainFormTest)
#include "MainFormTest.moc"
