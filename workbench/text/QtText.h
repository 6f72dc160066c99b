#pragma once

#include "interpreter/ProgramBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The core and the commands on files, the printer and the normalizer work on bytes
// (std::string); the panes hold Qt's characters. The interpreter's adapter
// (TWorkbenchHost), the window's commands and its other windows convert through the
// functions below, the one place where the core's text and Qt's meet.
//
// A file's lines become characters by the core's rule (interpreter/ProgramBytes.h):
// valid UTF-8 throughout as it stands, any other file as Latin-1. kindra-cli and the
// flowchart read program files by the same rule, so that each sees the program the
// input pane shows. Saving gives back the file's bytes:
// - the input pane is written back in the encoding it was read in: as Latin-1 when it
//   came from a Latin-1 file and every character still fits into one byte, else as
//   UTF-8 (a character typed since that Latin-1 cannot hold is never lost);
// - the output pane holds UTF-8 (the log and the help texts) and is written as such.
// The decision is taken for a whole file, never line by line, so a file is never
// written half in one encoding and half in the other.
//
//   bytes 76 E9 74 ("v", Latin-1 e acute, "t")   -> read as Latin-1: "vet" with an e acute
//                                                 -> saved again as 76 E9 74
//   bytes 76 C3 A9 74 (the same, in UTF-8)        -> read as UTF-8, saved as 76 C3 A9 74
struct TFileText {
    QStringList Lines;
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

struct TEncodedLines {
    std::vector<std::string> Lines;
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

// A file's lines as characters, in the encoding the rule above picks for them.
TFileText DecodeFileLines(std::span<const std::string> lines);
// A file's lines as characters in a known encoding: the normalizer's scratch file comes
// back in the encoding it was written in, whatever its tokens look like.
QStringList DecodeFileLines(std::span<const std::string> lines, TTextEncoding encoding);
// Characters as a file's lines: in `preferred` when it is Latin-1 and every character
// fits, else in UTF-8; the result says which.
TEncodedLines EncodeFileLines(const QStringList& lines, TTextEncoding preferred);

// Lines as UTF-8, as the printer takes them.
std::vector<std::string> Utf8Lines(const QStringList& lines);

// A path from a dialog as the file system takes it (Qt's local 8-bit file name
// encoding), and back.
std::string LocalFileName(const QString& path);
std::filesystem::path LocalFolder(const QString& path);
// A file name as the file system holds it (bytes), as a dialog or a message shows it.
QString ShownFileName(std::string_view localName);

// The core's text (UTF-8: log lines, program lines, messages of the files library) and
// Qt's characters, both ways.
QByteArrayView Utf8Bytes(std::string_view text);
QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);
// The UTF-8 bytes a Qt container holds (the output pane's store, a file's contents), as
// the core reads them; valid while `bytes` lives and is not changed.
std::string_view Utf8View(const QByteArray& bytes);

} // namespace kindra
