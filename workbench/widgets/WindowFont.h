#pragma once

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kindra {

// A secondary window's font under the whole-window zoom: the font it was built with,
// `scale` times as large, and at scale 1 that font again (or none of its own, where it
// had none). Header only, so that a window's library needs no other for it.
class TWindowFont {
public:
    // Gives `window` its font at `scale`, from the scale `was` it had before.
    void Scale(QWidget& window, double was, double scale)
    {
        if (was == 1.0) {
            m_Built = window.font();
            m_Own = window.testAttribute(Qt::WA_SetFont);
        }
        if (scale == 1.0) {
            window.setFont(m_Own ? m_Built : QFont());
            return;
        }
        QFont scaled = m_Built;
        if (scaled.pixelSize() > 0)
            scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(scaled.pixelSize() * scale))));
        else
            scaled.setPointSizeF(std::max(1.0, scaled.pointSizeF() * scale));
        window.setFont(scaled);
    }

private:
    QFont m_Built;
    bool m_Own = false;
};

} // namespace kindra
