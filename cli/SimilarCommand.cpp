/*
 * Compares program files with one another and prints the pairs that resemble each other as an
 * aligned table. The arguments are parsed first, so a usage error ends the command before a file
 * is read. Each readable file then adds one name and one fingerprint, and the pairs found refer to
 * both by index. The rows are built in full before the first is written, because the column widths
 * depend on all of them.
 */
#include "cli/CliHost.h"
#include "cli/Commands.h"

#include "interpreter/StepWalk.h"
#include "tasks/Similarity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kindra::cli {
namespace {

struct TSimilarOptions {
    double Threshold = DefaultSimilarThreshold;
    std::vector<std::string> Files;
};

// An empty result means the usage error has been reported already, so the caller only returns its
// exit status.
std::optional<TSimilarOptions> ParseSimilarOptions(std::span<const std::string> args)
{
    TSimilarOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" is dropped; a second one falls through to the last branch and is
        // taken as a file name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--threshold" || arg.starts_with("--threshold="))) {
            std::string text;
            if (arg == "--threshold") {
                if (i + 1 >= args.size()) {
                    ReportUsageError("option --threshold needs a value");
                    return std::nullopt;
                }
                // Stepping i past the value keeps the loop from reading it again as a file.
                text = args[++i];
            } else {
                text = arg.substr(std::string_view("--threshold=").size());
            }
            double percent = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent,
                                                      std::chars_format::fixed);
            // from_chars stops at the first character it cannot use, so "1e1" leaves end at the
            // 'e' and "60%" at the '%', and both are refused. The isfinite test is needed for
            // "nan", which parses and makes both range comparisons false.
            if (text.empty() || error != std::errc {} || end != text.data() + text.size() || !std::isfinite(percent) ||
                percent < 0 || percent > 100) {
                ReportUsageError("bad threshold '" + text + "': expected a percentage from 0 to 100");
                return std::nullopt;
            }
            options.Threshold = percent;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not reach this branch: its size of 1 sends it on to the files.
            ReportUsageError("unknown option '" + arg + "' for similar");
            return std::nullopt;
        } else {
            options.Files.push_back(arg);
        }
    }
    if (options.Files.empty()) {
        ReportUsageError("similar needs a FILE");
        return std::nullopt;
    }
    return options;
}

// "94.1%", rounded to one decimal.
std::string PercentText(double percent)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

std::string RangeText(int32_t first, int32_t last)
{
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

// kindra-cli similar [--threshold P] FILE...: the pairs of programs that share more
// than P % of their fingerprints (tasks/Similarity.h), most similar first, one line
// each: the share, the two files, and the lines they share ("3-9 ~ 4-10", the first
// file's lines and the second's, from 0). Exit status as check's: 2 when a file could
// not be read (the others are still compared) or the output could not be written.
int SimilarCommand(std::span<const std::string> args)
{
    const std::optional<TSimilarOptions> options = ParseSimilarOptions(args);
    if (!options)
        return ExitBadInput;

    TOutput output;
    std::vector<std::string> names;
    std::vector<TProgramPrint> prints;
    bool allRead = true;
    for (const std::string& file : options->Files) {
        std::vector<std::string> program;
        if (!LoadProgram(file, program, TProgramPart::Whole)) {
            allRead = false;
            // Skipping both pushes keeps names and prints in step, so that an index in a pair fits
            // either.
            continue;
        }
        names.push_back(file);
        prints.push_back(Fingerprint(program));
    }

    const std::vector<TSimilarPair> pairs = FindSimilar(prints, options->Threshold);
    std::vector<std::array<std::string, 4>> rows;
    for (const TSimilarPair& pair : pairs) {
        std::string lines;
        for (const TSharedLines& shared : pair.Shared) {
            if (!lines.empty())
                lines += ", ";
            lines += RangeText(shared.FirstA, shared.LastA) + " ~ " + RangeText(shared.FirstB, shared.LastB);
        }
        rows.push_back({PercentText(pair.Percent), names[pair.A], names[pair.B], lines});
    }
    std::array<int64_t, 4> widths {};
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], CharacterCount(row[c]));
    }
    std::string out;
    for (const auto& row : rows) {
        out.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += "  ";
            // The pad uses the same measure as the widths: when the widest share is "100.0%", 6
            // characters, "94.1%" gets one space in front.
            const std::size_t pad = static_cast<std::size_t>(std::max<int64_t>(widths[c] - CharacterCount(row[c]), 0));
            if (c == 0)
                out.append(pad, ' '); // the share to the right, as a number
            out += row[c];
            // The last column gets no padding, which would only be spaces at the line's end.
            if (c > 0 && c + 1 < row.size())
                out.append(pad, ' ');
        }
        output.WriteLine(out);
    }
    if (!FinishOutput(output))
        return ExitBadInput;
    return allRead ? ExitSuccess : ExitBadInput;
}

} // namespace kindra::cli
