// Finding a word in the output pane: twenty million log lines, the word on the last one
// only, searched from the first line as the find bar searches (in steps of 2 MiB), with
// and without case, and backward from the end for a word on the first line. Prints the
// time of each, the fastest of five.
//
// Usage: kindra_find_bench [lines]
#include "workbench/panes/LineStore.h"
#include "workbench/panes/FindBar.h"
#include "workbench/panes/LineSearch.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t StepBytes = int64_t {2} << 20; // as the find bar

struct TResult {
    double Seconds;
    int64_t Found;
};

TResult Search(const kindra::TLineStore& store, const QString& word, bool matchCase, int64_t from,
    kindra::TSearchDirection direction)
{
    double best = 1e9;
    int64_t found = -1;
    for (int round = 0; round < 5; ++round) {
        const Clock::time_point start = Clock::now();
        kindra::TLineSearch search(store, kindra::LineMatcher(word, matchCase), store.Count(), from, direction);
        while (!search.Step(StepBytes)) { }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        found = search.Found();
    }
    return {best, found};
}

} // namespace

int main(int argc, char** argv)
{
    const int64_t lines = argc > 1 ? std::atoll(argv[1]) : 20'000'000;
    kindra::TLineStore store;
    // The log of a counting loop: a record and a jump line by turns.
    QByteArray line;
    store.Append("START OF LOG -> -1 (first line)");
    for (int64_t n = 1; n + 1 < lines; ++n) {
        line = n % 2 == 0 ? "vr[a] tp[dint] vl[" + QByteArray::number(n / 2) + "] -> 5"
                          : QByteArrayLiteral("jump to start of repeat -> 5");
        store.Append(line);
    }
    store.Append("END OF LOG -> -1 (the Needle)");
    std::printf("%lld lines, %.1f MB of log text\n\n", static_cast<long long>(store.Count()),
        static_cast<double>(store.Bytes()) / 1048576.0);

    const struct {
        const char* Label;
        QString Word;
        bool MatchCase;
        int64_t From;
        kindra::TSearchDirection Direction;
        int64_t Expected;
    } cases[] = {
        {"forward, any case, \"needle\"", QStringLiteral("needle"), false, 0, kindra::TSearchDirection::Forward,
            store.Count() - 1},
        {"forward, case matters, \"Needle\"", QStringLiteral("Needle"), true, 0, kindra::TSearchDirection::Forward,
            store.Count() - 1},
        {"forward, any case, \"vl[9999999]\"", QStringLiteral("VL[9999999]"), false, 0,
            kindra::TSearchDirection::Forward, 19'999'998},
        {"backward, any case, \"first line\"", QStringLiteral("FIRST LINE"), false, store.Count() - 2,
            kindra::TSearchDirection::Backward, 0},
        {"not found, any case, \"haystack\"", QStringLiteral("haystack"), false, 0, kindra::TSearchDirection::Forward,
            -1},
    };
    for (const auto& entry : cases) {
        const TResult result = Search(store, entry.Word, entry.MatchCase, entry.From, entry.Direction);
        const bool right = entry.Expected < lines ? result.Found == entry.Expected : true;
        std::printf("%-36s %8.3f s  %6.2f GB/s  line %lld%s\n", entry.Label, result.Seconds,
            static_cast<double>(store.Bytes()) / result.Seconds / 1e9, static_cast<long long>(result.Found),
            right ? "" : "  (WRONG LINE)");
    }
    return 0;
}
