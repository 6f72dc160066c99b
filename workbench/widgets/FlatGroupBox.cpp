#include "workbench/widgets/FlatGroupBox.h"

#include <QPainter>

namespace kindra {
namespace {

constexpr int CaptionLeft = 8; // where the caption starts inside the frame
constexpr int CaptionPadding = 2;

} // namespace

TFlatGroupBox::TFlatGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
}

void TFlatGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The frame's top edge runs through the middle of the caption.
    const int edge = metrics.height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(QRect(0, edge, width() - 1, height() - edge - 1));

    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QRect captionBox(
        CaptionLeft, 0, metrics.horizontalAdvance(caption) + 2 * CaptionPadding, metrics.height());
    painter.fillRect(captionBox, palette().brush(backgroundRole()));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionBox, Qt::AlignCenter, caption);
}

} // namespace kindra
