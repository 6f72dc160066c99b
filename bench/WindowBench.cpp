// Execute in the window: a loop of 1,000,000 rounds with every log option on, run by
// the real TMainForm without a display, as a press of Execute runs it (in slices, the
// window kept alive between them). Prints its time and the process's peak memory,
// beside the time of `kindra-cli run` on the same program, and then what the output
// pane alone costs for ten million log lines.
//
// Usage: kindra_window_bench [path of kindra-cli]
#include "tests/support/FormParts.h"
#include "workbench/MainForm.h"
#include "workbench/OutputView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using Parts = kindra::test::TFormParts;

#include <cstdio>

namespace {

const QStringList Program {
    "var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "a=1000000", "end."};

// A field of /proc/self/status in megabytes: VmRSS now, VmHWM the peak so far.
double StatusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// Wall time of the run in seconds, including the process start; negative when it
// could not be run. (Its peak memory is not reported: a child's peak as the kernel
// counts it includes the pages it shared with this process before exec.)
double RunCli(const QString& cli, const QString& programFile)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(cli, {QStringLiteral("run"), programFile});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString cli = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KINDRA_CLI_PATH);

    std::printf("Execute of a loop of 1,000,000 rounds, every log option on\n");
    std::printf("  %s\n\n", qPrintable(Program.join(QStringLiteral(" / "))));

    double windowSeconds = 0;
    {
        kindra::TMainForm form;
        Parts(form).InMemo->setPlainText(Program.join('\n'));
        const double before = StatusMegabytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        form.ExecuteClick();
        windowSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        std::printf("window (offscreen)   %8.3f s  %9lld log lines  %7.1f MB of log text\n", windowSeconds,
            static_cast<long long>(Parts(form).OutMemo->LineCount()),
            static_cast<double>(Parts(form).OutMemo->Bytes()) / 1048576.0);
        std::printf("                     peak memory %7.1f MB (%.1f MB before the run)\n",
            StatusMegabytes("VmHWM"), before);
    }

    QTemporaryDir folder;
    const QString programFile = folder.filePath(QStringLiteral("loop.kdf"));
    QFile file(programFile);
    if (!cli.isEmpty() && folder.isValid() && file.open(QIODevice::WriteOnly)) {
        for (const QString& line : Program)
            file.write(line.toLatin1() + "\r\n");
        file.close();
        const double cliSeconds = RunCli(cli, programFile);
        if (cliSeconds >= 0) {
            std::printf("kindra-cli run       %8.3f s  (log to /dev/null)\n", cliSeconds);
            std::printf("window / kindra-cli  %8.2f\n", windowSeconds / cliSeconds);
        } else {
            std::printf("kindra-cli run       could not be run: %s\n", qPrintable(cli));
        }
    } else {
        std::printf("kindra-cli run       not measured (pass its path as the first argument)\n");
    }

    // The output pane alone: ten million lines of the loop's log, appended and shown.
    {
        constexpr int64_t LineCount = 10'000'000;
        kindra::TOutputView pane;
        pane.resize(297, 457);
        const double before = StatusMegabytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        QByteArray line;
        for (int64_t n = 0; n < LineCount; ++n) {
            line = n % 2 == 0 ? "vr[a] tp[dint] vl[" + QByteArray::number(n / 2) + "] -> 5"
                              : QByteArrayLiteral("jump to start of repeat -> 5");
            pane.AppendLine(line);
        }
        pane.Sync();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const double grown = StatusMegabytes("VmRSS") - before;
        std::printf("\noutput pane alone    %8.3f s  for %lld lines (%.0f ns a line), %.1f MB of text\n",
            seconds, static_cast<long long>(pane.LineCount()), seconds * 1e9 / static_cast<double>(LineCount),
            static_cast<double>(pane.Bytes()) / 1048576.0);
        std::printf(
            "                     memory grew by %7.1f MB (%.1f bytes a line); last line in sight: %s\n",
            grown, grown * 1048576.0 / static_cast<double>(LineCount),
            pane.LastVisibleLine() == LineCount - 1 ? "yes" : "no");
    }
    return 0;
}
