#pragma once

#include <span>
#include <string_view>

namespace kindra {

// Every error code the system writes, with what records it, the line it carries and
// its condition. The help text of the Errors command explains the same codes.
struct TErrorCodeInfo {
    std::string_view Code;       // "#01" ... "#34", "#X01" ... "#X05"; "#33" stands for "#33[", letter, "]"
    std::string_view RecordedBy; // "stage 1", ..., "run", "check driver"
    std::string_view Line;       // "line", "-1", "statement line" or "none"
    std::string_view Condition;  // when it is recorded, in plain words
    bool Stops;                  // every code stops its stage or run except "#33"
};

std::span<const TErrorCodeInfo> ErrorCodeTable();

} // namespace kindra
