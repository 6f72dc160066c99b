#pragma once

namespace kindra {

class TTextHost;
struct TError;
struct TSectionLines;

// The Syntax check: the four stages on the program text, their findings and frame
// lines appended to the output pane. It shares two cells with the interpreter beside
// it: it sets `sections` (-9 for a line not seen) and records its findings in `error`,
// whose Stopped tells afterwards whether a stage stopped the check. A run sets both
// afresh, so a check between two runs cannot change the second run's log.
void RunSyntaxCheck(TTextHost& host, TSectionLines& sections, TError& error);

} // namespace kindra
