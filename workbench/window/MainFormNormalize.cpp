#include "workbench/window/MainForm.h"

#include "workbench/panes/PaneText.h"
#include "workbench/files/ProgramFile.h"

#include "files/FileError.h"
#include "files/Normalizer.h"

#include <QPlainTextEdit>

#include <new>

namespace kindra {

void TMainForm::NormalizeClick()
{
    try {
        // The scratch file holds the pane's own bytes: its lines go out in the encoding
        // the pane is saved in and come back in that same encoding, so nothing is
        // converted.
        const TEncodedLines program = EncodeFileLines(InputPaneExtent(*InMemo), m_ProgramFile->Encoding());
        // An empty folder: "normal.di" by its bare name, in the current working directory.
        const TNormalizeResult result = NormalizeThroughScratchFile(std::filesystem::path(), program.Lines);
        if (!result.Ok) {
            // Whatever step failed, the pane has not been touched yet.
            ShowErrorBox(FileErrorMessage(result.ErrorNumber));
            return;
        }
        const QStringList lines = DecodeFileLines(result.Lines, program.Encoding);
        if (!HasRoomFor(PaneCostOf(lines)))
            throw std::bad_alloc();
        // One edit, which Undo takes back as a whole; the program counts as changed.
        SetInputPaneLines(*InMemo, lines);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to normalize the program");
    }
}

} // namespace kindra
