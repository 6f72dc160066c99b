/*
 * Has the base delegate paint the item as if unfocused, then adds its own frame on top.
 */
#include "workbench/widgets/FocusFrameDelegate.h"

#include <QPainter>

namespace kindra {

void TFocusFrameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Text), 1));
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1;
    // the second frame lies just inside.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

} // namespace kindra
