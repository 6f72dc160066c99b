// The body lines as one `switch` over the statement forms in a loop: standard C++, for
// every compiler, and the threaded code's yardstick in the tests.
#include "interpreter/BodyLines.h"

#define KINDRA_THREADED 0
#include "interpreter/BodyLinesLoop.inc"

namespace kindra::detail {

uint64_t SwitchBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget)
{
    return RunBodyLines(in, cursor, budget);
}

} // namespace kindra::detail
