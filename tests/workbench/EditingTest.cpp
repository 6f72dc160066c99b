#include "tests/support/FormParts.h"
#include "workbench/editing/KeywordCompleter.h"
#include "workbench/window/MainForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

// Writing a program with the editor's help: the structures inserted whole from the
// palette (its button, Ctrl+Alt+I, Ctrl+Space at a line's start) and keyword completion,
// each one edit that one Undo takes back, and nothing of it while a walk holds the pane.

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

QStringList Lines(const kindra::TOutputView& pane)
{
    QStringList lines;
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

} // namespace

class TEditingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachStructureGoesInAsItsLinesWithItsFirstFieldSelected_data();
    void eachStructureGoesInAsItsLinesWithItsFirstFieldSelected();
    void oneUndoTakesTheWholeStructureBackAndNoTypingWithIt();
    void aProgramBuiltFromThePaletteChecksCleanAndRuns();
    void theKeysOpenThePaletteAtALinesStartAndCompletionInsideIt();
    void thePaletteIsLockedWhileAWalkHoldsThePane();
    void completionChangesNothingUnlessTaken();
    void completionWhileTypingComesOnlyWhenChosen();

private:
    Parts P() const { return Parts(*m_Form); }
    QMenu& Palette() const { return *kindra::test::Part<QMenu>(*m_Form, "StructureMenu"); }
    QAction& Entry(const char* id) const
    {
        return *kindra::test::Part<QAction>(Palette(), qPrintable(QStringLiteral("Insert%1").arg(QLatin1String(id))));
    }
    kindra::TKeywordCompleter& Completer() const
    {
        return *kindra::test::Part<kindra::TKeywordCompleter>(*m_Form, "KeywordCompleter");
    }
    QAbstractItemView& KeywordList() const { return *Completer().Completer().popup(); }
    QStringList Offered() const
    {
        QStringList offered;
        const QAbstractItemModel& model = *Completer().Completer().completionModel();
        for (int row = 0; row < model.rowCount(); ++row)
            offered << model.index(row, 0).data().toString();
        return offered;
    }
    // The pane holds `text`, its cursor on `line` at `column`, the keyboard in it.
    void SetPane(const QString& text, int line, int column);
    void Press(QKeyCombination key) { QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers()); }

    std::unique_ptr<TMainForm> m_Form;
};

void TEditingTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetDialogRunner([](QDialog&) { return int {QDialog::Rejected}; });
    m_Form->show();
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

void TEditingTest::cleanup()
{
    Palette().close();
    KeywordList().hide();
    m_Form.reset();
}

void TEditingTest::SetPane(const QString& text, int line, int column)
{
    kindra::TInputPane& pane = *P().InMemo;
    pane.setPlainText(text);
    QTextCursor cursor(pane.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.block().position() + column);
    pane.setTextCursor(cursor);
    pane.setFocus();
}

void TEditingTest::eachStructureGoesInAsItsLinesWithItsFirstFieldSelected_data()
{
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("selected");

    const QString frame = QStringLiteral("var\na:dint\nbegin\na:=0\nend.");
    QTest::newRow("a program into the empty pane")
        << "Program" << "" << 0 << 0 << "var\na:dint\nbegin\na:=0\nend." << "a";
    QTest::newRow("an if below the line the cursor ends")
        << "If" << frame << 3 << 4 << "var\na:dint\nbegin\na:=0\nif\na=0\nthen\na:=1\nelse\na:=0\nend." << "a=0";
    QTest::newRow("an if below the line the cursor is inside")
        << "If" << frame << 3 << 2 << "var\na:dint\nbegin\na:=0\nif\na=0\nthen\na:=1\nelse\na:=0\nend." << "a=0";
    QTest::newRow("a repeat above the line the cursor starts")
        << "Repeat" << frame << 4 << 0 << "var\na:dint\nbegin\na:=0\nrepeat\na:=a+1\nuntil\na>9\nend." << "a:=a+1";
    QTest::newRow("an assignment into an empty line")
        << "Assignment" << "var\na:dint\nbegin\n\nend." << 3 << 0 << "var\na:dint\nbegin\na:=a+1\nend." << "a";
    QTest::newRow("an assignment below the last line")
        << "Assignment" << "var" << 0 << 3 << "var\na:=a+1" << "a";
}

void TEditingTest::eachStructureGoesInAsItsLinesWithItsFirstFieldSelected()
{
    QFETCH(QString, structure);
    QFETCH(QString, before);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, after);
    QFETCH(QString, selected);
    SetPane(before, line, column);
    Entry(qPrintable(structure)).trigger();
    QCOMPARE(P().InMemo->toPlainText(), after);
    QCOMPARE(P().InMemo->textCursor().selectedText(), selected);
    // Typing replaces the field, and only the field.
    const QTextCursor field = P().InMemo->textCursor();
    QString typedOver = field.block().text();
    typedOver.replace(field.selectionStart() - field.block().position(), selected.size(), QStringLiteral("b"));
    QTest::keyClicks(P().InMemo, QStringLiteral("b"));
    QCOMPARE(P().InMemo->textCursor().block().text(), typedOver);
}

void TEditingTest::oneUndoTakesTheWholeStructureBackAndNoTypingWithIt()
{
    kindra::TInputPane& pane = *P().InMemo;
    SetPane(QStringLiteral("var\na:dint\nbegin\n"), 3, 0);
    QTest::keyClicks(&pane, QStringLiteral("a:=5"));
    Entry("Repeat").trigger();
    QTest::keyClicks(&pane, QStringLiteral("a:=a-1"));
    const QString typedOver = QStringLiteral("var\na:dint\nbegin\na:=5\nrepeat\na:=a-1\nuntil\na>9");
    QCOMPARE(pane.toPlainText(), typedOver);

    pane.undo(); // the typing over the field
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\na:=5\nrepeat\na:=a+1\nuntil\na>9"));
    pane.undo(); // the whole structure, at once
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\na:=5"));
    pane.undo(); // the typing before it
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\n"));
    pane.redo();
    pane.redo();
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\na:=5\nrepeat\na:=a+1\nuntil\na>9"));
}

void TEditingTest::aProgramBuiltFromThePaletteChecksCleanAndRuns()
{
    // Each structure as it comes, one after another, then checked and run, twice, with
    // an edit between: the program grows below its "a:=0" and the log stays clean.
    SetPane(QString(), 0, 0);
    Entry("Program").trigger();
    for (const char* id : {"Repeat", "If", "Assignment"}) {
        QTextCursor cursor(P().InMemo->document()->findBlockByNumber(3));
        cursor.movePosition(QTextCursor::EndOfBlock);
        P().InMemo->setTextCursor(cursor);
        Entry(id).trigger();
    }
    QCOMPARE(P().InMemo->toPlainText(),
        QStringLiteral("var\na:dint\nbegin\na:=0\na:=a+1\nif\na=0\nthen\na:=1\nelse\na:=0\nrepeat\na:=a+1\nuntil\na>9\nend."));
    for (int round = 0; round < 2; ++round) {
        P().Clear->click();
        P().Check->click();
        P().Execute->click();
        const QStringList log = Lines(*P().OutMemo);
        QVERIFY2(log.contains("fourth stage - success"), qPrintable(log.join('\n')));
        QVERIFY2(log.filter(QRegularExpression("^#")).isEmpty(), qPrintable(log.join('\n')));
        QCOMPARE(log.last(), QStringLiteral("END OF LOG -> -1"));
        QVERIFY2(log.contains(QStringLiteral("vr[a] tp[dint] vl[%1] -> -1").arg(10 * (round + 1))),
            qPrintable(log.mid(log.size() - 6).join("\n")));
        // The learner fills a field and runs again.
        SetPane(P().InMemo->toPlainText().replace("a>9", "a>19"), 0, 0);
    }
}

void TEditingTest::theKeysOpenThePaletteAtALinesStartAndCompletionInsideIt()
{
    QCOMPARE(P().InsertStructure->toolTip(), QStringLiteral("Insert a structure (Ctrl+Alt+I)"));
    // From the output pane: the palette opens for the input pane's cursor.
    SetPane(QStringLiteral("var\na:dint\nbegin\n\nend."), 3, 0);
    P().OutMemo->setFocus();
    Press(Qt::CTRL | Qt::ALT | Qt::Key_I);
    QVERIFY(Palette().isVisible());
    Palette().close();
    QCOMPARE(QApplication::focusWidget(), P().InMemo);

    // Ctrl+Space at the line's start, then the entry's letter.
    Press(Qt::CTRL | Qt::Key_Space);
    QVERIFY(Palette().isVisible());
    QVERIFY(!KeywordList().isVisible());
    QTest::keyClick(&Palette(), Qt::Key_R);
    QVERIFY(!Palette().isVisible());
    QCOMPARE(P().InMemo->toPlainText(), QStringLiteral("var\na:dint\nbegin\nrepeat\na:=a+1\nuntil\na>9\nend."));

    // Inside a line: the keywords it can become.
    SetPane(QStringLiteral("var\na:dint\nbegin\nrep"), 3, 3);
    Press(Qt::CTRL | Qt::Key_Space);
    QVERIFY(!Palette().isVisible());
    QVERIFY(KeywordList().isVisible());
    QCOMPARE(Offered(), QStringList {"repeat"});
}

void TEditingTest::thePaletteIsLockedWhileAWalkHoldsThePane()
{
    const QString program = QStringLiteral("var\na:dint\nbegin\na:=0\nend.");
    SetPane(program, 3, 0);
    P().Step1->click();
    QVERIFY(P().InMemo->isReadOnly());
    QVERIFY(!P().InsertStructure->isEnabled());
    QVERIFY(!P().InsertStructure->defaultAction()->isEnabled());
    P().InMemo->setFocus();
    for (const QKeyCombination key : {Qt::CTRL | Qt::ALT | Qt::Key_I, Qt::CTRL | Qt::Key_Space}) {
        Press(key);
        QVERIFY(!Palette().isVisible());
    }
    // Not even an entry of a palette opened before the walk writes into the pane.
    Entry("If").trigger();
    m_Form->InsertStructureClick();
    QVERIFY(!Palette().isVisible());
    QCOMPARE(P().InMemo->toPlainText(), program);
    QTextCursor end(P().InMemo->document()->findBlockByNumber(3));
    end.movePosition(QTextCursor::EndOfBlock);
    P().InMemo->setTextCursor(end);
    Press(Qt::CTRL | Qt::Key_Space);
    QVERIFY(!KeywordList().isVisible());

    P().Step2->click();
    QVERIFY(P().InsertStructure->isEnabled());
    SetPane(program, 3, 0);
    Press(Qt::CTRL | Qt::ALT | Qt::Key_I);
    QVERIFY(Palette().isVisible());
}

void TEditingTest::completionChangesNothingUnlessTaken()
{
    kindra::TInputPane& pane = *P().InMemo;
    QVERIFY(!Completer().WhileTyping());
    SetPane(QStringLiteral("var\na:dint\nbegin\n"), 3, 0);
    QTest::keyClicks(&pane, QStringLiteral("rep"));
    QVERIFY(!KeywordList().isVisible());

    // Enter takes the keyword; one Undo gives back the letters typed.
    Press(Qt::CTRL | Qt::Key_Space);
    QVERIFY(KeywordList().isVisible());
    QTest::keyClick(&KeywordList(), Qt::Key_Return);
    QVERIFY(!KeywordList().isVisible());
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\nrepeat"));
    pane.undo();
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\nrep"));

    // Escape closes the list and leaves the line as typed.
    SetPane(QStringLiteral("un"), 0, 2);
    Press(Qt::CTRL | Qt::Key_Space);
    QCOMPARE(Offered(), QStringList {"until"});
    QTest::keyClick(&KeywordList(), Qt::Key_Escape);
    QVERIFY(!KeywordList().isVisible());
    QCOMPARE(pane.toPlainText(), QStringLiteral("un"));

    // Typing on narrows the list, and Tab takes it.
    SetPane(QStringLiteral("e"), 0, 1);
    Press(Qt::CTRL | Qt::Key_Space);
    QCOMPARE(Offered(), (QStringList {"end.", "else"}));
    QTest::keyClick(&KeywordList(), Qt::Key_L);
    QTRY_COMPARE(Offered(), QStringList {"else"});
    QCOMPARE(pane.toPlainText(), QStringLiteral("el"));
    QTest::keyClick(&KeywordList(), Qt::Key_Tab);
    QCOMPARE(pane.toPlainText(), QStringLiteral("else"));

    // Nothing to offer: a keyword already, a line with text behind the cursor, a
    // statement.
    for (const auto& [text, column] : {std::pair {"then", 4}, std::pair {"repx", 3}, std::pair {"a:=5", 4}}) {
        SetPane(QLatin1String(text), 0, column);
        Press(Qt::CTRL | Qt::Key_Space);
        QVERIFY2(!KeywordList().isVisible(), text);
        QCOMPARE(pane.toPlainText(), QLatin1String(text));
    }
}

void TEditingTest::completionWhileTypingComesOnlyWhenChosen()
{
    kindra::TInputPane& pane = *P().InMemo;
    Completer().SetWhileTyping(true);
    SetPane(QString(), 0, 0);
    QTest::keyClicks(&pane, QStringLiteral("u"));
    QCoreApplication::processEvents();
    QVERIFY(!KeywordList().isVisible()); // one letter begins statements too
    QTest::keyClicks(&pane, QStringLiteral("n"));
    QTRY_VERIFY(KeywordList().isVisible());
    QCOMPARE(Offered(), QStringList {"until"});
    // A letter no keyword goes on with closes it; the text is as typed.
    QTest::keyClick(&KeywordList(), Qt::Key_X);
    QTRY_VERIFY(!KeywordList().isVisible());
    QCOMPARE(pane.toPlainText(), QStringLiteral("unx"));

    // A text put in whole (a file, a paste) offers nothing.
    pane.insertPlainText(QStringLiteral("\nre"));
    QCoreApplication::processEvents();
    QVERIFY(!KeywordList().isVisible());
}

QTEST_MAIN(TEditingTest)
#include "EditingTest.moc"
