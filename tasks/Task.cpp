/*
 * Reads a task from TOML into a TTask, or reports the first fault it meets with its line.
 * ReadTaskFile joins a file's lines and hands them to ParseTask, which has toml++ check the syntax
 * and then walks the table through Task, Rules and Case down to the helpers for single values.
 * Those helpers either return a checked value or throw, so the code after a call needs no error
 * test. The throw ends in ParseTask, and its callers find the fault in the result's Error.
 */
#include "tasks/Task.h"

#include "files/FileError.h"
#include "files/TextFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace kindra {
namespace {

// Thrown inside the reader only, so that each check can end the reading where it
// finds the fault; ParseTask turns it into its result.
struct TFault {
    TTaskError Error;
};

// toml++ counts lines in an unsigned type, so the number is capped before it is narrowed. A node
// without a place gives 0, which the callers raise to 1.
int32_t LineOf(const toml::source_region& source)
{
    return static_cast<int32_t>(std::min<toml::source_index>(source.begin.line, std::numeric_limits<int32_t>::max()));
}

// The line is at least 1 because DescribeTaskError takes 0 to mean that there is no line to show,
// as for a file that could not be read.
[[noreturn]] void Fail(const toml::source_region& where, std::string message)
{
    throw TFault {{std::max(LineOf(where), 1), std::move(message)}};
}

// The keys a table may hold; any other is a fault (a misspelt "expects" would
// otherwise leave a case that expects nothing).
void OnlyKeys(const toml::table& table, std::initializer_list<std::string_view> keys, std::string_view where)
{
    for (auto&& [key, node] : table) {
        (void)node;
        if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
            Fail(key.source(), "unknown key '" + std::string(key.str()) + "' in " + std::string(where));
    }
}

// Nothing is converted: title = 5 is a fault and does not become "5".
std::string String(const toml::node& node, std::string_view name)
{
    if (const auto* text = node.as_string())
        return text->get();
    Fail(node.source(), std::string(name) + " must be a string");
}

bool Boolean(const toml::node& node, std::string_view name)
{
    if (const auto* flag = node.as_boolean())
        return flag->get();
    Fail(node.source(), std::string(name) + " must be true or false");
}

// A program line: one line of text, never empty (a program's first empty line ends
// what a run and the check read).
std::vector<std::string> Lines(const toml::node& node, std::string_view name)
{
    const auto* array = node.as_array();
    if (array == nullptr)
        Fail(node.source(), std::string(name) + " must be an array of program lines");
    std::vector<std::string> lines;
    for (const toml::node& item : *array) {
        std::string line = String(item, std::string(name) + "'s items");
        if (line.empty())
            Fail(item.source(), std::string(name) + " holds an empty line, which no program line can match");
        if (line.find_first_of("\r\n") != std::string::npos)
            Fail(item.source(), std::string(name) + " holds a line break: each item is one program line");
        lines.push_back(std::move(line));
    }
    return lines;
}

// given = { n = 5 }: each key one letter 'a' to 'z', each value a whole number of the
// language's range.
std::vector<TLetterValue> Letters(const toml::node& node, std::string_view name)
{
    const auto* table = node.as_table();
    if (table == nullptr)
        Fail(node.source(), std::string(name) + " must be a table of letters and values, such as { n = 5 }");
    std::vector<TLetterValue> letters;
    std::vector<toml::source_position> places;
    for (auto&& [key, value] : *table) {
        const std::string_view letter = key.str();
        // The size is tested first, so that an empty quoted key is refused before letter[0] is
        // looked at.
        if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z')
            Fail(key.source(), std::string(name) + ": '" + std::string(letter) +
                                   "' is no letter of the language (a single letter from a to z)");
        // 5.0 is a float in TOML and is refused here, just as "5" is.
        const auto* number = value.as_integer();
        if (number == nullptr)
            Fail(value.source(), std::string(name) + ": the value of " + std::string(letter) + " must be a whole number");
        // TOML integers have 64 bits, so the range is checked before the cast: 2147483648 would
        // otherwise turn into -2147483648.
        const int64_t wide = number->get();
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            Fail(value.source(), std::string(name) + ": the value of " + std::string(letter) + ", " +
                                     std::to_string(wide) + ", lies beyond the language's range (-2147483648 to 2147483647)");
        letters.push_back({letter[0], static_cast<int32_t>(wide)});
        places.push_back(key.source().begin);
    }
    // The table holds its keys sorted; the file's order is their places.
    std::vector<std::size_t> order(letters.size());
    // Indexes are sorted instead of the letters, because letters and places must stay matched by
    // index. For { n = 5, a = 1 } the table yields a, then n; n has the smaller column, so order
    // becomes 1, 0 and inOrder holds n, a.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return places[x].line != places[y].line ? places[x].line < places[y].line : places[x].column < places[y].column;
    });
    std::vector<TLetterValue> inOrder;
    for (const std::size_t i : order)
        inOrder.push_back(letters[i]);
    return inOrder;
}

TTaskRules Rules(const toml::node& node)
{
    const auto* table = node.as_table();
    if (table == nullptr)
        Fail(node.source(), "rules must be a table ([rules])");
    OnlyKeys(*table, {"check_passes", "must_contain", "must_not_contain"}, "[rules]");
    // Each key is optional, and an absent one leaves its field as TTaskRules sets it.
    TTaskRules rules;
    if (const toml::node* passes = table->get("check_passes"))
        rules.CheckPasses = Boolean(*passes, "check_passes");
    if (const toml::node* lines = table->get("must_contain"))
        rules.MustContain = Lines(*lines, "must_contain");
    if (const toml::node* lines = table->get("must_not_contain"))
        rules.MustNotContain = Lines(*lines, "must_not_contain");
    return rules;
}

TTaskCase Case(const toml::node& node, std::size_t position, std::set<std::string>& names)
{
    const auto* table = node.as_table();
    if (table == nullptr)
        Fail(node.source(), "each case must be a table ([[cases]])");
    OnlyKeys(*table, {"name", "given", "expect", "max_steps", "hidden"}, "[[cases]]");
    TTaskCase result;
    result.Line = std::max(LineOf(table->source()), 1);
    result.Name = "case " + std::to_string(position);
    if (const toml::node* name = table->get("name")) {
        result.Name = String(*name, "name");
        if (result.Name.empty())
            Fail(name->source(), "a case's name must not be empty");
    }
    // insert both tests the name and records it for the cases that follow. Names made up from the
    // position count too: if the first case is called "case 2", a second case without a name
    // clashes with it, and the fault then points at the table, as there is no name to point at.
    if (!names.insert(result.Name).second)
        Fail(table->get("name") != nullptr ? table->get("name")->source() : table->source(),
             "a second case named '" + result.Name + "'");
    if (const toml::node* given = table->get("given"))
        result.Given = Letters(*given, "given");
    const toml::node* expect = table->get("expect");
    if (expect == nullptr)
        Fail(table->source(), "case '" + result.Name + "' has no expect (the values letters must hold at the end)");
    result.Expect = Letters(*expect, "expect");
    // With no letter to compare, the case would pass for any program whose run ends normally. An
    // empty given, by contrast, is accepted.
    if (result.Expect.empty())
        Fail(expect->source(), "case '" + result.Name + "' expects no letter");
    if (const toml::node* bound = table->get("max_steps")) {
        const auto* number = bound->as_integer();
        // The sign is tested before the cast, which would make -1 into 18446744073709551615, a
        // bound that no run would reach.
        if (number == nullptr || number->get() < 0)
            Fail(bound->source(), "max_steps must be a whole number from 0 up");
        result.MaxSteps = static_cast<uint64_t>(number->get());
    }
    if (const toml::node* hidden = table->get("hidden"))
        result.Hidden = Boolean(*hidden, "hidden");
    return result;
}

TTask Task(const toml::table& root)
{
    OnlyKeys(root, {"title", "text", "starter", "rules", "cases"}, "the task");
    TTask task;
    const toml::node* title = root.get("title");
    if (title == nullptr)
        throw TFault {{1, "the task has no title (title = \"...\")"}};
    task.Title = String(*title, "title");
    if (const toml::node* text = root.get("text"))
        task.Text = String(*text, "text");
    if (const toml::node* starter = root.get("starter"))
        task.Starter = SplitTextLines(String(*starter, "starter"));
    if (const toml::node* rules = root.get("rules"))
        task.Rules = Rules(*rules);
    const toml::node* cases = root.get("cases");
    if (cases == nullptr)
        throw TFault {{1, "the task has no case ([[cases]])"}};
    const auto* array = cases->as_array();
    // [cases] in single brackets parses as a table and fails here, while cases = [] is an array
    // and fails the next test.
    if (array == nullptr)
        Fail(cases->source(), "cases must be an array of tables ([[cases]])");
    if (array->empty())
        Fail(cases->source(), "the task has no case ([[cases]])");
    std::set<std::string> names;
    // The size is read before the new case is added, so positions count from 1. One set of names
    // serves the whole task, which is what makes a repeated name show.
    for (const toml::node& item : *array)
        task.Cases.push_back(Case(item, task.Cases.size() + 1, names));
    return task;
}

} // namespace

TTaskReading ParseTask(std::string_view text)
{
    TTaskReading reading;
    // toml++ hands a syntax error back in its result here and does not throw it, so faults arrive
    // in two ways: through this result and as the TFault caught below.
    toml::parse_result parsed = toml::parse(text);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        reading.Error = {std::max(LineOf(error.source()), 1), std::string(error.description())};
        return reading;
    }
    try {
        // If Task throws, the assignment does not happen, so a half-read task is never handed out.
        reading.Task = Task(parsed.table());
    } catch (const TFault& fault) {
        reading.Error = fault.Error;
    }
    return reading;
}

TTaskReading ReadTaskFile(const std::string& path)
{
    const TTextReadResult file = ReadTextFile(path);
    if (!file.Ok) {
        TTaskReading reading;
        reading.Error = {0, WithFullStop(FileErrorMessage(file.ErrorNumber))};
        return reading;
    }
    // The lines joined by LF keep their numbers: a CR LF file reads as an LF one.
    std::string text;
    for (const std::string& line : file.Lines) {
        text += line;
        text += '\n';
    }
    return ParseTask(text);
}

std::string DescribeTaskError(std::string_view path, const TTaskError& error)
{
    std::string text(path);
    if (error.Line > 0)
        text += ":" + std::to_string(error.Line);
    return text + ": " + error.Message;
}

} // namespace kindra
