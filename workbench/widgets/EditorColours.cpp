/*
 * Moves colours in even steps towards white or black until they contrast enough with a ground,
 * singly or as a whole editor set.
 */
#include "workbench/widgets/EditorColours.h"

namespace kindra {

QColor ReadableOn(const QColor& colour, const QColor& ground, double ratio)
{
    if (ContrastRatio(colour, ground) >= ratio)
        return colour;
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor towards = ContrastRatio(white, ground) >= ContrastRatio(black, ground) ? white : black;
    // Twenty steps of 5 % reach the end, which has the most contrast the ground allows.
    for (int step = 1; step <= 20; ++step) {
        const double share = step / 20.0;
        // Adding 0.5 before the cut rounds to the nearest: from 0 to 255 at a share of 0.05 gives
        // 12.75, kept as 13.
        const auto mix = [share](int from, int to) { return static_cast<int>(from + (to - from) * share + 0.5); };
        const QColor mixed(mix(colour.red(), towards.red()), mix(colour.green(), towards.green()),
            mix(colour.blue(), towards.blue()));
        if (ContrastRatio(mixed, ground) >= ratio)
            return mixed;
    }
    // Reached when even the last step falls short, so the result can have less contrast than
    // `ratio`.
    return towards;
}

TEditorColours ReadableOn(const TEditorColours& colours, const QColor& ground)
{
    // Holds for the five text colours; the brackets pass unchanged.
    constexpr double Text = 4.5;
    return {ReadableOn(colours.Keyword, ground, Text), ReadableOn(colours.Declaration, ground, Text),
        ReadableOn(colours.Condition, ground, Text), ReadableOn(colours.Assignment, ground, Text),
        ReadableOn(colours.Unread, ground, Text), colours.Bracket, colours.CurrentBracket, colours.OpenBracket};
}

} // namespace kindra
