#include "tests/support/AccessibleEvents.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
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

} // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theArrowsWalkTheFlowchartsBoxesAndEnterSelectsTheLine();
    void theFlowchartsBoxesAreItsAccessibleChildren();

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
};

void TAccessibilityTest::init()
{
    m_Form = std::make_unique<TMainForm>();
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

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
