// A teacher's task in the window: opened with its starter program, and the program in
// the input pane checked against its cases without touching the window's own run.
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/panes/OutputView.h"
#include "workbench/task/TaskWindow.h"
#include "workbench/window/MainForm.h"

#include "interpreter/Interpreter.h"
#include "interpreter/Trace.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// Adjacent literals are joined at compile time, so KINDRA_SOURCE_DIR has to be a quoted string
// supplied by the build. The tests read the example tasks straight from the source tree.
const QString Examples = QStringLiteral(KINDRA_SOURCE_DIR "/examples/tasks");

// A file that cannot be opened gives an empty string, not a failure, so a wrong path shows up only
// later, as an empty program in the pane.
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Everything of the window's own run that a check must leave alone.
QString RunState(const TMainForm& form)
{
    // The log lines, the 26 cells and the trace's size go into one newline-joined string, so a
    // single QCOMPARE covers them all. The trace counts by its size only, not its contents.
    const kindra::TOutputView& log = *Parts(form).OutMemo;
    QStringList state;
    for (int64_t n = 0; n < log.LineCount(); ++n)
        state << log.Line(n);
    const kindra::TInterpreter& cells = form.Interpreter();
    for (int letter = 0; letter < 26; ++letter)
        state << QString::number(cells.VariableTable.Values[static_cast<std::size_t>(letter)]);
    state << QString::number(form.KeptTrace().Size());
    return state.join('\n');
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function and every data row, so each
// row starts with a new form and folder. Tests act through the form's named actions and widgets,
// and the dialogs are answered by the runner that init() installs.
class TTaskTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingATaskShowsItAndLoadsTheStarterIntoAnEmptyPane();
    void aProgramInThePaneIsReplacedOnlyWhenTheLearnerAgrees_data();
    void aProgramInThePaneIsReplacedOnlyWhenTheLearnerAgrees();
    void aTaskThatCannotBeReadNamesItsLine_data();
    void aTaskThatCannotBeReadNamesItsLine();
    void checkingShowsEachCaseAndLeavesTheRunAlone_data();
    void checkingShowsEachCaseAndLeavesTheRunAlone();
    void theTaskCommandsAreLockedWithThePane();

private:
    // Looked up afresh on each call, so it follows the current form. It is dereferenced unchecked
    // and needs m_Form to be alive.
    kindra::TTaskWindow& Window() const { return *m_Form->findChild<kindra::TTaskWindow*>(); }
    void OpenTask(const QString& path);
    void Check();

    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<TMainForm> m_Form;
    kindra::test::TDialogAnswers m_Dialogs;
    // Read when the question comes up, not when the runner is installed, so a test sets it before
    // OpenTask().
    int m_StarterAnswer = QMessageBox::No;
    QStringList m_Questions;
};

void TTaskTest::init()
{
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    // The test object outlives the single tests, so answers, recorded boxes and questions would
    // otherwise carry over into the next row's counts.
    m_Dialogs = {};
    m_Questions.clear();
    m_StarterAnswer = QMessageBox::No;
    m_Form = std::make_unique<TMainForm>();
    // The starter question is recorded and answered here; all other dialogs go to m_Dialogs. The
    // cast relies on the dialog with this object name being a QMessageBox.
    m_Form->SetDialogRunner([this](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("StarterQuestion")) {
            m_Questions << static_cast<QMessageBox&>(dialog).text();
            return m_StarterAnswer;
        }
        return m_Dialogs(dialog);
    });
}

void TTaskTest::cleanup()
{
    // The form goes first, while the folder its task files came from still exists; resetting the
    // folder deletes it from disk.
    m_Form.reset();
    m_Folder.reset();
}

void TTaskTest::OpenTask(const QString& path)
{
    // The path must be in place before trigger(), because the dialog that asks for it is answered
    // during that call.
    m_Dialogs.File = path;
    m_Form->findChild<QAction*>(QStringLiteral("OpenTaskAction"))->trigger();
}

void TTaskTest::Check()
{
    // The wait keeps the event loop running until the summary stops starting with "Checking", for
    // at most 60 seconds. It counts on that text being set by the time trigger() returns, or it
    // would end at once. A timeout marks the test failed but returns only from this helper.
    m_Form->findChild<QAction*>(QStringLiteral("CheckSolutionAction"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Summary().startsWith(QStringLiteral("Checking")), 60000);
}

void TTaskTest::openingATaskShowsItAndLoadsTheStarterIntoAnEmptyPane()
{
    OpenTask(Examples + "/factorial.kdt");
    QVERIFY(m_Dialogs.Boxes.isEmpty());
    QVERIFY(Window().isVisible());
    QCOMPARE(Window().findChild<QLabel*>(QStringLiteral("TaskTitle"))->text(), QStringLiteral("Factorial"));
    QVERIFY(Window().findChild<QPlainTextEdit*>(QStringLiteral("TaskText"))->toPlainText().contains("Leave n! in f"));
    QVERIFY(m_Questions.isEmpty());
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), QStringLiteral("var\nn,f:dint\nbegin\nend."));
    // As one edit: Undo empties the pane again.
    Parts(*m_Form).InMemo->undo();
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), QString());
}

void TTaskTest::aProgramInThePaneIsReplacedOnlyWhenTheLearnerAgrees_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // The column is declared as int, and Qt Test demands the exact type, so the enum value is
    // converted.
    QTest::newRow("no") << int {QMessageBox::No} << false;
    QTest::newRow("yes") << int {QMessageBox::Yes} << true;
}

void TTaskTest::aProgramInThePaneIsReplacedOnlyWhenTheLearnerAgrees()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    m_StarterAnswer = answer;
    OpenTask(Examples + "/factorial.kdt");
    // Both rows expect exactly one question, so "no" proves that the learner was asked, not just
    // that the pane stayed the same.
    QCOMPARE(m_Questions.size(), 1);
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(),
        replaced ? QStringLiteral("var\nn,f:dint\nbegin\nend.") : QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
}

void TTaskTest::aTaskThatCannotBeReadNamesItsLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("not TOML") << QByteArray("title = \"x\"\ntext = \n") << ":2:";
    QTest::newRow("no cases") << QByteArray("title = \"x\"\ntext = \"y\"\n") << ":";
    QTest::newRow("a given key that is no letter")
        << QByteArray("title = \"x\"\ntext = \"y\"\n[[cases]]\ngiven = { n1 = 5 }\nexpect = { f = 1 }\n") << ":4:";
}

void TTaskTest::aTaskThatCannotBeReadNamesItsLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString path = m_Folder->filePath("bad.kdt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes the bytes to disk before the form reads the file.
    file.close();
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("kept"));
    OpenTask(path);
    QCOMPARE(m_Dialogs.Boxes.size(), 1);
    QVERIFY2(m_Dialogs.Boxes.front().startsWith(path + message), qPrintable(m_Dialogs.Boxes.front()));
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), QStringLiteral("kept"));
    // No task: nothing to check.
    QVERIFY(!m_Form->findChild<QAction*>(QStringLiteral("CheckSolutionAction"))->isEnabled());

    // A file that is not there gets the file's own message.
    OpenTask(m_Folder->filePath("missing.kdt"));
    // Boxes pile up within one test, so the second failure makes two and back() is the newer one.
    QCOMPARE(m_Dialogs.Boxes.size(), 2);
    QVERIFY2(m_Dialogs.Boxes.back().contains(QStringLiteral("File not found")), qPrintable(m_Dialogs.Boxes.back()));
}

void TTaskTest::checkingShowsEachCaseAndLeavesTheRunAlone_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("rows");
    // Rows are line beginnings in display order. The closing " (" pins the value: "f = 1 (" does
    // not match a line with "f = 120 (".
    QTest::newRow("right") << "factorial/right.kdf" << "5 of 5 cases pass."
                           << QStringList {"zero | passed | f = 1 (", "one | passed | f = 1 (",
                                  "five | passed | f = 120 (", "ten | passed | hidden case",
                                  "twelve | passed | hidden case", "Syntax check | passed | "};
    // An empty summary means that only the " of 5 cases pass" wording is checked, not the count.
    // Only the first line is compared: 0! is 1, and this program leaves 0.
    QTest::newRow("wrong") << "factorial/wrong-zero.kdf" << ""
                           << QStringList {"zero | failed | f: expected 1, got 0 ("};
}

void TTaskTest::checkingShowsEachCaseAndLeavesTheRunAlone()
{
    QFETCH(QString, program);
    QFETCH(QString, summary);
    QFETCH(QStringList, rows);
    // The window's own run first: a check must leave its log, cells and trace as they are.
    Parts(*m_Form).InMemo->setPlainText(ReadAll(Examples + "/" + program).replace(QStringLiteral("\r\n"), "\n"));
    Parts(*m_Form).Execute->click();
    // Taken before the task is opened, so opening and checking both fall between the two
    // snapshots.
    const QString before = RunState(*m_Form);
    // The pane already holds a program, so opening the task asks; "No" keeps that program as the
    // one to be checked.
    m_StarterAnswer = QMessageBox::No;
    OpenTask(Examples + "/factorial.kdt");
    Check();
    if (!summary.isEmpty())
        QCOMPARE(Window().Summary(), summary);
    else
        QVERIFY2(Window().Summary().contains(QStringLiteral(" of 5 cases pass")), qPrintable(Window().Summary()));
    const QStringList lines = Window().ResultLines();
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(i < lines.size() && lines[i].startsWith(rows[i]), qPrintable(lines.join('\n')));
    // A hidden case shows no value, passed or not.
    for (const QString& line : lines) {
        // This also covers the "wrong" program, whose rows do not list the hidden cases.
        if (line.startsWith(QStringLiteral("ten")) || line.startsWith(QStringLiteral("twelve")))
            QVERIFY2(line.endsWith(QStringLiteral("| hidden case")), qPrintable(line));
    }
    QCOMPARE(RunState(*m_Form), before);
}

void TTaskTest::theTaskCommandsAreLockedWithThePane()
{
    OpenTask(Examples + "/factorial.kdt");
    auto* check = m_Form->findChild<QAction*>(QStringLiteral("CheckSolutionAction"));
    auto* open = m_Form->findChild<QAction*>(QStringLiteral("OpenTaskAction"));
    QVERIFY(check->isEnabled() && open->isEnabled());
    // The pane was empty when the task opened, so the walk starts on the starter program.
    Parts(*m_Form).Step1->click();
    QVERIFY(m_Form->Workspace().WalkOpen());
    QVERIFY(!check->isEnabled() && !open->isEnabled());
    // The Task window's buttons follow.
    QVERIFY(!Window().findChild<QPushButton*>(QStringLiteral("TaskCheck"))->isEnabled());
    const QString summary = Window().Summary();
    // Triggering a disabled action does nothing, so the summary must stay as it was. Check() is
    // not used, as there is no result to wait for.
    check->trigger();
    QCOMPARE(Window().Summary(), summary);
    Parts(*m_Form).Step2->click();
    QVERIFY(check->isEnabled() && open->isEnabled());
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TTaskTest)
#include "TaskTest.moc"
