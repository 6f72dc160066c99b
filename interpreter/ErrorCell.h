#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kindra {

class TTextHost;

// One error of the interpreted program. Errors are data in this cell, never exceptions.
struct TError {
    bool Active = false;  // an error is pending
    std::string Code;     // "#34", "#01", ...; empty when none is pending
    int32_t Line = 0;     // the line it refers to; -1 for no single line
    bool Stopped = false; // a stopping error happened since the last ResetError
};

// Records an error; an active one also sets Stopped. An inactive one (the checker's
// "#33" warnings) leaves Stopped as it was.
void SetError(TError& error, bool active, std::string_view code, int32_t line);

// Forgets the pending error; Stopped survives.
void ClearError(TError& error);

// Forgets the pending error and Stopped.
void ResetError(TError& error);

// Appends code, " -> " and the line to the output pane whenever the code is not
// empty, whatever the log options. Does not change the cell.
void ReportError(TTextHost& host, const TError& error);

} // namespace kindra
