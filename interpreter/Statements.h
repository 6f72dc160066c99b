#pragma once

#include <cstdint>
#include <string_view>

namespace kindra {

// Every statement works on the line at the cursor of the program decoded by
// PrepareRun, and may move the cursor.

// Declares the lower-case letters before the line's first ":" with the text after
// its last ":" as their type, logging one record per letter.
void DeclareLine(std::string_view line, int32_t lineNumber);

// The work for one body line: six tests, each on the line at the cursor as it stands
// when the test comes, so that one call may do the work of the line a jump lands on.
void ExecuteBodyLine(int32_t& cursor);

void DoElse(int32_t& cursor);
void DoRepeat(int32_t& cursor);
void DoUntil(int32_t& cursor);
void DoIf(int32_t& cursor);
void AssignPlain(int32_t& cursor);
void AssignOperation(int32_t& cursor);

} // namespace kindra
