/*
 * Shows a growing list of text lines, wrapped to the pane's width, and lets the user scroll,
 * select, copy and activate them. Lines reach m_Store one by one through AppendLine, or in bulk
 * through a lent block whose lines are taken back before the store is changed otherwise. New lines
 * queue a Sync, which sets the scroll range, keeps the newest line in sight if it was so before,
 * repaints and tells readers of the growth. The scroll bar counts lines, not pixels, and line
 * heights are worked out by laying out the lines near the pane's ends, so the cost does not grow
 * with the line count.
 */
#include "workbench/panes/OutputView.h"

#include "workbench/widgets/Appearance.h"
#include "workbench/dialogs/Notice.h"
#include "workbench/panes/OutputViewAccessible.h"
#include "workbench/text/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextLayout>
#include <QToolTip>

namespace kindra {

namespace {

// The system's place for temporary files (TMPDIR, when it is set).
std::string SpillFolder()
{
    // An empty result makes the store keep its text in memory.
    return LocalFileName(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

} // namespace

TOutputView::TOutputView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_Store(SpillFolder())
    , m_TextColour(palette().color(QPalette::Text))
{
    // Focus comes by click as well as by Tab, since the arrow keys, Copy and Select All work only
    // with focus.
    setFocusPolicy(Qt::StrongFocus);
    // A bar that is always shown keeps the viewport's width steady. Were it to come and go with
    // the range, Sync would change the wrapping, and so the line heights it had just added up.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    // One step of the bar is one line, because the bar's value is a line number.
    verticalScrollBar()->setSingleStep(1);
    InstallOutputViewAccessibility();
    // A coarse timer may fire a little early; the interval is a promise to readers.
    m_TellTimer.setSingleShot(true);
    m_TellTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_TellTimer, &QTimer::timeout, this, &TOutputView::TellGrowth);
}

void TOutputView::AppendLine(QByteArrayView utf8)
{
    // Lines already written into the lent block came before this one, so they go into the store
    // first. The store also forbids an append between having its lines room and taking the lines
    // from it.
    TakeBack();
    if (!m_Store.Append(utf8))
        ++m_Dropped;
    // The append used up some of the chunk and the index, so the room is measured anew.
    if (m_Lent != nullptr)
        LendAgain(0);
    ScheduleSync();
}

void TOutputView::Lend(TTextHost::TLineBlock& block)
{
    // The block is kept by address and written to later, so it must stay alive until EndLending.
    TakeBack();
    m_Lent = &block;
    LendAgain(0);
}

void TOutputView::EndLending()
{
    TakeBack();
    if (m_Lent != nullptr)
        *m_Lent = {};
    m_Lent = nullptr;
}

void TOutputView::TakeLines(std::size_t size)
{
    if (m_Lent == nullptr)
        return;
    // The lines are taken before new room is asked for, because the new room begins at the same
    // buffer's start and would be written over them.
    TakeBack();
    LendAgain(size);
    if (!m_SyncQueued)
        ScheduleSync();
}

void TOutputView::TakeBackLines()
{
    // Needs a lent block. Lines the store cannot index are counted as dropped, which makes IsFull
    // true until Clear.
    m_Dropped += m_Store.TakeLines(m_Lent->Next);
    // All three pointers at the same byte make an empty room that is still not null, so nothing
    // can be taken twice.
    m_Lent->Start = m_Lent->Next = m_Lent->End = &m_NoRoom;
}

void TOutputView::LendAgain(std::size_t size)
{
    // With a size of 0 only the room already there is lent and no memory is asked for. A larger
    // size may have the store get a buffer, a chunk or an index block.
    TLineStore::TLinesRoom room = m_Store.ReadyLinesRoom();
    if (size > 0 && room.End - room.Start < static_cast<std::ptrdiff_t>(size)) {
        try {
            room = m_Store.LinesRoom(size);
        } catch (const std::bad_alloc&) {
            // Lack of memory is not passed on: the block becomes an empty room and the lines stay
            // as they were.
            room = {};
        }
    }
    // Either the whole size is lent or nothing, so a room of 100 bytes is not given to a caller
    // who asked for 200.
    if (room.Start == nullptr || room.End - room.Start < static_cast<std::ptrdiff_t>(size))
        room = {&m_NoRoom, &m_NoRoom};
    *m_Lent = {room.Start, room.Start, room.End};
}

void TOutputView::Clear()
{
    // What a reader had, read before it goes: the lines written into a lent block too.
    TakeBack();
    const bool had = LineCount() > 0;
    // The store's text is gone after its Clear, so it is copied out here for the notice sent at
    // the end.
    const QString removed = had ? TextForReaders(*this, 0) : QString();
    m_Store.Clear();
    // The store's Clear frees its lines room, so the block must stop pointing there. It stays
    // empty until TakeLines asks for a size.
    if (m_Lent != nullptr)
        LendAgain(0);
    m_Dropped = 0;
    m_ToldLines = 0;
    m_TellTimer.stop();
    m_LinesCameNote.clear();
    ClearSelection();
    Sync();
    emit Cleared();
    // Told last, when the counts, the selection and the scroll range already describe the empty
    // pane.
    if (had)
        TellTextRemoved(*this, removed);
}

void TOutputView::TellLinesCame(int64_t count)
{
    // The lines themselves are told before the note that counts them, without waiting for the
    // interval.
    TellGrowthNow();
    m_LinesCameNote = tr("%L1 lines came.").arg(std::max<int64_t>(count, 0));
    TellNoteChanged(*this);
}

void TOutputView::TellGrowth()
{
    // A running timer will tell every line that has come by the time it fires, so further growth
    // needs nothing more.
    if (LineCount() <= m_ToldLines || m_TellTimer.isActive())
        return;
    // The first growth has no earlier telling to wait for and counts as due. Later, if 30 ms have
    // passed since the last one, the timer is set for TellIntervalMs less 30.
    const qint64 since = m_ToldClock.isValid() ? m_ToldClock.elapsed() : TellIntervalMs;
    if (since >= TellIntervalMs)
        TellGrowthNow();
    else
        m_TellTimer.start(static_cast<int>(TellIntervalMs - since));
}

void TOutputView::TellGrowthNow()
{
    m_TellTimer.stop();
    if (LineCount() <= m_ToldLines)
        return;
    const int64_t first = m_ToldLines;
    // Moved on before the telling, so that a call coming back in from there finds nothing new to
    // tell.
    m_ToldLines = LineCount();
    m_ToldClock.start();
    TellLinesInserted(*this, first);
}

QString TOutputView::Line(int64_t n) const { return FromUtf8(Utf8View(m_Store.Line(n))); }

void TOutputView::SetCapacity(int64_t lines, int64_t bytes)
{
    m_CapacityLines = lines;
    m_CapacityBytes = bytes;
}

int64_t TOutputView::RoomBytes() const
{
    // Text held in memory has a tighter bound than text in the temporary file. The result may be
    // below zero when the capacity was set under what is already stored.
    const int64_t capacity = m_Store.SpillsToFile() ? m_CapacityBytes : std::min(m_CapacityBytes, MemoryCapacityBytes);
    return std::min(capacity, m_Store.MaxBytes()) - Bytes();
}

bool TOutputView::IsFull() const
{
    // One dropped line or a failed write counts as full even with room left, since the list is
    // then no longer complete.
    return RoomLines() <= 0 || RoomBytes() <= 0 || m_Dropped > 0 || WriteError() != 0;
}

void TOutputView::SetBackground(const QColor& colour) { SetPaneColour(*this, QPalette::Base, colour); }

QColor TOutputView::Background() const { return palette().color(QPalette::Base); }

void TOutputView::SetTextColour(const QColor& colour)
{
    m_TextColour = colour;
    SetPaneColour(*this, QPalette::Text, colour);
    viewport()->update();
}

void TOutputView::SelectLines(int64_t anchor, int64_t active)
{
    // In an empty pane last is -1 and the selection is cleared, which is also how SelectAll ends
    // there.
    const int64_t last = LineCount() - 1;
    if (last < 0) {
        ClearSelection();
        return;
    }
    // The anchor stays where the selection began and the active line moves, so the anchor may be
    // the greater of the two.
    m_Anchor = std::clamp<int64_t>(anchor, 0, last);
    m_Active = std::clamp<int64_t>(active, 0, last);
    viewport()->update();
    emit SelectionChanged();
}

void TOutputView::SelectAll() { SelectLines(0, LineCount() - 1); }

void TOutputView::ClearSelection()
{
    const bool had = HasSelection();
    m_Anchor = m_Active = -1;
    viewport()->update();
    if (had)
        emit SelectionChanged();
}

QString TOutputView::SelectedText() const
{
    if (!HasSelection())
        return {};
    QByteArray text;
    for (int64_t n = SelectionFirst(); n <= SelectionLast(); ++n) {
        if (n > SelectionFirst())
            text.append('\n');
        m_Store.AppendLine(n, text);
    }
    return FromUtf8(Utf8View(text));
}

void TOutputView::Copy()
{
    if (!HasSelection())
        return;
    // The size is had from line starts alone, before any text is read. Lines of 5, 0 and 3 bytes
    // give 8, plus 2 line feeds between them, so 10.
    const int64_t bytes
        = m_Store.RangeBytes(SelectionFirst(), SelectionLast()) + (SelectionLast() - SelectionFirst());
    if (bytes > MaxCopyBytes) {
        ShowNotice(this, QMessageBox::Information,
            tr("The selection holds %L1 lines (%L2 MB), too much to copy at once. Select at most %L3 MB.")
                .arg(SelectionLast() - SelectionFirst() + 1)
                .arg(bytes >> 20)
                .arg(MaxCopyBytes >> 20),
            QStringLiteral("CopyRefusedMessage"));
        return;
    }
    QApplication::clipboard()->setText(SelectedText());
}

int64_t TOutputView::FirstVisibleLine() const { return verticalScrollBar()->value(); }

int64_t TOutputView::LastVisibleLine() const
{
    const std::vector<TPlacedLine> placed = PlacedLines();
    // The last line placed may be cut off by the pane's lower edge. The answer is -1 when nothing
    // is placed.
    return placed.empty() ? -1 : placed.back().Line;
}

bool TOutputView::FollowsNewest() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void TOutputView::ScrollToLine(int64_t n)
{
    if (n < 0 || n >= LineCount())
        return;
    Sync(); // the scroll range must already reach the line
    const int room = viewport()->height();
    // Adds up heights from the top line through n and leaves the view alone if they fit. The sum
    // stops once it passes the pane, so a line far below costs no more than a screenful of
    // layouts.
    if (n >= FirstVisibleLine()) {
        int bottom = 0;
        for (int64_t k = FirstVisibleLine(); k <= n && bottom <= room; ++k)
            bottom += LineHeight(k);
        if (bottom <= room)
            return;
    }
    // Puts the line's end about a third of the way down, with earlier lines above it. With a pane
    // of 300 pixels and lines of 20, four lines go before it: 5 times 20 is 100, and a fifth would
    // make 120. A line taller than a third starts at the top.
    int64_t first = n;
    for (int used = LineHeight(n); first > 0;) {
        used += LineHeight(first - 1);
        if (used > room / 3)
            break;
        --first;
    }
    // A line within the last screenful stands lower down: the bar cannot pass its end.
    verticalScrollBar()->setValue(static_cast<int>(std::min<int64_t>(first, verticalScrollBar()->maximum())));
}

void TOutputView::KeepLineInSight(int64_t n)
{
    if (n < 0 || n >= LineCount())
        return;
    // Appended lines may still wait for their queued Sync, and the bar would cut a value beyond
    // its old range.
    Sync();
    QScrollBar& bar = *verticalScrollBar();
    if (n <= FirstVisibleLine()) {
        bar.setValue(static_cast<int>(n));
        return;
    }
    // The first line from which lines up to n fill no more than the pane.
    const int room = viewport()->height();
    int64_t first = n;
    for (int used = LineHeight(n); first > FirstVisibleLine();) {
        used += LineHeight(first - 1);
        if (used > room)
            break;
        --first;
    }
    if (first > FirstVisibleLine())
        bar.setValue(static_cast<int>(std::min<int64_t>(first, bar.maximum())));
}

void TOutputView::SetBottomMargin(int pixels)
{
    setViewportMargins(0, 0, 0, pixels);
    Sync();
}

void TOutputView::ScheduleSync()
{
    // Many appends before the event loop runs share one Sync, so layouts are not repeated for each
    // line.
    if (m_SyncQueued)
        return;
    m_SyncQueued = true;
    QMetaObject::invokeMethod(this, &TOutputView::Sync, Qt::QueuedConnection);
}

void TOutputView::Sync()
{
    // Reset first, so that a line arriving from here on can queue the next Sync.
    m_SyncQueued = false;
    QScrollBar& bar = *verticalScrollBar();
    // Read before the range moves: standing at the old end means following the lines.
    const bool follow = bar.value() >= bar.maximum();
    // The bar's greatest value is the line that starts the last screenful, so at its end the
    // newest line stands at the bottom.
    const int64_t lastStart = LastScreenfulStart();
    bar.setRange(0, static_cast<int>(lastStart));
    // The page is a count of unwrapped rows: 300 pixels with a spacing of 20 make 15.
    bar.setPageStep(std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing())));
    if (follow)
        bar.setValue(bar.maximum());
    viewport()->update();
    TellGrowth();
}

QString TOutputView::ShownText(int64_t n) const
{
    // Four bytes per character at most, so the cut never falls inside the part shown.
    QByteArray bytes;
    // The limit keeps the cost of a very long line bounded, as only its beginning is copied and
    // decoded.
    m_Store.AppendLine(n, bytes, int64_t {ShownCharacters} * 4 + 4);
    QString text = FromUtf8(Utf8View(bytes));
    if (text.size() > ShownCharacters || bytes.size() < m_Store.LineSize(n)) {
        text.truncate(ShownCharacters);
        text.append(QChar(0x2026));
    }
    return text;
}

void TOutputView::LayOut(int64_t n, QTextLayout& layout) const
{
    layout.setText(ShownText(n));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Kept at 1 or more, for a pane narrower than its two margins.
    const qreal width = std::max(1, viewport()->width() - 2 * TextMargin);
    const int spacing = fontMetrics().lineSpacing();
    layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Rows stand at multiples of the font's line spacing, not at each row's own height.
        // LineHeight and paintEvent count on this when they multiply rows by spacing.
        line.setPosition(QPointF(0, row * spacing));
    }
    layout.endLayout();
}

int TOutputView::LineHeight(int64_t n) const
{
    QTextLayout layout;
    LayOut(n, layout);
    // A layout without rows still takes up one, so no line has a height of zero.
    return std::max(1, layout.lineCount()) * fontMetrics().lineSpacing();
}

int64_t TOutputView::LastScreenfulStart() const
{
    const int room = viewport()->height();
    int used = 0;
    int64_t n = LineCount() - 1;
    for (; n >= 0; --n) {
        used += LineHeight(n);
        if (used > room)
            break;
    }
    // n is the first line that did not fit; a single line taller than the pane is
    // still a screenful of its own.
    return std::clamp<int64_t>(n + 1, 0, std::max<int64_t>(LineCount() - 1, 0));
}

std::vector<TOutputView::TPlacedLine> TOutputView::PlacedLines() const
{
    std::vector<TPlacedLine> placed;
    const int bottom = viewport()->height();
    int top = 0;
    // The tops are in viewport pixels and follow the same walk as paintEvent, so a mouse position
    // finds the line drawn there.
    for (int64_t n = FirstVisibleLine(); n < LineCount() && top < bottom; ++n) {
        const int height = LineHeight(n);
        placed.push_back({n, top, height});
        top += height;
    }
    return placed;
}

int64_t TOutputView::LineAt(int y) const
{
    const std::vector<TPlacedLine> placed = PlacedLines();
    if (placed.empty())
        return LineCount() - 1;
    // Above the pane the answer is the line just before the first one in sight, so that a drag
    // upwards reaches it. Below the last line it is that last line.
    if (y < 0)
        return std::max<int64_t>(placed.front().Line - 1, 0);
    for (const TPlacedLine& line : placed) {
        if (y < line.Top + line.Height)
            return line.Line;
    }
    return placed.back().Line;
}

int64_t TOutputView::LineUnder(int y) const
{
    // Unlike LineAt this does not settle for the nearest line: empty space below the text gives
    // -1.
    for (const TPlacedLine& line : PlacedLines()) {
        if (y >= line.Top && y < line.Top + line.Height)
            return line.Line;
    }
    return -1;
}

void TOutputView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int bottom = viewport()->height();
    const int width = viewport()->width();
    int top = 0;
    // Lays out each line once for both its height and its drawing, where going through PlacedLines
    // would do it twice.
    for (int64_t n = FirstVisibleLine(); n < LineCount() && top < bottom; ++n) {
        QTextLayout layout;
        LayOut(n, layout);
        const int height = std::max(1, layout.lineCount()) * fontMetrics().lineSpacing();
        const bool selected = HasSelection() && n >= SelectionFirst() && n <= SelectionLast();
        if (selected) {
            painter.fillRect(0, top, width, height, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(m_TextColour);
        }
        layout.draw(&painter, QPointF(TextMargin, top));
        top += height;
    }
    // The keyboard's place: a solid frame along the two outermost pixels, in the text
    // colour, which shows on any background the user picks; no line moves for it.
    if (hasFocus()) {
        painter.setPen(QPen(m_TextColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
        painter.drawRect(viewport()->rect().adjusted(1, 1, -2, -2));
    }
}

void TOutputView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes the wrapping and a new height the last screenful, so the range is worked
    // out again.
    Sync();
}

void TOutputView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Sync();
}

// The distances are in lines, not pixels, so the drawn picture cannot be shifted by them and is
// painted anew.
void TOutputView::scrollContentsBy(int, int) { viewport()->update(); }

void TOutputView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TOutputView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TOutputView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || LineCount() == 0)
        return QAbstractScrollArea::mousePressEvent(event);
    const int64_t line = LineAt(event->position().toPoint().y());
    // Shift keeps the old anchor and moves the active end. A plain click starts a selection of one
    // line.
    if ((event->modifiers() & Qt::ShiftModifier) && HasSelection())
        SelectLines(m_Anchor, line);
    else
        SelectLines(line, line);
    m_Dragging = true;
}

void TOutputView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_Dragging)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const int y = event->position().toPoint().y();
    // Dragging past an edge scrolls one line per move, so a selection can grow beyond
    // what is in sight.
    QScrollBar& bar = *verticalScrollBar();
    if (y < 0)
        bar.setValue(bar.value() - 1);
    else if (y >= viewport()->height())
        bar.setValue(bar.value() + 1);
    SelectLines(m_Anchor, LineAt(y));
}

void TOutputView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_Dragging = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TOutputView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press selects as the first did; then the line under the pointer, if
    // any, is activated.
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Asked with LineUnder, so a double click below the last line selects the nearest line but
    // activates none.
    const int64_t line = LineUnder(event->position().toPoint().y());
    if (line >= 0)
        emit LineActivated(line);
}

bool TOutputView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_LineToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const TPlacedLine& line : PlacedLines()) {
        if (help->pos().y() < line.Top || help->pos().y() >= line.Top + line.Height)
            continue;
        const QString text = m_LineToolTip(line.Line);
        if (text.isEmpty())
            break;
        // Given the line's rectangle, the tooltip goes when the pointer leaves the line.
        QToolTip::showText(help->globalPos(), text, viewport(), QRect(0, line.Top, viewport()->width(), line.Height));
        return true;
    }
    // Reached when no line is under the pointer or its text is empty, so that a tooltip from
    // another line does not stay.
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool TOutputView::MoveCurrentLine(const QKeyEvent& event)
{
    const int key = event.key();
    // The number pad's arrows carry a modifier of their own, which must not count as a held key.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown
        && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    const int64_t last = LineCount() - 1;
    // The key still counts as handled in an empty pane.
    if (last < 0)
        return true;
    Sync();
    // A page: the lines in sight but one, so that one line stays in sight across it.
    const int64_t page = std::max<int64_t>(1, LastVisibleLine() - FirstVisibleLine());
    int64_t target = 0;
    if (key == Qt::Key_Home)
        target = 0;
    else if (key == Qt::Key_End)
        target = last;
    else if (!HasSelection())
        target = key == Qt::Key_Down || key == Qt::Key_PageDown ? FirstVisibleLine() : LastVisibleLine();
    else if (key == Qt::Key_Up)
        target = m_Active - 1;
    else if (key == Qt::Key_Down)
        target = m_Active + 1;
    else
        target = m_Active + (key == Qt::Key_PageUp ? -page : page);
    target = std::clamp<int64_t>(target, 0, last);
    // Shift with nothing selected has no anchor to extend from, so it selects the target alone.
    const bool extend = (modifiers & Qt::ShiftModifier) && HasSelection();
    SelectLines(extend ? m_Anchor : target, target);
    KeepLineInSight(target);
    return true;
}

void TOutputView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (HasSelection())
            emit LineActivated(m_Active);
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (!MoveCurrentLine(*event)) {
        // Keys not handled here go to the base class, which decides whether to accept them.
        return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void TOutputView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"), this, &TOutputView::Copy);
    copy->setShortcut(QKeySequence::Copy);
    // Set as the menu opens. Copy checks the selection again, since lines may be cleared while the
    // menu is up.
    copy->setEnabled(HasSelection());
    QAction* all = menu.addAction(tr("Select All"), this, &TOutputView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(LineCount() > 0);
    if (!m_ContextActions.isEmpty()) {
        menu.addSeparator();
        menu.addActions(m_ContextActions);
    }
    menu.exec(event->globalPos());
}

} // namespace kindra
