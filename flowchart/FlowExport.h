#pragma once

#include "flowchart/FlowGraph.h"
#include "flowchart/FlowLayout.h"

#include <functional>
#include <string>
#include <string_view>

namespace kindra::flow {

// Receives the written text one line at a time, without its line break.
using TLineSink = std::function<void(std::string_view line)>;

// The drawing as an SVG document: every box a group of class "node" with its kind
// ("node process", "node decision", ...), its line in data-line and its hint as a
// title, the boxes' texts as text elements, every edge a polyline with an arrowhead.
// A graph with a note becomes a document that shows the note alone. The rows of a
// run's box (TLayoutOptions::GroupRuns) are groups of their own, each with its line and
// title, inside one outline of class "run".
void WriteSvg(const TFlowGraph& graph, const TFlowLayout& layout, const TLineSink& sink);

// The graph in Graphviz's dot language: one node statement per box (n0, n1, ... as the
// graph numbers them), the declarations in a dashed cluster above "begin", one edge
// statement per edge, "yes" and "no" as edge labels, the graph's remark as the graph's
// label above it. Every text is escaped so that
// Graphviz shows it as it stands: its own escapes and HTML's entities are taken apart,
// and what XML forbids is U+FFFD as in WriteSvg.
void WriteDot(const TFlowGraph& graph, const TLineSink& sink);

// The class an SVG group of this kind carries after "node ": "process", "decision", ...
std::string_view SvgClassOf(TNodeKind kind);

// Text as XML character data or attribute value: & < > " ' escaped, tab, LF and CR as
// character references, and every character XML 1.0 forbids (a C0 control, U+FFFE,
// U+FFFF) and every byte that is no part of a valid UTF-8 character (ProgramBytes.h's
// Utf8CharacterLength) as U+FFFD, so that the document is well-formed whatever the
// text holds.
std::string XmlEscaped(std::string_view text);

} // namespace kindra::flow
