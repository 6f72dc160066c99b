/*
 * Builds a list of tickable rows whose height comes from a delegate of its own, and passes changes
 * of check state on to assistive technology. Ticks reach the model's dataChanged signal whatever
 * caused them, so a single handler there reports them, by way of the accessible children of the
 * list's own interface.
 */
#include "workbench/widgets/CheckListBox.h"

#include "workbench/widgets/CheckListBoxAccessible.h"
#include "workbench/widgets/FocusFrameDelegate.h"

#include <QAccessible>

namespace kindra {
namespace {

class TFixedHeightDelegate : public TFocusFrameDelegate {
public:
    TFixedHeightDelegate(int height, QObject* parent)
        : TFocusFrameDelegate(parent)
        , m_Height(height)
    {
    }

    void SetHeight(int height) { m_Height = height; }

    // The width stays what the base delegate measures; only the height is replaced.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {TFocusFrameDelegate::sizeHint(option, index).width(), m_Height};
    }

private:
    int m_Height;
};

} // namespace

TCheckListBox::TCheckListBox(int itemHeight, QWidget* parent)
    : QListWidget(parent)
{
    // The list is the delegate's parent, so the delegate is destroyed with it.
    setItemDelegate(new TFixedHeightDelegate(itemHeight, this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InstallCheckListBoxAccessibility();
    // A tick or untick, by Space, a click or the program, is told as the item's state
    // change; a change of roles unnamed may have been one.
    connect(model(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            // While no assistive technology is active, the handler leaves before it creates any
            // accessible interface.
            if (!QAccessible::isActive() || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
                return;
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
            for (int row = first.row(); list != nullptr && row <= last.row(); ++row) {
                if (QAccessibleInterface* entry = list->child(row)) {
                    QAccessible::State changed;
                    // In a state change event a set flag says that this state changed, not what it
                    // is now. It is therefore true for an untick as well, and the listener reads
                    // the new value from the item's state.
                    changed.checked = true;
                    QAccessibleStateChangeEvent event(entry, changed);
                    QAccessible::updateAccessibility(&event);
                }
            }
        });
}

void TCheckListBox::SetItemHeight(int itemHeight)
{
    // The cast relies on the constructor's delegate still being in place; setting a delegate of
    // another type on this list would break it.
    static_cast<TFixedHeightDelegate*>(itemDelegate())->SetHeight(itemHeight);
    // Uniform sizes are measured once: the list lays its items out anew.
    doItemsLayout();
}

void TCheckListBox::AddItem(const QString& text)
{
    // Given the list as its parent, the item adds itself at the end and belongs to the list.
    auto* entry = new QListWidgetItem(text, this);
    // The flag lets the user toggle the item, but Qt draws a check box only once a check state has
    // been set.
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
}

bool TCheckListBox::Checked(int i) const
{
    const QListWidgetItem* entry = item(i);
    // A partly checked item reads as not ticked.
    return entry != nullptr && entry->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int i, bool checked)
{
    // A row that does not exist is passed over silently.
    if (QListWidgetItem* entry = item(i))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace kindra
