#include "workbench/print/Printout.h"

#include "workbench/print/FixedPitchFont.h"

#include "files/FileError.h"
#include "workbench/print/LinePrinter.h"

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

} // namespace

QFont PrintFont()
{
    QFont font = CourierNewFace();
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

} // namespace kindra
