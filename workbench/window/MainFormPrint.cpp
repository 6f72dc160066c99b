#include "workbench/window/MainForm.h"

#include "workbench/dialogs/FontDialog.h"
#include "workbench/panes/PaneText.h"

#include "files/FixedTexts.h"
#include "workbench/print/Printout.h"

#include <QPlainTextEdit>

#include <new>

namespace kindra {

// The printout takes a copy of the pane's lines; a log too large for the memory left
// to copy is said so, not an abort.
void TMainForm::PrintInClick()
{
    try {
        PrintPrintout(TPrintedPane::Program, Utf8Lines(InputPaneExtent(*InMemo)));
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to print the program");
    }
}

void TMainForm::PrintOutClick()
{
    try {
        PrintPrintout(TPrintedPane::Log, OutputPaneExtent(*OutMemo));
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to print the log");
    }
}

void TMainForm::PrintPrintout(TPrintedPane pane, std::span<const std::string> lines)
{
    const QFont font = FontDialogPrint->SelectedFont();
    const std::string failure
        = PrintPane ? PrintPane(pane, lines, font) : PrintOnDefaultPrinter(pane, lines, font);
    if (!failure.empty())
        ShowErrorBox(failure);
}

} // namespace kindra
