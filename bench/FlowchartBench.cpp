// The flowchart of generated correct programs of 200, 10,000 and 1,000,000 lines: the
// time to build the graph, to run the check that marks it, to lay it out and to write
// it as SVG, best of several rounds each. The window redraws with the first three.
#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"

#include "bench/CorrectProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kindra::bench::CorrectProgram;

template <typename TWork>
double BestMilliseconds(int rounds, TWork work)
{
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main()
{
    std::printf("%10s %10s %10s %10s %10s %10s %12s\n", "lines", "graph ms", "check ms", "layout ms", "total ms",
        "svg ms", "drawing px");
    for (const std::size_t lineCount : {200u, 10'000u, 1'000'000u}) {
        const std::vector<std::string> program = CorrectProgram(lineCount);
        const int rounds = lineCount > 100'000 ? 3 : 20;
        kindra::flow::TFlowGraph graph;
        std::vector<kindra::flow::TFinding> findings;
        kindra::flow::TFlowLayout layout;
        const double build = BestMilliseconds(rounds, [&] { graph = kindra::flow::BuildFlowGraph(program); });
        const double check = BestMilliseconds(rounds, [&] { findings = kindra::flow::CheckFindings(program); });
        const double place = BestMilliseconds(rounds, [&] { layout = kindra::flow::LayOut(graph); });
        std::size_t bytes = 0;
        const double svg = BestMilliseconds(rounds, [&] {
            bytes = 0;
            kindra::flow::WriteSvg(graph, layout, [&](std::string_view line) { bytes += line.size() + 1; });
        });
        if (!graph.Note.empty() || !findings.empty() || layout.Boxes.size() != graph.Nodes.size()) {
            std::fprintf(stderr, "the generated program of %zu lines was not drawn whole\n", lineCount);
            return 1;
        }
        std::printf("%10zu %10.2f %10.2f %10.2f %10.2f %10.2f %5d x %d\n", lineCount, build, check, place,
            build + check + place, svg, layout.Width, layout.Height);
        (void)bytes;
    }
    return 0;
}
