#pragma once

#include <QListWidget>

namespace kindra {

// A list of items, each with a check box the user ticks and unticks; every item has
// the same fixed height. A screen reader meets the items as check boxes
// (TCheckListBoxAccessible), and is told each tick and untick.
class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    TCheckListBox(int itemHeight, QWidget* parent = nullptr);

    void AddItem(const QString& text);
    void SetItemHeight(int itemHeight);
    // Item i (0-based); an item that does not exist reads as not ticked.
    bool Checked(int i) const;
    void SetChecked(int i, bool checked);
};

} // namespace kindra
