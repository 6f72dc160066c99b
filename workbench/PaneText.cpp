#include "workbench/PaneText.h"

#include "workbench/OutputView.h"

#include "interpreter/ProgramText.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>

#include <algorithm>

namespace kindra {
namespace {

std::string StdString(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool FitsLatin1(const QString& line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 0xff; });
}

// Each line is decoded with a decoder of its own: a line break never falls inside a
// character, so nothing is carried from one line to the next. A byte order mark (or a
// zero-width no-break space at the start of any line) stays in the text, so that saving
// writes it back. Stateless: a sequence cut off at the line's end is an error, not a
// state kept for bytes that never come.
QStringDecoder Utf8Decoder()
{
    return QStringDecoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
}

bool IsUtf8(std::span<const std::string> lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
        QStringDecoder decoder = Utf8Decoder();
        [[maybe_unused]] const QString text = decoder.decode(Utf8Bytes(line));
        return !decoder.hasError();
    });
}

} // namespace

TFileText DecodeFileLines(std::span<const std::string> lines)
{
    const TTextEncoding encoding = IsUtf8(lines) ? TTextEncoding::Utf8 : TTextEncoding::Latin1;
    return {DecodeFileLines(lines, encoding), encoding};
}

QStringList DecodeFileLines(std::span<const std::string> lines, TTextEncoding encoding)
{
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        switch (encoding) {
        case TTextEncoding::Utf8:
            decoded.push_back(Utf8Decoder().decode(Utf8Bytes(line)));
            break;
        case TTextEncoding::Latin1:
            decoded.push_back(QString::fromLatin1(Utf8Bytes(line)));
            break;
        }
    }
    return decoded;
}

TEncodedLines EncodeFileLines(const QStringList& lines, TTextEncoding preferred)
{
    TEncodedLines encoded;
    encoded.Encoding
        = preferred == TTextEncoding::Latin1 && std::all_of(lines.begin(), lines.end(), FitsLatin1)
        ? TTextEncoding::Latin1
        : TTextEncoding::Utf8;
    encoded.Lines.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        switch (encoded.Encoding) {
        case TTextEncoding::Utf8:
            encoded.Lines.push_back(StdString(line.toUtf8()));
            break;
        case TTextEncoding::Latin1:
            encoded.Lines.push_back(StdString(line.toLatin1()));
            break;
        }
    }
    return encoded;
}

QStringList InputPaneExtent(const QPlainTextEdit& pane)
{
    QStringList lines;
    // QTextBlock::text, not toPlainText: the latter turns no-break spaces into spaces.
    // The blocks are walked in order; a block past the last one is invalid and reads
    // as the empty text.
    QTextBlock block = pane.document()->begin();
    ScannedLineCount([&](int64_t) {
        lines.push_back(block.isValid() ? block.text() : QString());
        block = block.next();
        return lines.back().isEmpty();
    });
    lines.pop_back();
    return lines;
}

std::vector<std::string> Utf8Lines(const QStringList& lines)
{
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        utf8.push_back(StdString(line.toUtf8()));
    return utf8;
}

std::vector<std::string> InputPaneUtf8Extent(const QPlainTextEdit& pane)
{
    // The raw text divides the blocks by U+2029 and changes nothing else (no-break
    // spaces stay, as in QTextBlock::text).
    const QByteArray text = pane.document()->toRawText().toUtf8();
    constexpr std::string_view Separator = "\xE2\x80\xA9"; // U+2029 in UTF-8
    const std::string_view all(text.constData(), static_cast<std::size_t>(text.size()));
    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= all.size();) {
        const std::size_t end = std::min(all.find(Separator, from), all.size());
        if (end == from)
            break; // the first empty line
        lines.emplace_back(all.substr(from, end - from));
        from = end + Separator.size();
    }
    return lines;
}

void SetInputPaneLines(QPlainTextEdit& pane, const QStringList& lines)
{
    pane.setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<std::string> OutputPaneExtent(const TOutputView& pane)
{
    std::vector<std::string> lines;
    ScannedLineCount([&](int64_t n) {
        lines.push_back(StdString(pane.Line(n).toUtf8()));
        return lines.back().empty();
    });
    lines.pop_back();
    return lines;
}

void AppendFileLines(TOutputView& pane, std::span<const std::string> lines)
{
    // A UTF-8 file goes in as it stands, byte for byte.
    if (IsUtf8(lines)) {
        for (const std::string& line : lines)
            pane.AppendLine(Utf8Bytes(line));
        return;
    }
    for (const std::string& line : lines)
        pane.AppendLine(QString::fromLatin1(Utf8Bytes(line)).toUtf8());
}

void AppendUtf8Line(TOutputView& pane, std::string_view line) { pane.AppendLine(Utf8Bytes(line)); }

std::string LocalFileName(const QString& path) { return StdString(QFile::encodeName(path)); }

std::filesystem::path LocalFolder(const QString& path) { return std::filesystem::path(LocalFileName(path)); }

QByteArrayView Utf8Bytes(std::string_view text)
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(Utf8Bytes(text)); }

std::string ToUtf8(const QString& text) { return StdString(text.toUtf8()); }

} // namespace kindra
