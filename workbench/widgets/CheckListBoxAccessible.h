#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace kindra {

class TCheckListBox;

// A check list as a screen reader reads it: a list whose children are its items, each a
// check box named by its text that is checkable, checked while ticked, selected and
// focused as the list's current item is, and toggled by its action. Qt's own list
// reports its items as list items without "checkable", and its AT-SPI bridge passes on
// no "checkable" state at all: a check box's role is what tells a reader there that an
// item can be ticked. TCheckListBox tells the item's state change when it is ticked.
class TCheckListBoxAccessible : public QAccessibleWidget {
public:
    explicit TCheckListBoxAccessible(TCheckListBox* list);
    ~TCheckListBoxAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    TCheckListBox& List() const;

private:
    // The items' interfaces, made as a reader asks for them and kept by Qt's registry
    // under these ids; forgotten (and deleted) when the list's items change.
    void Forget() const;
    mutable std::vector<QAccessible::Id> m_Items;
    QMetaObject::Connection m_Changes[4];
};

// Makes the accessible interface of every TCheckListBox a TCheckListBoxAccessible.
void InstallCheckListBoxAccessibility();

} // namespace kindra
