// Execute under a real limit on the address space, in a child process (this program
// again), so that the limit and the memory the run takes end with it: the run of an
// endless logged loop finds no memory for its trace, stops with its stop line, says
// so, leaves the input pane as it was, and the window runs the next Execute.

#include "tests/support/AddressLimit.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/MainForm.h"

#include "interpreter/Trace.h"

#include <QApplication>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <string_view>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

constexpr const char* ChildArgument = "--out-of-memory-child";

// Address space the child leaves itself above what the window holds before Execute:
// the output pane's file mapping takes part of it, the trace runs out in the rest.
constexpr int64_t Headroom = int64_t {200} << 20;

// An endless loop that writes two log lines a round and passes 200 lines that do
// nothing (conditions standing alone), each an entry of the trace: the trace grows
// thirty times faster than the log, so that it is the trace that runs out of memory,
// long before the output pane's file is full.
QStringList EndlessLoop()
{
    QStringList lines {"var", "a:dint", "begin", "repeat", "a:=a+1"};
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("a=a");
    lines << QStringLiteral("until") << QStringLiteral("a<a") << QStringLiteral("end.");
    return lines;
}

const QStringList Countdown {"var", "a:dint", "begin", "a:=3", "repeat", "a:=a-1", "until", "a=0", "end."};

QStringList Tail(const kindra::TOutputView& pane, int64_t count)
{
    QStringList lines;
    for (int64_t n = std::max<int64_t>(0, pane.LineCount() - count); n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

// Writes what the child saw as "name<TAB>value" lines on standard output.
void Say(const char* name, const QString& value)
{
    std::printf("%s\t%s\n", name, QString(value).replace('\n', QStringLiteral("\\n")).toUtf8().constData());
    std::fflush(stdout);
}

// One Execute; a watchdog stops a run that does not end by itself within a minute.
bool ExecuteEnds(TMainForm& form)
{
    QObject scope;
    bool stopped = false;
    QTimer::singleShot(60000, &scope, [&] {
        stopped = true;
        form.StopRun();
    });
    Parts(form).Execute->click();
    return !stopped;
}

// Qt's painting splits large image work over the global thread pool and waits for the
// parts, so a pool thread that cannot be started under the limit would leave it waiting
// for ever, whatever the window does: every thread of the pool is started before the
// limit, and kept.
void StartThreadPool()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    const int threads = pool.maxThreadCount();
    QSemaphore started;
    QSemaphore go;
    QSemaphore done;
    for (int i = 0; i < threads; ++i) {
        pool.start([&] {
            started.release();
            go.acquire();
            done.release();
        });
    }
    started.acquire(threads);
    go.release(threads);
    done.acquire(threads);
}

int RunChild(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TMainForm form;
    // A box that would wait for a person is answered at once, and said.
    kindra::test::TDialogAnswers answers;
    form.SetDialogRunner([&answers](QDialog& dialog) { return answers(dialog); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    StartThreadPool();
    const Parts parts(form);
    // The window as it is after a run: its pane has its file, every view has painted.
    parts.InMemo->setPlainText(Countdown.join('\n'));
    if (!ExecuteEnds(form))
        return 5;
    parts.InMemo->setPlainText(EndlessLoop().join('\n'));
    const QString program = parts.InMemo->toPlainText();
    QTest::qWait(100);

    if (!kindra::test::LimitAddressSpace(Headroom))
        return 4;
    const bool ended = ExecuteEnds(form);
    QTest::qWait(50);
    Say("ended", ended ? "yes" : "no");
    const QStringList tail = Tail(*parts.OutMemo, 2);
    Say("stop", tail.value(0));
    Say("last", tail.value(1));
    Say("trace", QString::fromStdString(form.KeptTrace().CutMessage()));
    Say("input", parts.InMemo->toPlainText() == program ? "as it was" : parts.InMemo->toPlainText());
    Say("unlocked", parts.Execute->isEnabled() && !parts.InMemo->isReadOnly() ? "yes" : "no");
    auto* message = form.findChild<QMessageBox*>(QStringLiteral("RunStoppedMessage"));
    Say("message", message != nullptr && message->isVisible() ? message->text() : QStringLiteral("(none)"));
    Say("modal", answers.Boxes.join(QStringLiteral(" | ")));
    if (message != nullptr)
        message->close();

    // Still under the limit: the window answers, and the next run is whole.
    parts.InMemo->setPlainText(Countdown.join('\n'));
    const int64_t before = parts.OutMemo->LineCount();
    const bool secondEnded = ExecuteEnds(form);
    QTest::qWait(50);
    Say("second", secondEnded ? QString::number(parts.OutMemo->LineCount() - before) : QStringLiteral("did not end"));
    Say("second last", Tail(*parts.OutMemo, 1).value(0));
    kindra::test::LiftAddressLimit();
    return 0;
}

} // namespace

class TOutOfMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void anExecuteThatRunsOutOfMemoryStopsItsRunAndTheWindowGoesOn();
};

void TOutOfMemoryTest::anExecuteThatRunsOutOfMemoryStopsItsRunAndTheWindowGoesOn()
{
#if defined(KINDRA_TEST_ADDRESS_SANITIZER)
    QSKIP("the address sanitizer reserves more address space than any limit allows");
#endif
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(ChildArgument)});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForFinished(240000), "the child window did not end");
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(QStringLiteral("exit code %1: %2").arg(child.exitCode()).arg(said)));
    QMap<QString, QString> seen;
    for (const QString& line : said.split('\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            seen.insert(line.left(tab), line.mid(tab + 1));
    }

    QCOMPARE(seen.value("ended"), QStringLiteral("yes"));
    // The run stops on a line of its loop, as Escape would stop it, and ends its log.
    const QRegularExpressionMatch stop
        = QRegularExpression(QStringLiteral("^#X05 - process stopped -> (\\d+)$")).match(seen.value("stop"));
    QVERIFY2(stop.hasMatch(), qPrintable(seen.value("stop")));
    const int line = stop.captured(1).toInt();
    QVERIFY2(line >= 4 && line <= 205, qPrintable(seen.value("stop")));
    QCOMPARE(seen.value("last"), QStringLiteral("END OF LOG -> -1"));
    QVERIFY2(seen.value("trace").endsWith(QStringLiteral("memory ran out.")), qPrintable(seen.value("trace")));
    QCOMPARE(seen.value("input"), QStringLiteral("as it was"));
    QCOMPARE(seen.value("unlocked"), QStringLiteral("yes"));
    QCOMPARE(seen.value("modal"), QString());
    // The window answers: the next Execute writes the countdown's whole log.
    QCOMPARE(seen.value("second"), QStringLiteral("16"));
    QCOMPARE(seen.value("second last"), QStringLiteral("END OF LOG -> -1"));

    // And the window says why, in a notice that waits for nobody.
    QVERIFY2(seen.value("message").startsWith(QStringLiteral("Memory ran out")), qPrintable(seen.value("message")));
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == ChildArgument)
        return RunChild(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TOutOfMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OutOfMemoryTest.moc"
