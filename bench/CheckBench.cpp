// Syntax check speed: generated correct programs of growing length, best of several
// checks each, as lines per second. The check is linear in the number of lines, so
// the rate should hold from the smallest program to the largest.
#include "interpreter/Interpreter.h"
#include "checker/SyntaxCheck.h"
#include "tests/support/TestHost.h"

#include "bench/CorrectProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kindra::bench::CorrectProgram;

} // namespace

int main()
{
    constexpr int Repeats = 5;
    std::printf("%12s %12s %16s\n", "lines", "best ms", "lines per second");
    for (const std::size_t lineCount : {10'000u, 100'000u, 1'000'000u}) {
        kindra::test::TTestHost host;
        host.Program = CorrectProgram(lineCount);
        kindra::TSectionLines sections;
        kindra::TError error;
        double best = 1e30;
        for (int r = 0; r < Repeats; ++r) {
            host.Output.clear();
            const auto start = std::chrono::steady_clock::now();
            kindra::RunSyntaxCheck(host, sections, error);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        if (host.Output.size() != 12 || host.Output[9] != "fourth stage - success") {
            std::fprintf(stderr, "the generated program of %zu lines did not pass the check\n", lineCount);
            return 1;
        }
        std::printf("%12zu %12.1f %16.0f\n", lineCount, best * 1e3, static_cast<double>(lineCount) / best);
    }
    return 0;
}
