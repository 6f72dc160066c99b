/*
 * Turns graded files into text: an aligned table, CSV rows or one JSON string. The table and the
 * CSV go out row by row through the caller's sink, while the JSON comes back whole. Nothing is run
 * or graded here, so the files must already hold their results for the same task. The task's cases
 * supply the column names, and results are matched to them by position alone. A file that could
 * not be read still gets its row or object, with 0 passed and its message.
 */
#include "tasks/GradeReport.h"

#include "interpreter/StepWalk.h"
#include "interpreter/TraceTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace kindra {
namespace {

std::string RulesText(const TProgramResult& result)
{
    std::string text;
    for (const TBrokenRule& rule : result.RulesBroken) {
        if (!text.empty())
            text += "; ";
        text += rule.Describe();
    }
    return text;
}

// The total comes from the task and not from the results, so an unread file, which has none, still
// reads "0/5" for a task of five cases.
std::string PassedText(const TGradedFile& file, std::size_t total)
{
    return std::to_string(file.Program ? file.Result.CasesPassed() : 0) + "/" + std::to_string(total);
}

// The JSON's own words: a run halted at its bound is "max_steps" here but "limit" in CaseVerdict,
// and a wrong letter does not show, since the JSON has a separate passed field.
std::string_view EndName(TCaseEnd end)
{
    switch (end) {
    case TCaseEnd::Ended:
        return "ended";
    case TCaseEnd::Stopped:
        return "stopped";
    case TCaseEnd::StepBound:
        return "max_steps";
    }
    return {};
}

} // namespace

std::string_view CaseVerdict(const TCaseResult& result)
{
    switch (result.End) {
    case TCaseEnd::Ended:
        return result.Passed ? "pass" : "fail";
    case TCaseEnd::Stopped:
        return "stop";
    case TCaseEnd::StepBound:
        return "limit";
    }
    return {};
}

void WriteGradeTable(const TTask& task, std::span<const TGradedFile> files, const TReportSink& sink)
{
    // The captions are the first row, so that they are measured along with the cells. Nothing can
    // go to the sink before every row is built, as a later row may widen a column.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> captions {"FILE", "PASSED", "CHECK", "RULES"};
    for (const TTaskCase& taskCase : task.Cases)
        captions.push_back(taskCase.Name);
    captions.push_back("NOTE");
    rows.push_back(std::move(captions));
    for (const TGradedFile& file : files) {
        std::vector<std::string> row {file.Name, PassedText(file, task.Cases.size())};
        if (file.Program) {
            row.push_back(file.Result.CheckPassed ? "passes" : "fails");
            const std::string rules = RulesText(file.Result);
            row.push_back(rules.empty() ? "-" : rules);
            for (const TCaseResult& result : file.Result.Cases)
                row.push_back(std::string(CaseVerdict(result)) + " " + std::to_string(result.Steps));
            row.push_back({});
        } else {
            row.push_back("-");
            row.push_back("-");
            // One dash per case keeps the message under NOTE: with 3 cases the row has 2 + 2 + 3 +
            // 1 = 8 cells, as many as the captions' 4 + 3 + 1.
            row.insert(row.end(), task.Cases.size(), "-");
            row.push_back(file.ReadError);
        }
        rows.push_back(std::move(row));
    }

    // The caption row fixes the number of columns and widths is indexed by every row's cells, so a
    // file must not hold more results than the task has cases.
    std::vector<int64_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], CharacterCount(row[c]));
    }
    std::string out;
    for (const auto& row : rows) {
        out.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out.append("  ");
            out.append(row[c]);
            // Padding goes by characters, not bytes: a name of 4 characters in 5 bytes gets 2
            // blanks in a column 6 wide, where its byte length would give 1.
            out.append(static_cast<std::size_t>(std::max<int64_t>(widths[c] - CharacterCount(row[c]), 0)), ' ');
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        // The sink gets a view into out, which the next row overwrites, so a sink that keeps a
        // line must copy it.
        sink(out);
    }
}

void WriteGradeCsv(const TTask& task, std::span<const TGradedFile> files, const TReportSink& sink)
{
    std::string out;
    const auto text = [&out](std::string_view field) {
        out += ',';
        AppendCsvTextField(out, field, TCsvText::Guarded);
    };
    const auto number = [&out](uint64_t value) { out += ',' + std::to_string(value); };

    out = "file,passed,total,check,rules";
    for (const TTaskCase& taskCase : task.Cases) {
        text(taskCase.Name);
        text(taskCase.Name + " steps");
    }
    out += ",error";
    sink(out);

    for (const TGradedFile& file : files) {
        out.clear();
        AppendCsvTextField(out, file.Name, TCsvText::Guarded);
        number(file.Program ? file.Result.CasesPassed() : 0);
        number(task.Cases.size());
        if (file.Program) {
            out += file.Result.CheckPassed ? ",passes" : ",fails";
            text(RulesText(file.Result));
            for (const TCaseResult& result : file.Result.Cases) {
                text(CaseVerdict(result));
                number(result.Steps);
            }
            out += ',';
        } else {
            // Empty check and rules, then an empty verdict and step count per case; text adds the
            // last comma. With 3 cases the row has 2 + 2 + 6 + 1 = 11 commas, the same as the
            // header.
            out += ",,";
            out.append(2 * task.Cases.size(), ',');
            text(file.ReadError);
        }
        sink(out);
    }
}

std::string GradeJson(const TTask& task, std::span<const TGradedFile> files)
{
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const TGradedFile& file : files) {
        nlohmann::ordered_json row;
        row["file"] = file.Name;
        row["passed"] = file.Program ? file.Result.CasesPassed() : 0;
        row["total"] = task.Cases.size();
        row["all_passed"] = file.Program && file.Result.AllPassed();
        // null tells a file whose check was never run from one that failed it.
        row["check_passed"] = file.Program ? nlohmann::ordered_json(file.Result.CheckPassed) : nullptr;
        nlohmann::ordered_json rules = nlohmann::ordered_json::array();
        for (const TBrokenRule& rule : file.Result.RulesBroken)
            rules.push_back(rule.Describe());
        row["rules_broken"] = std::move(rules);
        row["error"] = file.Program ? nullptr : nlohmann::ordered_json(file.ReadError);
        nlohmann::ordered_json cases = nlohmann::ordered_json::array();
        for (std::size_t c = 0; file.Program && c < file.Result.Cases.size(); ++c) {
            const TCaseResult& result = file.Result.Cases[c];
            nlohmann::ordered_json one;
            one["name"] = task.Cases[c].Name;
            one["hidden"] = task.Cases[c].Hidden;
            one["passed"] = result.Passed;
            one["end"] = EndName(result.End);
            one["steps"] = result.Steps;
            one["stop_line"] = result.End == TCaseEnd::Ended ? nullptr : nlohmann::ordered_json(result.StopLine);
            nlohmann::ordered_json letters = nlohmann::ordered_json::array();
            for (const TLetterResult& letter : result.Letters) {
                // A plain char would be stored as a number ('a' as 97), hence the string of one
                // character.
                letters.push_back({{"letter", std::string(1, letter.Letter)},
                                   {"expected", letter.Expected},
                                   {"actual", letter.Actual},
                                   {"declared", letter.Declared}});
            }
            one["letters"] = std::move(letters);
            cases.push_back(std::move(one));
        }
        row["cases"] = std::move(cases);
        all.push_back(std::move(row));
    }
    // With the default handler dump throws on invalid UTF-8, and a single odd file name would cost
    // the whole report.
    return all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace kindra
