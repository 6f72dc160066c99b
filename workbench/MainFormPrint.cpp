/*
 * Prints the program or the log: both commands pass their pane's lines to one routine, which uses
 * PrintPane when it is set and the default printer otherwise.
 */
#include "workbench/MainForm.h"

#include "workbench/FontDialog.h"
#include "workbench/PaneText.h"

#include "files/FixedTexts.h"
#include "workbench/print/Printout.h"

#include <QPlainTextEdit>

namespace kindra {

void TMainForm::PrintInClick() { PrintPrintout(TPrintedPane::Program, Utf8Lines(InputPaneExtent(*InMemo))); }

void TMainForm::PrintOutClick() { PrintPrintout(TPrintedPane::Log, OutputPaneExtent(*OutMemo)); }

// The span owns nothing, so the caller's strings must outlive this call.
void TMainForm::PrintPrintout(TPrintedPane pane, std::span<const std::string> lines)
{
    const QFont font = FontDialogPrint->SelectedFont();
    const std::string failure
        = PrintPane ? PrintPane(pane, lines, font) : PrintOnDefaultPrinter(pane, lines, font);
    // An empty text means success.
    if (!failure.empty())
        ShowErrorBox(failure);
}

} // namespace kindra
