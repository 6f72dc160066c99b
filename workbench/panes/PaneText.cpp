#include "workbench/panes/PaneText.h"

#include "workbench/panes/InputPane.h"
#include "workbench/panes/OutputView.h"

#include "interpreter/ProgramText.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kindra {
namespace {

// U+FFFD stands in the pane for a character that would end its block; the format of the
// stand-in holds the character (see PaneText.h).
constexpr char16_t StandIn = u'\uFFFD';
constexpr int StoodForProperty = QTextFormat::UserProperty + 0x2029;

bool EndsABlock(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

QString PaneLineText(const QTextBlock& block)
{
    // QTextBlock::text, not toPlainText: the latter turns no-break spaces into spaces.
    QString text = block.text();
    if (!text.contains(QChar(StandIn)))
        return text;
    QString original;
    original.reserve(text.size());
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QString part = fragment.text();
        const QVariant stoodFor = fragment.charFormat().property(StoodForProperty);
        // Characters typed behind a stand-in take its format too: only the stand-in
        // itself is given back.
        if (stoodFor.isValid()) {
            for (QChar& c : part) {
                if (c == QChar(StandIn))
                    c = QChar(static_cast<char16_t>(stoodFor.toUInt()));
            }
        }
        original += part;
    }
    return original;
}

QStringList InputPaneExtent(const QPlainTextEdit& pane)
{
    QStringList lines;
    // The blocks are walked in order; a block past the last one is invalid and reads
    // as the empty text.
    QTextBlock block = pane.document()->begin();
    ScannedLineCount([&](int64_t) {
        lines.push_back(block.isValid() ? PaneLineText(block) : QString());
        block = block.next();
        return lines.back().isEmpty();
    });
    lines.pop_back();
    return lines;
}

TPaneExtentText InputPaneUtf8Text(const QPlainTextEdit& pane)
{
    constexpr std::string_view Separator = "\xE2\x80\xA9"; // U+2029 in UTF-8
    static_assert(Separator.size() == TPaneExtentText::BreakBytes);
    TPaneExtentText extent;
    extent.m_Starts.clear();
    // The raw text divides the blocks by U+2029 and changes nothing else (no-break
    // spaces stay, as in QTextBlock::text).
    extent.m_Text = pane.document()->toRawText().toUtf8();
    // A stand-in (see PaneLineText) gets its character back only block by block.
    if (extent.m_Text.contains("\xEF\xBF\xBD")) {
        extent.m_Text.clear();
        for (const QString& line : InputPaneExtent(pane)) {
            extent.m_Starts.push_back(static_cast<std::size_t>(extent.m_Text.size()));
            extent.m_Text += line.toUtf8();
            extent.m_Text += QByteArrayView(Separator.data(), static_cast<qsizetype>(Separator.size()));
        }
        extent.m_Starts.push_back(static_cast<std::size_t>(extent.m_Text.size()));
        return extent;
    }
    const std::string_view all(extent.m_Text.constData(), static_cast<std::size_t>(extent.m_Text.size()));
    std::size_t from = 0;
    while (from <= all.size()) {
        const std::size_t end = std::min(all.find(Separator, from), all.size());
        if (EndsScan(all.substr(from, end - from)))
            break;
        extent.m_Starts.push_back(from);
        from = end + Separator.size();
    }
    // One past the last line's break, which the text's end stands for when the last
    // line is the pane's.
    extent.m_Starts.push_back(from);
    // Nothing behind the extent is kept.
    if (from < all.size())
        extent.m_Text.truncate(static_cast<qsizetype>(from));
    extent.m_Starts.shrink_to_fit();
    return extent;
}

std::vector<std::string> InputPaneUtf8Extent(const QPlainTextEdit& pane)
{
    const TPaneExtentText extent = InputPaneUtf8Text(pane);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(extent.Count()));
    for (int64_t n = 0; n < extent.Count(); ++n)
        lines.emplace_back(extent.Line(n));
    return lines;
}

void SetInputPaneLines(QPlainTextEdit& pane, const QStringList& lines)
{
    // Through a cursor, not setPlainText or clear, which empty the undo history.
    QTextCursor cursor(pane.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    if (auto* input = qobject_cast<TInputPane*>(&pane))
        input->PrepareForLines(static_cast<int>(std::max<qsizetype>(lines.size(), 1)));
    // The new text carries no format of the old one (a stand-in's, for one).
    const QTextCharFormat plain;
    QString run;
    qsizetype length = lines.size();
    for (const QString& line : lines)
        length += line.size();
    run.reserve(length);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0)
            run += QLatin1Char('\n');
        const QString& line = lines[n];
        if (std::none_of(line.begin(), line.end(), EndsABlock)) {
            run += line;
            continue;
        }
        for (const QChar c : line) {
            if (!EndsABlock(c)) {
                run += c;
                continue;
            }
            cursor.insertText(run, plain);
            run.clear();
            QTextCharFormat stoodFor;
            stoodFor.setProperty(StoodForProperty, static_cast<uint>(c.unicode()));
            cursor.insertText(QString(QChar(StandIn)), stoodFor);
        }
    }
    if (!run.isEmpty())
        cursor.insertText(run, plain);
    cursor.endEditBlock();
    pane.setTextCursor(QTextCursor(pane.document()));
}

bool HasRoomFor(std::size_t bytes)
{
    // Taken and given back at once: a block this large comes straight from the system
    // (a mapping of its own), so having it now means the system has that much to give.
    // Called through a volatile pointer, which the compiler cannot see through, so it
    // does not leave out an allocation whose memory is never used.
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    void* block = allocate(bytes);
    std::free(block);
    return block != nullptr;
}

std::size_t PaneCostOf(const QStringList& lines)
{
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size() + 1;
    // UTF-16 twice over (the text and the copy a growing buffer makes), once more for
    // Undo's record, and a layout of some hundred bytes per line.
    constexpr std::size_t PerCharacter = 3 * 2 * sizeof(char16_t);
    constexpr std::size_t PerLine = 512;
    const auto count = [](qsizetype n) { return static_cast<std::size_t>(std::max<qsizetype>(n, 0)); };
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / 2;
    if (count(characters) > limit / PerCharacter || count(lines.size()) > limit / PerLine)
        return limit;
    return count(characters) * PerCharacter + count(lines.size()) * PerLine;
}

std::vector<std::string> OutputPaneExtent(const TOutputView& pane)
{
    std::vector<std::string> lines;
    ScannedLineCount([&](int64_t n) {
        lines.push_back(ToUtf8(pane.Line(n)));
        return lines.back().empty();
    });
    lines.pop_back();
    return lines;
}

void AppendFileLines(TOutputView& pane, std::span<const std::string> lines)
{
    // A UTF-8 file goes in as it stands, byte for byte.
    if (ProgramEncoding(lines) == TTextEncoding::Utf8) {
        for (const std::string& line : lines)
            pane.AppendLine(Utf8Bytes(line));
        return;
    }
    for (const std::string& line : lines)
        pane.AppendLine(Utf8Bytes(Latin1ToUtf8(line)));
}

void AppendUtf8Line(TOutputView& pane, std::string_view line) { pane.AppendLine(Utf8Bytes(line)); }


} // namespace kindra
