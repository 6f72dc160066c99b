#include "tests/flowchart/Programs.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneText.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/flowchart/FlowchartWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <QXmlStreamReader>

#include <deque>
#include <memory>
#include <set>

using kindra::TFlowchartWindow;
using kindra::TMainForm;
using kindra::flow::TNodeKind;
using kindra::test::Part;
using Parts = kindra::test::TFormParts;

namespace {

// The worked program of a loop and an if construction, 16 lines.
const QStringList LoopAndIf {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b", "if",
    "a=b", "then", "c:=a*b", "else", "c:=0", "end."};

QStringList Lines(const kindra::TOutputView& pane)
{
    QStringList lines;
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

// A point inside the box that shows its fill: clear of its text and its outline.
kindra::flow::TPoint FillPoint(const kindra::flow::TFlowGraph& graph, const kindra::flow::TFlowLayout& layout, int32_t node)
{
    const auto& box = layout.Boxes[static_cast<std::size_t>(node)];
    switch (graph.Nodes[static_cast<std::size_t>(node)].Kind) {
    case TNodeKind::Declarations: return {box.X + 3, box.Bottom() - 3};
    case TNodeKind::IfDecision:
    case TNodeKind::UntilDecision: return {box.CentreX() + box.Width / 4 - 2, box.CentreY()};
    case TNodeKind::Start:
    case TNodeKind::End: return {box.X + box.Height / 2, box.Y + 4};
    default: return {box.X + 4, box.CentreY()};
    }
}

} // namespace

class TFlowchartTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theButtonStandsOnTheProgramPageWithItsGlyphAndF9();
    void theWindowShowsTheProgramsDrawingWithoutBlockingTheMainWindow();
    void theLitBoxAfterKPressesIsTheWalksLine_data();
    void theLitBoxAfterKPressesIsTheWalksLine();
    void openingTheWindowDuringAWalkChangesNothing_data();
    void openingTheWindowDuringAWalkChangesNothing();
    void everyPressLightsABoxTheLastOneLeadsTo_data();
    void everyPressLightsABoxTheLastOneLeadsTo();
    void aClickSelectsTheBoxsLineOnlyWhileThePaneIsUnlocked();
    void hoveringABoxShowsItsLineAndCodes();
    void theDrawingFollowsTheProgramOnceTypingPauses();
    void aRejectedProgramIsDrawnWithItsBreakingLineMarked();
    void fitShowsALongProgramWholeAndTheOverviewWhereTheViewIs();
    void groupDrawsStraightRunsAsOneBoxWhoseRowsStillAnswer();
    void aProgramWithoutBeginOrEndShowsANote();
    void zoomsWithCtrlWheelAndCtrlPlusMinus();
    void savesTheDrawingAsSvgAndPng_data();
    void savesTheDrawingAsSvgAndPng();
    void aFailedSaveShowsTheErrorBox();
    void theProgramIsReadLineByLineAsSaveAndPrintReadIt_data();
    void theProgramIsReadLineByLineAsSaveAndPrintReadIt();
    void executeShowsHowOftenARunPassedEachBox();
    void aRunWhileTheWindowIsClosedShowsItsCountsWhenItOpens();
    void aDecisionCountsEachPassOnce();
    void breakpointsAreMarkedOnTheirBoxesAndFollowTheirLines();

private:
    std::unique_ptr<TMainForm> m_Form;
    std::unique_ptr<QTemporaryDir> m_Folder;
    kindra::test::TDialogAnswers m_Dialogs;

    TFlowchartWindow& Window() const { return *Parts(*m_Form).FlowchartWindow; }
    const kindra::flow::TFlowGraph& Graph() const { return Window().Graph(); }
    void SetProgram(const QStringList& lines) { Parts(*m_Form).InMemo->setPlainText(lines.join('\n')); }
    void Open()
    {
        Parts(*m_Form).Flowchart->click();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    }
    // The line of the lit box, -1 for none.
    int LitLine() const
    {
        const int32_t lit = Window().View().LitNode();
        return lit < 0 ? -1 : Graph().Nodes[static_cast<std::size_t>(lit)].Line;
    }
    bool Walking() const { return Parts(*m_Form).InMemo->isReadOnly(); }
};

void TFlowchartTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Folder = std::make_unique<QTemporaryDir>();
    m_Dialogs = {};
    m_Form->SetDialogRunner([this](QDialog& dialog) { return m_Dialogs(dialog); });
}

void TFlowchartTest::cleanup()
{
    m_Form.reset();
    m_Folder.reset();
}

void TFlowchartTest::theButtonStandsOnTheProgramPageWithItsGlyphAndF9()
{
    QToolButton& button = *Parts(*m_Form).Flowchart;
    QCOMPARE(button.parentWidget(), Parts(*m_Form).ToolBar3);
    QCOMPARE(button.toolTip(), QStringLiteral("Flowchart (F9)"));
    QCOMPARE(button.size(), QSize(24, 24));
    QCOMPARE(button.iconSize(), QSize(16, 16));
    QCOMPARE(button.defaultAction()->shortcut(), QKeySequence(Qt::Key_F9));
    // Its own picture, none of the fourteen.
    const QImage glyph = button.icon().pixmap(QSize(16, 16)).toImage();
    QVERIFY(!button.icon().isNull());
    for (int i = 0; i < m_Form->Glyphs().Count(); ++i)
        QVERIFY(glyph != m_Form->Glyphs().Picture(i).pixmap(QSize(16, 16)).toImage());

    m_Form->show();
    m_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    QVERIFY(!Window().isVisible());
    QTest::keyClick(m_Form.get(), Qt::Key_F9);
    QTRY_VERIFY(Window().isVisible());
}

void TFlowchartTest::theWindowShowsTheProgramsDrawingWithoutBlockingTheMainWindow()
{
    SetProgram(LoopAndIf);
    m_Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Form.get()));
    Open();
    QVERIFY(!Window().isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(Window().windowTitle(), QStringLiteral("Flowchart"));
    QCOMPARE(Graph().Nodes.size(), std::size_t {13});
    QVERIFY(Graph().Marks.empty());
    QVERIFY(Window().View().isVisible());
    QVERIFY(!Part<QLabel>(Window(), "FlowchartNote")->isVisible());
    // A window that belongs to the main window: closing that one still ends the
    // program, whether the Flowchart window is open or not.
    QVERIFY(m_Form->windowHandle() != nullptr);
    QCOMPARE(Window().windowHandle()->transientParent(), m_Form->windowHandle());
    // The main window goes on working beside it.
    Parts(*m_Form).Execute->click();
    QCOMPARE(Lines(*Parts(*m_Form).OutMemo).last(), QStringLiteral("END OF LOG -> -1"));
    QVERIFY(Window().isVisible());
}

void TFlowchartTest::theLitBoxAfterKPressesIsTheWalksLine_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("line"); // the line of the lit box; -1: none

    // a goes 5, 4, 3, 2: the until condition a<b (b = 3) is false twice, then true;
    // a=b is then false and the else-statement runs.
    QTest::newRow("first press: the frame of line 0") << 1 << 0;
    QTest::newRow("a declaration") << 2 << 1;
    QTest::newRow("begin") << 3 << 2;
    QTest::newRow("repeat") << 6 << 5;
    QTest::newRow("the loop's first pass") << 7 << 6;
    QTest::newRow("the jump back lands on the body") << 8 << 6;
    QTest::newRow("the loop ends on the until condition") << 10 << 7;
    QTest::newRow("if lands on the else-statement") << 11 << 14;
    QTest::newRow("end.") << 12 << 15;
    QTest::newRow("the walk has closed") << 13 << -1;
}

void TFlowchartTest::theLitBoxAfterKPressesIsTheWalksLine()
{
    QFETCH(int, presses);
    QFETCH(int, line);
    SetProgram(LoopAndIf);
    Open();
    for (int n = 0; n < presses; ++n)
        Parts(*m_Form).Step1->click();
    QCOMPARE(LitLine(), line);
    QCOMPARE(Walking(), line >= 0);
    if (line < 0)
        return;
    // The box of the line the input pane shows green, and painted bright green.
    const int32_t lit = Window().View().LitNode();
    QCOMPARE(Graph().NodeAt(Parts(*m_Form).InMemo->textCursor().blockNumber()), lit);
    const QPoint fill = Window().View().ViewportPoint(FillPoint(Graph(), Window().Layout(), lit));
    const QImage painted = Window().View().viewport()->grab().toImage();
    QCOMPARE(QColor(painted.pixel(fill)), QColor(0, 255, 0));
}

void TFlowchartTest::openingTheWindowDuringAWalkChangesNothing_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::newRow("a program the check accepts") << LoopAndIf;
    // The check stops at the undeclared c ("#32"), and a stopped check leaves the
    // error cell's Stopped set, which a walk reads after every body line.
    QStringList undeclared = LoopAndIf;
    undeclared[1] = QStringLiteral("a,b:dint");
    QTest::newRow("a program the check rejects") << undeclared;
}

void TFlowchartTest::openingTheWindowDuringAWalkChangesNothing()
{
    QFETCH(QStringList, program);
    // The walk alone, then the same walk with the window opened in the middle of it
    // (opening draws the program and runs the Syntax check on it).
    SetProgram(program);
    const auto walk = [this](int openAt) {
        Parts(*m_Form).Clear->click();
        QStringList highlighted;
        for (int press = 1; press <= 40; ++press) {
            if (press == openAt)
                Open();
            Parts(*m_Form).Step1->click();
            highlighted << QString::number(Parts(*m_Form).InMemo->textCursor().blockNumber());
            if (!Walking())
                break;
        }
        return std::pair {Lines(*Parts(*m_Form).OutMemo), highlighted};
    };
    const auto alone = walk(-1);
    const auto opened = walk(9);
    QCOMPARE(opened.first, alone.first);
    QCOMPARE(opened.second, alone.second);
    QCOMPARE(alone.first.last(), QStringLiteral("END OF LOG -> -1"));
}

void TFlowchartTest::everyPressLightsABoxTheLastOneLeadsTo_data()
{
    QTest::addColumn<QStringList>("program");

    QTest::newRow("loop and if") << LoopAndIf;
    QTest::newRow("if first in a loop") << QStringList {"var", "a:dint", "begin", "repeat", "if", "a<5", "then",
        "a:=a+1", "else", "a:=a+2", "until", "a>9", "end."};
    QTest::newRow("empty loop") << QStringList {"var", "a:dint", "begin", "repeat", "until", "a=0", "a:=1", "end."};
    QTest::newRow("if then") << QStringList {"var", "a,b:dint", "begin", "a:=7", "if", "a>5", "then", "b:=a/2",
        "else", "b:=0", "end."};
    kindra::test::TProgramMaker maker(99);
    for (int n = 0; n < 12; ++n) {
        QStringList program;
        for (const std::string& line : maker.Make(4 + n % 6))
            program << QString::fromStdString(line);
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(n))) << program;
    }
}

// The interpreter's own walk against the drawing: from each box lit to the next there
// is a path along the arrows that passes only boxes a press never stops on (the if
// decision, the join, an until that jumps back).
void TFlowchartTest::everyPressLightsABoxTheLastOneLeadsTo()
{
    QFETCH(QStringList, program);
    SetProgram(program);
    Open();
    const auto& graph = Graph();
    QVERIFY(graph.Marks.empty());
    const auto passable = [&](int32_t node) {
        const TNodeKind kind = graph.Nodes[static_cast<std::size_t>(node)].Kind;
        return kind == TNodeKind::IfDecision || kind == TNodeKind::Join || kind == TNodeKind::UntilDecision;
    };
    const auto leadsTo = [&](int32_t from, int32_t to) {
        std::deque<int32_t> open {from};
        std::set<int32_t> seen;
        while (!open.empty()) {
            const int32_t node = open.front();
            open.pop_front();
            for (const auto& edge : graph.Edges) {
                if (edge.From != node || seen.contains(edge.To))
                    continue;
                if (edge.To == to)
                    return true;
                seen.insert(edge.To);
                if (passable(edge.To))
                    open.push_back(edge.To);
            }
        }
        return false;
    };

    const int32_t start = graph.NodeAt(graph.BeginLine);
    int32_t previous = -1;
    for (int press = 0; press < 300; ++press) {
        Parts(*m_Form).Step1->click();
        const int32_t lit = Window().View().LitNode();
        if (!Walking()) {
            QCOMPARE(lit, -1);
            return;
        }
        QVERIFY(lit >= 0);
        QVERIFY(!passable(lit) || graph.Nodes[static_cast<std::size_t>(lit)].Kind == TNodeKind::UntilDecision);
        // An empty loop's "until" keeps the light for two presses: its jump lands on
        // the "until" line itself, and the next press goes on to the condition line.
        const bool stays = previous == lit && graph.Nodes[static_cast<std::size_t>(lit)].Kind == TNodeKind::UntilDecision;
        if (previous >= start && !stays)
            QVERIFY2(leadsTo(previous, lit), qPrintable(QStringLiteral("press %1: from node %2 to node %3")
                                                      .arg(press + 1)
                                                      .arg(previous)
                                                      .arg(lit)));
        previous = lit;
    }
    // A loop that does not end within the presses: the walk so far has been checked.
    Parts(*m_Form).Step2->click();
}

void TFlowchartTest::aClickSelectsTheBoxsLineOnlyWhileThePaneIsUnlocked()
{
    SetProgram(LoopAndIf);
    Open();
    kindra::TFlowchartView& view = Window().View();
    const int32_t assignment = Graph().NodeAt(6);
    view.EnsureVisible(assignment);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.ViewportPointOf(assignment));
    QCOMPARE(Parts(*m_Form).InMemo->textCursor().selectedText(), QStringLiteral("a:=a-1"));
    QCOMPARE(Parts(*m_Form).InMemo->textCursor().blockNumber(), 6);

    // During a walk the pane is locked: a click selects nothing.
    Parts(*m_Form).Step1->click();
    QVERIFY(Walking());
    const QTextCursor before = Parts(*m_Form).InMemo->textCursor();
    const int32_t declaration = Graph().NodeAt(1);
    view.EnsureVisible(declaration);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.ViewportPointOf(declaration));
    QCOMPARE(Parts(*m_Form).InMemo->textCursor(), before);
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), LoopAndIf.join('\n'));
}

void TFlowchartTest::hoveringABoxShowsItsLineAndCodes()
{
    SetProgram({"var", "a:dint", "begin", "a:=bc", "a:=1", "end."});
    Open();
    kindra::TFlowchartView& view = Window().View();
    QCOMPARE(view.HintAt(view.ViewportPointOf(Graph().NodeAt(4))), QStringLiteral("Line 4"));
    const QPoint marked = view.ViewportPointOf(Graph().NodeAt(3));
    QCOMPARE(view.HintAt(marked), QStringLiteral("Line 3: #22"));
    QCOMPARE(view.HintAt(QPoint(1, 1)), QString());

    QHelpEvent hover(QEvent::ToolTip, marked, view.viewport()->mapToGlobal(marked));
    QApplication::sendEvent(view.viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Line 3: #22"));
}

void TFlowchartTest::theDrawingFollowsTheProgramOnceTypingPauses()
{
    SetProgram({"var", "a:dint", "begin", "a:=1", "end."});
    Open();
    QCOMPARE(Graph().Nodes.size(), std::size_t {5});
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    QTextCursor cursor(pane.document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock);
    pane.setTextCursor(cursor);
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, "a:=2");
    // Not at every key: once the program has stood still for a moment.
    QVERIFY(Window().RedrawPending());
    QCOMPARE(Graph().Nodes.size(), std::size_t {5});
    QTRY_COMPARE(Graph().Nodes.size(), std::size_t {6});
    QCOMPARE(Graph().Nodes[4].Text, std::string("a:=2"));
    QVERIFY(!Window().RedrawPending());
}

void TFlowchartTest::aRejectedProgramIsDrawnWithItsBreakingLineMarked()
{
    // The check's block stage stops at the second "until" (#14): no loop is open. Execute
    // still runs it, jumping back behind the latest "repeat" it ran: a decision, as the
    // run takes it, marked as the check found it.
    SetProgram({"var", "a:dint", "begin", "repeat", "a:=a+1", "until", "a>5", "until", "a>9", "end."});
    Open();
    QVERIFY(Window().View().isVisible());
    const int32_t broken = Graph().NodeAt(7);
    QCOMPARE(Graph().Nodes[static_cast<std::size_t>(broken)].Kind, TNodeKind::UntilDecision);
    QCOMPARE(Graph().Marks.at(static_cast<std::size_t>(Graph().Nodes[static_cast<std::size_t>(broken)].Mark)),
        std::string("#14"));
    // Painted red: the decision's outline, along its middle row.
    const auto& box = Window().Layout().Boxes[static_cast<std::size_t>(broken)];
    Window().View().EnsureVisible(broken);
    const QImage painted = Window().View().viewport()->grab().toImage();
    int red = 0;
    for (int x = box.X; x < box.X + box.Width; ++x) {
        const QPoint at = Window().View().ViewportPoint({x, box.CentreY()});
        if (painted.rect().contains(at) && QColor(painted.pixel(at)) == QColor(255, 0, 0))
            ++red;
    }
    QVERIFY(red >= 2);
}

void TFlowchartTest::aProgramWithoutBeginOrEndShowsANote()
{
    SetProgram({"var", "a:dint", "a:=1"});
    Open();
    auto* note = Part<QLabel>(Window(), "FlowchartNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("No \"begin\" line below line 0 and above the first empty line: nothing to draw."));
    QVERIFY(!Window().View().isVisible());
    QVERIFY(!Part<QToolButton>(Window(), "FlowchartSaveSvg")->isEnabled());
    QVERIFY(!Part<QToolButton>(Window(), "FlowchartSavePng")->isEnabled());

    SetProgram({"var", "a:dint", "begin", "a:=1", "end."});
    Window().Redraw();
    QVERIFY(!note->isVisible());
    QVERIFY(Window().View().isVisible());
}

void TFlowchartTest::zoomsWithCtrlWheelAndCtrlPlusMinus()
{
    SetProgram(LoopAndIf);
    Open();
    kindra::TFlowchartView& view = Window().View();
    QCOMPARE(view.Scale(), 1.0);
    const QPointF centre = QRectF(view.viewport()->rect()).center();
    QWheelEvent turn(centre, view.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &turn);
    QCOMPARE(view.Scale(), 1.25);
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view.Scale(), 0.8);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view.Scale(), 1.0);
    // The boxes are still found where they are drawn.
    const int32_t node = Graph().NodeAt(12);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    view.EnsureVisible(node);
    QCOMPARE(view.NodeAt(view.ViewportPointOf(node)), node);
}

void TFlowchartTest::savesTheDrawingAsSvgAndPng_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");

    QTest::newRow("SVG, the extension added") << "FlowchartSaveSvg" << "sheet" << "sheet.svg";
    QTest::newRow("SVG, the extension given") << "FlowchartSaveSvg" << "sheet.SVG" << "sheet.SVG";
    QTest::newRow("PNG") << "FlowchartSavePng" << "sheet" << "sheet.png";
}

void TFlowchartTest::savesTheDrawingAsSvgAndPng()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    SetProgram(LoopAndIf);
    Open();
    m_Dialogs.File = m_Folder->filePath(chosen);
    Part<QToolButton>(Window(), qPrintable(button))->click();
    QVERIFY(m_Dialogs.Boxes.isEmpty());
    QFile file(m_Folder->filePath(saved));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    if (button.endsWith("Png")) {
        const QImage picture = QImage::fromData(bytes, "PNG");
        QCOMPARE(picture.size(), QSize(Window().Layout().Width, Window().Layout().Height));
        // Paper white, and a box's black outline on it.
        const auto& box = Window().Layout().Boxes[static_cast<std::size_t>(Graph().NodeAt(3))];
        QCOMPARE(QColor(picture.pixel(1, 1)), QColor(Qt::white));
        QCOMPARE(qGray(picture.pixel(box.X, box.CentreY())) < 100, true);
        return;
    }
    QXmlStreamReader svg(bytes);
    QStringList texts;
    int polygons = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (svg.name() == QStringLiteral("text"))
            texts << svg.readElementText().simplified();
        else if (svg.name() == QStringLiteral("polygon") || svg.name() == QStringLiteral("polyline")
            || svg.name() == QStringLiteral("path"))
            ++polygons;
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    for (const char* text : {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "a<b", "a=b",
             "c:=a*b", "c:=0", "end.", "yes", "no"})
        QVERIFY2(texts.contains(QLatin1String(text)), text);
    QVERIFY(polygons >= static_cast<int>(Graph().Edges.size()));
}

void TFlowchartTest::aFailedSaveShowsTheErrorBox()
{
    SetProgram(LoopAndIf);
    Open();
    m_Dialogs.File = m_Folder->filePath("no-such-folder/sheet.svg");
    Part<QToolButton>(Window(), "FlowchartSaveSvg")->click();
    QCOMPARE(m_Dialogs.Boxes.size(), 1);
    QVERIFY(!m_Dialogs.Boxes.front().isEmpty());
    QVERIFY(m_Dialogs.Boxes.front().endsWith('.'));
    QVERIFY(!QFile::exists(m_Dialogs.File));

    // Cancel writes nothing and shows nothing.
    m_Dialogs.File.clear();
    Part<QToolButton>(Window(), "FlowchartSavePng")->click();
    QCOMPARE(m_Dialogs.Boxes.size(), 1);
}

void TFlowchartTest::theProgramIsReadLineByLineAsSaveAndPrintReadIt_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("plain lines") << QStringLiteral("var\na:dint\nbegin\nend.");
    QTest::newRow("an empty line ends the program") << QStringLiteral("var\nbegin\n\nend.\na:=1");
    QTest::newRow("a break at the end") << QStringLiteral("var\nbegin\nend.\n");
    QTest::newRow("empty") << QString();
    QTest::newRow("starting empty") << QStringLiteral("\nvar");
    QTest::newRow("no-break space, tab, blanks") << QStringLiteral("a:=\u00A01\n\tx\n   ");
    QTest::newRow("a line separator inside a line") << QStringLiteral("a\u2028b\nend.");
    QTest::newRow("characters beyond the basic plane") << QStringLiteral("\U0001F600:=1\n\u00E4");
    QTest::newRow("a carriage return") << QStringLiteral("a\rb\r\nc");
}

void TFlowchartTest::theProgramIsReadLineByLineAsSaveAndPrintReadIt()
{
    QFETCH(QString, text);
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    pane.setPlainText(text);
    QCOMPARE(kindra::InputPaneUtf8Extent(pane), kindra::Utf8Lines(kindra::InputPaneExtent(pane)));
    // Typed in, too: the pane's own editing makes the blocks.
    pane.clear();
    QTest::keyClicks(&pane, "var");
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, "a:dint");
    QCOMPARE(kindra::InputPaneUtf8Extent(pane), (std::vector<std::string> {"var", "a:dint"}));
}

void TFlowchartTest::executeShowsHowOftenARunPassedEachBox()
{
    const QStringList countdown {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
    SetProgram(countdown);
    Open();
    Parts(*m_Form).Execute->click();

    const auto visitsOf = [this](int line) {
        const std::vector<uint64_t>& visits = Window().View().Visits();
        const int32_t node = Graph().NodeAt(line);
        return node >= 0 && static_cast<std::size_t>(node) < visits.size() ? visits[static_cast<std::size_t>(node)]
                                                                          : uint64_t {0};
    };
    QVERIFY(!Window().View().Visits().empty());
    // a:=a-1 runs five times, the until after it five times, everything else once.
    const std::pair<int, uint64_t> expected[] = {{1, 1}, {3, 1}, {4, 1}, {5, 5}, {6, 5}};
    for (const auto& [line, count] : expected)
        QCOMPARE(visitsOf(line), count);

    // A walk's first press takes them away; so does a changed program.
    Parts(*m_Form).Step1->click();
    QVERIFY(Window().View().Visits().empty());
    Parts(*m_Form).Step2->click();
    Parts(*m_Form).Execute->click();
    QVERIFY(!Window().View().Visits().empty());
    SetProgram(countdown.mid(0, 8) + QStringList {"b:=1", "end."});
    Window().Redraw();
    QVERIFY(Window().View().Visits().empty());
}

void TFlowchartTest::aRunWhileTheWindowIsClosedShowsItsCountsWhenItOpens()
{
    const QStringList countdown {"var", "a:dint", "begin", "a:=3", "repeat", "a:=a-1", "until", "a=0", "end."};
    SetProgram(countdown);
    Open();
    Window().close();
    Parts(*m_Form).Execute->click();
    Open();
    const int32_t loopLine = Graph().NodeAt(5);
    QVERIFY(loopLine >= 0);
    QCOMPARE(Window().View().Visits().size(), Window().Layout().Boxes.size());
    QCOMPARE(Window().View().Visits()[static_cast<std::size_t>(loopLine)], uint64_t {3});

    // A walk begun while it is closed leaves it none to show.
    Window().close();
    Parts(*m_Form).Step1->click();
    Parts(*m_Form).Step2->click();
    Open();
    QVERIFY(Window().View().Visits().empty());
}

void TFlowchartTest::aDecisionCountsEachPassOnce()
{
    // Three rounds: the then-branch twice (each followed by a step of "else"), the
    // else-branch once.
    SetProgram({"var", "a,b:dint", "begin", "a:=3", "repeat", "if", "a>1", "then", "b:=1", "else", "b:=2", "a:=a-1",
        "until", "a=0", "end."});
    Open();
    Parts(*m_Form).Execute->click();
    const std::vector<uint64_t>& visits = Window().View().Visits();
    QCOMPARE(visits.size(), Window().Layout().Boxes.size());
    const std::pair<int, uint64_t> expected[] = {{5, 3}, {8, 2}, {10, 1}, {11, 3}, {12, 3}};
    for (const auto& [line, count] : expected) {
        const int32_t node = Graph().NodeAt(line);
        QVERIFY(node >= 0);
        QCOMPARE(visits[static_cast<std::size_t>(node)], count);
    }
}

void TFlowchartTest::breakpointsAreMarkedOnTheirBoxesAndFollowTheirLines()
{
    SetProgram(LoopAndIf);
    kindra::TInputPane& pane = *Parts(*m_Form).InMemo;
    pane.ToggleBreakpoint(6); // a:=a-1
    Open();
    const auto markedLines = [this] {
        QList<int> lines;
        for (const int32_t node : Window().View().BreakpointNodes())
            lines << Graph().Nodes[static_cast<std::size_t>(node)].Line;
        return lines;
    };
    QCOMPARE(markedLines(), QList<int> {6});
    // A breakpoint set while the window is open is marked at once, during a walk too.
    Parts(*m_Form).Step1->click();
    pane.ToggleBreakpoint(14);
    QCOMPARE(markedLines(), (QList<int> {6, 14}));
    // The mark is painted purple on the box's upper left corner.
    const int32_t node = Graph().NodeAt(14);
    const auto& box = Window().Layout().Boxes[static_cast<std::size_t>(node)];
    const QImage painted = Window().View().viewport()->grab().toImage();
    const QPoint corner = Window().View().ViewportPoint({box.X - 2, box.Y - 2});
    QCOMPARE(QColor(painted.pixel(corner)), QColor(120, 30, 120));
    const int32_t unmarked = Graph().NodeAt(12);
    const auto& other = Window().Layout().Boxes[static_cast<std::size_t>(unmarked)];
    QCOMPARE(QColor(painted.pixel(Window().View().ViewportPoint({other.X - 2, other.Y - 2}))), QColor(Qt::white));
    Parts(*m_Form).Step2->click();

    // A line put in above moves both with their lines, once the drawing follows the text.
    QTextCursor above(pane.document()->findBlockByNumber(4));
    above.insertText(QStringLiteral("b:=3\n"));
    Window().Redraw();
    QCOMPARE(markedLines(), (QList<int> {7, 15}));
    QCOMPARE(Graph().Nodes[static_cast<std::size_t>(Window().View().BreakpointNodes().front())].Text, std::string("a:=a-1"));
    // Taken away, its mark goes.
    pane.ToggleBreakpoint(7);
    QCOMPARE(markedLines(), QList<int> {15});
    // A breakpoint below the first empty line has no box.
    pane.appendPlainText(QStringLiteral("\na:=1"));
    Window().Redraw();
    pane.ToggleBreakpoint(pane.document()->blockCount() - 1);
    QCOMPARE(markedLines(), QList<int> {15});
}

QTEST_MAIN(TFlowchartTest)
#include "FlowchartTest.moc"

// A program of some 150 lines is one tall column: the overview strip beside it shows
// the whole and where the view is, a click there moves the view, and Fit (Ctrl+9) puts
// the whole drawing in the window, after which zooming goes on from there.
void TFlowchartTest::fitShowsALongProgramWholeAndTheOverviewWhereTheViewIs()
{
    QStringList program {"var", "a,b:dint", "begin"};
    for (int i = 0; i < 30; ++i)
        program << "repeat" << "a:=a+1" << "b:=b+a" << "until" << QStringLiteral("a>%1").arg((i + 1) * 3);
    program << "end.";
    SetProgram(program);
    Open();
    kindra::TFlowchartView& view = Window().View();
    auto* overview = Part<QWidget>(Window(), "FlowchartOverview");
    const auto& layout = Window().Layout();
    QVERIFY(layout.Height > 4 * view.viewport()->height());
    QVERIFY(overview->isVisible());
    QVERIFY(view.VisibleArea().height() < layout.Height);

    // A click low in the strip brings the end of the drawing into view.
    const QRectF before = view.VisibleArea();
    QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(overview->width() / 2, overview->height() - 4));
    QVERIFY(view.VisibleArea().top() > before.top());

    QTest::keyClick(&view, Qt::Key_9, Qt::ControlModifier);
    const QRectF whole = view.VisibleArea();
    QCOMPARE(whole, QRectF(0, 0, layout.Width, layout.Height));
    QVERIFY(view.Scale() < 0.25);
    QVERIFY(!overview->isVisible());
    view.ZoomIn();
    QVERIFY(view.VisibleArea().height() < layout.Height);
    QVERIFY(overview->isVisible());
    // The button does what the key does.
    Part<QToolButton>(Window(), "FlowchartFit")->click();
    QCOMPARE(view.VisibleArea(), QRectF(0, 0, layout.Width, layout.Height));
}

// "Group" draws a loop's three assignments as one box with a row each; a click on a
// row still selects its line, and the box of the line the walk shows is still lit.
void TFlowchartTest::groupDrawsStraightRunsAsOneBoxWhoseRowsStillAnswer()
{
    SetProgram({"var", "a,b,c:dint", "begin", "a:=1", "b:=2", "c:=3", "repeat", "a:=a+1", "b:=b+a", "c:=c+b", "until",
        "a>3", "end."});
    Open();
    QVERIFY(Window().Layout().Runs.empty());
    const std::size_t boxes = Window().Layout().Boxes.size();
    // Walked up to "a:=1", the first row of the first run.
    for (int press = 0; press < 6 && Window().View().LitNode() != Graph().NodeAt(3); ++press)
        Parts(*m_Form).Step1->click();
    const int32_t lit = Window().View().LitNode();
    QCOMPARE(lit, Graph().NodeAt(3));

    Part<QToolButton>(Window(), "FlowchartGroupRuns")->click();
    QVERIFY(Window().GroupRuns());
    const auto& runs = Window().Layout().Runs;
    QCOMPARE(runs.size(), std::size_t {2});
    QCOMPARE(runs[0].FirstNode, Graph().NodeAt(3));
    QCOMPARE(runs[0].NodeCount, 3);
    QCOMPARE(runs[1].FirstNode, Graph().NodeAt(7));
    QCOMPARE(Window().Layout().Boxes.size(), boxes);
    QCOMPARE(Window().View().LitNode(), lit);
    Parts(*m_Form).Step2->click();

    kindra::TFlowchartView& view = Window().View();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.ViewportPointOf(Graph().NodeAt(8)));
    QCOMPARE(Parts(*m_Form).InMemo->textCursor().selectedText(), QStringLiteral("b:=b+a"));

    // Off again: a box for every line, as before.
    Part<QToolButton>(Window(), "FlowchartGroupRuns")->click();
    QVERIFY(Window().Layout().Runs.empty());
}
