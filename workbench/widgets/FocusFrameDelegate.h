#pragma once

#include <QStyledItemDelegate>

namespace kindra {

// Draws the item that has the keyboard in a solid frame two pixels wide in the list's
// own text colour: the style's focus frame is drawn in its highlight colour, which is
// all but invisible on the navy lists and grid of the window.
class TFocusFrameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kindra
