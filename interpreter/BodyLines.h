#pragma once

#include <cstdint>

namespace kindra {

class TInterpreter;

namespace detail {

// ExecuteBodyLines in one dispatch each (interpreter/BodyLinesLoop.inc). The threaded
// one exists only in a build that has it (DispatchBuilt).
uint64_t ThreadedBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget);
uint64_t SwitchBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget);

} // namespace detail
} // namespace kindra
