#include "tests/support/AccessibleEvents.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/learner/ExplainPopup.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/FindResult.h"
#include "workbench/panes/OutputViewAccessible.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/window/MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QClipboard>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

using kindra::TMainForm;
using kindra::test::TAccessibleEvents;
using Parts = kindra::test::TFormParts;

namespace {

// A loop and an if construction whose branches stand side by side, 16 lines.
const QStringList LoopAndIf {"var", "a,b,c:dint", "begin", "a:=5", "b:=3", "repeat", "a:=a-1", "until", "a<b", "if",
    "a=b", "then", "c:=a*b", "else", "c:=0", "end."};

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A pane of `count` lines "line N", shown with the keyboard in it.
std::unique_ptr<kindra::TOutputView> NumberedPane(int64_t count)
{
    auto pane = std::make_unique<kindra::TOutputView>();
    pane->resize(297, 200);
    for (int64_t n = 0; n < count; ++n)
        pane->AppendLine("line " + QByteArray::number(n));
    pane->show();
    if (!QTest::qWaitForWindowExposed(pane.get()))
        return nullptr;
    QApplication::setActiveWindow(pane.get());
    pane->setFocus();
    pane->Sync();
    return pane;
}

// The pane's whole text as a screen reader reads it (up to a million characters).
QString ReaderText(kindra::TOutputView& pane)
{
    QAccessibleTextInterface* text = Accessible(&pane)->textInterface();
    return text->text(0, text->characterCount());
}

// Its last `characters`.
QString ReaderTail(kindra::TOutputView& pane, qsizetype characters)
{
    QAccessibleTextInterface* text = Accessible(&pane)->textInterface();
    const int count = text->characterCount();
    return text->text(count - static_cast<int>(std::min<qsizetype>(characters, count)), count);
}

} // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theArrowsWalkTheFlowchartsBoxesAndEnterSelectsTheLine();
    void theFlowchartsBoxesAreItsAccessibleChildren();

    void theLogsNavigationKeysMoveACurrentLine_data();
    void theLogsNavigationKeysMoveACurrentLine();
    void shiftExtendsByLinesEnterActivatesAndCtrlCCopies();
    void anEmptyLogTakesTheKeysAndDoesNothing();
    void theCurrentLineIsTheAccessibleCaretAndMovesWithItsEvents();

    void eachCommandTellsTheLinesItWroteAndClearTellsWhatWent_data();
    void eachCommandTellsTheLinesItWroteAndClearTellsWhatWent();
    void aLongRunTellsAFewTimesASecondAndHowManyLinesCame();
    void linesComingWithoutEndAreToldAFewTimesASecond();

    void explainShowsTheEntryOfTheLineWithTheKeyboard_data();
    void explainShowsTheEntryOfTheLineWithTheKeyboard();
    void explainWorksInTheOtherWindowsAndGivesTheKeyboardBack();

    void theWindowsAreFramesAndTheGridNamesItsColumns();
    void aPageTurnIsNamedAsItChanges();
    void aFindResultIsAValueUnderAStableName();
    void theCheckListsItemsAreCheckBoxesThatTellEachTick();
    void aCheckListsNewItemsAreNewChildren();

private:
    std::unique_ptr<TMainForm> m_Form;
    kindra::test::TDialogAnswers m_Dialogs;

    kindra::TFlowchartWindow& Flowchart() const { return *Parts(*m_Form).FlowchartWindow; }
    void SetProgram(const QStringList& lines) { Parts(*m_Form).InMemo->setPlainText(lines.join('\n')); }
    void OpenFlowchart()
    {
        Parts(*m_Form).Flowchart->click();
        QVERIFY(QTest::qWaitForWindowExposed(&Flowchart()));
        QApplication::setActiveWindow(&Flowchart());
        Flowchart().View().setFocus();
        QVERIFY(Flowchart().View().hasFocus());
    }
    int CurrentLine() const
    {
        const int32_t node = Flowchart().View().CurrentBox();
        return node < 0 ? -1 : Flowchart().Graph().Nodes[static_cast<std::size_t>(node)].Line;
    }
    void Press(Qt::Key key) { QTest::keyClick(&Flowchart().View(), key); }
    kindra::TExplainPopup& Popup() const { return *kindra::test::Part<kindra::TExplainPopup>(*m_Form, "ExplainPopup"); }
    // Ctrl+E where the keyboard is; the popup's title and text.
    QString Explain()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        if (!Popup().isVisible())
            return QStringLiteral("(no popup)");
        // The popup is activated as it is shown; the keyboard is in its text then.
        (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == &Popup(); }, 2000);
        return Popup().windowTitle() + QStringLiteral(" | ") + Popup().Text();
    }
    void CloseByEscape()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Popup().isVisible());
        (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    }
};

void TAccessibilityTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetProgramFolder(QStringLiteral(KINDRA_BUILD_DIR "/app"));
    m_Dialogs = {};
    m_Form->SetDialogRunner([this](QDialog& dialog) { return m_Dialogs(dialog); });
    m_Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Form.get()));
}

void TAccessibilityTest::cleanup() { m_Form.reset(); }

void TAccessibilityTest::theArrowsWalkTheFlowchartsBoxesAndEnterSelectsTheLine()
{
    SetProgram(LoopAndIf);
    OpenFlowchart();
    kindra::TFlowchartView& view = Flowchart().View();
    // Given the keyboard, the view stands on the first box (no walk lights one).
    QCOMPARE(CurrentLine(), 0);

    // Down walks every line's box in the program's order, from the declarations to
    // "end.", and stops there; Up walks back to the first.
    QList<int> lines {0};
    for (int press = 0; press < 40; ++press) {
        Press(Qt::Key_Down);
        if (CurrentLine() == lines.back())
            break;
        QVERIFY2(CurrentLine() > lines.back(), qPrintable(QStringLiteral("line %1 after %2").arg(CurrentLine()).arg(lines.back())));
        lines << CurrentLine();
    }
    QCOMPARE(lines.back(), 15);
    for (const int line : {3, 4, 5, 6, 9, 12, 14})
        QVERIFY2(lines.contains(line), qPrintable(QString::number(line)));
    for (qsizetype k = lines.size() - 2; k >= 0; --k) {
        Press(Qt::Key_Up);
        QCOMPARE(CurrentLine(), lines[k]);
    }
    Press(Qt::Key_Up);
    QCOMPARE(CurrentLine(), 0);

    // The two branches of the if stand side by side: Left and Right go between them.
    view.SetCurrentBox(Flowchart().Graph().NodeAt(12));
    Press(Qt::Key_Right);
    const bool rightward = CurrentLine() == 14;
    if (!rightward)
        Press(Qt::Key_Left);
    QCOMPARE(CurrentLine(), 14);
    Press(rightward ? Qt::Key_Right : Qt::Key_Left); // nothing further that way
    QCOMPARE(CurrentLine(), 14);
    Press(rightward ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(CurrentLine(), 12);

    // Enter selects the box's line in the input pane, as a click does.
    view.SetCurrentBox(Flowchart().Graph().NodeAt(6));
    Press(Qt::Key_Return);
    QCOMPARE(Parts(*m_Form).InMemo->textCursor().selectedText(), QStringLiteral("a:=a-1"));
    QCOMPARE(Parts(*m_Form).InMemo->textCursor().blockNumber(), 6);

    // During a walk the pane is locked: the arrows still walk, Enter selects nothing.
    Parts(*m_Form).Step1->click();
    QVERIFY(Parts(*m_Form).InMemo->isReadOnly());
    const QTextCursor before = Parts(*m_Form).InMemo->textCursor();
    Press(Qt::Key_Down);
    QCOMPARE(CurrentLine(), 7);
    Press(Qt::Key_Enter);
    QCOMPARE(Parts(*m_Form).InMemo->textCursor(), before);
    Parts(*m_Form).Step2->click();

    // A new drawing has no current box until the next arrow.
    SetProgram(LoopAndIf.mid(0, 7) + QStringList {"until", "a=0", "end."});
    Flowchart().Redraw();
    QCOMPARE(view.CurrentBox(), -1);
    Press(Qt::Key_Down);
    QCOMPARE(CurrentLine(), 0);
}

void TAccessibilityTest::theFlowchartsBoxesAreItsAccessibleChildren()
{
    SetProgram(LoopAndIf);
    OpenFlowchart();
    kindra::TFlowchartView& view = Flowchart().View();
    QAccessibleInterface* drawing = Accessible(&view);
    QVERIFY(drawing != nullptr);
    QCOMPARE(drawing->role(), QAccessible::List);
    QCOMPARE(drawing->text(QAccessible::Name), QStringLiteral("Flowchart"));

    // A child per box with a line, each naming its line, kind and text.
    int boxes = 0;
    for (const auto& node : Flowchart().Graph().Nodes)
        boxes += node.Line >= 0 ? 1 : 0;
    QCOMPARE(drawing->childCount(), boxes);
    QStringList names;
    for (int i = 0; i < drawing->childCount(); ++i) {
        QAccessibleInterface* box = drawing->child(i);
        QVERIFY(box != nullptr);
        QCOMPARE(box->role(), QAccessible::ListItem);
        QCOMPARE(box->parent(), drawing);
        QCOMPARE(drawing->indexOfChild(box), i);
        names << box->text(QAccessible::Name);
    }
    for (const char* name : {"Line 6, statement: a:=a-1", "Line 7, decision: a<b", "Line 9, decision: a=b",
             "Line 5, loop start: repeat", "Line 15, end: end."})
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(QStringLiteral(" | "))));

    // The arrow's box is focused and selected, and the reader is told so.
    TAccessibleEvents events;
    QTest::keyClick(&view, Qt::Key_Down);
    const QList<TAccessibleEvents::TEvent> focus = events.Of(QAccessible::Focus);
    QVERIFY(!focus.isEmpty());
    QCOMPARE(focus.back().Name, QStringLiteral("Line 1, declaration: a,b,c:dint"));
    QAccessibleInterface* current = drawing->focusChild();
    QVERIFY(current != nullptr);
    QCOMPARE(current->text(QAccessible::Name), focus.back().Name);
    QVERIFY(current->state().focused);
    QVERIFY(current->state().selected);
    QVERIFY(!drawing->child(0)->state().selected);

    // The walk's lit box is active and says so; after Execute the boxes a run passed
    // are visited, with their counts.
    Parts(*m_Form).Step1->click();
    for (int press = 0; press < 3; ++press)
        Parts(*m_Form).Step1->click();
    QAccessibleInterface* lit = nullptr;
    for (int i = 0; i < drawing->childCount(); ++i) {
        if (drawing->child(i)->state().active) {
            QVERIFY(lit == nullptr);
            lit = drawing->child(i);
        }
    }
    QVERIFY(lit != nullptr);
    QVERIFY2(lit->text(QAccessible::Description).contains(QStringLiteral("The walk's current line")),
        qPrintable(lit->text(QAccessible::Description)));
    Parts(*m_Form).Step2->click();
    Parts(*m_Form).Execute->click();
    bool loopBody = false;
    for (int i = 0; i < drawing->childCount(); ++i) {
        QAccessibleInterface* box = drawing->child(i);
        if (box->text(QAccessible::Name) == QLatin1String("Line 6, statement: a:=a-1")) {
            loopBody = true;
            QVERIFY(box->state().traversed);
            QCOMPARE(box->text(QAccessible::Description), QStringLiteral("Passed 3 times"));
        }
        if (box->text(QAccessible::Name).startsWith(QLatin1String("Line 12,")))
            QVERIFY(!box->state().traversed); // a is 2, b 3: the else branch runs
    }
    QVERIFY(loopBody);

    // A new drawing's boxes are new children; the old ones are gone.
    const QAccessible::Id old = QAccessible::uniqueId(drawing->child(3));
    SetProgram(QStringList {"var", "a:dint", "begin", "a:=1", "end."});
    Flowchart().Redraw();
    QCOMPARE(Accessible(&view), drawing);
    QCOMPARE(drawing->childCount(), 5); // the declarations' frame, a:dint, begin, a:=1, end.
    QCOMPARE(QAccessible::accessibleInterface(old), nullptr);
    QCOMPARE(drawing->child(3)->text(QAccessible::Name), QStringLiteral("Line 3, statement: a:=1"));
}

void TAccessibilityTest::theLogsNavigationKeysMoveACurrentLine_data()
{
    // Keys pressed on a fresh pane of a million lines scrolled to `scrolledTo` (-1: at
    // its end, following), and the current line they leave. -2 stands for the first
    // line in sight as the keys began, -3 for the last.
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<qint64>("line");
    constexpr qint64 last = 999'999;
    QTest::newRow("Down starts at the first line in sight") << 500 << QList<int> {Qt::Key_Down} << qint64 {-2};
    QTest::newRow("Up starts at the last line in sight") << -1 << QList<int> {Qt::Key_Up} << qint64 {-3};
    QTest::newRow("Up from the end is the last line") << -1 << QList<int> {Qt::Key_Up} << last;
    QTest::newRow("Down, Down") << 0 << QList<int> {Qt::Key_Down, Qt::Key_Down} << qint64 {1};
    QTest::newRow("Down stops at the last line") << -1 << QList<int> {Qt::Key_End, Qt::Key_Down, Qt::Key_Down} << last;
    QTest::newRow("Up stops at the first line") << 0 << QList<int> {Qt::Key_Home, Qt::Key_Up} << qint64 {0};
    QTest::newRow("Home") << 700'000 << QList<int> {Qt::Key_Down, Qt::Key_Home} << qint64 {0};
    QTest::newRow("End") << 0 << QList<int> {Qt::Key_Down, Qt::Key_End} << last;
    QTest::newRow("Page Down moves by the lines in sight but one")
        << 0 << QList<int> {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown} << qint64 {-4};
    QTest::newRow("Page Up stops at the first line") << 3 << QList<int> {Qt::Key_Down, Qt::Key_PageUp} << qint64 {0};
    QTest::newRow("Page Up from the end") << -1 << QList<int> {Qt::Key_End, Qt::Key_PageUp} << qint64 {-5};
}

void TAccessibilityTest::theLogsNavigationKeysMoveACurrentLine()
{
    QFETCH(int, scrolledTo);
    QFETCH(QList<int>, keys);
    QFETCH(qint64, line);
    std::unique_ptr<kindra::TOutputView> pane = NumberedPane(1'000'000);
    QVERIFY(pane != nullptr);
    // Nothing shows a current line before the first key.
    QCOMPARE(pane->CurrentLine(), -1);
    QVERIFY(!pane->HasSelection());
    if (scrolledTo >= 0)
        pane->ScrollToLine(scrolledTo);
    const int64_t first = pane->FirstVisibleLine();
    const int64_t lastInSight = pane->LastVisibleLine();
    const int64_t page = lastInSight - first; // the lines in sight but one
    QVERIFY(page >= 2);
    const QMap<qint64, int64_t> named {{-2, first}, {-3, lastInSight}, {-4, first + 2 * page}, {-5, 999'999 - page}};
    const int64_t expected = named.value(line, line);
    for (const int key : keys)
        QTest::keyClick(pane.get(), static_cast<Qt::Key>(key));
    QCOMPARE(pane->CurrentLine(), expected);
    // One line, selected, and wholly in sight.
    QCOMPARE(pane->SelectionFirst(), expected);
    QCOMPARE(pane->SelectionLast(), expected);
    QVERIFY(pane->FirstVisibleLine() <= expected);
    QVERIFY2(expected < pane->LastVisibleLine() || expected == 999'999,
        qPrintable(QStringLiteral("%1 in %2..%3").arg(expected).arg(pane->FirstVisibleLine()).arg(pane->LastVisibleLine())));
    // An arrow one line on scrolls by one line at most.
    const int64_t top = pane->FirstVisibleLine();
    QTest::keyClick(pane.get(), expected == 999'999 ? Qt::Key_Up : Qt::Key_Down);
    QVERIFY(std::abs(pane->FirstVisibleLine() - top) <= 1);
}

void TAccessibilityTest::shiftExtendsByLinesEnterActivatesAndCtrlCCopies()
{
    std::unique_ptr<kindra::TOutputView> pane = NumberedPane(50);
    QVERIFY(pane != nullptr);
    pane->ScrollToLine(0);
    QSignalSpy activated(pane.get(), &kindra::TOutputView::LineActivated);
    // Enter with no current line does nothing.
    QTest::keyClick(pane.get(), Qt::Key_Return);
    QCOMPARE(activated.count(), 0);

    for (int k = 0; k < 4; ++k)
        QTest::keyClick(pane.get(), Qt::Key_Down); // line 3
    QTest::keyClick(pane.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(pane->SelectionFirst(), 3);
    QCOMPARE(pane->SelectionLast(), 5);
    QCOMPARE(pane->CurrentLine(), 5);
    // Back past the anchor: the selection turns round it.
    for (int k = 0; k < 4; ++k)
        QTest::keyClick(pane.get(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(pane->SelectionFirst(), 1);
    QCOMPARE(pane->SelectionLast(), 3);
    QCOMPARE(pane->CurrentLine(), 1);
    QTest::keyClick(pane.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(pane->SelectionFirst(), 3);
    QCOMPARE(pane->SelectionLast(), 49);
    QTest::keyClick(pane.get(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(pane.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(pane->SelectionFirst(), 1);
    QCOMPARE(pane->SelectionLast(), 3);

    QApplication::clipboard()->clear();
    QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 1\nline 2\nline 3"));
    QTest::keyClick(pane.get(), Qt::Key_Enter);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.takeFirst().at(0).value<int64_t>(), 1);

    // A plain arrow makes the selection one line again, from the current line.
    QTest::keyClick(pane.get(), Qt::Key_Down);
    QCOMPARE(pane->SelectionFirst(), 2);
    QCOMPARE(pane->SelectionLast(), 2);
    QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 2"));
    QTest::keyClick(pane.get(), Qt::Key_Return);
    QCOMPARE(activated.takeFirst().at(0).value<int64_t>(), 2);

    // Clearing the pane takes the current line away; the next key starts afresh.
    pane->Clear();
    QCOMPARE(pane->CurrentLine(), -1);
    pane->AppendLine("again");
    pane->Sync();
    QTest::keyClick(pane.get(), Qt::Key_Up);
    QCOMPARE(pane->CurrentLine(), 0);
}

void TAccessibilityTest::anEmptyLogTakesTheKeysAndDoesNothing()
{
    std::unique_ptr<kindra::TOutputView> pane = NumberedPane(0);
    QVERIFY(pane != nullptr);
    QSignalSpy activated(pane.get(), &kindra::TOutputView::LineActivated);
    QSignalSpy selection(pane.get(), &kindra::TOutputView::SelectionChanged);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(pane.get(), key);
        QTest::keyClick(pane.get(), key, Qt::ShiftModifier);
    }
    QTest::keyClick(pane.get(), Qt::Key_Return);
    QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(pane->CurrentLine(), -1);
    QVERIFY(!pane->HasSelection());
    QCOMPARE(activated.count(), 0);
    QCOMPARE(selection.count(), 0);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(Accessible(pane.get())->textInterface()->cursorPosition(), 0);
}

void TAccessibilityTest::theCurrentLineIsTheAccessibleCaretAndMovesWithItsEvents()
{
    std::unique_ptr<kindra::TOutputView> pane = NumberedPane(200'000);
    QVERIFY(pane != nullptr);
    QAccessibleTextInterface* text = Accessible(pane.get())->textInterface();
    // "line 0" to "line 9" are 6 characters and a break, "line 10" to "line 99" 7 and a
    // break, and so on.
    const auto offsetOf = [](int64_t n) {
        int64_t offset = 0;
        for (int64_t k = 0; k < n; ++k)
            offset += 5 + QByteArray::number(k).size() + 1;
        return offset;
    };
    TAccessibleEvents events;
    QTest::keyClick(pane.get(), Qt::Key_Home);
    QTest::keyClick(pane.get(), Qt::Key_Down);
    QTest::keyClick(pane.get(), Qt::Key_End);
    QTest::keyClick(pane.get(), Qt::Key_Up, Qt::ShiftModifier);
    const QList<TAccessibleEvents::TEvent> carets = events.Of(QAccessible::TextCaretMoved, pane.get());
    QCOMPARE(carets.size(), 4);
    const int64_t expected[] = {0, offsetOf(1), offsetOf(199'999), offsetOf(199'998)};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(carets[k].Position, expected[k]);
    QCOMPARE(text->cursorPosition(), offsetOf(199'998));
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
        QStringLiteral("line 199998"));
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, offsetOf(199'998));
    QCOMPARE(end, offsetOf(200'000) - 1);
    QCOMPARE(events.Of(QAccessible::TextSelectionChanged, pane.get()).size(), 4);
    // The reader moving the caret moves the current line.
    text->setCursorPosition(static_cast<int>(offsetOf(12) + 3));
    QCOMPARE(pane->CurrentLine(), 12);
    QVERIFY(pane->FirstVisibleLine() <= 12 && 12 <= pane->LastVisibleLine());
}

void TAccessibilityTest::eachCommandTellsTheLinesItWroteAndClearTellsWhatWent_data()
{
    QTest::addColumn<QStringList>("buttons");
    // Commands one after another in one window, each appending to what the last left.
    QTest::newRow("Execute") << QStringList {"Execute"};
    QTest::newRow("Syntax check, Execute, Execute") << QStringList {"Check", "Execute", "Execute"};
    QTest::newRow("a walk's presses") << QStringList {"Step1", "Step1", "Step1", "Step2"};
    QTest::newRow("Commands, About, Errors") << QStringList {"Commands", "About", "Errors"};
    QTest::newRow("Execute, Clear, Execute") << QStringList {"Execute", "Clear", "Execute", "Clear"};
}

void TAccessibilityTest::eachCommandTellsTheLinesItWroteAndClearTellsWhatWent()
{
    QFETCH(QStringList, buttons);
    SetProgram({"var", "a:dint", "begin", "a:=2", "repeat", "a:=a-1", "until", "a=0", "end."});
    kindra::TOutputView& log = *Parts(*m_Form).OutMemo;
    TAccessibleEvents events;
    for (const QString& button : buttons) {
        const QString before = ReaderText(log);
        events.Clear();
        kindra::test::Part<QToolButton>(*m_Form, qPrintable(button))->click();
        const QString after = ReaderText(log);
        QVERIFY2(after != before || button == QLatin1String("Step2"), qPrintable(button));
        if (after.startsWith(before) && after != before) {
            // Told within a moment: one insertion behind the old text, or a few that
            // add up to the new text.
            QTRY_VERIFY2(!events.Of(QAccessible::TextInserted, &log).isEmpty(), qPrintable(button));
            QTest::qWait(kindra::TOutputView::TellIntervalMs + 50);
            QString told = before;
            for (const TAccessibleEvents::TEvent& event : events.Of(QAccessible::TextInserted, &log)) {
                QCOMPARE(event.Position, told.size());
                told += event.Text;
            }
            QCOMPARE(told, after);
            QVERIFY(events.Of(QAccessible::TextRemoved, &log).isEmpty());
        } else if (after.isEmpty()) {
            const QList<TAccessibleEvents::TEvent> removed = events.Of(QAccessible::TextRemoved, &log);
            QCOMPARE(removed.size(), 1);
            QCOMPARE(removed[0].Position, 0);
            QCOMPARE(removed[0].Text, before);
            const QList<TAccessibleEvents::TEvent> carets = events.Of(QAccessible::TextCaretMoved, &log);
            QVERIFY(!carets.isEmpty());
            QCOMPARE(carets.back().Position, 0);
        }
    }
}

void TAccessibilityTest::aLongRunTellsAFewTimesASecondAndHowManyLinesCame()
{
    // Long enough to be a long run in slices: eight million lines.
    SetProgram({"var", "a:dint", "begin", "a:=4000000", "repeat", "a:=a-1", "until", "a=0", "end."});
    kindra::TOutputView& log = *Parts(*m_Form).OutMemo;
    Parts(*m_Form).Execute->click(); // a first run, whose lines the second one follows
    QTest::qWait(kindra::TOutputView::TellIntervalMs + 50);
    const int64_t linesBefore = log.LineCount();
    const int64_t charactersBefore = Accessible(&log)->textInterface()->characterCount();

    TAccessibleEvents events;
    QElapsedTimer clock;
    clock.start();
    Parts(*m_Form).Execute->click();
    const qint64 took = clock.elapsed();

    const QList<TAccessibleEvents::TEvent> inserted = events.Of(QAccessible::TextInserted, &log);
    // A few a second while it ran, and one at its end.
    QVERIFY(!inserted.isEmpty());
    QVERIFY2(inserted.size() <= took / kindra::TOutputView::TellIntervalMs + 2,
        qPrintable(QStringLiteral("%1 events in %2 ms").arg(inserted.size()).arg(took)));
    // Each behind the one before, none larger than its bound, the last at the end.
    int64_t at = charactersBefore;
    for (const TAccessibleEvents::TEvent& event : inserted) {
        QVERIFY(event.Position >= at);
        QVERIFY(event.Text.size() <= kindra::TOutputViewAccessible::MaxEventCharacters);
        QVERIFY(event.Text.startsWith(QLatin1Char('\n')));
        at = event.Position + 1;
    }
    // The last one ends with the log, unless it was cut.
    if (inserted.back().Text.size() < kindra::TOutputViewAccessible::MaxEventCharacters)
        QCOMPARE(ReaderTail(log, inserted.back().Text.size()), inserted.back().Text);
    QVERIFY(ReaderTail(log, 100).endsWith(QStringLiteral("END OF LOG -> -1")));
    // The end names how many lines came, in the log's description.
    const QList<TAccessibleEvents::TEvent> described = events.Of(QAccessible::DescriptionChanged, &log);
    QCOMPARE(described.size(), 1);
    const QString note = QStringLiteral("%L1 lines came.").arg(log.LineCount() - linesBefore);
    QCOMPARE(log.LinesCameNote(), note);
    QVERIFY2(Accessible(&log)->text(QAccessible::Description).endsWith(note),
        qPrintable(Accessible(&log)->text(QAccessible::Description)));
    // No event waits behind the run.
    events.Clear();
    QTest::qWait(kindra::TOutputView::TellIntervalMs + 50);
    QVERIFY(events.Of(QAccessible::TextInserted, &log).isEmpty());
}

void TAccessibilityTest::linesComingWithoutEndAreToldAFewTimesASecond()
{
    // A run's slices as the pane sees them: lines and a sync every few milliseconds,
    // for over a second.
    std::unique_ptr<kindra::TOutputView> pane = NumberedPane(10);
    QVERIFY(pane != nullptr);
    QTest::qWait(kindra::TOutputView::TellIntervalMs + 50);
    TAccessibleEvents events;
    QElapsedTimer clock;
    clock.start();
    int64_t line = 10;
    while (clock.elapsed() < 1300) {
        for (int k = 0; k < 50; ++k)
            pane->AppendLine("line " + QByteArray::number(line++));
        pane->Sync();
        QTest::qWait(5);
    }
    QList<qint64> times;
    for (const TAccessibleEvents::TEvent& event : events.Of(QAccessible::TextInserted, pane.get()))
        times << event.AtMs;
    // No more than one per interval, and not fewer than the interval allows, less one
    // for the turns of the loop.
    QVERIFY2(times.size() >= 3 && times.size() <= 1300 / kindra::TOutputView::TellIntervalMs + 1,
        qPrintable(QString::number(times.size())));
    for (qsizetype k = 1; k < times.size(); ++k)
        QVERIFY2(times[k] - times[k - 1] >= kindra::TOutputView::TellIntervalMs - 2, qPrintable(QString::number(times[k] - times[k - 1])));
    // The lines of the last moment are told once that moment is up, or at once by the
    // end of the command; then nothing is left to tell.
    pane->TellLinesCame(line - 10);
    QString told = QStringLiteral("line 0");
    for (int64_t n = 1; n < 10; ++n)
        told += QStringLiteral("\nline %1").arg(n);
    int64_t at = told.size();
    for (const TAccessibleEvents::TEvent& event : events.Of(QAccessible::TextInserted, pane.get())) {
        QCOMPARE(event.Position, at);
        at += event.Text.size() < kindra::TOutputViewAccessible::MaxEventCharacters ? event.Text.size() : 0;
        if (event.Text.size() == kindra::TOutputViewAccessible::MaxEventCharacters)
            at = -1; // a cut event: its end is not known from it
        if (at < 0)
            break;
    }
    const QString last = events.Of(QAccessible::TextInserted, pane.get()).back().Text;
    QVERIFY(last.size() < kindra::TOutputViewAccessible::MaxEventCharacters);
    QCOMPARE(ReaderTail(*pane, last.size()), last);
    QVERIFY(last.endsWith(QStringLiteral("line %1").arg(line - 1)));
    QCOMPARE(events.Of(QAccessible::DescriptionChanged, pane.get()).size(), 1);
    QCOMPARE(pane->LinesCameNote(), QStringLiteral("%L1 lines came.").arg(line - 10));
    events.Clear();
    QTest::qWait(kindra::TOutputView::TellIntervalMs + 50);
    QVERIFY(events.Of(QAccessible::TextInserted, pane.get()).isEmpty());
}

void TAccessibilityTest::explainShowsTheEntryOfTheLineWithTheKeyboard_data()
{
    QTest::addColumn<QString>("where"); // "program N", "log N" (a log line), "log" (none chosen)
    QTest::addColumn<bool>("walking");  // Explain only reads: a walk's lock keeps nothing from it
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // a line of what it shows

    for (const bool walking : {false, true}) {
        const QString walk = walking ? QStringLiteral(" during a walk") : QString();
        QTest::addRow("a marked program line%s", qPrintable(walk))
            << "program 3" << walking << "Explanation of #22" << "#22  A body line of no known form";
        QTest::addRow("a program line with no mark%s", qPrintable(walk))
            << "program 1" << walking << "Nothing to explain" << "Line 1 of the program has no finding to explain.";
        QTest::addRow("a finding's log line%s", qPrintable(walk))
            << "log #22" << walking << "Explanation of #22" << "#22  A body line of no known form";
        QTest::addRow("a plain log line%s", qPrintable(walk))
            << "log 0" << walking << "Nothing to explain" << "Line 0 of the log names no finding to explain.";
        QTest::addRow("no log line chosen%s", qPrintable(walk))
            << "log" << walking << "Nothing to explain" << "No line of the log is chosen: the arrow keys move to one.";
    }
}

void TAccessibilityTest::explainShowsTheEntryOfTheLineWithTheKeyboard()
{
    QFETCH(QString, where);
    QFETCH(bool, walking);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SetProgram({"var", "a:dint", "begin", "A:=1", "end."});
    Parts(*m_Form).Check->click();
    QCOMPARE(Parts(*m_Form).InMemo->MarkCodes(3), QStringList {"#22"});
    kindra::TOutputView& log = *Parts(*m_Form).OutMemo;
    int64_t finding = -1;
    for (int64_t n = 0; n < log.LineCount(); ++n) {
        if (log.Line(n).startsWith(QLatin1String("#22 ")))
            finding = n;
    }
    QVERIFY(finding >= 0);
    if (walking) {
        Parts(*m_Form).Step1->click();
        QVERIFY(Parts(*m_Form).InMemo->isReadOnly());
    }
    QApplication::setActiveWindow(m_Form.get());
    QWidget* keyboard = nullptr;
    if (where.startsWith(QLatin1String("program"))) {
        keyboard = Parts(*m_Form).InMemo;
        QTextCursor cursor(Parts(*m_Form).InMemo->document()->findBlockByNumber(where.section(' ', 1).toInt()));
        cursor.movePosition(QTextCursor::Right);
        Parts(*m_Form).InMemo->setTextCursor(cursor);
    } else {
        keyboard = &log;
        if (where == QLatin1String("log #22"))
            log.SelectLines(finding, finding);
        else if (where != QLatin1String("log"))
            log.SelectLines(where.section(' ', 1).toLongLong(), where.section(' ', 1).toLongLong());
    }
    keyboard->setFocus();
    QVERIFY(keyboard->hasFocus());
    const QStringList logBefore = [&log] {
        QStringList lines;
        for (int64_t n = 0; n < log.LineCount(); ++n)
            lines << log.Line(n);
        return lines;
    }();

    const QString shown = Explain();
    QVERIFY2(shown.startsWith(title + QStringLiteral(" | ")), qPrintable(shown));
    QVERIFY2(shown.section(QStringLiteral(" | "), 1).split('\n').contains(text), qPrintable(shown));
    // The keyboard is in the popup's text, which a screen reader reads with its name.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ExplainText"));
    QAccessibleInterface* popup = Accessible(&Popup());
    QCOMPARE(popup->role(), QAccessible::Dialog);
    QCOMPARE(popup->text(QAccessible::Name), title);
    QVERIFY(popup->text(QAccessible::Description).split('\n').contains(text));
    QAccessibleInterface* reading = Accessible(QApplication::focusWidget());
    QVERIFY(reading->textInterface() != nullptr);
    QVERIFY(reading->textInterface()->text(0, reading->textInterface()->characterCount()).contains(text));
    // Escape closes it, and the keyboard is where it was; nothing else changed.
    CloseByEscape();
    QCOMPARE(QApplication::focusWidget(), keyboard);
    QCOMPARE(Parts(*m_Form).InMemo->isReadOnly(), walking);
    QStringList logAfter;
    for (int64_t n = 0; n < log.LineCount(); ++n)
        logAfter << log.Line(n);
    QCOMPARE(logAfter, logBefore);
}

void TAccessibilityTest::explainWorksInTheOtherWindowsAndGivesTheKeyboardBack()
{
    SetProgram({"var", "a:dint", "begin", "A:=1", "end."});
    Parts(*m_Form).Check->click();
    QTextCursor cursor(Parts(*m_Form).InMemo->document()->findBlockByNumber(3));
    Parts(*m_Form).InMemo->setTextCursor(cursor);
    // From the Flowchart window: the input pane's line, and back into the drawing.
    OpenFlowchart();
    QCOMPARE(Explain().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Explanation of #22"));
    CloseByEscape();
    QCOMPARE(QApplication::focusWidget(), &Flowchart().View());
    // Twice in a row: the second replaces the first and the keyboard still goes back.
    QApplication::setActiveWindow(m_Form.get());
    Parts(*m_Form).InMemo->setFocus();
    QCOMPARE(Explain().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Explanation of #22"));
    QApplication::setActiveWindow(m_Form.get());
    Parts(*m_Form).InMemo->setFocus();
    Parts(*m_Form).InMemo->setTextCursor(QTextCursor(Parts(*m_Form).InMemo->document()->findBlockByNumber(0)));
    QCOMPARE(Explain().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Nothing to explain"));
    CloseByEscape();
    QCOMPARE(QApplication::focusWidget(), Parts(*m_Form).InMemo);
}

void TAccessibilityTest::theWindowsAreFramesAndTheGridNamesItsColumns()
{
    Parts(*m_Form).Trace->click();
    Parts(*m_Form).Flowchart->click();
    for (QWidget* window : {static_cast<QWidget*>(m_Form.get()), static_cast<QWidget*>(Parts(*m_Form).TraceWindow),
             static_cast<QWidget*>(Parts(*m_Form).FlowchartWindow)}) {
        QCOMPARE(Accessible(window)->role(), QAccessible::Window);
        QCOMPARE(Accessible(window)->text(QAccessible::Name), window->windowTitle());
    }
    // The grid has a name of its own beside the Watch switch, and its columns' names.
    QAccessibleInterface* grid = Accessible(Parts(*m_Form).StringGrid1);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Variables"));
    QVERIFY(grid->text(QAccessible::Name) != Accessible(Parts(*m_Form).CheckListBox2)->text(QAccessible::Name));
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table != nullptr);
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->columnDescription(column);
    QCOMPARE(headers, QStringList({"Name", "Type", "Value"}));
}

void TAccessibilityTest::aPageTurnIsNamedAsItChanges()
{
    QApplication::setActiveWindow(m_Form.get());
    Parts(*m_Form).InMemo->setFocus();
    kindra::TPageControl& pages = *Parts(*m_Form).PageControl1;
    QCOMPARE(Accessible(&pages)->text(QAccessible::Name), QStringLiteral("Tool bars: ") + pages.tabText(pages.currentIndex()));
    TAccessibleEvents events;
    QTest::keyClick(Parts(*m_Form).InMemo, Qt::Key_Tab, Qt::ControlModifier);
    const QList<TAccessibleEvents::TEvent> named = events.Of(QAccessible::NameChanged, &pages);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named[0].Name, QStringLiteral("Tool bars: ") + pages.tabText(pages.currentIndex()));
}

void TAccessibilityTest::aFindResultIsAValueUnderAStableName()
{
    SetProgram({"var", "a:dint", "begin", "a:=2", "repeat", "a:=a-1", "until", "a=0", "end."});
    QApplication::setActiveWindow(m_Form.get());
    Parts(*m_Form).InMemo->setFocus();
    Parts(*m_Form).Execute->click();
    kindra::TOutputView& log = *Parts(*m_Form).OutMemo;
    auto* status = kindra::test::Part<kindra::TFindResult>(*m_Form, "FindStatus");
    QAccessibleInterface* result = Accessible(status);
    QCOMPARE(result->role(), QAccessible::StaticText);
    QVERIFY(result->valueInterface() != nullptr);
    QVERIFY(result->textInterface() != nullptr);
    QVERIFY(result->state().readOnly);

    // What a reader reads of it: the same name whatever the answer; the answer as the
    // value's text, as its text, and the line as its number out of the log's lines.
    const struct {
        const char* Text;
        const char* Answer; // a regular expression
        qlonglong Line;     // -1: the line the answer names
    } searches[] = {
        {"END OF PROGRAM BODY", "line \\d+ of \\d+", -1},
        {"no line holds this", "not found", 0},
        {"vl[1]", "line \\d+ of \\d+", -1},
    };
    TAccessibleEvents events;
    for (const auto& search : searches) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(Parts(*m_Form).FindText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Parts(*m_Form).FindText, QLatin1String(search.Text));
        // Typing makes the last answer stale without a word to the reader.
        QVERIFY(events.Of(QAccessible::ValueChanged, status).isEmpty());
        QCOMPARE(result->text(QAccessible::Value), QString());
        QTest::keyClick(Parts(*m_Form).FindText, Qt::Key_Return);
        QTRY_VERIFY(!Parts(*m_Form).FindBar->Searching());
        const QString answer = status->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(search.Answer))).match(answer).hasMatch(),
            qPrintable(answer));
        QCOMPARE(result->text(QAccessible::Name), QStringLiteral("Find result"));
        QCOMPARE(result->text(QAccessible::Value), answer);
        QAccessibleTextInterface* text = result->textInterface();
        QCOMPARE(text->characterCount(), answer.size());
        QCOMPARE(text->text(0, text->characterCount()), answer);
        QCOMPARE(text->text(5, -1), answer.mid(5));
        const qlonglong line = search.Line >= 0 ? search.Line : answer.section(' ', 1, 1).toLongLong();
        QCOMPARE(result->valueInterface()->currentValue().toLongLong(), line);
        QCOMPARE(result->valueInterface()->maximumValue().toLongLong(), log.LineCount());
        if (line > 0)
            QVERIFY(log.Line(line - 1).contains(QLatin1String(search.Text)));
        // One change told, of the value; the name is never told to change.
        const QList<TAccessibleEvents::TEvent> told = events.Of(QAccessible::ValueChanged, status);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].Value, answer);
        QCOMPARE(told[0].Name, QStringLiteral("Find result"));
        QVERIFY(events.Of(QAccessible::NameChanged, status).isEmpty());
        events.Clear();
    }
}

void TAccessibilityTest::theCheckListsItemsAreCheckBoxesThatTellEachTick()
{
    for (kindra::TCheckListBox* box : {Parts(*m_Form).CheckListBox1, Parts(*m_Form).CheckListBox2}) {
        QAccessibleInterface* list = Accessible(box);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), box->count());
        QCOMPARE(list->child(box->count()), nullptr);
        QCOMPARE(list->child(-1), nullptr);
        for (int i = 0; i < box->count(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QVERIFY(item != nullptr);
            QCOMPARE(item->role(), QAccessible::CheckBox);
            QCOMPARE(item->text(QAccessible::Name), box->item(i)->text());
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            QCOMPARE(list->child(i), item); // the same interface each time
            QVERIFY(item->state().checkable);
            QCOMPARE(bool(item->state().checked), box->Checked(i));
            QVERIFY(!item->state().disabled);
            QVERIFY(item->actionInterface() != nullptr);
            QCOMPARE(item->actionInterface()->actionNames(), QStringList {QAccessibleActionInterface::toggleAction()});
            const QRect rect = item->rect();
            QCOMPARE(list->childAt(rect.center().x(), rect.center().y()), item);
        }
    }

    kindra::TCheckListBox& options = *Parts(*m_Form).CheckListBox1;
    QAccessibleInterface* list = Accessible(&options);
    QApplication::setActiveWindow(m_Form.get());
    options.setFocus();
    options.setCurrentRow(2);
    QCOMPARE(list->focusChild(), list->child(2));
    QVERIFY(list->child(2)->state().focused);
    QVERIFY(!list->child(1)->state().focused);

    // Space, the program and the item's action each tick or untick, and each is told
    // as the item's checked state changing; the other items and a change of text tell
    // nothing.
    TAccessibleEvents events;
    const auto toldChecks = [&events] {
        QStringList told;
        for (const TAccessibleEvents::TEvent& event : events.Of(QAccessible::StateChanged)) {
            if (event.Changed.checked)
                told << event.Name;
        }
        events.Clear();
        return told;
    };
    const QString third = options.item(2)->text();
    QVERIFY(options.Checked(2));
    QTest::keyClick(&options, Qt::Key_Space);
    QVERIFY(!options.Checked(2));
    QVERIFY(!list->child(2)->state().checked);
    QCOMPARE(toldChecks(), QStringList {third});
    QTest::keyClick(&options, Qt::Key_Space);
    QVERIFY(list->child(2)->state().checked);
    QCOMPARE(toldChecks(), QStringList {third});
    options.SetChecked(4, false);
    QCOMPARE(toldChecks(), QStringList {options.item(4)->text()});
    list->child(4)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(options.Checked(4));
    QCOMPARE(toldChecks(), QStringList {options.item(4)->text()});
    options.item(0)->setText(options.item(0)->text());
    options.item(0)->setToolTip(QStringLiteral("a hint"));
    QCOMPARE(toldChecks(), QStringList());
    QCOMPARE(list->child(0)->text(QAccessible::Description), QStringLiteral("a hint"));

    // A locked list's items are disabled, and their action ticks nothing.
    options.setEnabled(false);
    QVERIFY(list->child(1)->state().disabled);
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(options.Checked(1));
    QCOMPARE(toldChecks(), QStringList());
    options.setEnabled(true);
}

void TAccessibilityTest::aCheckListsNewItemsAreNewChildren()
{
    kindra::TCheckListBox box(17);
    box.AddItem(QStringLiteral("one"));
    box.AddItem(QStringLiteral("two"));
    QAccessibleInterface* list = Accessible(&box);
    QCOMPARE(list->childCount(), 2);
    const QAccessible::Id second = QAccessible::uniqueId(list->child(1));
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("two"));
    // A new item makes the items' interfaces anew: none of the old ones is left behind.
    box.AddItem(QStringLiteral("three"));
    QCOMPARE(QAccessible::accessibleInterface(second), nullptr);
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("two"));
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("three"));
    QVERIFY(!list->child(2)->state().checked);
    // Emptied, it has no children, and its old items' interfaces are invalid.
    QAccessibleInterface* old = list->child(0);
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    box.clear();
    QCOMPARE(list->childCount(), 0);
    QCOMPARE(list->child(0), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(oldId), nullptr);
}

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
