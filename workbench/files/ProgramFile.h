#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include "files/FileStamp.h"
#include "interpreter/ProgramBytes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;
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
//
// It remembers the file the program was last opened from or saved to: Save proposes
// its name and folder (after New, the folder alone). Another program that changes that
// file meanwhile is noticed when the window is activated, when the file's folder tells
// of a write while the window is active, and before Save replaces the file: the learner
// is asked whether to reload it (one edit, which Undo takes back) and, having kept the
// pane's text, asked again before Save writes over the other program's. Nothing is
// asked while a walk or a run holds the pane, nor while a dialog is open; the question
// waits for the next activation.
class TProgramFile : public QObject {
    Q_OBJECT
public:
    TProgramFile(QWidget& window, QPlainTextEdit& pane, const TDialogRunner& runDialog, TFileDialogOnDemand& openDialog,
        TFileDialogOnDemand& saveDialog);
    ~TProgramFile() override;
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
    // New has emptied the pane: a program typed now has no byte order mark to keep, and
    // no file yet.
    void Emptied();
    // The file the program was last opened from or saved to; empty when none, or after
    // New.
    QString FileName() const { return m_Path; }
    // Asks "changed on disk: reload?" when the file was changed by another program since
    // it was read or written here, or since the learner last kept the pane's text over
    // such a change; does nothing while it may not ask (see above).
    void CheckDisk();

    // The encoding the pane is written in (the file's, while every character fits).
    TTextEncoding Encoding() const { return m_Latin1 ? TTextEncoding::Latin1 : TTextEncoding::Utf8; }
    TRecoveryKeeper& Recovery() { return *m_Recovery; }
    // Called with the file's name each time a file is loaded into the pane or the
    // program is saved (the recent files).
    void SetNamedHook(std::function<void(const QString& path)> named) { m_Named = std::move(named); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowError(const std::string& message);
    // Reads the file into the pane as one edit; false (and the pane as it was) when it
    // could not be read.
    bool ReadIntoPane(const QString& path);
    void Remember(const QString& path, const TFileStamp& stamp);
    void Watch();
    // Before Save writes `name`: true unless it is the program's file, changed on disk
    // since, and the learner chooses not to replace it.
    bool MayReplace(const std::string& name);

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
    QString m_Path;
    QString m_Folder; // the folder of the last file, kept after New
    TFileStamp m_Stamp; // the file as it was read or written here
    TFileStamp m_Kept; // a change the learner chose not to reload
    bool m_Busy = false; // inside Open, Save or a question: no other question now
    QFileSystemWatcher* m_Watcher = nullptr;
};

} // namespace kindra
