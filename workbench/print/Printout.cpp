/*
 * Readies a paged device for a pane's printout and hands it to TLinePrinter with the lines from
 * PrintoutLines. Printer and PDF differ only in how the device is set up, so their rows are laid
 * out by the same code. Titles and page settings come before Print, which starts the job.
 */
#include "workbench/print/Printout.h"

#include "workbench/print/FixedPitchFont.h"

#include "files/FileError.h"
#include "workbench/print/LinePrinter.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kindra {
namespace {

// The job's title, as a printer queue lists it.
QString JobTitle(TPrintedPane pane)
{
    switch (pane) {
    case TPrintedPane::Program: return QStringLiteral("Kindra program");
    case TPrintedPane::Log: return QStringLiteral("Kindra log");
    }
    return {};
}

// The resolution of a printer in high resolution, so that a PDF lays its rows out as
// a printed page does.
constexpr int PdfDotsPerInch = 1200;

} // namespace

QFont PrintFont()
{
    QFont font = CourierNewFace();
    // Sized in points, so TLinePrinter takes it as it is; only a font sized in pixels is converted
    // there.
    font.setPointSize(10);
    return font;
}

std::string PrintPrintout(QPrinter& printer, TPrintedPane pane, std::span<const std::string> paneLines,
                          const QFont& font)
{
    printer.setDocName(JobTitle(pane));
    return TLinePrinter(printer, font).Print(PrintoutLines(pane, paneLines));
}

std::string PrintOnDefaultPrinter(TPrintedPane pane, std::span<const std::string> paneLines, const QFont& font)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return NoDefaultPrinterMessage;
    QPrinter printer(info, QPrinter::HighResolution);
    return PrintPrintout(printer, pane, paneLines, font);
}

std::string WritePdfPrintout(QIODevice& device, TPrintedPane pane, std::span<const std::string> paneLines,
                             const QFont& font)
{
    QPdfWriter writer(&device);
    // TLinePrinter measures in these dots: a 10-point font is 10 / 72 * 1200, about 167 dots.
    writer.setResolution(PdfDotsPerInch);
    // Only the US system gets Letter; the UK's imperial one gets A4.
    writer.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                             : QPageSize::A4));
    writer.setTitle(JobTitle(pane));
    writer.setCreator(QStringLiteral("Kindra"));
    return TLinePrinter(writer, font).Print(PrintoutLines(pane, paneLines));
}

} // namespace kindra
