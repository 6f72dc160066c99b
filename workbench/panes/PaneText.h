#pragma once

#include "workbench/text/QtText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

namespace kindra {

class TOutputView;

// The panes' text as the core reads and writes it, by the rules of text/QtText.h.

// The input pane's lines: one text block each, however it wraps.
//
// A line may hold characters that the pane's document would take for the end of a
// block: U+2029 (paragraph separator) and U+FDD0, U+FDD1 (its frame marks). In a file
// and in kindra-cli they are characters like any other, so that the line is one line in
// the window too: the pane shows U+FFFD in their place, carrying the character it
// stands for in its format, and every reading of a line (save, normalize, print, a run,
// a check) gets the character back.
//
//   file line "a:=1" U+2029 "x"   -> one block "a:=1" U+FFFD "x"  -> read "a:=1" U+2029 "x"
//
// A U+FFFD that the user types, even next to one standing in, stays itself.
QString PaneLineText(const QTextBlock& block);
// The input pane's lines from line 0 up to, not including, its first empty line: the
// part that Normalize, Save and Print take.
QStringList InputPaneExtent(const QPlainTextEdit& pane);
// Utf8Lines(InputPaneExtent(pane)), read from the document's text at once: for a
// program of a million lines a tenth of the time (the flowchart redraws it while the
// learner types).
std::vector<std::string> InputPaneUtf8Extent(const QPlainTextEdit& pane);

// The same lines kept as one UTF-8 text and where each line starts, without a string
// per line: what a run, a step walk's first press and the check read, line by line.
// Line n is Text from Starts[n] up to Starts[n + 1] less the three bytes of the break
// between them (U+2029, as the document divides its blocks), so Starts holds one more
// entry than there are lines.
//
//   "var" / "a:dint" / "" / "x"  -> Text "var" U+2029 "a:dint" ..., Starts {0, 6, 15}
class TPaneExtentText {
public:
    int64_t Count() const { return static_cast<int64_t>(m_Starts.size()) - 1; }
    std::string_view Line(int64_t n) const
    {
        const std::size_t from = m_Starts[static_cast<std::size_t>(n)];
        return std::string_view(m_Text.constData() + from, m_Starts[static_cast<std::size_t>(n) + 1] - BreakBytes - from);
    }

    static constexpr std::size_t BreakBytes = 3;

private:
    friend TPaneExtentText InputPaneUtf8Text(const QPlainTextEdit& pane);
    QByteArray m_Text;
    std::vector<std::size_t> m_Starts{BreakBytes};
};

TPaneExtentText InputPaneUtf8Text(const QPlainTextEdit& pane);
// Replaces the input pane's text by `lines` (none: the pane is emptied) as one edit, so
// that Undo brings the text before back; the caret goes to the start.
void SetInputPaneLines(QPlainTextEdit& pane, const QStringList& lines);

// Whether `bytes` more can be had from the system now. Asked before a command hands a
// large text to a pane, which cannot take it back halfway: a pane that runs out of
// memory while it takes in a text would be left with part of it.
bool HasRoomFor(std::size_t bytes);
// What the input pane needs at most to take in `lines` (the text in UTF-16, its undo
// record and each line's layout), for HasRoomFor.
std::size_t PaneCostOf(const QStringList& lines);

// The output pane's lines as it holds them (UTF-8), up to its first empty line.
std::vector<std::string> OutputPaneExtent(const TOutputView& pane);
// Appends a file's lines (a help text) to the output pane, converted to UTF-8 by the
// rule above.
void AppendFileLines(TOutputView& pane, std::span<const std::string> lines);
// Appends a line that already is UTF-8.
void AppendUtf8Line(TOutputView& pane, std::string_view line);


} // namespace kindra
