#pragma once

#include <QSize>

#include <array>

namespace kindra::laid_out {

// The laid-out window's sizes that no control's geometry holds, for the window's
// builder and for its zoom (MainFormLook.cpp).
inline constexpr QSize ClientSize {785, 541};
inline constexpr int TabWidth = 80;
inline constexpr QSize ToolBarSize {777, 29};
inline constexpr QSize ButtonSize {24, 24};
inline constexpr int SeparatorWidth = 8;
inline constexpr int OptionItemHeight = 17;
inline constexpr int GridRowHeight = 18;
inline constexpr std::array<int, 3> GridColumnWidths {35, 35, 55};

} // namespace kindra::laid_out
