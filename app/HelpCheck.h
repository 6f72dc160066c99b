#pragma once

namespace kindra {
class TMainForm;
}

namespace kindra::app {

// kindra --check-help: presses Commands and Errors on `form` as a person would, with
// whatever error box they show answered in the person's place, and prints one line
// per help text: "command.li: 57 lines", or the error box's message on standard error
// ("kindra: command.li: File not found."). Returns the exit status: 0 when both texts
// were appended, 1 otherwise.
//
// It shows whether this program, started from this folder, finds its help texts: the
// check that an installed copy is complete, without a person and without a display.
int CheckHelpTexts(TMainForm& form);

} // namespace kindra::app
