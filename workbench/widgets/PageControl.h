#pragma once

#include <QTabWidget>

namespace kindra {

// A tab control whose tabs all have the same width, whatever their captions.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    TPageControl(int tabWidth, QWidget* parent = nullptr);
    void SetTabWidth(int tabWidth);
};

} // namespace kindra
