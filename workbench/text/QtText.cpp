#include "workbench/text/QtText.h"

#include "interpreter/ProgramText.h"

#include <QFile>
#include <QStringDecoder>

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

// UTF-8 as characters, each line with a decoder of its own: a line break never falls
// inside a character, so nothing is carried from one line to the next. A byte order
// mark (or a zero-width no-break space at the start of any line) stays in the text, so
// that saving writes it back; QString::fromUtf8 would drop it. Stateless: a sequence cut
// off at the line's end is an error, not a state kept for bytes that never come.
QString LineFromUtf8(std::string_view line)
{
    // Most program lines are ASCII, which is the same in Latin-1 and needs no decoder.
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(Utf8Bytes(line));
}

} // namespace

TFileText DecodeFileLines(std::span<const std::string> lines)
{
    const TTextEncoding encoding = ProgramEncoding(lines);
    return {DecodeFileLines(lines, encoding), encoding};
}

QStringList DecodeFileLines(std::span<const std::string> lines, TTextEncoding encoding)
{
    // Latin-1 becomes UTF-8 by the core's conversion, the one kindra-cli uses.
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        switch (encoding) {
        case TTextEncoding::Utf8: decoded.push_back(LineFromUtf8(line)); break;
        case TTextEncoding::Latin1: decoded.push_back(LineFromUtf8(Latin1ToUtf8(line))); break;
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

std::vector<std::string> Utf8Lines(const QStringList& lines)
{
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        utf8.push_back(StdString(line.toUtf8()));
    return utf8;
}

std::string LocalFileName(const QString& path) { return StdString(QFile::encodeName(path)); }

std::filesystem::path LocalFolder(const QString& path) { return std::filesystem::path(LocalFileName(path)); }

QString ShownFileName(std::string_view localName)
{
    return QFile::decodeName(QByteArray(localName.data(), static_cast<qsizetype>(localName.size())));
}

std::string_view Utf8View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArrayView Utf8Bytes(std::string_view text)
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(Utf8Bytes(text)); }

std::string ToUtf8(const QString& text) { return StdString(text.toUtf8()); }

} // namespace kindra
