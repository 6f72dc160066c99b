#include "workbench/MainForm.h"

#include "workbench/PaneText.h"

#include "files/FileError.h"
#include "files/Normalizer.h"

#include <QPlainTextEdit>

namespace kindra {

void TMainForm::NormalizeClick()
{
    // The scratch file holds the pane's own bytes: its lines go out in the encoding the
    // pane is saved in and come back in that same encoding, so nothing is converted.
    const TEncodedLines program = EncodeFileLines(
        InputPaneExtent(*InMemo), m_InputIsLatin1 ? TTextEncoding::Latin1 : TTextEncoding::Utf8);
    // An empty folder: "normal.di" by its bare name, in the current working directory.
    const TNormalizeResult result = NormalizeThroughScratchFile(std::filesystem::path(), program.Lines);
    if (!result.Ok) {
        // Whatever step failed, the pane has not been touched yet.
        ShowErrorBox(FileErrorMessage(result.ErrorNumber));
        return;
    }
    SetInputPaneLines(*InMemo, DecodeFileLines(result.Lines, program.Encoding));
}

} // namespace kindra
