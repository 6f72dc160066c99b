// The memory the window's Execute (every log option off) and Syntax check cost per
// program line, run by the real TMainForm without a display on a program of 1,000,000
// lines (and more, as asked) in its input pane: the process's peak resident set while
// the command runs (VmHWM, its mark reset before it through /proc/self/clear_refs) less
// the resident set before it (the window, the pane's text and its layout already
// held), divided by the lines. Execute and the check take turns, seven of each unless
// told; the median and the minimum.
//
// Usage: kindra_window_line_memory_bench [turns] [lines, as many counts as wanted]
#include "bench/ProcessStatus.h"
#include "tests/support/FormParts.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/window/MainForm.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

using Parts = kindra::test::TFormParts;

namespace {

using kindra::bench::StatusBytes;

bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

// var / a,b:dint / begin / a:=a+1 / b:=a ... / end.: `count` lines in all, every body
// line run once, as kindra_line_memory_bench's program.
QString Program(int count)
{
    QStringList lines{"var", "a,b:dint", "begin"};
    while (lines.size() < count - 1)
        lines << (lines.size() % 2 == 1 ? QStringLiteral("a:=a+1") : QStringLiteral("b:=a"));
    lines << "end.";
    return lines.join('\n');
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The bytes a line the command costs beyond what the window held before it.
template <typename TCommand>
double Measure(kindra::TMainForm& form, int count, TCommand&& command)
{
    Parts(form).OutMemo->Clear();
    QApplication::processEvents();
    ResetPeak();
    const double before = StatusBytes("VmRSS");
    command();
    QApplication::processEvents();
    return (StatusBytes("VmHWM") - before) / count;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<int> counts;
    for (int a = 2; a < argc; ++a)
        counts.push_back(std::max(5, std::atoi(argv[a])));
    if (counts.empty())
        counts.push_back(1'000'000);
    if (!ResetPeak()) {
        std::printf("the peak resident set cannot be reset here (/proc/self/clear_refs)\n");
        return 1;
    }
    for (const int count : counts) {
        kindra::TMainForm form;
        Parts(form).InMemo->setPlainText(Program(count));
        for (int item = 0; item < 5; ++item)
            Parts(form).CheckListBox1->SetChecked(item, false);
        QApplication::processEvents();
        std::vector<double> execute;
        std::vector<double> check;
        for (int turn = 0; turn < turns; ++turn) {
            execute.push_back(Measure(form, count, [&] { form.ExecuteClick(); }));
            check.push_back(Measure(form, count, [&] { form.CheckClick(); }));
        }
        std::printf("%d lines in the input pane; bytes a line beyond the window's, median and minimum of %d\n",
                    count, turns);
        std::printf("  Execute, log off   %8.1f %8.1f\n", Median(execute), *std::min_element(execute.begin(), execute.end()));
        std::printf("  Syntax check       %8.1f %8.1f\n", Median(check), *std::min_element(check.begin(), check.end()));
        std::fflush(stdout);
    }
    return 0;
}
