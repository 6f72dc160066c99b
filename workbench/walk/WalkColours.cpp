#include "workbench/walk/WalkColours.h"

#include "workbench/panes/InputPane.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace kindra {
namespace {

// Marks the input pane's extra selections that colour a step walk's lines.
constexpr int StepColourProperty = QTextFormat::UserProperty + 0x5157;

} // namespace

TWalkColours::TWalkColours(TInputPane& pane, std::function<QColor()> fontColour)
    : m_Pane(pane)
    , m_FontColour(std::move(fontColour))
{
}

void TWalkColours::FontColourChanged()
{
    if (m_LinesColoured && !m_KeepOwnColour)
        ColourCharacters(0, m_Pane.document()->characterCount() - 1, m_FontColour());
}

void TWalkColours::SetLinesKeepOwnColour(bool keep)
{
    m_KeepOwnColour = keep;
    if (!keep || !m_LinesColoured)
        return;
    QList<QTextEdit::ExtraSelection> selections = m_Pane.extraSelections();
    const QColor current = m_LineColour;
    selections.removeIf([current](const QTextEdit::ExtraSelection& selection) {
        return selection.format.hasProperty(StepColourProperty) && selection.format.foreground().color() != current;
    });
    m_Pane.setExtraSelections(selections);
}

void TWalkColours::RestoreAll()
{
    // Every line's walk colour taken away: its own colour, or the font's.
    if (m_LinesColoured)
        ColourCharacters(0, m_Pane.document()->characterCount() - 1, m_KeepOwnColour ? QColor() : m_FontColour());
    m_Pane.SetCurrentLine(-1);
}

void TWalkColours::HighlightLine(int32_t line)
{
    ColourLine(line, m_LineColour);
    m_Pane.SetCurrentLine(line);
}

void TWalkColours::RestoreLineColour(int32_t line)
{
    // An invalid colour takes the walk's colour away: the line shows its own.
    ColourLine(line, m_KeepOwnColour ? QColor() : m_FontColour());
    m_Pane.SetCurrentLine(-1);
}

void TWalkColours::ColourCharacters(int from, int to, const QColor& colour)
{
    // A colour change is no edit of the program: it must not be undone by Undo (which
    // would turn a restored line green again), nor mark the text as changed, nor cost
    // the history of the edits before the walk. So it is painted over the text as an
    // extra selection of the pane, which the document never sees. A colouring replaces
    // the earlier ones it covers (a line given back its colour, the whole text after a
    // new font colour), so their number stays that of the lines coloured; the pane's
    // other extra selections are left as they are.
    QList<QTextEdit::ExtraSelection> selections = m_Pane.extraSelections();
    selections.removeIf([from, to](const QTextEdit::ExtraSelection& selection) {
        return selection.format.hasProperty(StepColourProperty)
            && (!selection.cursor.hasSelection()
                || (selection.cursor.selectionStart() >= from && selection.cursor.selectionEnd() <= to));
    });
    if (!colour.isValid()) {
        m_Pane.setExtraSelections(selections);
        return;
    }
    QTextEdit::ExtraSelection colouring;
    colouring.cursor = QTextCursor(m_Pane.document());
    colouring.cursor.setPosition(from);
    colouring.cursor.setPosition(to, QTextCursor::KeepAnchor);
    colouring.format.setForeground(colour);
    colouring.format.setProperty(StepColourProperty, true);
    selections.push_back(colouring);
    m_Pane.setExtraSelections(selections);
}

void TWalkColours::ColourLine(int32_t line, const QColor& colour)
{
    QTextDocument& document = *m_Pane.document();
    const QTextBlock block = document.findBlockByNumber(line);
    if (!block.isValid())
        return;

    // The line's place as it is in the program's file, where every line break is CR LF.
    // The document counts one character per break: the characters before the block are
    // its position less one per line above it. For var / a:dint / begin, block 2 starts
    // at 11, the line at 13 with length 7. The document counts the pane's own
    // characters, so a line holding non-ASCII text is found where the pane shows it.
    m_LastLineSelection = LineSelection(block.position() - line, line, block.length() - 1);

    // The line's characters. Its break shows no colour, and in the document the break
    // carries the format that typing into an empty line below would take, so it is
    // left alone.
    const int start = block.position();
    ColourCharacters(start, start + block.length() - 1, colour);
    m_LinesColoured = true;

    // The caret at the start of the line, nothing selected, the line in view.
    QTextCursor caret(&document);
    caret.setPosition(start);
    m_Pane.setTextCursor(caret);
    m_Pane.ensureCursorVisible();
}

} // namespace kindra
