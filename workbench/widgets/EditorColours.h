#pragma once

#include "workbench/widgets/Theme.h"

#include <QColor>

namespace kindra {

// The input pane's help for a learner writing a program, in each colour scheme: the
// text colour of each kind of line the check knows (the keyword colours), and the
// brackets of the structures beside the lines. Each text colour keeps at least 4.5:1
// against its scheme's pane ground, the brackets at least 3:1 against the gutter's.
struct TEditorColours {
    QColor Keyword;     // one of the eight keyword lines
    QColor Declaration; // letters, ":", "dint"
    QColor Condition;   // operand, comparison, operand
    QColor Assignment;  // letter, ":=", operand (and an operation)
    QColor Unread;      // below the first empty line, where no command reads
    QColor Bracket;
    QColor CurrentBracket; // the structure that holds a step walk's current line
    QColor OpenBracket;    // a structure that does not close: the warning's colour
};

namespace theme_detail {

inline const TEditorColours LaidOutEditor {
    {0, 255, 255}, {144, 238, 144}, {255, 176, 96}, {255, 255, 255}, {150, 150, 200},
    {170, 170, 230}, {0, 255, 0}, {255, 176, 0}};
inline const TEditorColours HighContrastEditor {
    {0, 255, 255}, {144, 238, 144}, {255, 176, 96}, {255, 255, 255}, {170, 170, 170},
    {200, 200, 200}, {0, 255, 0}, {255, 200, 0}};
inline const TEditorColours DarkEditor {
    {120, 220, 255}, {150, 230, 150}, {255, 170, 120}, {235, 235, 235}, {150, 150, 165},
    {150, 150, 190}, {60, 230, 90}, {255, 190, 40}};

} // namespace theme_detail

inline const TEditorColours& EditorColoursOf(TThemeId id)
{
    switch (id) {
    case TThemeId::LaidOut: return theme_detail::LaidOutEditor;
    case TThemeId::HighContrast: return theme_detail::HighContrastEditor;
    case TThemeId::Dark: return theme_detail::DarkEditor;
    }
    return theme_detail::LaidOutEditor;
}

// `colour`, or the nearest colour towards white or black (whichever the ground leaves
// more room to) that keeps `ratio` against `ground`: a pane given a ground of the
// learner's own keeps its colours readable.
QColor ReadableOn(const QColor& colour, const QColor& ground, double ratio);
TEditorColours ReadableOn(const TEditorColours& colours, const QColor& ground);

} // namespace kindra
