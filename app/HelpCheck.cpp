/*
 * Presses the form's two help commands in turn and judges each by its effects: the lines the
 * output pane gained and the text of any message box. The dialog runner must be in place before
 * the first press, as it answers the box and keeps its text.
 */
#include "app/HelpCheck.h"

#include "app/CommandLine.h"

#include "files/HelpText.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"

#include <QMessageBox>

#include <cstdio>
#include <string>

namespace kindra::app {

int CheckHelpTexts(TMainForm& form)
{
    QString boxText;
    form.SetDialogRunner([&](QDialog& dialog) {
        // The help commands run no dialog but the error box.
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            boxText = box->text();
        return static_cast<int>(QMessageBox::Ok);
    });
    const auto* pane = form.findChild<TOutputView*>(QStringLiteral("OutMemo"));
    if (pane == nullptr) {
        std::fputs("kindra: the window has no output pane\n", stderr);
        return 1;
    }

    struct TCommand {
        std::string_view File;
        void (TMainForm::*Press)();
    };
    std::string report;
    bool allFound = true;
    for (const TCommand& command :
         {TCommand {CommandsHelpFile, &TMainForm::CommandsClick}, TCommand {ErrorsHelpFile, &TMainForm::ErrorsClick}}) {
        // Otherwise the first command's error would count against the second.
        boxText.clear();
        const int64_t before = pane->LineCount();
        (form.*command.Press)();
        // Only the growth counts, as the pane may already hold lines: from 10 to 67 gives 57.
        const int64_t lines = pane->LineCount() - before;
        if (boxText.isEmpty() && lines > 0) {
            report += std::string(command.File) + ": " + std::to_string(lines) + " lines\n";
        } else {
            const QString problem = boxText.isEmpty() ? QStringLiteral("no lines.") : boxText;
            std::fprintf(stderr, "kindra: %s: %s\n", std::string(command.File).c_str(), qPrintable(problem));
            allFound = false;
        }
    }
    // Texts that were found are printed even when the other is missing; a failed write also makes
    // the status 1.
    const int written = PrintText(report);
    return allFound ? written : 1;
}

} // namespace kindra::app
