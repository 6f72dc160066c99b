#pragma once

#include "files/FixedTexts.h"

#include <QFont>

#include <span>
#include <string>

class QIODevice;
class QPrinter;

namespace kindra {

// The print font: "Courier New" at 10 points. Where that face is missing, the style hint
// and fixed pitch make the fallback a monospaced face, so columns stay columns.
QFont PrintFont();

// Prints the printout of a pane (its lines as PrintoutLines gives them) as one job on
// `printer`, through TLinePrinter, titled "Kindra program" or "Kindra log". Returns the
// failure's message without its full stop, empty when the job went through.
std::string PrintPrintout(QPrinter& printer, TPrintedPane pane, std::span<const std::string> paneLines,
                          const QFont& font = PrintFont());

// The same on the system's default printer, at once and with no dialog. Without a
// default printer nothing is printed and the message is NoDefaultPrinterMessage.
std::string PrintOnDefaultPrinter(TPrintedPane pane, std::span<const std::string> paneLines,
                                  const QFont& font = PrintFont());

// The same printout as a PDF document written into `device` (open for writing): the
// rows and pages a printer would print, on A4 paper, or on Letter where the locale
// measures in inches. Returns the failure's message, empty when it was written whole.
std::string WritePdfPrintout(QIODevice& device, TPrintedPane pane, std::span<const std::string> paneLines,
                             const QFont& font = PrintFont());

} // namespace kindra
