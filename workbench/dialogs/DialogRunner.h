#pragma once

#include <functional>

class QDialog;

namespace kindra {

// How the window runs a dialog: modally for a person, or answered by a test in the
// person's place. Returns QDialog::Accepted, QDialog::Rejected or the button pressed.
// The window's features hold a reference to the window's runner, so that a runner set
// after they were made is the one they use.
using TDialogRunner = std::function<int(QDialog&)>;

// The window's own runner: the dialog modally, then the keyboard back in the window
// and the control that had it before.
int RunModal(QDialog& dialog);

} // namespace kindra
