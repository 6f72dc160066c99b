#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include <QString>

#include <filesystem>
#include <string_view>
#include <vector>

class QWidget;

namespace kindra {

class TFileDialogOnDemand;
class TOutputView;

// The output pane's files: the log it saves, and the help texts and the About block it
// shows. Failures are reported in the error box over the window.
class TOutputFiles {
public:
    // `programFolder` is where the help texts are looked for after the working
    // directory (empty: the folder of the running program); held by reference, as the
    // window may be told another one later.
    TOutputFiles(QWidget& window, TOutputView& pane, const TDialogRunner& runDialog, TFileDialogOnDemand& saveDialog,
        const QString& programFolder);

    // Save of the output pane: the dialog, then the pane's lines up to its first empty
    // line, read from the pane one by one.
    void Save();
    // Appends the help text `name` (command.li, error.li) to the pane.
    void AppendHelpText(std::string_view name);
    void AppendAbout();
    // Where the help texts are looked for, in order.
    std::vector<std::filesystem::path> HelpFolders() const;

private:
    void ShowError(const std::string& message);

    QWidget& m_Window;
    TOutputView& m_Pane;
    const TDialogRunner& m_RunDialog;
    TFileDialogOnDemand& m_SaveDialog;
    const QString& m_ProgramFolder;
};

} // namespace kindra
