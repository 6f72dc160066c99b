// The window beside kindra-cli, run by the real TMainForm without a display:
//  1. Execute of a loop of 1,000,000 rounds with every log option on, as a press of
//     Execute runs it (in slices, the window kept alive between them), in a fresh
//     window and pressed again in one window, beside `kindra-cli run` on the same
//     program, interleaved (the first run is also shown: it pays for memory the later
//     ones may find ready); and the memory each kept log line costs beyond its text;
//  2. a program of 1,000,000 lines: the first Step-by-step press and an Execute with
//     every log option off, both of which read the whole input pane first;
//  3. opening a file of 10,000 and of 1,000,000 lines into the input pane, up to the
//     first paint, beside a stock QPlainTextEdit's setPlainText of the same text;
//  4. the loop of 10,000,000 rounds, whose 20,000,009 log lines the pane must hold
//     whole and equal to kindra-cli's;
//  5. the output pane alone: 10,000,000 and then 100,000,000 log lines appended and
//     shown, with the process's memory, and what Clear gives back;
//  6. the trace: Execute of the loop of part 1 without the trace and with it, in
//     interleaved pairs, in a fresh window and pressed again, and the trace's memory an
//     entry.
//
// Each figure that is set beside a peer is the median and the fastest of interleaved
// pairs.
//
// Usage: kindra_window_bench [path of kindra-cli] [parts, e.g. 1245; all by default]
//        [interleaved pairs, at least 7]
#include "bench/ProcessStatus.h"
#include "tests/support/FormParts.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"
#include "workbench/widgets/Appearance.h"

#include "interpreter/LinesHost.h"
#include "interpreter/Program.h"

#include "interpreter/Trace.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Parts = kindra::test::TFormParts;

namespace {

QStringList Loop(int rounds)
{
    return {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "a=" + QString::number(rounds), "end."};
}

// A field of /proc/self/status in megabytes: VmRSS now, VmHWM the peak so far.
double StatusMegabytes(const char* field) { return kindra::bench::StatusBytes(field) / (1024.0 * 1024.0); }

double Seconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

bool WriteProgram(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return file.write(bytes) == bytes.size();
}

// Wall time of `kindra-cli run`, including the process start, with its output sent to
// `output` (the null device unless given); negative when it could not be run. (Its
// peak memory is not reported: a child's peak as the kernel counts it includes the
// pages it shared with this process before exec.)
double RunCli(const QString& cli, const QString& programFile, const QString& output = QProcess::nullDevice())
{
    QProcess process;
    process.setStandardOutputFile(output);
    QElapsedTimer clock;
    clock.start();
    process.start(cli, {QStringLiteral("run"), programFile});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return Seconds(clock);
}

// The pane's lines as a file of them holds them, one line feed behind each.
QByteArray PaneDigest(const kindra::TOutputView& pane)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray line;
    for (int64_t n = 0; n < pane.LineCount(); ++n) {
        line.clear();
        pane.Store().AppendLine(n, line);
        line.append('\n');
        hash.addData(line);
    }
    return hash.result().toHex();
}

QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median and the fastest of a series, as the parts print them.
struct TFigures {
    double Median = 0;
    double Fastest = 0;
};

TFigures Figures(const std::vector<double>& seconds)
{
    if (seconds.empty())
        return {};
    return {Median(seconds), *std::min_element(seconds.begin(), seconds.end())};
}

// The interleaved pairs (rounds) of each figure set beside its peer: seven unless told.
int Pairs = 7;

void ExecuteBesideCli(const QString& cli, const QString& folder)
{
    const QStringList program = Loop(1'000'000);
    std::printf("1. Execute of a loop of 1,000,000 rounds, every log option on, the trace kept, %d interleaved\n"
                "   rounds of: a fresh window, kindra-cli, and one window pressed again (its log cleared first)\n",
        Pairs);
    std::printf("   %s\n", qPrintable(program.join(QStringLiteral(" / "))));
    const QString programFile = folder + QStringLiteral("/loop.kdf");
    WriteProgram(programFile, program);
    std::vector<double> fresh;
    std::vector<double> again;
    std::vector<double> line;
    int64_t lines = 0;
    double perLine = 0;
    kindra::TMainForm same;
    Parts(same).InMemo->setPlainText(program.join('\n'));
    for (int round = 0; round < Pairs; ++round) {
        {
            kindra::TMainForm form;
            Parts(form).InMemo->setPlainText(program.join('\n'));
            const double before = StatusMegabytes("VmRSS");
            QElapsedTimer clock;
            clock.start();
            form.ExecuteClick();
            fresh.push_back(Seconds(clock));
            const kindra::TOutputView& pane = *Parts(form).OutMemo;
            lines = pane.LineCount();
            // Beyond its text: the text is in the pane's file, all but its newest
            // megabyte, and is not counted as the process's.
            perLine = (StatusMegabytes("VmRSS") - before) * 1048576.0 / static_cast<double>(lines);
        }
        const double seconds = cli.isEmpty() ? -1 : RunCli(cli, programFile);
        if (seconds >= 0)
            line.push_back(seconds);
        Parts(same).OutMemo->Clear();
        QElapsedTimer clock;
        clock.start();
        same.ExecuteClick();
        again.push_back(Seconds(clock));
    }
    const TFigures freshFigures = Figures(fresh);
    const TFigures againFigures = Figures(again);
    std::printf("   fresh window (offscreen)  median %6.3f s  fastest %6.3f s  first %6.3f s  %lld log lines\n",
        freshFigures.Median, freshFigures.Fastest, fresh.front(), static_cast<long long>(lines));
    std::printf("   pressed again             median %6.3f s  fastest %6.3f s\n", againFigures.Median,
        againFigures.Fastest);
    std::printf("                             memory grew by %.1f bytes a kept log line (last fresh window)\n", perLine);
    if (line.empty()) {
        std::printf("   kindra-cli run            could not be run: %s\n\n", qPrintable(cli));
        return;
    }
    const TFigures cliFigures = Figures(line);
    std::printf("   kindra-cli run            median %6.3f s  fastest %6.3f s  (log to /dev/null)\n",
        cliFigures.Median, cliFigures.Fastest);
    std::printf("   fresh window / kindra-cli median %6.2f  fastest %6.2f\n", freshFigures.Median / cliFigures.Median,
        freshFigures.Fastest / cliFigures.Fastest);
    std::printf("   pressed again / kindra-cli median %5.2f  fastest %6.2f\n\n", againFigures.Median / cliFigures.Median,
        againFigures.Fastest / cliFigures.Fastest);
}

// The program from memory, its output nowhere: the core alone.
class TDiscardingHost final : public kindra::TLinesHost {
public:
    void AppendOutput(std::string_view) override {}
};

// var / a:dint / begin / a:=1 ... / end.: a million lines in all.
QStringList LongProgram()
{
    QStringList lines {"var", "a:dint", "begin"};
    while (lines.size() < 1'000'000 - 1)
        lines << QStringLiteral("a:=%1").arg(lines.size() % 1000);
    lines << "end.";
    return lines;
}

void ReadLongProgram()
{
    std::printf("2. A program of 1,000,000 lines (999,996 assignments), read from the input pane\n");
    const QStringList program = LongProgram();
    kindra::TMainForm form;
    Parts(form).InMemo->setPlainText(program.join('\n'));
    QElapsedTimer clock;
    clock.start();
    Parts(form).Step1->click();
    const double step = Seconds(clock);
    Parts(form).Step2->click();
    std::printf("   first Step-by-step press       %6.3f s\n", step);
    for (int item = 0; item < 5; ++item)
        Parts(form).CheckListBox1->SetChecked(item, false);
    Parts(form).OutMemo->Clear();
    clock.start();
    form.ExecuteClick();
    std::printf("   Execute, every log option off  %6.3f s  (reading, decoding and running)\n", Seconds(clock));

    // The two parts of a press apart: the window reading its pane, and the core
    // decoding the lines it was given (the same lines from memory), the fastest of three.
    double reading = 1e9;
    double decoding = 1e9;
    for (int round = 0; round < 3; ++round) {
        clock.start();
        const kindra::TPaneExtentText extent = kindra::InputPaneUtf8Text(*Parts(form).InMemo);
        reading = std::min(reading, Seconds(clock));
        TDiscardingHost host;
        for (int64_t n = 0; n < extent.Count(); ++n)
            host.Program.emplace_back(extent.Line(n));
        kindra::TProgram decoded;
        clock.start();
        decoded.Load(host);
        decoding = std::min(decoding, Seconds(clock));
    }
    std::printf("   of which reading the pane      %6.3f s  (the UTF-8 text of its lines, fastest of three)\n", reading);
    std::printf("   and decoding the lines         %6.3f s  (the core's TProgram::Load from memory)\n\n", decoding);
}

// The program of `lineCount` lines that part 3 opens: LongProgram's kind of lines.
QStringList ProgramOfLines(int lineCount)
{
    QStringList lines {"var", "a:dint", "begin"};
    while (lines.size() < lineCount - 1)
        lines << QStringLiteral("a:=%1").arg(lines.size() % 1000);
    lines << "end.";
    return lines;
}

void OpenFile(const QString& folder, int lineCount)
{
    const QString path = folder + QStringLiteral("/open%1.kdf").arg(lineCount);
    const QStringList program = ProgramOfLines(lineCount);
    WriteProgram(path, program);
    const QString text = program.join('\n');
    std::vector<double> opened;
    std::vector<double> painted;
    std::vector<double> stock;
    int blocks = 0;
    bool same = true;
    for (int round = 0; round < Pairs; ++round) {
        {
            kindra::TMainForm form;
            form.show();
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            form.OpenProgramFile(path);
            opened.push_back(Seconds(clock));
            Parts(form).InMemo->viewport()->repaint();
            QCoreApplication::processEvents();
            painted.push_back(Seconds(clock));
            blocks = Parts(form).InMemo->document()->blockCount();
            same = same && Parts(form).InMemo->toPlainText() == text;
        }
        {
            // The stock editor in the input pane's room and font, shown.
            QPlainTextEdit editor;
            editor.resize(297, 457);
            editor.setFont(kindra::CourierNew(13));
            editor.show();
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            editor.setPlainText(text);
            editor.viewport()->repaint();
            QCoreApplication::processEvents();
            stock.push_back(Seconds(clock));
        }
    }
    const TFigures openedFigures = Figures(opened);
    const TFigures paintedFigures = Figures(painted);
    const TFigures stockFigures = Figures(stock);
    std::printf("   %9d lines: into the pane   median %7.4f s  fastest %7.4f s\n", blocks, openedFigures.Median,
        openedFigures.Fastest);
    std::printf("                    painted         median %7.4f s  fastest %7.4f s  (the text %s the file's)\n",
        paintedFigures.Median, paintedFigures.Fastest, same ? "equal to" : "DIFFERS FROM");
    std::printf("                    stock editor    median %7.4f s  fastest %7.4f s  (setPlainText, painted)\n",
        stockFigures.Median, stockFigures.Fastest);
    std::printf("                    Kindra / stock  median %7.2f    fastest %7.2f\n", paintedFigures.Median / stockFigures.Median,
        paintedFigures.Fastest / stockFigures.Fastest);
}

void OpenLongFile(const QString& folder)
{
    std::printf("3. Opening a file into the input pane, up to the first paint, beside a stock QPlainTextEdit's\n"
                "   setPlainText of the same text, %d interleaved pairs\n", Pairs);
    OpenFile(folder, 10'000);
    OpenFile(folder, 1'000'000);
    std::printf("\n");
}

void TenMillionRounds(const QString& cli, const QString& folder)
{
    std::printf("4. Execute of a loop of 10,000,000 rounds, every log option on\n");
    const QStringList program = Loop(10'000'000);
    kindra::TMainForm form;
    Parts(form).InMemo->setPlainText(program.join('\n'));
    QElapsedTimer clock;
    clock.start();
    form.ExecuteClick();
    const double seconds = Seconds(clock);
    const kindra::TOutputView& pane = *Parts(form).OutMemo;
    std::printf("   window %6.3f s, %lld lines, %.1f MB of text, peak memory %.1f MB\n", seconds,
        static_cast<long long>(pane.LineCount()), static_cast<double>(pane.Bytes()) / 1048576.0,
        StatusMegabytes("VmHWM"));
    const QString programFile = folder + QStringLiteral("/loop10.kdf");
    const QString logFile = folder + QStringLiteral("/loop10.log");
    if (cli.isEmpty() || !WriteProgram(programFile, program) || RunCli(cli, programFile, logFile) < 0) {
        std::printf("   kindra-cli run could not be compared\n\n");
        return;
    }
    const QByteArray windowDigest = PaneDigest(pane);
    std::printf("   the pane's lines %s kindra-cli's (sha1 %s)\n\n",
        windowDigest == FileDigest(logFile) ? "equal" : "DIFFER FROM", windowDigest.constData());
    QFile::remove(logFile);
}

void PaneAlone(int64_t count, bool clearAfter)
{
    kindra::TOutputView pane;
    pane.resize(297, 457);
    const double before = StatusMegabytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    char line[64];
    for (int64_t n = 0; n < count; ++n) {
        const int length = n % 2 == 0 ? std::snprintf(line, sizeof line, "vr[a] tp[dint] vl[%lld] -> 5", static_cast<long long>(n / 2))
                                      : std::snprintf(line, sizeof line, "jump to start of repeat -> 5");
        pane.AppendLine(QByteArrayView(line, length));
    }
    pane.Sync();
    const double seconds = Seconds(clock);
    const double now = StatusMegabytes("VmRSS");
    std::printf("   %11lld lines  %7.3f s (%3.0f ns a line)  %8.1f MB of text; memory %7.1f MB (grew %.1f MB, "
                "%.1f bytes a line); last line in sight: %s\n",
        static_cast<long long>(pane.LineCount()), seconds, seconds * 1e9 / static_cast<double>(count),
        static_cast<double>(pane.Bytes()) / 1048576.0, now, now - before,
        (now - before) * 1048576.0 / static_cast<double>(count), pane.LastVisibleLine() == count - 1 ? "yes" : "no");
    if (!clearAfter)
        return;
    pane.Clear();
    std::printf("   after Clear: memory %7.1f MB (%.1f MB before the lines)\n", StatusMegabytes("VmRSS"), before);
}

void TraceCost()
{
    std::printf("6. The trace: Execute of the loop of 1,000,000 rounds, every log option on, without the trace\n"
                "   and with it, %d interleaved pairs: in a fresh window each time, and pressed again in two\n"
                "   windows kept open (their logs cleared first)\n",
        Pairs);
    const QStringList program = Loop(1'000'000);
    std::vector<double> fresh[2];
    std::vector<double> again[2];
    uint64_t entries = 0;
    uint64_t bytes = 0;
    // A window pressed again and again, as a learner does: a trace gets the memory of
    // the one before it. Each window has had one run before the pairs begin.
    kindra::TMainForm same[2];
    for (int kept = 0; kept < 2; ++kept) {
        same[kept].SetTraceKept(kept == 1);
        Parts(same[kept]).InMemo->setPlainText(program.join('\n'));
        same[kept].ExecuteClick();
    }
    for (int round = 0; round < Pairs; ++round) {
        for (int kept = 0; kept < 2; ++kept) {
            kindra::TMainForm form;
            form.SetTraceKept(kept == 1);
            Parts(form).InMemo->setPlainText(program.join('\n'));
            QElapsedTimer clock;
            clock.start();
            form.ExecuteClick();
            fresh[kept].push_back(Seconds(clock));
            if (kept == 1) {
                entries = form.KeptTrace().Size();
                bytes = form.KeptTrace().MemoryBytes();
            }
        }
        for (int kept = 0; kept < 2; ++kept) {
            Parts(same[kept]).OutMemo->Clear();
            QElapsedTimer clock;
            clock.start();
            same[kept].ExecuteClick();
            again[kept].push_back(Seconds(clock));
        }
    }
    const auto report = [](const char* what, std::vector<double>* seconds) {
        const TFigures without = Figures(seconds[0]);
        const TFigures with = Figures(seconds[1]);
        std::printf("   %s\n", what);
        std::printf("     without the trace  median %6.3f s  fastest %6.3f s\n", without.Median, without.Fastest);
        std::printf("     with the trace     median %6.3f s  fastest %6.3f s  (%.2f times the median, %.2f the fastest)\n",
            with.Median, with.Fastest, with.Median / without.Median, with.Fastest / without.Fastest);
    };
    report("in a fresh window", fresh);
    report("pressed again", again);
    std::printf("   %llu entries in %.1f MB, %.2f bytes an entry\n\n", static_cast<unsigned long long>(entries),
        static_cast<double>(bytes) / 1048576.0, static_cast<double>(bytes) / static_cast<double>(std::max<uint64_t>(entries, 1)));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString cli = argc > 1 && argv[1][0] != '\0' ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KINDRA_CLI_PATH);
    const QByteArray parts = argc > 2 && argv[2][0] != '\0' ? QByteArray(argv[2]) : QByteArray("123456");
    if (argc > 3)
        Pairs = std::max(7, std::atoi(argv[3]));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    if (parts.contains('1'))
        ExecuteBesideCli(cli, folder.path());
    if (parts.contains('2'))
        ReadLongProgram();
    if (parts.contains('3'))
        OpenLongFile(folder.path());
    if (parts.contains('4'))
        TenMillionRounds(cli, folder.path());
    if (parts.contains('5')) {
        std::printf("5. The output pane alone: log lines appended and shown (memory is VmRSS)\n");
        PaneAlone(10'000'000, true);
        PaneAlone(100'000'000, true);
    }
    if (parts.contains('6'))
        TraceCost();
    return 0;
}
