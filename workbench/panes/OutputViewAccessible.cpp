/*
 * Presents the output pane to screen readers as one read-only text: the shown lines joined by
 * single line breaks and addressed by character offset. Queries turn offsets into lines with
 * LineAtOffset and lines into offsets with LineOffset. Both rest on m_BlockEnds, a running
 * character sum per full block of lines that is filled on demand and emptied when the pane is
 * cleared. Offsets are 64-bit inside and narrowed to int for Qt. The free functions at the end
 * announce added lines, removed text and a changed note, and do nothing while accessibility is
 * inactive.
 */
#include "workbench/panes/OutputViewAccessible.h"

#include "workbench/panes/OutputView.h"
#include "workbench/panes/TextMatcher.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace kindra {
namespace {

constexpr int64_t BlockLines = 65536;

// Saturates instead of wrapping: offsets beyond INT_MAX all become INT_MAX, and -1 passes through
// as "no offset".
int ToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -1, INT_MAX)); }

// Takes byte positions in the store, `to` excluded. Piece may return less than was asked for, so
// the loop advances by what it got and needs at least one byte each time. An empty range counts as
// ASCII.
bool IsAscii(const TLineStore& store, int64_t from, int64_t to)
{
    while (from < to) {
        const std::string_view piece = store.Piece(from, to);
        if (FirstNonAscii(piece) != std::string_view::npos)
            return false;
        from += static_cast<int64_t>(piece.size());
    }
    return true;
}

// Qt asks with the class names of an object in turn; nullptr lets it go on to another factory or a
// base class.
QAccessibleInterface* OutputViewFactory(const QString& className, QObject* object)
{
    if (object != nullptr && object->isWidgetType()
        && className == QLatin1String(TOutputView::staticMetaObject.className()))
        return new TOutputViewAccessible(static_cast<TOutputView*>(object));
    return nullptr;
}

} // namespace

void InstallOutputViewAccessibility()
{
    // The initialiser of the static runs at the first call only, so calling this function again is
    // harmless.
    static const bool installed = [] {
        QAccessible::installFactory(OutputViewFactory);
        return true;
    }();
    (void)installed;
}

TOutputViewAccessible::TOutputViewAccessible(TOutputView* view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
    // The connection's context is the view, not this object, so the handle is kept for the
    // destructor to disconnect.
    m_SelectionChanged = QObject::connect(view, &TOutputView::SelectionChanged, view, [this] {
        // Working out the offsets may mean measuring many lines, so it is skipped when nobody
        // listens.
        if (!QAccessible::isActive())
            return;
        int start = 0;
        int end = 0;
        selection(0, &start, &end);
        QAccessibleTextSelectionEvent event(&View(), start, end);
        event.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&event);
        // The caret is the current line's start: it moved with the selection.
        QAccessibleTextCursorEvent caret(&View(), cursorPosition());
        QAccessible::updateAccessibility(&caret);
    });
    // The sums describe the old lines, and new text would reuse the same block numbers. Appending
    // needs no such reset, because only full blocks are cached.
    m_Cleared = QObject::connect(view, &TOutputView::Cleared, view, [this] { m_BlockEnds.clear(); });
}

TOutputViewAccessible::~TOutputViewAccessible()
{
    // The lambdas hold `this`; a signal from a view that outlives this object would otherwise call
    // into freed memory.
    QObject::disconnect(m_SelectionChanged);
    QObject::disconnect(m_Cleared);
}

TOutputView& TOutputViewAccessible::View() const { return *static_cast<TOutputView*>(widget()); }

void* TOutputViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the text interface's base subobject, whose address can differ from `this`; a
    // void pointer could not be adjusted later.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TOutputViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TOutputViewAccessible::text(QAccessible::Text kind) const
{
    // The value is the current line alone, as the whole text may be huge.
    if (kind == QAccessible::Value)
        return View().LineCount() > 0 ? View().ShownText(FocusedLine()) : QString();
    if (kind == QAccessible::Description && !View().LinesCameNote().isEmpty()) {
        const QString description = QAccessibleWidget::text(kind);
        return description.isEmpty() ? View().LinesCameNote() : description + QLatin1Char(' ') + View().LinesCameNote();
    }
    return QAccessibleWidget::text(kind);
}

// The selection's active line, or else the first line in sight. An empty pane gives 0, which is no
// valid line, so callers check LineCount first.
int64_t TOutputViewAccessible::FocusedLine() const
{
    const TOutputView& view = View();
    if (view.HasSelection())
        return view.m_Active;
    return std::clamp<int64_t>(view.FirstVisibleLine(), 0, std::max<int64_t>(view.LineCount() - 1, 0));
}

// Length in UTF-16 units of the line as shown, without its break. A short ASCII line has as many
// units as bytes and needs no string built; a line with other characters, or one cut at
// ShownCharacters, is measured on its shown text.
int64_t TOutputViewAccessible::ShownLength(int64_t n) const
{
    const TLineStore& store = View().Store();
    if (store.LineSize(n) <= TOutputView::ShownCharacters && IsAscii(store, store.LineStart(n), store.LineStart(n + 1)))
        return store.LineSize(n);
    return View().ShownText(n).size();
}

// Characters of lines first to last - 1, with one break counted for each. Two ASCII lines of 3 and
// 5 bytes give 8 + 2 = 10.
int64_t TOutputViewAccessible::RangeCharacters(int64_t first, int64_t last) const
{
    const TLineStore& store = View().Store();
    // A log is mostly short ASCII lines: then each line's characters are its bytes.
    bool plain = IsAscii(store, store.LineStart(first), store.LineStart(last));
    // A single overlong line rules out the byte count for the range, because its shown text is
    // shorter than its bytes.
    for (int64_t n = first; plain && n < last; ++n)
        plain = store.LineSize(n) <= TOutputView::ShownCharacters;
    if (plain)
        return store.LineStart(last) - store.LineStart(first) + (last - first);
    int64_t characters = 0;
    for (int64_t n = first; n < last; ++n)
        characters += ShownLength(n) + 1;
    return characters;
}

// Each entry is the total from the start of the text to the end of that block, breaks included.
// Ask only for blocks already full: the sum of a partly filled one would go stale with the next
// append.
void TOutputViewAccessible::KeepBlockSums(std::size_t blocks) const
{
    while (m_BlockEnds.size() < blocks) {
        const auto block = static_cast<int64_t>(m_BlockEnds.size());
        const int64_t before = m_BlockEnds.empty() ? 0 : m_BlockEnds.back();
        m_BlockEnds.push_back(before + RangeCharacters(block * BlockLines, (block + 1) * BlockLines));
    }
}

int64_t TOutputViewAccessible::LineOffset(int64_t n) const
{
    const int64_t block = n / BlockLines;
    KeepBlockSums(static_cast<std::size_t>(block));
    const int64_t before = block > 0 ? m_BlockEnds[static_cast<std::size_t>(block - 1)] : 0;
    return before + RangeCharacters(block * BlockLines, n);
}

int64_t TOutputViewAccessible::TotalCharacters() const
{
    const int64_t lines = View().LineCount();
    // LineOffset counts a break after every line, but the text has none after its last: lines of 3
    // and 5 characters make 9, not 10.
    return lines > 0 ? LineOffset(lines) - 1 : 0;
}

int64_t TOutputViewAccessible::LineAtOffset(int64_t offset) const
{
    const int64_t lines = View().LineCount();
    if (lines == 0)
        return -1;
    KeepBlockSums(static_cast<std::size_t>(lines / BlockLines));
    // Finds the first block that ends beyond the offset. An offset equal to a block's end is the
    // first character of the next block, hence upper_bound rather than lower_bound.
    const auto block
        = static_cast<int64_t>(std::upper_bound(m_BlockEnds.begin(), m_BlockEnds.end(), offset) - m_BlockEnds.begin());
    int64_t at = block > 0 ? m_BlockEnds[static_cast<std::size_t>(block - 1)] : 0;
    const int64_t last = std::min((block + 1) * BlockLines, lines);
    for (int64_t n = block * BlockLines; n < last; ++n) {
        at += ShownLength(n) + 1;
        if (offset < at)
            return n;
    }
    // Reached only by offsets past the end of the text, which count as the last line.
    return lines - 1;
}

// The unit around an offset as start and excluded end, or {-1, -1} for none. The offset just
// behind the last character is accepted for the whole text and for lines, so that a caret there
// still has a line.
std::pair<int64_t, int64_t> TOutputViewAccessible::UnitAt(int64_t offset, QAccessible::TextBoundaryType boundary) const
{
    const int64_t total = TotalCharacters();
    if (offset < 0 || offset > total || View().LineCount() == 0)
        return {-1, -1};
    if (boundary == QAccessible::NoBoundary)
        return {0, total};
    const int64_t line = LineAtOffset(offset);
    const int64_t start = LineOffset(line);
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary)
        return {start, start + ShownLength(line)};
    if (offset == total)
        return {-1, -1};
    const QString text = View().ShownText(line);
    const auto column = static_cast<int>(offset - start);
    if (column >= text.size()) // the line break after the line is a unit of its own
        return {offset, offset + 1};
    if (boundary == QAccessible::CharBoundary) {
        // A character outside the basic plane takes two units; from its second half, step back so
        // the pair is never split. A lone surrogate counts as one unit.
        int first = column;
        if (text.at(first).isLowSurrogate() && first > 0 && text.at(first - 1).isHighSurrogate())
            --first;
        const int length = text.at(first).isHighSurrogate() && first + 1 < text.size() ? 2 : 1;
        return {start + first, start + first + length};
    }
    QTextBoundaryFinder finder(
        boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, text);
    finder.setPosition(column);
    // A column on a boundary starts its own unit; otherwise the unit starts at the boundary
    // before. The position is set again below because the search moves the finder. In "ab cd",
    // column 2 gives the space alone, 2 to 3.
    const qsizetype from = finder.isAtBoundary() ? column : finder.toPreviousBoundary();
    finder.setPosition(column);
    const qsizetype to = finder.toNextBoundary();
    return {start + std::max<qsizetype>(from, 0), start + (to < 0 ? text.size() : to)};
}

QString TOutputViewAccessible::UnitText(std::pair<int64_t, int64_t> unit, int* startOffset, int* endOffset) const
{
    *startOffset = ToInt(unit.first);
    *endOffset = ToInt(unit.second);
    if (unit.first < 0)
        return {};
    return text(*startOffset, *endOffset);
}

QString TOutputViewAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    // An offset of -2 stands for the caret.
    if (offset == -2)
        offset = cursorPosition();
    return UnitText(UnitAt(offset, boundary), startOffset, endOffset);
}

QString TOutputViewAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    const std::pair<int64_t, int64_t> here = UnitAt(offset, boundary);
    if (boundary == QAccessible::NoBoundary || here.first <= 0)
        return UnitText({-1, -1}, startOffset, endOffset);
    // One before a line's start is the break of the line above, which LineAtOffset counts to that
    // line, so this works for lines as for smaller units.
    return UnitText(UnitAt(here.first - 1, boundary), startOffset, endOffset);
}

QString TOutputViewAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    const std::pair<int64_t, int64_t> here = UnitAt(offset, boundary);
    if (boundary == QAccessible::NoBoundary || here.first < 0)
        return UnitText({-1, -1}, startOffset, endOffset);
    // A line's unit ends before its line break; the next line starts behind it.
    const bool lines = boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary;
    const int64_t next = here.second + (lines ? 1 : 0);
    // Behind the last line, `next` lies one past the total. The comparison of lines keeps a reader
    // from being given the same line again as its own successor.
    if (next > TotalCharacters() || (lines && LineAtOffset(next) == LineAtOffset(here.first)))
        return UnitText({-1, -1}, startOffset, endOffset);
    return UnitText(UnitAt(next, boundary), startOffset, endOffset);
}

// Returns at most MaxTextCharacters, however wide the range. With lines "abc" and "defgh", the
// range 2 to 6 joins both and cuts out "c", the break and "de".
QString TOutputViewAccessible::text(int startOffset, int endOffset) const
{
    const int64_t total = TotalCharacters();
    const int64_t start = std::clamp<int64_t>(startOffset, 0, total);
    const int64_t end = std::clamp<int64_t>(endOffset, start, std::min(total, start + MaxTextCharacters));
    if (start >= end)
        return {};
    int64_t line = LineAtOffset(start);
    const int64_t first = LineOffset(line);
    QString joined = View().ShownText(line);
    // Lines are added only until the range is covered; the line number advances only when more
    // text is needed.
    while (first + joined.size() < end && ++line < View().LineCount()) {
        joined.append(QLatin1Char('\n'));
        joined.append(View().ShownText(line));
    }
    return joined.mid(static_cast<qsizetype>(start - first), static_cast<qsizetype>(end - start));
}

int TOutputViewAccessible::characterCount() const { return ToInt(TotalCharacters()); }

int TOutputViewAccessible::cursorPosition() const
{
    return View().LineCount() > 0 ? ToInt(LineOffset(FocusedLine())) : 0;
}

// The caret is the current line, so moving it selects the whole line at that position.
void TOutputViewAccessible::setCursorPosition(int position) { SelectCharacters(position, position); }

void TOutputViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    const TOutputView& view = View();
    if (selectionIndex != 0 || !view.HasSelection())
        return;
    *startOffset = ToInt(LineOffset(view.SelectionFirst()));
    *endOffset = ToInt(LineOffset(view.SelectionLast()) + ShownLength(view.SelectionLast()));
}

int TOutputViewAccessible::selectionCount() const { return View().HasSelection() ? 1 : 0; }

void TOutputViewAccessible::SelectCharacters(int startOffset, int endOffset)
{
    // The pane selects whole lines: those the range touches.
    TOutputView& view = View();
    if (view.LineCount() == 0 || startOffset < 0)
        return;
    const int64_t first = LineAtOffset(startOffset);
    const int64_t last = LineAtOffset(std::max(startOffset, endOffset - 1));
    // The last line becomes the active end, and with it the caret.
    view.SelectLines(first, last);
    view.ScrollToLine(last);
}

// The pane has a single selection, so adding one replaces what was selected.
void TOutputViewAccessible::addSelection(int startOffset, int endOffset) { SelectCharacters(startOffset, endOffset); }

void TOutputViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        View().ClearSelection();
}

void TOutputViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        SelectCharacters(startOffset, endOffset);
}

// The rectangle in screen coordinates. Only lines placed in the pane have one; for others it is
// empty.
QRect TOutputViewAccessible::characterRect(int offset) const
{
    const TOutputView& view = View();
    if (offset < 0 || offset > TotalCharacters() || view.LineCount() == 0)
        return {};
    const int64_t line = LineAtOffset(offset);
    const auto column = static_cast<int>(offset - LineOffset(line));
    for (const TOutputView::TPlacedLine& placed : view.PlacedLines()) {
        if (placed.Line != line)
            continue;
        QTextLayout layout;
        view.LayOut(line, layout);
        // The offset of a line break has no glyph; it gets a place one pixel wide behind the
        // line's last character.
        const int position = std::min(column, static_cast<int>(layout.text().size()));
        const QTextLine row = layout.lineForTextPosition(position);
        if (!row.isValid())
            return {};
        const qreal left = row.cursorToX(position);
        const qreal right = position < layout.text().size() ? row.cursorToX(position + 1) : left + 1;
        // Row positions are relative to the line's layout, so the margin and the line's top are
        // added. The width stays at least 1, even where the next cursor position lies to the left,
        // as in right-to-left text.
        const QRect local(
            QPoint(static_cast<int>(left) + TOutputView::TextMargin, placed.Top + static_cast<int>(row.y())),
            QSize(std::max(1, static_cast<int>(right - left)), static_cast<int>(row.height())));
        return QRect(view.viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    return {};
}

int TOutputViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const TOutputView& view = View();
    const QPoint local = view.viewport()->mapFromGlobal(point);
    if (!view.viewport()->rect().contains(local))
        return -1;
    for (const TOutputView::TPlacedLine& placed : view.PlacedLines()) {
        if (local.y() < placed.Top || local.y() >= placed.Top + placed.Height)
            continue;
        QTextLayout layout;
        view.LayOut(placed.Line, layout);
        for (int row = 0; row < layout.lineCount(); ++row) {
            const QTextLine line = layout.lineAt(row);
            // Rows are tried from the top, so the first whose lower edge is below the point is the
            // one hit. The margin comes off because the layout starts behind it.
            if (local.y() - placed.Top < line.y() + line.height())
                return ToInt(LineOffset(placed.Line) + line.xToCursor(local.x() - TOutputView::TextMargin));
        }
        // Within the line's height but below its last row: the end of the line.
        return ToInt(LineOffset(placed.Line) + ShownLength(placed.Line));
    }
    return -1;
}

// Scrolling works by lines, so the start alone decides and the end is ignored.
void TOutputViewAccessible::scrollToSubstring(int startIndex, int)
{
    if (startIndex >= 0 && View().LineCount() > 0)
        View().ScrollToLine(LineAtOffset(startIndex));
}

QString TOutputViewAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    // One look for all the text: the pane's font and colours.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

namespace {

// Checking for activity first avoids creating an interface nobody wants, since the query makes one
// on demand. The dynamic cast gives nullptr if the view has some other kind of interface.
TOutputViewAccessible* Listening(const TOutputView& view)
{
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<TOutputViewAccessible*>(QAccessible::queryAccessibleInterface(const_cast<TOutputView*>(&view)));
}

} // namespace

QString TextForReaders(const TOutputView& view, int64_t firstLine)
{
    TOutputViewAccessible* accessible = Listening(view);
    if (accessible == nullptr || firstLine >= view.LineCount())
        return {};
    const int64_t start = firstLine > 0 ? accessible->OffsetOfLine(firstLine) - 1 : 0;
    return accessible->text(ToInt(start), ToInt(start + TOutputViewAccessible::MaxEventCharacters));
}

// Call it once the new lines are in the store, with the number of the first of them; the offsets
// and text are read from there.
void TellLinesInserted(TOutputView& view, int64_t firstLine)
{
    TOutputViewAccessible* accessible = Listening(view);
    if (accessible == nullptr || firstLine >= view.LineCount())
        return;
    // Behind the old text's last character, before the line break that now follows it.
    const int64_t offset = firstLine > 0 ? accessible->OffsetOfLine(firstLine) - 1 : 0;
    QAccessibleTextInsertEvent event(&view, ToInt(offset), TextForReaders(view, firstLine));
    QAccessible::updateAccessibility(&event);
}

// The caller passes the removed text, since it can no longer be read from an emptied pane. The
// caret is then reported at 0.
void TellTextRemoved(TOutputView& view, const QString& removed)
{
    if (Listening(view) == nullptr)
        return;
    QAccessibleTextRemoveEvent event(&view, 0, removed);
    QAccessible::updateAccessibility(&event);
    QAccessibleTextCursorEvent caret(&view, 0);
    QAccessible::updateAccessibility(&caret);
}

void TellNoteChanged(TOutputView& view)
{
    if (Listening(view) == nullptr)
        return;
    // Readers answer this by asking for the description again, to which text() adds the note.
    QAccessibleEvent event(&view, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace kindra
