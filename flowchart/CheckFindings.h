#pragma once

#include "flowchart/FlowGraph.h"

#include <span>
#include <string>
#include <vector>

namespace kindra::flow {

// The stopping findings of a Syntax check of these lines, in the order the check writes
// them: the error lines of the stage that stopped it. Empty for a program the check
// accepts ("#33" warnings do not stop it). The check runs on cells of its own and writes
// to no output pane.
std::vector<TFinding> CheckFindings(std::span<const std::string> lines);

} // namespace kindra::flow
