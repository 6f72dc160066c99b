#pragma once

#include "flowchart/FlowGraph.h"

#include <span>
#include <string>
#include <vector>

namespace kindra::flow {

// The stopping findings of a Syntax check of these lines, as the check hands them over
// (TTextHost::ReportFinding), in the order it writes them: the errors of the stage that
// stopped it, without the stage's verdict. Empty for a program the check accepts
// ("#33" warnings do not stop it). The check runs on cells of its own and writes to no
// output pane.
std::vector<TFinding> CheckFindings(std::span<const std::string> lines);

} // namespace kindra::flow
