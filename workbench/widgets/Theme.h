#pragma once

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace kindra {

// The window's colour schemes, in the order Ctrl+Alt+T goes through them. LaidOut is
// the laid-out window: the system's palette around the navy panes, and the default.
enum class TThemeId { LaidOut, HighContrast, Dark };

inline constexpr int ThemeCount = 3;

// The flowchart's colours (workbench/flowchart/FlowchartPainter.cpp).
struct TChartColours {
    QColor Ground; // behind the drawing, and the overview strip's
    QColor Line; // outlines, arrows and the lane
    QColor Text;
    QColor BoxFill;
    QColor Lit; // the step walk's current line
    QColor LitText;
    QColor Marked; // a line the Syntax check stops at, and its code
    QColor PassedOver; // a line no run reaches
    QColor Visits; // a run's visit counts beside the boxes
    QColor Focus; // the frame on the box the keyboard stands on
    QColor Breakpoint; // the disc on a box whose line holds a breakpoint
};

// The step walk's and the learner view's marks in the input pane's gutter, and the grid.
struct TMarkColours {
    QColor ErrorFill, ErrorRim; // a disc: a finding that stops
    QColor WarningFill, WarningRim; // a triangle: a warning
    QColor Arrow; // the walk's current line, in the gutter and as the line's text colour
    QColor BreakpointGround, BreakpointText;
    QColor ChangedCell; // the ground of a grid value the last press changed
    QColor StaleText; // the grid's values a walk has not yet declared
    // The rules between parts: the grids' lines (the watch grid's, the Trace table's) and
    // the gutter's edge; at least 3:1 against the panes' ground and the window's. Invalid
    // in the laid-out window, whose rules are the style's and the gutter's own blend.
    QColor Rule;
};

// One scheme. An invalid colour means "as the system's palette has it": the laid-out
// window keeps the desktop's colours around its panes.
struct TTheme {
    TThemeId Id;
    const char* Key; // the settings file's value

    // The window around the panes: its ground, its buttons, their text, the frames of
    // the group boxes, the selection.
    QColor Window, WindowText, Button, ButtonText, Frame, Highlight, HighlightedText;
    // The focus frame on the window's ground (buttons, tabs, the logo).
    QColor Focus;

    // The panes, the option lists and the grid: their ground, the input pane's and the
    // lists' text, the output pane's text, and the focus frame on that ground.
    QColor PaneGround, InputText, OutputText, PaneFocus;
    // The least contrast (WCAG) every text and mark of the scheme keeps to its ground;
    // the dimmed line numbers are dimmed no further than this.
    double MinContrast;

    TMarkColours Marks;
    TChartColours Chart;

    // The tool-bar glyphs are drawn in two tones of their own in a scheme that changes
    // them; invalid in the laid-out window, whose glyphs keep their own colours.
    QColor GlyphInk, GlyphPaper;
};

namespace theme_detail {

inline const QColor None;

inline const TTheme LaidOutTheme {
    TThemeId::LaidOut,
    "laid-out",
    None, None, None, None, None, None, None,
    None, // the palette's window text
    {0, 0, 128}, {255, 255, 0}, {255, 0, 0}, {255, 255, 0},
    3.0,
    {{230, 0, 0}, {255, 190, 190}, {255, 176, 0}, {255, 232, 170}, {0, 255, 0}, {120, 30, 120}, {255, 255, 255},
        {0, 72, 200}, {150, 150, 150}, None},
    {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {0, 0, 0}, {255, 0, 0}, {160, 160, 164},
        {0, 0, 160}, {0, 0, 255}, {120, 30, 120}},
    None, None,
};

inline const TTheme HighContrastTheme {
    TThemeId::HighContrast,
    "high-contrast",
    {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {200, 200, 200}, {255, 255, 0}, {0, 0, 0},
    {255, 255, 0},
    {0, 0, 0}, {255, 255, 0}, {255, 170, 170}, {255, 255, 255},
    7.0,
    {{255, 110, 110}, {255, 255, 255}, {255, 200, 0}, {255, 255, 255}, {0, 255, 0}, {230, 170, 255}, {0, 0, 0},
        {70, 70, 70}, {200, 200, 200}, {200, 200, 200}},
    {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 255, 0}, {0, 0, 0}, {255, 110, 110},
        {200, 200, 200}, {120, 200, 255}, {255, 255, 0}, {230, 170, 255}},
    {255, 255, 255}, {0, 0, 0},
};

inline const TTheme DarkTheme {
    TThemeId::Dark,
    "dark",
    {32, 32, 36}, {230, 230, 230}, {45, 45, 50}, {230, 230, 230}, {120, 120, 130}, {70, 110, 200}, {255, 255, 255},
    {255, 200, 60},
    {20, 24, 48}, {255, 230, 110}, {255, 140, 140}, {230, 230, 230},
    4.5,
    {{255, 90, 90}, {255, 200, 200}, {255, 190, 40}, {255, 235, 180}, {60, 230, 90}, {200, 140, 255},
        {0, 0, 0}, {40, 70, 150}, {150, 150, 160}, {130, 130, 140}},
    {{32, 32, 36}, {220, 220, 220}, {230, 230, 230}, {45, 45, 50}, {60, 230, 90}, {0, 0, 0}, {255, 110, 110},
        {150, 150, 160}, {140, 180, 255}, {255, 200, 60}, {200, 140, 255}},
    {230, 230, 230}, {45, 45, 50},
};

} // namespace theme_detail

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline const std::array<const TTheme*, ThemeCount>& Themes()
{
    static const std::array<const TTheme*, ThemeCount> all {
        &theme_detail::LaidOutTheme, &theme_detail::HighContrastTheme, &theme_detail::DarkTheme};
    return all;
}

inline const TTheme& ThemeOf(TThemeId id) { return *Themes()[static_cast<std::size_t>(id)]; }

} // namespace kindra
