#pragma once

#include <cstdint>

namespace kindra {

// How the run loop finds the work of the next line: threaded code, where every
// statement form's label jumps straight to the next one's (labels as values, which GCC
// and Clang have), or one plain `switch` in a loop, which every compiler builds. Both
// come from the same list of forms and the same statement bodies, so they write the
// same log and leave the same cells; the build chooses the default (KINDRA_DISPATCH),
// and the switch is always there to compare the two against.
enum class TDispatch : uint8_t { Threaded, Switch };

// Whether this build has the dispatch.
bool DispatchBuilt(TDispatch dispatch);

// The build's choice: threaded code where it was built, else the switch.
TDispatch DefaultDispatch();

} // namespace kindra
