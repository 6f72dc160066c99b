#pragma once

#include <QAccessibleWidget>

#include <cstdint>
#include <vector>

namespace kindra {

class TFlowchartView;

// The flowchart as a screen reader reads it: a list named after the window whose items
// are the drawing's boxes (every node with a line of its own, in the graph's order).
// Each box says what it is, its line and its text ("Line 4, decision: a=0"), and in its
// description whether it is the walk's lit box and how often the latest run passed it;
// the lit box is active, a box a run passed is visited (traversed), the keyboard's
// current box is selected, and focused while the view has the keyboard.
class TFlowchartViewAccessible : public QAccessibleWidget {
public:
    explicit TFlowchartViewAccessible(TFlowchartView* view);
    ~TFlowchartViewAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    TFlowchartView& View() const;
    // The child of node n, null for a node that is no box.
    QAccessibleInterface* ChildOfNode(int32_t node) const;
    // The drawing changed: the boxes' children are made afresh.
    void Forget();

private:
    void KnowBoxes() const;

    mutable bool m_Known = false;
    mutable std::vector<int32_t> m_Nodes; // the node of each child
    mutable std::vector<int32_t> m_ChildOfNode; // -1 for a node that is no box
    mutable std::vector<QAccessible::Id> m_Children; // 0 until asked for
};

// Gives every TFlowchartView the interface above. Safe to call again.
void InstallFlowchartViewAccessibility();

// What the view tells screen readers: a new drawing (its boxes are new children), the
// visit counts changed, node n's state changed (lit, current), the keyboard's current
// box moved to node n (-1: none).
void DrawingChanged(TFlowchartView& view);
void BoxesChanged(TFlowchartView& view);
void BoxStateChanged(TFlowchartView& view, int32_t node);
void CurrentBoxMoved(TFlowchartView& view, int32_t node);

} // namespace kindra
