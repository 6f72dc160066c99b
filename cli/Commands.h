#pragma once

#include <span>
#include <string>

namespace kindra::cli {

// Each takes the words after its command name and returns the process's exit status:
// 0 success, 1 the program was stopped (run), a stage stopped a check or a program
// failed a case or a rule of its task (grade), 2 bad arguments or a file that cannot be
// read.
int RunCommand(std::span<const std::string> args);
int CheckCommand(std::span<const std::string> args);
int NormalizeCommand(std::span<const std::string> args);
int FlowchartCommand(std::span<const std::string> args);
int TraceCommand(std::span<const std::string> args);
int GradeCommand(std::span<const std::string> args);
int SimilarCommand(std::span<const std::string> args);

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitStopped = 1;
inline constexpr int ExitBadInput = 2;

} // namespace kindra::cli
