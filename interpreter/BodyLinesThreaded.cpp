// The body lines as threaded code: every statement form has a label of its own, each
// label ends by jumping straight to the label of the next line's form, and the operator
// and operand kinds are fixed in each label. A label's address and "goto *" are a GNU
// extension, which GCC and Clang have; a build without them takes BodyLinesSwitch.cpp
// alone.
#include "interpreter/BodyLines.h"

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wgnu-label-as-value"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

#define KINDRA_THREADED 1
#include "interpreter/BodyLinesLoop.inc"

namespace kindra::detail {

uint64_t ThreadedBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget)
{
    return RunBodyLines(in, cursor, budget);
}

} // namespace kindra::detail
