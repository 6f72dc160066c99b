#pragma once

#include <QTabWidget>

namespace kindra {

// A tab control whose tabs all have the same width, whatever their captions.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    TPageControl(int tabWidth, QWidget* parent = nullptr);
    // The tabs' width, and their height as a share of the laid-out one (the zoom).
    void SetTabSize(int tabWidth, double heightScale);
};

} // namespace kindra
