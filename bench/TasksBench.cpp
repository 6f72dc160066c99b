// A class graded and searched for copies: 1,000 programs against the five cases of the
// factorial example task, on one thread and then on every core (GradeFiles, as
// kindra-cli grade runs it with --jobs 1 and without --jobs), printing both times and
// the speed-up; then the fingerprints of 1,000 programs and the pairs among them
// (kindra-cli similar's work). Each figure is the fastest of three runs.
//
// Usage: tasks_bench [TASK]   (the factorial example task by default)
#include "tasks/Grade.h"
#include "tasks/Similarity.h"
#include "tasks/Task.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using kindra::TGradedFile;

// A class of factorial programs: most right, some wrong in the ways learners are
// (0! as 0 by a count down, a loop that never ends for 0 and 1, which runs to the
// case's bound), each with its counter and result letters renamed at random.
Lines ClassProgram(std::mt19937& random)
{
    const char counter = "ikjt"[random() % 4];
    const std::string i(1, counter);
    switch (random() % 10) {
    case 0:
        return {"var", "n,f:dint", "begin", "f:=1", "repeat", "f:=f*n", "n:=n-1", "until", "n<1", "end."};
    case 1:
        return {"var", "n,f," + i + ":dint", "begin", "f:=1", i + ":=1", "repeat", "f:=f*" + i, i + ":=" + i + "+1",
                "until", i + "=n", "end."};
    default:
        return {"var", "n,f," + i + ":dint", "begin", "f:=1", i + ":=1", "repeat", "f:=f*" + i, i + ":=" + i + "+1",
                "until", i + ">n", "end."};
    }
}

// Programs of many shapes for the copy search: random bodies of assignments, if
// constructions and loops, a tenth of them copies of an earlier one with its letters
// renamed.
Lines RandomProgram(std::mt19937& random, const std::vector<Lines>& earlier)
{
    if (!earlier.empty() && random() % 10 == 0) {
        Lines copy = earlier[random() % earlier.size()];
        for (std::string& line : copy) {
            if (line == "var" || line == "begin" || line == "end." || line == "if" || line == "then" ||
                line == "else" || line == "repeat" || line == "until" || line.ends_with(":dint"))
                continue;
            for (char& c : line) {
                if (c >= 'a' && c <= 'e')
                    c = static_cast<char>(c + 10);
            }
        }
        return copy;
    }
    const auto letter = [&] { return std::string(1, static_cast<char>('a' + random() % 5)); };
    const auto operand = [&] { return random() % 2 ? letter() : std::to_string(random() % 100); };
    const std::string ops = "+-*/";
    Lines program {"var", "a,b,c,d,e:dint", "begin"};
    const int statements = 10 + static_cast<int>(random() % 30);
    for (int s = 0; s < statements; ++s) {
        switch (random() % 4) {
        case 0:
            program.insert(program.end(), {"if", letter() + ">" + operand(), "then", letter() + ":=" + operand(), "else",
                                           letter() + ":=" + letter() + "+1"});
            break;
        case 1:
            program.insert(program.end(), {"repeat", letter() + ":=" + letter() + "-1", "until", letter() + "<" + operand()});
            break;
        default:
            program.push_back(letter() + ":=" + operand() + ops[random() % 4] + operand());
        }
    }
    program.push_back("end.");
    return program;
}

template <typename TWork>
double Fastest(TWork&& work)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string taskPath = argc > 1 ? argv[1] : KINDRA_EXAMPLE_TASKS_DIR "/factorial.kdt";
    const kindra::TTaskReading reading = kindra::ReadTaskFile(taskPath);
    if (!reading.Task) {
        std::fprintf(stderr, "%s\n", kindra::DescribeTaskError(taskPath, reading.Error).c_str());
        return 2;
    }
    const kindra::TTask& task = *reading.Task;

    std::mt19937 random(1000);
    std::vector<TGradedFile> files(1000);
    for (std::size_t f = 0; f < files.size(); ++f) {
        files[f].Name = "class/" + std::to_string(f) + ".kdf";
        files[f].Program = ClassProgram(random);
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::size_t passing = 0;
    const double serial = Fastest([&] { kindra::GradeFiles(task, files, 1); });
    for (const TGradedFile& file : files)
        passing += file.Result.AllPassed() ? 1 : 0;
    const double parallel = Fastest([&] { kindra::GradeFiles(task, files, 0); });
    std::printf("grade: %zu programs x %zu cases (%zu pass every case)\n", files.size(), task.Cases.size(), passing);
    std::printf("  --jobs 1     %8.1f ms\n", serial * 1e3);
    std::printf("  --jobs %-5u %8.1f ms   speed-up %.2f\n", cores, parallel * 1e3, serial / parallel);

    std::vector<Lines> programs;
    for (int p = 0; p < 1000; ++p)
        programs.push_back(RandomProgram(random, programs));
    std::vector<kindra::TProgramPrint> prints;
    std::size_t pairs = 0;
    const double fingerprints = Fastest([&] {
        prints.clear();
        for (const Lines& program : programs)
            prints.push_back(kindra::Fingerprint(program));
    });
    const double search = Fastest([&] { pairs = kindra::FindSimilar(prints, kindra::DefaultSimilarThreshold).size(); });
    std::printf("similar: %zu programs, %zu pairs above %.0f %%\n", programs.size(), pairs, kindra::DefaultSimilarThreshold);
    std::printf("  fingerprints %8.1f ms\n", fingerprints * 1e3);
    std::printf("  pairs        %8.1f ms\n", search * 1e3);
    return 0;
}
