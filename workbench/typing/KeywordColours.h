#pragma once

#include "workbench/widgets/EditorColours.h"

#include <QColor>
#include <QObject>

#include <string_view>

class QTextBlock;

namespace kindra {

class TInputPane;

// What a line is, as the line classifier and the check see it, for its colour: one of
// the eight keywords, a declaration, a condition, an assignment, a line below the first
// empty line (which no command reads), or any other line, which keeps the pane's own
// text colour (Plain, as does the empty line).
enum class TLineLook { Plain, Keyword, Declaration, Condition, Assignment, Unread };

TLineLook LineLookOf(std::string_view line, bool unread);
// The look's colour; invalid for Plain, the pane's own.
QColor LookColour(const TEditorColours& colours, TLineLook look);

// The keyword colours of the input pane: each line's text in the colour of its kind,
// in the pane's own font. Only the lines in sight are coloured, each when it comes into
// view or changes, so that a program of a million lines opens as fast as without them.
// The colour is a format of the line's layout, as a highlighter gives it: no edit of
// the text, no step of undo, no change of what a save writes. Off, no line has one:
// the pane is its own text colour on its ground.
class TKeywordColours : public QObject {
    Q_OBJECT
public:
    explicit TKeywordColours(TInputPane& pane);

    void SetOn(bool on);
    bool On() const { return m_On; }
    // The scheme's colours; each is kept readable on the pane's ground, whatever the
    // learner chose for it (call again after a change of the ground).
    void SetColours(const TEditorColours& colours);

    // The colour the line's text has from here; invalid for the pane's own.
    QColor LineColour(int line) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColourLinesInSight();
    void ColourLine(QTextBlock& block, int state);
    void Uncolour();
    int StateOf(const QTextBlock& block) const;

    TInputPane& m_Pane;
    bool m_On = false;
    TEditorColours m_Scheme;
    TEditorColours m_Colours; // m_Scheme kept readable on the ground
    // Changes whenever the colour of lines not in sight may have changed (the colours,
    // the first empty line), so that each line is coloured afresh when it comes into
    // sight; a line's state tells it apart from the one it was coloured in.
    int m_Epoch = 0;
    int m_FirstEmpty = -1;
};

} // namespace kindra
