/*
 * Flattens a flow graph into string lists in the graph's own storage order, so a test can compare
 * them with literals; the mark texts are built on the node texts.
 */
#pragma once

#include "flowchart/FlowGraph.h"

#include <string>
#include <vector>

namespace kindra::test {

// A graph as short texts a table can spell out: "Process 3 a:=5" per node, "2->3" or
// "6->5 no" per edge, "Broken 8 until: #14" per marked node.
inline std::vector<std::string> NodeTexts(const flow::TFlowGraph& graph)
{
    std::vector<std::string> texts;
    for (const flow::TFlowNode& node : graph.Nodes) {
        std::string text = std::string(flow::NodeKindName(node.Kind)) + " " + std::to_string(node.Line);
        if (!node.Text.empty())
            text += " " + node.Text;
        texts.push_back(text);
    }
    return texts;
}

inline std::vector<std::string> EdgeTexts(const flow::TFlowGraph& graph)
{
    std::vector<std::string> texts;
    for (const flow::TFlowEdge& edge : graph.Edges) {
        // Both ends are indices into graph.Nodes, while the number in a node's text is its program
        // line, so the two differ once a box covers several lines.
        std::string text = std::to_string(edge.From) + "->" + std::to_string(edge.To);
        if (edge.Label == flow::TEdgeLabel::Yes)
            text += " yes";
        if (edge.Label == flow::TEdgeLabel::No)
            text += " no";
        texts.push_back(text);
    }
    return texts;
}

inline std::vector<std::string> MarkTexts(const flow::TFlowGraph& graph)
{
    std::vector<std::string> texts;
    const std::vector<std::string> nodes = NodeTexts(graph);
    for (std::size_t n = 0; n < graph.Nodes.size(); ++n) {
        // Mark is an index into graph.Marks, negative for an unmarked node. NodeTexts gives one
        // text per node, so n fits both lists.
        if (graph.Nodes[n].Mark >= 0)
            texts.push_back(nodes[n] + ": " + graph.Marks[static_cast<std::size_t>(graph.Nodes[n].Mark)]);
    }
    return texts;
}

} // namespace kindra::test
