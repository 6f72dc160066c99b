#include "cli/CliHost.h"
#include "cli/Commands.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"

#include <cstdio>

namespace kindra::cli {

// kindra-cli flowchart [--svg|--dot] FILE: the drawing the Flowchart window shows for
// the program, as SVG (the default) or its graph in Graphviz's dot language. A program
// the Syntax check rejects is drawn with its findings marked and exits with 1, as
// `check` does; a program with nothing to draw gets the window's note on standard
// error, nothing on standard output, and 1 as well.
int FlowchartCommand(std::span<const std::string> args)
{
    std::string format;
    std::vector<std::string> rest;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && (arg == "--svg" || arg == "--dot")) {
            if (!format.empty() && format != arg) {
                ReportUsageError("flowchart takes one of --svg and --dot");
                return ExitBadInput;
            }
            format = arg;
            continue;
        }
        optionsEnded = optionsEnded || arg == "--";
        rest.push_back(arg);
    }
    const std::optional<std::vector<std::string>> files = ParseFileArguments(rest, "flowchart");
    if (!files)
        return ExitBadInput;
    if (files->size() != 1) {
        ReportUsageError(files->empty() ? "flowchart needs a FILE"
                                        : "flowchart takes one FILE, got a second: '" + (*files)[1] + "'");
        return ExitBadInput;
    }

    std::vector<std::string> program;
    if (!LoadProgram(files->front(), program, TProgramPart::Whole))
        return ExitBadInput;
    flow::DecodeLatin1Program(program);

    flow::TFlowGraph graph = flow::BuildFlowGraph(program);
    if (!graph.Note.empty()) {
        std::fprintf(stderr, "kindra-cli: %s: %s\n", files->front().c_str(), graph.Note.c_str());
        return ExitStopped;
    }
    const std::vector<flow::TFinding> findings = flow::CheckFindings(program);
    flow::MarkFindings(graph, program, findings);

    TOutput output;
    const flow::TLineSink sink = [&output](std::string_view line) { output.WriteLine(line); };
    if (format == "--dot")
        flow::WriteDot(graph, sink);
    else
        flow::WriteSvg(graph, flow::LayOut(graph), sink);
    if (!FinishOutput(output))
        return ExitBadInput;
    return findings.empty() ? ExitSuccess : ExitStopped;
}

} // namespace kindra::cli
