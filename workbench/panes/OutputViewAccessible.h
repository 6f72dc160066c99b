#pragma once

#include <QAccessibleWidget>
#include <QMetaObject>

#include <cstdint>
#include <utility>
#include <vector>

namespace kindra {

class TOutputView;

// The output pane as a screen reader reads it: a read-only text of all its lines, one
// line break between each two, each line as the pane shows it (its first
// ShownCharacters characters, then an ellipsis). The caret stands at the start of the
// focused line, the line the selection last moved to, or else the first line in sight;
// the selection is the selected lines.
//
// Offsets count UTF-16 characters, as Qt's do, so the text interface speaks of at most
// about two thousand million of them: past that a pane still works, but its later
// lines have no offset. Finding a line's offset adds up the lengths of the lines
// before it; the sums of whole blocks of lines are kept, since the pane only grows,
// until the pane is cleared.
class TOutputViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TOutputViewAccessible(TOutputView* view);
    ~TOutputViewAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Most characters text() gives at once; a longer range is cut off there.
    static constexpr int MaxTextCharacters = 1 << 20;
    // Most characters an event of inserted or removed text carries: the lines a long
    // run appends in a moment may be millions. Its offset is exact; a reader that wants
    // more reads the text.
    static constexpr int MaxEventCharacters = 1 << 16;

    // The offset of line n's first character (n may be the line count: one past the
    // text's end and its last line break).
    int64_t OffsetOfLine(int64_t n) const { return LineOffset(n); }

private:
    TOutputView& View() const;
    int64_t FocusedLine() const;
    // Characters of line n in the text, its line break not counted.
    int64_t ShownLength(int64_t n) const;
    // Characters of lines first to last (not included), a line break after each.
    int64_t RangeCharacters(int64_t first, int64_t last) const;
    void KeepBlockSums(std::size_t blocks) const;
    int64_t LineOffset(int64_t n) const;
    int64_t LineAtOffset(int64_t offset) const;
    int64_t TotalCharacters() const;
    // The unit of text the boundary names around `offset`: its start and end.
    std::pair<int64_t, int64_t> UnitAt(int64_t offset, QAccessible::TextBoundaryType boundary) const;
    QString UnitText(std::pair<int64_t, int64_t> unit, int* startOffset, int* endOffset) const;
    void SelectCharacters(int startOffset, int endOffset);

    // The offset just past each whole block of lines, line breaks included.
    mutable std::vector<int64_t> m_BlockEnds;
    QMetaObject::Connection m_SelectionChanged;
    QMetaObject::Connection m_Cleared;
};

// Gives every TOutputView the interface above. Safe to call again.
void InstallOutputViewAccessibility();

// What the pane tells screen readers, each only while one listens (QAccessible::isActive):
// the lines from `firstLine` on were appended (the text inserted behind the text there
// was, a line break before them); the pane was emptied of `removed`, as TextForReaders
// read it before; the note of how many lines came changed (the pane's description).
void TellLinesInserted(TOutputView& view, int64_t firstLine);
void TellTextRemoved(TOutputView& view, const QString& removed);
void TellNoteChanged(TOutputView& view);
// The pane's text from line `firstLine` on, a line break before it unless it is the
// first, at most MaxEventCharacters; empty while no reader listens.
QString TextForReaders(const TOutputView& view, int64_t firstLine);

} // namespace kindra
