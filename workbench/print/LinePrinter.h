#pragma once

#include <QFont>
#include <QMarginsF>

#include <span>
#include <string>

class QPagedPaintDevice;

namespace kindra {

// The messages of a print job that fails after the printer was chosen, without the
// closing full stop (the error box adds it).
inline constexpr const char* PrintStartFailedMessage = "The printer could not start the print job";
inline constexpr const char* PrintFailedMessage = "The print job could not be completed";

// A text device on a printer, or on any paged device such as a PDF writer: one job, each
// line printed below the one before from the top of a page, a full page continuing on
// the next.
//
// Page layout:
// - Margins of PageMarginsMm (wider on the left, where a printout is punched or bound);
//   a printer that cannot print that close to the edge keeps its own minimum.
// - Every row is one line spacing of the font below the one before; the spacing does not
//   depend on the characters of the row, so a page always holds the same number of rows.
// - A line wider than the page is wrapped, never cut: it continues on as many rows as it
//   needs, each filled to the right margin, broken between any two characters. Nothing is
//   dropped and no hyphen or marker is added, so joining the rows gives the line back;
//   with a fixed-pitch font every row but the last holds the same number of characters.
//   Example, with room for 10 characters: "abcdefghijklmnopqrstuvw" prints as the rows
//   "abcdefghij", "klmnopqrst", "uvw". Breaking at word boundaries instead would shift the
//   columns of the fixed-position lines the language is made of.
// - A tab stands for the blanks up to the next stop every 8 columns.
// - A row taller than the whole page (an absurd font size) gets a page of its own and
//   printing goes on; there is no loop that waits for a row to fit.
// - Text is black: paper is white, whatever colour the window shows its print font in.
class TLinePrinter {
public:
    static constexpr QMarginsF PageMarginsMm{20.0, 15.0, 15.0, 15.0};

    // A font sized in pixels, as the window's font dialogs hold it, prints at the size a
    // screen of 96 pixels to the inch shows it: 13 pixels print at 9.75 points. The device
    // must not be painted on yet; its margins are set when Print starts the job.
    TLinePrinter(QPagedPaintDevice& device, const QFont& font);

    // Prints `lines` (UTF-8; an invalid byte prints as a replacement character) as one
    // job: opening the device starts it, closing it ends it. Returns the first failure's
    // message, empty when the job went through; a failure leaves what was printed before
    // it.
    std::string Print(std::span<const std::string> lines);

private:
    QPagedPaintDevice& m_Device;
    QFont m_Font;
};

} // namespace kindra
