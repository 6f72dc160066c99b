#pragma once

#include "workbench/panes/LineStore.h"

#include "interpreter/Host.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QTextLayout;

namespace kindra {

// The output pane: a read-only view over a compact line store that lays out and
// paints only the lines in sight, so that a pane of millions of lines costs no more to
// show than one of a hundred.
//
// The vertical scroll bar counts whole lines: its value is the first line in sight.
// Lines wider than the pane wrap; its maximum is the first line of the last screenful.
// While the bar stands at its maximum the view follows the newest line. The user
// selects whole lines with the mouse (shift extends) and copies them; nothing can be
// typed into the pane.
//
// A double-click on a line, or Enter on the selection's active line, activates it
// (LineActivated); hovering a line shows what the tooltip source gives for it.
//
// The keyboard moves a current line, the selection's active line: Up, Down, Page Up,
// Page Down, Home and End move it (and scroll only as far as it needs), Shift extends
// the selection from its anchor by whole lines. Until the first such key (or a click)
// there is none, and the pane looks as it always did; the first key starts at the first
// line in sight (Down, Page Down), the last in sight (Up, Page Up), the first or the
// last line (Home, End). It is the accessible caret.
//
// Screen readers are told what the pane gained and lost (panes/OutputViewAccessible.h):
// the lines a burst appended, at most every TellIntervalMs while lines keep coming, the
// last of them within that time after the burst; the whole text when it is cleared.
//
// Appending only stores the line; the scroll range and the paint catch up in Sync,
// which runs once after a burst of appends (queued) or when its owner calls it.
class TOutputView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Room for a hundred million log lines and more, with their text in the store's
    // temporary file and under 1 GB of memory in all (the index takes 2.1 bytes a
    // line). Without that file the text stays in memory, and the pane holds at most
    // MemoryCapacityBytes of it.
    static constexpr int64_t DefaultCapacityLines = 200'000'000;
    static constexpr int64_t DefaultCapacityBytes = int64_t {16} << 30;
    static constexpr int64_t MemoryCapacityBytes = int64_t {640} << 20;
    // On screen a line shows at most this many characters, then an ellipsis; copying
    // takes the whole line.
    static constexpr int ShownCharacters = 4096;
    // A larger selection is refused rather than doubling the process's memory.
    static constexpr int64_t MaxCopyBytes = int64_t {64} << 20;

    explicit TOutputView(QWidget* parent = nullptr);

    // The pane's line operations.
    void AppendLine(QByteArrayView utf8);
    // A line of at most `size` bytes built straight into the store (TLineStore::Room);
    // nullptr: AppendLine takes it. AppendWritten appends the `length` bytes written.
    char* LineRoom(std::size_t size)
    {
        TakeBack();
        return m_Store.Room(size);
    }
    // Inline, as a logged run appends every line through it; the sync is queued once
    // for a burst.
    void AppendWritten(std::size_t length)
    {
        if (!m_Store.Commit(length))
            ++m_Dropped;
        if (m_Lent != nullptr)
            LendAgain(0);
        if (!m_SyncQueued)
            ScheduleSync();
    }
    void Clear();

    // The block path of a host's log (TTextHost::LineBlock): the pane lends `block`
    // room at its store's end for whole lines, each ended by a line feed, which the
    // borrower writes with no call a line; TakeLines takes them. Anything else that
    // changes the pane (AppendLine, LineRoom, Clear) takes the lines written so far
    // first and lends anew after. One borrower at a time, until EndLending.
    void Lend(TTextHost::TLineBlock& block);
    void EndLending();
    // TTextHost::TakeLines for the borrower: the lines written go into the store, and
    // the block is lent anew with room for at least `size` bytes, or as an empty room
    // (not nullptr) when there is none that large. Throws nothing: room that finds no
    // memory is an empty room, and the line that wanted it goes through LineRoom or
    // AppendLine, which report it as they do.
    void TakeLines(std::size_t size);

    // A command that appended many lines (a long run) has ended: screen readers are
    // told of the lines not yet told and how many lines came in all.
    void TellLinesCame(int64_t count);
    // What the last TellLinesCame said; empty after Clear.
    QString LinesCameNote() const { return m_LinesCameNote; }
    static constexpr int TellIntervalMs = 300;
    int64_t LineCount() const { return m_Store.Count(); }
    int64_t Bytes() const { return m_Store.Bytes(); }
    // Line n without its break; the empty text at or past the end.
    QString Line(int64_t n) const;

    // Capacity: the pane is full once it holds this many lines or bytes. Appending past
    // it still works; a run reads IsFull and stops itself.
    void SetCapacity(int64_t lines, int64_t bytes);
    bool IsFull() const;
    int64_t RoomLines() const { return m_CapacityLines - LineCount(); }
    int64_t RoomBytes() const;
    // Lines refused because the store's absolute bound was reached.
    int64_t DroppedLines() const { return m_Dropped; }
    // The error number of a failed write to the store's temporary file, 0 when none
    // failed. The pane then counts as full until it is cleared; it keeps every line.
    int WriteError() const { return m_Store.WriteError(); }

    void SetBackground(const QColor& colour);
    QColor Background() const;
    void SetTextColour(const QColor& colour);
    QColor TextColour() const { return m_TextColour; }

    // Selection: the lines between the anchor and the active line, both included.
    bool HasSelection() const { return m_Anchor >= 0; }
    // The keyboard's current line, -1 for none: the active end of the selection.
    int64_t CurrentLine() const { return m_Active; }
    int64_t SelectionFirst() const { return std::min(m_Anchor, m_Active); }
    int64_t SelectionLast() const { return std::max(m_Anchor, m_Active); }
    void SelectLines(int64_t anchor, int64_t active);
    void SelectAll();
    void ClearSelection();
    // The selected lines joined by line feeds.
    QString SelectedText() const;
    void Copy();

    int64_t FirstVisibleLine() const;
    // The last line whose top is in sight.
    int64_t LastVisibleLine() const;
    bool FollowsNewest() const;
    // Scrolls line n into sight, a third of the way down, unless it is wholly in sight.
    void ScrollToLine(int64_t n);
    // Scrolls as little as brings line n wholly into sight (a line taller than the pane:
    // its top).
    void KeepLineInSight(int64_t n);

    // The lines as they are stored, for a finder to read in place.
    const TLineStore& Store() const { return m_Store; }
    // Keeps a strip of this height at the pane's bottom free of text, for a bar laid
    // over it; the pane's own place and size do not change.
    void SetBottomMargin(int pixels);

    // The tooltip of line n; an empty text shows none.
    void SetLineToolTip(std::function<QString(int64_t n)> source) { m_LineToolTip = std::move(source); }
    // Commands of the window shown below Copy and Select All in the context menu (Save
    // as PDF); the pane does not own them.
    void SetContextActions(const QList<QAction*>& actions) { m_ContextActions = actions; }

public slots:
    void Sync();

signals:
    void LineActivated(int64_t n);
    // The pane was emptied: line numbers and the store's bytes taken before mean nothing.
    void Cleared();
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Screen readers read the lines through it (panes/OutputViewAccessible.h).
    friend class TOutputViewAccessible;

    static constexpr int TextMargin = 2; // pixels between the pane's left edge and its text

    struct TPlacedLine {
        int64_t Line;
        int Top;
        int Height;
    };

    void ScheduleSync();
    // The lines the borrower wrote into its block go into the store; its block is
    // then an empty room where it stood.
    void TakeBack()
    {
        if (m_Lent != nullptr && m_Lent->Next != m_Lent->Start)
            TakeBackLines();
    }
    void TakeBackLines();
    // Lends the borrower the store's ready room, or room of at least `size` bytes had
    // for it; an empty room when there is none.
    void LendAgain(std::size_t size);
    // Line n as the pane shows it: at most ShownCharacters, then an ellipsis.
    QString ShownText(int64_t n) const;
    void LayOut(int64_t n, QTextLayout& layout) const;
    int LineHeight(int64_t n) const;
    int64_t LastScreenfulStart() const;
    std::vector<TPlacedLine> PlacedLines() const;
    int64_t LineAt(int y) const;
    // The line drawn at y, or -1 where none is (below the last line).
    int64_t LineUnder(int y) const;
    // The navigation keys' line cursor; false for any other key.
    bool MoveCurrentLine(const QKeyEvent& event);
    // Tells screen readers of the lines appended since the last time, now or (within
    // TellIntervalMs of the last time) once that time is up.
    void TellGrowth();
    void TellGrowthNow();

    TLineStore m_Store;
    TTextHost::TLineBlock* m_Lent = nullptr;
    char m_NoRoom = 0; // where an empty room points
    int64_t m_CapacityLines = DefaultCapacityLines;
    int64_t m_CapacityBytes = DefaultCapacityBytes;
    int64_t m_Dropped = 0;
    QColor m_TextColour;
    int64_t m_Anchor = -1; // -1: nothing selected
    int64_t m_Active = -1;
    bool m_Dragging = false;
    bool m_SyncQueued = false;
    std::function<QString(int64_t n)> m_LineToolTip;
    int64_t m_ToldLines = 0; // the lines screen readers have been told of
    QElapsedTimer m_ToldClock;
    QTimer m_TellTimer;
    QString m_LinesCameNote;
    QList<QAction*> m_ContextActions;
};

} // namespace kindra
