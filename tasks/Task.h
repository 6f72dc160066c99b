#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// A teacher's task, read from a task file (*.kdt, TOML):
//
//   title = "Factorial"
//   text = "Leave n! in f for the n given."
//   starter = """
//   var
//   n,f:dint
//   begin
//   end.
//   """
//   [rules]
//   check_passes = true
//   must_contain = ["repeat"]
//   must_not_contain = ["f:=120"]
//   [[cases]]
//   name = "five"
//   given = { n = 5 }
//   expect = { f = 120 }
//   max_steps = 10000
//   hidden = false
//
// The language has no input statement: a case feeds a program by the values its
// `given` letters hold when the program's declarations are done, and judges it by the
// values its `expect` letters hold at the end.

// A letter 'a' to 'z' and a value of the language's range (signed 32-bit).
struct TLetterValue {
    char Letter = 'a';
    int32_t Value = 0;

    friend bool operator==(const TLetterValue&, const TLetterValue&) = default;
};

// A case's bound when its task gives none: a program whose loop never ends is stopped
// here, as kindra-cli run --max-steps stops it.
inline constexpr uint64_t DefaultCaseMaxSteps = 1'000'000;

struct TTaskCase {
    std::string Name;                 // "case N" (from 1) when the file gives none
    std::vector<TLetterValue> Given;  // in the file's order
    std::vector<TLetterValue> Expect; // in the file's order; never empty
    uint64_t MaxSteps = DefaultCaseMaxSteps; // executed body lines (and, apart, declared letters)
    bool Hidden = false;              // shown to the learner as passed or failed only
    int32_t Line = 0;                 // the file's line of its [[cases]] header, from 1
};

// Lines are whole program lines, compared exactly as the interpreter compares its
// keywords: "repeat" is met by a line "repeat", not by "repeat " or "a:=repeat".
struct TTaskRules {
    bool CheckPasses = false; // the Syntax check must end "fourth stage - success"
    std::vector<std::string> MustContain;
    std::vector<std::string> MustNotContain;
};

struct TTask {
    std::string Title;
    std::string Text;
    std::optional<std::vector<std::string>> Starter; // its program lines
    TTaskRules Rules;
    std::vector<TTaskCase> Cases; // never empty
};

// Why a task file cannot be read: its line (from 1, as an editor counts them; 0 when
// the file itself cannot be read) and what is wrong there.
struct TTaskError {
    int32_t Line = 0;
    std::string Message;
};

struct TTaskReading {
    std::optional<TTask> Task; // set when the file is a task
    TTaskError Error;          // when it is not
};

// Reads a task from the text of a task file. Every fault is named with its line: a
// TOML error where the parser met it, a key that is no part of a task, a value of the
// wrong type, a `given` or `expect` key that is no letter of the language, a value
// beyond its range, a case without `expect`.
TTaskReading ParseTask(std::string_view text);

// Reads the task file at `path` (ReadTextFile's rules: a plain file; a UTF-8 byte order
// mark is dropped) and parses it; a file that cannot be read gets the error box's
// message ("File not found.") at line 0.
TTaskReading ReadTaskFile(const std::string& path);

// "PATH:LINE: message", or "PATH: message" for line 0.
std::string DescribeTaskError(std::string_view path, const TTaskError& error);

} // namespace kindra
