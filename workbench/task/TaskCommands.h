#pragma once

#include "workbench/dialogs/DialogRunner.h"

#include "tasks/Task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QPlainTextEdit;
class QWidget;

namespace kindra {

class TFileDialogOnDemand;
class TTaskWindow;

// A teacher's task in the window: "Open task..." reads a task file (*.kdt), shows it in
// the Task window and loads its starter program into the input pane when the pane is
// empty or the learner agrees; "Check my solution" runs every case on the program in
// the input pane, each in an interpreter of its own on a worker thread, so that the
// window's own run, log and kept cells are untouched and the window stays alive, and
// shows the results in the Task window.
class TTaskCommands : public QObject {
    Q_OBJECT
public:
    struct THooks {
        // The input pane's lines up to its first empty line, as UTF-8: what Execute runs.
        std::function<std::vector<std::string>()> ProgramLines;
        // Replaces the input pane's program as one edit (the starter).
        std::function<void(const std::vector<std::string>& lines)> SetProgram;
        std::function<void(const std::string& message)> ReportFailure;
        // Shows a secondary window as the main window shows its others.
        std::function<void(QWidget& window)> ShowWindow;
    };

    TTaskCommands(QWidget& window, const TDialogRunner& runDialog, THooks hooks);
    ~TTaskCommands() override;

    // The commands, with their keys, for the main window to wire and to lock.
    QAction& OpenAction() const { return *m_Open; }
    QAction& CheckAction() const { return *m_Check; }
    TTaskWindow& Window() const { return *m_Window; }

    void Open();
    void Load(const QString& path);
    void Check();
    // A check's cases are running.
    bool Checking() const { return m_Checking; }
    // Locked with the input pane during a walk or a long run.
    void SetLocked(bool locked);

private:
    QWidget& m_MainWindow;
    const TDialogRunner& m_RunDialog;
    THooks m_Hooks;
    QAction* m_Open = nullptr;
    QAction* m_Check = nullptr;
    std::unique_ptr<TFileDialogOnDemand> m_Dialog;
    TTaskWindow* m_Window = nullptr;
    std::optional<TTask> m_Task;
    bool m_Checking = false;
};

} // namespace kindra
