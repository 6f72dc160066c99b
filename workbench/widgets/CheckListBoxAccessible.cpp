/*
 * Presents a check list to assistive technology as a list whose children are check boxes. A
 * factory gives Qt the list's interface, which creates an item's interface when its row is first
 * asked for, registers it with Qt and keeps the id by row. Item interfaces know a row number
 * rather than an item, so inserting, removing, resetting or rearranging rows discards the whole
 * cache, and later requests fill it again.
 */
#include "workbench/widgets/CheckListBoxAccessible.h"

#include "workbench/widgets/CheckListBox.h"

#include <QAccessibleActionInterface>
#include <QKeySequence>
#include <QListWidgetItem>

namespace kindra {
namespace {

// One item of a check list; it stands for the item in row `row` while the list's items
// stay as they were (the list forgets it when they change).
class TCheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TCheckItemAccessible(TCheckListBox* list, int row)
        : m_List(list)
        , m_Row(row)
    {
    }

    // The QPointer becomes null when the list is destroyed, and the row may lie past the end after
    // a removal, so both are checked before an item is looked up.
    bool isValid() const override { return m_List != nullptr && m_Row < m_List->count(); }
    // A list item is not a QObject, so Qt can know this interface only by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_List != nullptr ? m_List->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_List.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        const QListWidgetItem* entry = Item();
        if (entry == nullptr)
            return {};
        switch (kind) {
        case QAccessible::Name:
            return entry->text();
        case QAccessible::Description:
            return entry->toolTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QListWidgetItem* entry = Item();
        if (entry == nullptr)
            return {};
        // The item's rectangle is relative to the viewport, while accessibility wants screen
        // coordinates. An item at (0, 40) in a viewport whose corner is at (100, 200) on the
        // screen is reported at (100, 240).
        const QRect local = m_List->visualItemRect(entry);
        return {m_List->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QListWidgetItem* entry = Item();
        if (entry == nullptr) {
            // Someone may still hold this interface after its row has gone; it then reports itself
            // invalid.
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = entry->flags();
        state.checkable = true;
        state.checked = entry->checkState() == Qt::Checked;
        state.checkStateMixed = entry->checkState() == Qt::PartiallyChecked;
        state.disabled = !m_List->isEnabled() || !flags.testFlag(Qt::ItemIsEnabled);
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.focusable = state.selectable;
        state.selected = entry->isSelected();
        // Keyboard focus belongs to the list widget, so an item counts as focused when it is the
        // current one of a focused list.
        state.focused = m_List->hasFocus() && m_List->currentItem() == entry;
        // Scrolled out of view counts as invisible: in a viewport 100 pixels high, an item
        // starting at 120 is invisible, while one starting at 90 still shows in part.
        state.invisible = !m_List->isVisible() || !m_List->viewport()->rect().intersects(m_List->visualItemRect(entry));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases at different addresses. The cast yields the address of the
        // action part, which the caller needs because it turns the void pointer straight back into
        // that type.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        QListWidgetItem* entry = Item();
        // A disabled item or list refuses the action, as it would refuse a click.
        if (name != toggleAction() || entry == nullptr || state().disabled)
            return;
        // A partly checked item becomes checked. Changing the item itself makes the model signal
        // the change, so the list announces it like any other tick.
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != toggleAction())
            return {};
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }

private:
    // The item is looked up afresh at each call, so no pointer to a deleted item is kept.
    QListWidgetItem* Item() const { return isValid() ? m_List->item(m_Row) : nullptr; }

    QPointer<TCheckListBox> m_List;
    int m_Row;
};

// Qt tries the object's class name and then those of its base classes, so a class derived from
// TCheckListBox is served too. A null result lets Qt ask other factories.
QAccessibleInterface* CheckListBoxFactory(const QString& className, QObject* object)
{
    if (object != nullptr && object->isWidgetType()
        && className == QLatin1String(TCheckListBox::staticMetaObject.className()))
        return new TCheckListBoxAccessible(static_cast<TCheckListBox*>(object));
    return nullptr;
}

} // namespace

void InstallCheckListBoxAccessibility()
{
    // The initialiser of a static local runs once, so the first list installs the factory and
    // later lists add nothing.
    static const bool installed = [] {
        QAccessible::installFactory(CheckListBoxFactory);
        return true;
    }();
    (void)installed;
}

TCheckListBoxAccessible::TCheckListBoxAccessible(TCheckListBox* list)
    : QAccessibleWidget(list, QAccessible::List)
{
    const QAbstractItemModel* model = list->model();
    // The lambda holds this interface, but the connections are tied to the list, which can outlive
    // it. That is why the connections are kept, to be cut in the destructor.
    const auto forget = [this] { Forget(); };
    m_Changes[0] = QObject::connect(model, &QAbstractItemModel::rowsInserted, list, forget);
    m_Changes[1] = QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, forget);
    m_Changes[2] = QObject::connect(model, &QAbstractItemModel::modelReset, list, forget);
    // A layout change, such as sorting, can put another item in a row without changing the count.
    m_Changes[3] = QObject::connect(model, &QAbstractItemModel::layoutChanged, list, forget);
}

TCheckListBoxAccessible::~TCheckListBoxAccessible()
{
    // Cut before the cache is cleared, so that no later model change calls into a destroyed
    // interface.
    for (const QMetaObject::Connection& connection : m_Changes)
        QObject::disconnect(connection);
    Forget();
}

TCheckListBox& TCheckListBoxAccessible::List() const { return *static_cast<TCheckListBox*>(widget()); }

void TCheckListBoxAccessible::Forget() const
{
    for (const QAccessible::Id id : m_Items) {
        // Id 0 marks a row whose interface was never asked for. For the others, Qt both drops the
        // registration and deletes the interface.
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
    m_Items.clear();
}

int TCheckListBoxAccessible::childCount() const { return List().count(); }

QAccessibleInterface* TCheckListBoxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Slots are added up to the row asked for: a first request for row 3 makes four slots, and
    // rows 0 to 2 keep id 0 until their turn.
    if (m_Items.size() <= static_cast<std::size_t>(index))
        m_Items.resize(static_cast<std::size_t>(index) + 1, 0);
    // This reference must be taken after the resize, which may move the vector's storage.
    QAccessible::Id& id = m_Items[static_cast<std::size_t>(index)];
    // Registering hands the new interface to Qt, so only its id is stored here.
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new TCheckItemAccessible(&List(), index));
    return QAccessible::accessibleInterface(id);
}

// Searches just the interfaces already handed out and creates none; anything else gives -1.
int TCheckListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        if (m_Items[i] != 0 && QAccessible::accessibleInterface(m_Items[i]) == child)
            return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* TCheckListBoxAccessible::childAt(int x, int y) const
{
    // The point comes in screen coordinates, and itemAt expects those of the viewport. A point
    // beside the items gives no child.
    const QListWidgetItem* entry = List().itemAt(List().viewport()->mapFromGlobal(QPoint(x, y)));
    return entry != nullptr ? child(List().row(entry)) : nullptr;
}

QAccessibleInterface* TCheckListBoxAccessible::focusChild() const
{
    // This follows the same rule as the focused flag in an item's state, so the two agree.
    return List().hasFocus() && List().currentRow() >= 0 ? child(List().currentRow()) : nullptr;
}

} // namespace kindra
