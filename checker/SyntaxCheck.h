#pragma once

namespace kindra {

// The Syntax check command: the four stages on the program text, their findings and
// frame lines appended to the output pane.
void CheckClick();

} // namespace kindra
