#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include "files/FixedTexts.h"

#include <QFont>

#include <span>
#include <string>

class QWidget;

namespace kindra {

class TFileDialog;

// "Save as PDF" of a pane: the printout that Print sends to the printer (the same
// lines, font, rows and pages), as a PDF document in a file the person chooses. The
// name goes through the one save's choice with its question before a file is
// replaced, and the bytes through the safe save; Cancel writes nothing, and a failure
// is reported in the error box over the window.
class TPdfExport {
public:
    TPdfExport(QWidget& window, const TDialogRunner& runDialog);

    // Runs `dialog`, then writes the printout of `paneLines` (UTF-8, the pane's extent)
    // into the file chosen; true once it is written.
    bool Save(TFileDialog& dialog, TPrintedPane pane, std::span<const std::string> paneLines, const QFont& font);

private:
    QWidget& m_Window;
    const TDialogRunner& m_RunDialog;
};

} // namespace kindra
