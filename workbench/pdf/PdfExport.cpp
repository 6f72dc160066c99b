#include "workbench/pdf/PdfExport.h"

#include "workbench/dialogs/ErrorBox.h"
#include "workbench/files/SaveChoice.h"
#include "workbench/print/Printout.h"

#include "files/FileError.h"
#include "files/TextFile.h"

#include <QBuffer>

#include <string_view>

namespace kindra {

TPdfExport::TPdfExport(QWidget& window, const TDialogRunner& runDialog)
    : m_Window(window)
    , m_RunDialog(runDialog)
{
}

bool TPdfExport::Save(TFileDialog& dialog, TPrintedPane pane, std::span<const std::string> paneLines, const QFont& font)
{
    // "sheet.PDF" keeps its name; "sheet" becomes "sheet.pdf".
    std::string name;
    if (!ChooseSaveName(m_Window, m_RunDialog, dialog, ".pdf", name, TExtensionCase::Any))
        return false;
    // The whole document is made before the file is touched, so that a failure on the
    // way leaves an earlier file of that name as it was.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    if (const std::string failure = WritePdfPrintout(document, pane, paneLines, font); !failure.empty()) {
        ShowErrorBox(m_Window, m_RunDialog, failure);
        return false;
    }
    const QByteArray& bytes = document.buffer();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (const int error = SaveFileBytes(name, view)) {
        ShowErrorBox(m_Window, m_RunDialog, FileErrorMessage(error));
        return false;
    }
    return true;
}

} // namespace kindra
