#include "MainForm.h"

namespace kindra {

// The commands that stand in the tool bars with their hints and glyphs but whose work
// has not been written yet: opening, saving and printing the panes, normalizing, the
// step-by-step walk and the help texts. Each does nothing until then.

void TMainForm::OpenInClick() { }
void TMainForm::SaveInClick() { }
void TMainForm::PrintInClick() { }
void TMainForm::SaveOutClick() { }
void TMainForm::PrintOutClick() { }
void TMainForm::NormalizeClick() { }
void TMainForm::CommandsClick() { }
void TMainForm::ErrorsClick() { }
void TMainForm::AboutClick() { }

} // namespace kindra
