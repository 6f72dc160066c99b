#include "workbench/files/OutputFiles.h"

#include "workbench/dialogs/ErrorBox.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/files/SaveChoice.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"

#include "files/FileError.h"
#include "files/FixedTexts.h"
#include "files/HelpText.h"
#include "files/SaveName.h"
#include "files/TextFile.h"
#include "interpreter/ProgramText.h"

#include <QCoreApplication>

#include <new>

namespace kindra {

TOutputFiles::TOutputFiles(QWidget& window, TOutputView& pane, const TDialogRunner& runDialog,
    TFileDialogOnDemand& saveDialog, const QString& programFolder)
    : m_Window(window)
    , m_Pane(pane)
    , m_RunDialog(runDialog)
    , m_SaveDialog(saveDialog)
    , m_ProgramFolder(programFolder)
{
}

void TOutputFiles::ShowError(const std::string& message) { ShowErrorBox(m_Window, m_RunDialog, message); }

void TOutputFiles::Save()
{
    std::string name;
    if (!ChooseSaveName(m_Window, m_RunDialog, m_SaveDialog.Dialog(), LogFileExtension, name))
        return;
    try {
        // Line by line from the pane, which may hold hundreds of megabytes: no copy of it
        // is made.
        int64_t n = 0;
        const int error = SaveTextFileFrom(name, [&](std::string& line) {
            if (n >= m_Pane.LineCount())
                return false;
            line = ToUtf8(m_Pane.Line(n++));
            // The extent ends at the pane's first empty line.
            return !EndsScan(line);
        });
        if (error != 0)
            ShowError(FileErrorMessage(error));
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to save the log");
    }
}

std::vector<std::filesystem::path> TOutputFiles::HelpFolders() const
{
    // The working directory is searched by the bare name (an empty folder path), as the
    // user's own help texts stand beside their programs; then the program's copy. The
    // help commands and the explanations of the codes look here alike.
    const QString programFolder
        = m_ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_ProgramFolder;
    return HelpTextFolders(std::filesystem::path(), LocalFolder(programFolder));
}

void TOutputFiles::AppendHelpText(std::string_view name)
{
    const std::vector<std::filesystem::path> folders = HelpFolders();
    try {
        const TTextReadResult text = ReadHelpText(name, folders);
        if (!text.Ok) {
            ShowError(FileErrorMessage(text.ErrorNumber));
            return;
        }
        // The pane keeps each line's bytes and where it starts; appending must not run
        // out of memory halfway through the text.
        std::size_t bytes = 0;
        for (const std::string& line : text.Lines)
            bytes += line.size() * 2 + 16;
        if (!HasRoomFor(bytes))
            throw std::bad_alloc();
        AppendFileLines(m_Pane, text.Lines);
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to read the help text");
    }
    m_Pane.Sync();
}

void TOutputFiles::AppendAbout()
{
    for (const std::string_view line : AboutLines())
        AppendUtf8Line(m_Pane, line);
    m_Pane.Sync();
}

} // namespace kindra
