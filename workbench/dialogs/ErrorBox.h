#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include <string>

class QWidget;

namespace kindra {

// The standard error box of a failed file or printer operation: "Kindra", an error icon,
// the message with its full stop, and OK, over `parent`. Every file and printer command
// reports its first failure here and ends; nothing done before the failure is undone
// (the commands are built so that nothing of the user's text is lost by then).
void ShowErrorBox(QWidget& parent, const TDialogRunner& runDialog, const std::string& message);

} // namespace kindra
