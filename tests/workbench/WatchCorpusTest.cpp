// Every way of pressing on held to plain presses, over the golden programs: Run slowly,
// Continue to breakpoint and Run to the cursor in one window, one program after another
// as a learner opens them, beside a window that presses Step-by-step by hand as often.
// After each mode the log, the grid, the trace and the interpreter's cells (those kept
// from run to run too) are the same in both, byte for byte.
#include "tests/support/FormParts.h"
#include "tests/support/WalkState.h"
#include "workbench/panes/InputPane.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/window/MainForm.h"

#include "workspace/Workspace.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <memory>

using kindra::TMainForm;
using kindra::test::Part;
using kindra::test::WalkState;
using Parts = kindra::test::TFormParts;

namespace {

// Run slowly's presses in one go; an endless loop reaches this many.
constexpr int SlowPresses = 40;

QStringList GoldenPrograms()
{
    QStringList programs;
    for (const char* folder : {KINDRA_RUN_GOLDEN_DIR, KINDRA_CHECKER_GOLDEN_DIR}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.kdf")}, QDir::Files, QDir::Name))
            programs << dir.filePath(name);
    }
    return programs;
}

} // namespace

class TWatchCorpusTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyModeWritesWhatAsManyPlainPressesWrite();

private:
    std::unique_ptr<TMainForm> m_Form; // pressed on by the modes
    std::unique_ptr<TMainForm> m_Plain; // pressed by hand
    QString m_Program;
    QTimer m_Guard;
    bool m_GuardFired = false;

    bool Walking(const TMainForm& form) const { return form.Workspace().WalkOpen(); }
    kindra::TSlowRun& Slow() const { return *Part<kindra::TSlowRun>(*m_Form, "SlowRun"); }
    void Press(TMainForm& form, int times) const
    {
        for (int i = 0; i < times; ++i)
            Parts(form).Step1->click();
    }
    // Both windows' states are alike.
    void Same(const char* mode)
    {
        QVERIFY2(!m_GuardFired, qPrintable(m_Program + ": the presses of " + mode + " did not stop"));
        const QString pressed = WalkState(*m_Form);
        const QString plain = WalkState(*m_Plain);
        QVERIFY2(pressed == plain, qPrintable(QStringLiteral("%1, %2:\n%3\n-- by hand:\n%4").arg(m_Program,
            QLatin1String(mode), pressed, plain)));
    }
    void StopBoth()
    {
        Parts(*m_Form).Step2->click();
        Parts(*m_Plain).Step2->click();
    }
    // One of the modes' commands, under the guard.
    void Trigger(const char* action)
    {
        m_GuardFired = false;
        m_Guard.start();
        Part<QAction>(*m_Form, action)->trigger();
        m_Guard.stop();
    }
};

void TWatchCorpusTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Plain = std::make_unique<TMainForm>();
    // A way out should a mode never stop: Escape ends the presses, and the test fails.
    m_Guard.setSingleShot(true);
    m_Guard.setInterval(20'000);
    connect(&m_Guard, &QTimer::timeout, this, [this] {
        m_GuardFired = true;
        QTest::keyClick(Parts(*m_Form).InMemo, Qt::Key_Escape);
    });
}

void TWatchCorpusTest::cleanup()
{
    m_Form.reset();
    m_Plain.reset();
}

void TWatchCorpusTest::everyModeWritesWhatAsManyPlainPressesWrite()
{
    const QStringList programs = GoldenPrograms();
    QVERIFY(programs.size() > 40);
    // How many programs each mode went through, and how many stops in an open walk.
    int continued = 0, toCursor = 0, stoppedOpen = 0, executed = 0;
    for (const QString& path : programs) {
        m_Program = QFileInfo(path).fileName();
        m_Form->OpenProgramFile(path);
        m_Plain->OpenProgramFile(path);
        kindra::TInputPane& pane = *Parts(*m_Form).InMemo;

        // Run slowly from a fresh walk, each press a tick, the lines it reached kept.
        Part<QAction>(*m_Form, "RunSlowlyAction")->trigger();
        QList<int> lines {pane.CurrentLine()};
        int presses = 1;
        while (Slow().Active() && presses < SlowPresses) {
            Slow().Tick();
            ++presses;
            lines << pane.CurrentLine();
        }
        Press(*m_Plain, presses);
        Same("Run slowly");
        Slow().Stop();
        const bool bounded = !Walking(*m_Form);
        StopBoth();
        Same("Stop step-by-step");

        // Continue to breakpoint to the last line Run slowly reached, twice: in a loop
        // it stops there again, otherwise it goes on to the walk's end.
        lines.removeAll(-1);
        if (!lines.isEmpty()) {
            const int breakpoint = lines.back();
            pane.ToggleBreakpoint(breakpoint);
            ++continued;
            for (int round = 0; round < 2; ++round) {
                const int before = m_Form->HistoryPresses();
                const bool open = Walking(*m_Form);
                Trigger("ContinueToBreakpointAction");
                if (Walking(*m_Form)) {
                    ++stoppedOpen;
                    QVERIFY(pane.HasBreakpoint(pane.CurrentLine()));
                    Press(*m_Plain, m_Form->HistoryPresses() - before);
                } else {
                    // Closed: the plain window presses until its walk closes too.
                    Press(*m_Plain, 1);
                    while (Walking(*m_Plain))
                        Press(*m_Plain, 1);
                }
                Same("Continue to breakpoint");
                if (!open && !Walking(*m_Form))
                    break;
            }
            pane.ToggleBreakpoint(breakpoint);
            StopBoth();
        }

        // Run to the cursor, on the line of Run slowly's third press.
        if (lines.size() >= 3) {
            pane.setTextCursor(QTextCursor(pane.document()->findBlockByNumber(lines[2])));
            Trigger("RunToCursorAction");
            ++toCursor;
            if (Walking(*m_Form)) {
                QCOMPARE(pane.CurrentLine(), lines[2]);
                Press(*m_Plain, m_Form->HistoryPresses());
            } else {
                do
                    Press(*m_Plain, 1);
                while (Walking(*m_Plain));
            }
            Same("Run to the cursor");
            // The same walk goes on by hand and slowly.
            Press(*m_Form, 2);
            Press(*m_Plain, 2);
            if (Walking(*m_Form)) {
                Part<QAction>(*m_Form, "RunSlowlyAction")->trigger();
                Slow().Tick();
                Slow().Stop();
                Press(*m_Plain, 1);
                if (Walking(*m_Plain))
                    Press(*m_Plain, 1);
            }
            Same("presses by hand and Run slowly after Run to the cursor");
            StopBoth();
        }

        // A run between the walks, where the program ends by itself.
        if (bounded) {
            Parts(*m_Form).Execute->click();
            Parts(*m_Plain).Execute->click();
            Same("Execute");
            ++executed;
        }
    }
    qDebug("continued %d, to the cursor %d, stopped in an open walk %d, executed %d", continued, toCursor,
        stoppedOpen, executed);
    QVERIFY(continued > programs.size() / 2 && toCursor > programs.size() / 2 && stoppedOpen > programs.size() / 2);
}

QTEST_MAIN(TWatchCorpusTest)
#include "WatchCorpusTest.moc"
