#pragma once

#include "interpreter/StepWalk.h"

#include <QColor>

#include <cstdint>
#include <functional>

namespace kindra {

class TInputPane;

// The step walk's colours in the input pane: the line about to run in bright green, a
// line given back the pane's font colour once the walk moves on. Painted over the text,
// never into the document (see ColourCharacters).
class TWalkColours {
public:
    // `fontColour` gives the pane's font colour at the moment a line is given it back.
    TWalkColours(TInputPane& pane, std::function<QColor()> fontColour);

    void HighlightLine(int32_t line);
    // The colour of the line about to run (bright green until told; a scheme's own).
    void SetLineColour(const QColor& colour) { m_LineColour = colour; }
    void RestoreLineColour(int32_t line);
    // The pane's font colour changed: the lines a walk coloured take it too.
    void FontColourChanged();
    // While the pane's lines have colours of their own (the keyword colours), a line
    // the walk moves on from is given back its own colour rather than the font's; the
    // lines given the font's colour before get theirs back at once.
    void SetLinesKeepOwnColour(bool keep);
    // Every line back in the pane's font colour and no current line: the program was
    // edited under a coloured line, whose number may name another line now.
    void RestoreAll();

    // Where the latest colouring fell in the pane, each line break counting as two
    // characters: the line's offset and its length + 2.
    TLineSelection LastLineSelection() const { return m_LastLineSelection; }

private:
    void ColourLine(int32_t line, const QColor& colour);
    void ColourCharacters(int from, int to, const QColor& colour);

    TInputPane& m_Pane;
    QColor m_LineColour {0, 255, 0};
    std::function<QColor()> m_FontColour;
    TLineSelection m_LastLineSelection;
    // A walk has given lines of the pane a colour of their own.
    bool m_LinesColoured = false;
    bool m_KeepOwnColour = false;
};

} // namespace kindra
