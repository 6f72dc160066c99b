/*
 * Presents the flowchart view to screen readers as a list whose items are the boxes that have a
 * line. The list interface builds an index between child numbers and node numbers when first
 * asked, makes a box interface when a child is first requested, and registers it with Qt under an
 * id it keeps. A box stores a node number and reads its answers from the view. The free functions
 * at the end send the view's events; the view must store its new state before it calls them, and
 * DrawingChanged must follow each new drawing so that the index is rebuilt.
 */
#include "workbench/flowchart/FlowchartViewAccessible.h"

#include "workbench/flowchart/FlowchartView.h"
#include "workbench/text/QtText.h"

#include <QCoreApplication>

namespace kindra {
namespace {

// The strings share the view's translation context. A join gives an empty name, which is not read
// out, as KnowBoxes skips nodes without a line.
QString KindName(flow::TNodeKind kind)
{
    switch (kind) {
    case flow::TNodeKind::Start: return QCoreApplication::translate("kindra::TFlowchartView", "start");
    case flow::TNodeKind::End: return QCoreApplication::translate("kindra::TFlowchartView", "end");
    case flow::TNodeKind::Declarations: return QCoreApplication::translate("kindra::TFlowchartView", "declarations");
    case flow::TNodeKind::Declaration: return QCoreApplication::translate("kindra::TFlowchartView", "declaration");
    case flow::TNodeKind::Process: return QCoreApplication::translate("kindra::TFlowchartView", "statement");
    case flow::TNodeKind::LoopStart: return QCoreApplication::translate("kindra::TFlowchartView", "loop start");
    case flow::TNodeKind::IfDecision:
    case flow::TNodeKind::UntilDecision: return QCoreApplication::translate("kindra::TFlowchartView", "decision");
    case flow::TNodeKind::Join: return {};
    case flow::TNodeKind::PassedOver: return QCoreApplication::translate("kindra::TFlowchartView", "passed over");
    case flow::TNodeKind::Broken: return QCoreApplication::translate("kindra::TFlowchartView", "out of its construction");
    }
    return {};
}

// One box of the drawing. It holds no pointer into the drawing: every answer is read
// from the view at the time. A new drawing deletes the boxes of the one before.
class TFlowchartBoxAccessible : public QAccessibleInterface {
public:
    TFlowchartBoxAccessible(TFlowchartView& view, int32_t node)
        : m_View(&view)
        , m_Node(node)
    {
    }

    bool isValid() const override { return m_View != nullptr && Node() != nullptr; }
    // No QObject stands behind a box, so Qt can find it again only through the id that child()
    // registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_View != nullptr ? Parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return Parent(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        const flow::TFlowNode* node = Node();
        if (node == nullptr)
            return {};
        // The two strings go into a single arg call, which replaces its places in one pass; a node
        // text that itself holds %2 or %3 stays as written.
        if (kind == QAccessible::Name) {
            // "Line 4, decision: a=0"
            return QCoreApplication::translate("kindra::TFlowchartView", "Line %1, %2: %3").arg(node->Line).arg(KindName(node->Kind), FromUtf8(node->Text));
        }
        if (kind == QAccessible::Description) {
            QStringList parts;
            const auto& marks = m_View->Graph()->Marks;
            if (node->Mark >= 0 && static_cast<std::size_t>(node->Mark) < marks.size())
                parts << QCoreApplication::translate("kindra::TFlowchartView", "Marked: %1").arg(FromUtf8(marks[static_cast<std::size_t>(node->Mark)]));
            if (m_View->LitNode() == m_Node)
                parts << QCoreApplication::translate("kindra::TFlowchartView", "The walk's current line");
            if (const uint64_t visits = Visits(); visits > 0)
                parts << QCoreApplication::translate("kindra::TFlowchartView", "Passed %L1 times").arg(visits);
            return parts.join(QStringLiteral(". "));
        }
        return {};
    }

    QRect rect() const override
    {
        const flow::TBox* box = Box();
        if (box == nullptr)
            return {};
        const QPoint topLeft = m_View->ViewportPoint({box->X, box->Y});
        const QPoint bottomRight = m_View->ViewportPoint({box->Right(), box->Bottom()});
        // A QRect built from two corners includes both, hence one pixel less: 10 and 30 give 10 to
        // 29, a width of 20.
        const QRect local(topLeft, bottomRight - QPoint(1, 1));
        return QRect(m_View->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        const bool current = m_View->CurrentBox() == m_Node;
        state.selected = current;
        // The current box stays selected when the keyboard is elsewhere; focused needs the view to
        // have it too.
        state.focused = current && m_View->hasFocus();
        state.active = m_View->LitNode() == m_Node;
        state.traversed = Visits() > 0;
        const QRect shown(m_View->viewport()->mapToGlobal(QPoint(0, 0)), m_View->viewport()->size());
        state.invisible = !m_View->isVisible();
        state.offscreen = !shown.intersects(rect());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType) override { return nullptr; }

    int32_t NodeIndex() const { return m_Node; }

private:
    QAccessibleInterface* Parent() const { return m_View != nullptr ? QAccessible::queryAccessibleInterface(m_View) : nullptr; }

    const flow::TFlowNode* Node() const
    {
        if (m_View == nullptr || m_View->Graph() == nullptr || m_View->Layout() == nullptr)
            return nullptr;
        // A negative node turns into a huge unsigned number and fails the range check below. The
        // pointer returned is good until the next SetDrawing, so use it at once.
        const auto n = static_cast<std::size_t>(m_Node);
        if (n >= m_View->Graph()->Nodes.size() || n >= m_View->Layout()->Boxes.size())
            return nullptr;
        return &m_View->Graph()->Nodes[n];
    }

    const flow::TBox* Box() const { return Node() != nullptr ? &m_View->Layout()->Boxes[static_cast<std::size_t>(m_Node)] : nullptr; }

    uint64_t Visits() const
    {
        const std::vector<uint64_t>& visits = m_View->Visits();
        return static_cast<std::size_t>(m_Node) < visits.size() ? visits[static_cast<std::size_t>(m_Node)] : 0;
    }

    // Not owned and never reset; the view's interface deletes its boxes when it is destroyed.
    TFlowchartView* m_View;
    int32_t m_Node;
};

// Qt offers the class name of the object and then those of its base classes, so a subclass of the
// view is served too. Null passes the request on.
QAccessibleInterface* FlowchartViewFactory(const QString& className, QObject* object)
{
    if (object != nullptr && object->isWidgetType()
        && className == QLatin1String(TFlowchartView::staticMetaObject.className()))
        return new TFlowchartViewAccessible(static_cast<TFlowchartView*>(object));
    return nullptr;
}

TFlowchartViewAccessible* Accessible(TFlowchartView& view)
{
    return dynamic_cast<TFlowchartViewAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

} // namespace

void InstallFlowchartViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(FlowchartViewFactory);
        return true;
    }();
    (void)installed;
}

TFlowchartViewAccessible::TFlowchartViewAccessible(TFlowchartView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

// The box interfaces live in Qt's registry and would outlast this object, leaving them with a view
// pointer that leads nowhere.
TFlowchartViewAccessible::~TFlowchartViewAccessible() { Forget(); }

TFlowchartView& TFlowchartViewAccessible::View() const { return *static_cast<TFlowchartView*>(widget()); }

void TFlowchartViewAccessible::KnowBoxes() const
{
    if (m_Known)
        return;
    m_Known = true;
    m_Nodes.clear();
    m_ChildOfNode.clear();
    const TFlowchartView& view = View();
    if (view.Graph() != nullptr && view.Layout() != nullptr) {
        const std::size_t count = std::min(view.Graph()->Nodes.size(), view.Layout()->Boxes.size());
        m_ChildOfNode.assign(count, -1);
        for (std::size_t n = 0; n < count; ++n) {
            if (view.Graph()->Nodes[n].Line < 0)
                continue;
            m_ChildOfNode[n] = static_cast<int32_t>(m_Nodes.size());
            m_Nodes.push_back(static_cast<int32_t>(n));
        }
    }
    // Id 0 marks a box whose interface has not been made yet.
    m_Children.assign(m_Nodes.size(), 0);
}

void TFlowchartViewAccessible::Forget()
{
    for (const QAccessible::Id id : m_Children) {
        if (id == 0)
            continue;
        // This deletes the interface as well as its id, so a pointer got from child() must not be
        // kept across a new drawing.
        QAccessible::deleteAccessibleInterface(id);
    }
    m_Children.clear();
    m_Nodes.clear();
    m_ChildOfNode.clear();
    m_Known = false;
}

int TFlowchartViewAccessible::childCount() const
{
    KnowBoxes();
    return static_cast<int>(m_Nodes.size());
}

QAccessibleInterface* TFlowchartViewAccessible::child(int index) const
{
    KnowBoxes();
    if (index < 0 || static_cast<std::size_t>(index) >= m_Nodes.size())
        return nullptr;
    QAccessible::Id& id = m_Children[static_cast<std::size_t>(index)];
    // Made once and found by id afterwards, so a reader that asks twice gets the same object.
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new TFlowchartBoxAccessible(View(), m_Nodes[static_cast<std::size_t>(index)]));
    return QAccessible::accessibleInterface(id);
}

int TFlowchartViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    KnowBoxes();
    const auto* box = dynamic_cast<const TFlowchartBoxAccessible*>(child);
    // A box of another flowchart view has the right type too, hence the check of its parent.
    if (box == nullptr || box->parent() != this)
        return -1;
    const auto node = static_cast<std::size_t>(box->NodeIndex());
    return node < m_ChildOfNode.size() ? m_ChildOfNode[node] : -1;
}

QAccessibleInterface* TFlowchartViewAccessible::ChildOfNode(int32_t node) const
{
    KnowBoxes();
    if (node < 0 || static_cast<std::size_t>(node) >= m_ChildOfNode.size())
        return nullptr;
    // A join's entry is -1, for which child() gives null; callers can therefore pass any node, -1
    // included.
    return child(m_ChildOfNode[static_cast<std::size_t>(node)]);
}

QAccessibleInterface* TFlowchartViewAccessible::childAt(int x, int y) const
{
    const TFlowchartView& view = View();
    const QPoint local = view.viewport()->mapFromGlobal(QPoint(x, y));
    if (!view.viewport()->rect().contains(local))
        return QAccessibleWidget::childAt(x, y);
    return ChildOfNode(view.NodeAt(local));
}

QAccessibleInterface* TFlowchartViewAccessible::focusChild() const
{
    if (!View().hasFocus())
        return nullptr;
    return ChildOfNode(View().CurrentBox());
}

void DrawingChanged(TFlowchartView& view)
{
    // Comes before the event, as a reader may ask for the children while it is being sent and must
    // get boxes of the new drawing.
    if (TFlowchartViewAccessible* accessible = Accessible(view))
        accessible->Forget();
    QAccessibleEvent event(&view, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

// The boxes themselves stay, so nothing is forgotten; a single event for the view stands in for
// one per box.
void BoxesChanged(TFlowchartView& view)
{
    // The visit counts: every box's description and state may have changed.
    QAccessibleEvent event(&view, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void BoxStateChanged(TFlowchartView& view, int32_t node)
{
    TFlowchartViewAccessible* accessible = Accessible(view);
    QAccessibleInterface* box = accessible != nullptr ? accessible->ChildOfNode(node) : nullptr;
    if (box == nullptr)
        return;
    // These flags name what may have changed, not the new values, which a reader takes from
    // state().
    QAccessible::State changed;
    changed.active = true;
    changed.selected = true;
    changed.focused = true;
    QAccessibleStateChangeEvent event(box, changed);
    QAccessible::updateAccessibility(&event);
    // The description tells whether the walk stands here, so it changes with the lit node.
    QAccessibleEvent description(box, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void CurrentBoxMoved(TFlowchartView& view, int32_t node)
{
    TFlowchartViewAccessible* accessible = Accessible(view);
    QAccessibleInterface* box = accessible != nullptr ? accessible->ChildOfNode(node) : nullptr;
    if (box == nullptr)
        return;
    QAccessibleStateChangeEvent state(box, [] {
        QAccessible::State changed;
        changed.selected = true;
        changed.focused = true;
        return changed;
    }());
    QAccessible::updateAccessibility(&state);
    // A Focus event draws the reader to the box, so it is sent only while the view has the
    // keyboard; the selection is announced either way.
    if (view.hasFocus()) {
        QAccessibleEvent focus(box, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace kindra
