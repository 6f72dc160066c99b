#include "workbench/widgets/CheckListBox.h"

#include "workbench/widgets/FocusFrameDelegate.h"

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
    setItemDelegate(new TFixedHeightDelegate(itemHeight, this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TCheckListBox::SetItemHeight(int itemHeight)
{
    static_cast<TFixedHeightDelegate*>(itemDelegate())->SetHeight(itemHeight);
    // Uniform sizes are measured once: the list lays its items out anew.
    doItemsLayout();
}

void TCheckListBox::AddItem(const QString& text)
{
    auto* entry = new QListWidgetItem(text, this);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
}

bool TCheckListBox::Checked(int i) const
{
    const QListWidgetItem* entry = item(i);
    return entry != nullptr && entry->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int i, bool checked)
{
    if (QListWidgetItem* entry = item(i))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace kindra
