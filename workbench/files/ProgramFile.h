#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include "interpreter/ProgramBytes.h"

#include <QString>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QWidget;

namespace kindra {

class TFileDialogOnDemand;
class TRecoveryKeeper;

// The input pane's program as a file: what Open loads into the pane and Save writes from
// it, the question before a changed program is closed, and the encoding and byte order
// mark the program came with, which Save and Normalize give back (see
// workbench/text/QtText.h). Keeps the recovery copy of the changed program, named after
// its file. Failures are reported in the error box over the window.
class TProgramFile {
public:
    TProgramFile(QWidget& window, QPlainTextEdit& pane, const TDialogRunner& runDialog, TFileDialogOnDemand& openDialog,
        TFileDialogOnDemand& saveDialog);
    ~TProgramFile();
    TProgramFile(const TProgramFile&) = delete;
    TProgramFile& operator=(const TProgramFile&) = delete;

    // Open: the dialog, then the file it accepted.
    void Open();
    // Loads the file `path` into the pane as one edit; the pane stays as it was when the
    // file cannot be read or would not fit into memory.
    void Load(const QString& path);
    // Save: the dialog, then the pane's lines up to its first empty line; true once the
    // program is saved.
    bool Save();
    // Whether the window may close without losing the program: asks "Save the
    // program?" when the pane holds a changed program.
    bool MayBeClosed();
    // New has emptied the pane: a program typed now has no byte order mark to keep.
    void Emptied() { m_ByteOrderMark = false; }

    // The encoding the pane is written in (the file's, while every character fits).
    TTextEncoding Encoding() const { return m_Latin1 ? TTextEncoding::Latin1 : TTextEncoding::Utf8; }
    TRecoveryKeeper& Recovery() { return *m_Recovery; }
    // Called with the file's name each time a file is loaded into the pane or the
    // program is saved (the recent files).
    void SetNamedHook(std::function<void(const QString& path)> named) { m_Named = std::move(named); }

private:
    void ShowError(const std::string& message);

    QWidget& m_Window;
    QPlainTextEdit& m_Pane;
    const TDialogRunner& m_RunDialog;
    TFileDialogOnDemand& m_OpenDialog;
    TFileDialogOnDemand& m_SaveDialog;
    // The program came from a file that was not UTF-8, or that began with a byte order
    // mark.
    bool m_Latin1 = false;
    bool m_ByteOrderMark = false;
    std::unique_ptr<TRecoveryKeeper> m_Recovery;
    std::function<void(const QString& path)> m_Named;
};

} // namespace kindra
