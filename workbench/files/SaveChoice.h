#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include <string>
#include <string_view>

class QWidget;

namespace kindra {

class TFileDialog;

// Every save of the window (the program, the log, the trace's table, the flowchart's
// drawings) chooses its file here: runs `dialog` until it is cancelled or gives a name
// that may be written, `name` with the extension added, asked about over `parent`
// ("... already exists. Do you want to replace it?") when it names an existing file or a
// link to one. False when the person cancelled. The extension is added as a program's
// or a log's is (files/SaveName.h); with `anyCase`, a name that ends with it in other
// letters ("sheet.SVG") keeps it as it is.
enum class TExtensionCase { Exact, Any };
bool ChooseSaveName(QWidget& parent, const TDialogRunner& runDialog, TFileDialog& dialog,
    std::string_view extension, std::string& name, TExtensionCase extensionCase = TExtensionCase::Exact);

} // namespace kindra
