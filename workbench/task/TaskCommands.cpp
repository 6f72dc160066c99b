#include "workbench/task/TaskCommands.h"

#include "workbench/dialogs/FileDialog.h"
#include "workbench/task/TaskWindow.h"
#include "workbench/text/QtText.h"
#include "workbench/widgets/CommandAction.h"

#include "tasks/Grade.h"

#include <QAction>
#include <QMessageBox>
#include <QThread>

#include <memory>
#include <new>

namespace kindra {
namespace {

// What one check works on and gives back, shared by the worker and the window: the
// window may be gone when the worker ends.
struct TCheckJob {
    TTask Task;
    std::vector<std::string> Program;
    TProgramResult Result;
    bool OutOfMemory = false;
};

} // namespace

TTaskCommands::TTaskCommands(QWidget& window, const TDialogRunner& runDialog, THooks hooks)
    : QObject(&window)
    , m_MainWindow(window)
    , m_RunDialog(runDialog)
    , m_Hooks(std::move(hooks))
{
    m_Open = MakeWindowAction(
        window, QStringLiteral("OpenTaskAction"), tr("Open task..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});
    m_Check = MakeWindowAction(
        window, QStringLiteral("CheckSolutionAction"), tr("Check my solution"), {QKeySequence(Qt::CTRL | Qt::Key_F7)});
    connect(m_Open, &QAction::triggered, this, &TTaskCommands::Open);
    connect(m_Check, &QAction::triggered, this, &TTaskCommands::Check);
    m_Check->setEnabled(false); // until a task is open

    m_Window = new TTaskWindow(*m_Open, *m_Check, &window);
    m_Dialog = std::make_unique<TFileDialogOnDemand>(tr("Open Task"), QFileDialog::AcceptOpen,
        QStringLiteral("Kindra Task (*.kdt);;All files (*)"), QStringLiteral("OpenDialogTask"), *m_Window);
}

TTaskCommands::~TTaskCommands() = default;

void TTaskCommands::Open()
{
    if (!m_Open->isEnabled())
        return;
    TFileDialog& dialog = m_Dialog->Dialog();
    if (m_RunDialog(dialog) != QDialog::Accepted || dialog.AcceptedName().isEmpty())
        return;
    Load(dialog.AcceptedName());
}

void TTaskCommands::Load(const QString& path)
{
    TTaskReading reading;
    try {
        const std::string name = LocalFileName(path);
        reading = ReadTaskFile(name);
        if (!reading.Task) {
            m_Hooks.ReportFailure(DescribeTaskError(ToUtf8(path), reading.Error));
            return;
        }
    } catch (const std::bad_alloc&) {
        m_Hooks.ReportFailure("Not enough memory to open the task");
        return;
    }
    m_Task = std::move(*reading.Task);
    m_Window->ShowTask(*m_Task);
    m_Check->setEnabled(m_Open->isEnabled());
    m_Hooks.ShowWindow(*m_Window);
    if (!m_Task->Starter)
        return;
    // The starter goes into an empty pane at once; a program the learner has is kept
    // unless they agree to replace it (as one edit: Undo brings it back).
    if (!m_Hooks.ProgramLines().empty()) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Kindra"),
            tr("Replace the program in the input pane with the task's starter program?"),
            QMessageBox::Yes | QMessageBox::No, m_Window);
        question.setObjectName(QStringLiteral("StarterQuestion"));
        question.setDefaultButton(QMessageBox::No);
        if (m_RunDialog(question) != QMessageBox::Yes)
            return;
    }
    m_Hooks.SetProgram(*m_Task->Starter);
}

void TTaskCommands::Check()
{
    if (!m_Task || m_Checking || !m_Check->isEnabled())
        return;
    auto job = std::make_shared<TCheckJob>();
    try {
        job->Task = *m_Task;
        job->Program = m_Hooks.ProgramLines();
    } catch (const std::bad_alloc&) {
        m_Window->ShowFailure(tr("Not enough memory to check the program."));
        return;
    }
    m_Checking = true;
    m_Window->ShowChecking();
    m_Hooks.ShowWindow(*m_Window);
    QThread* worker = QThread::create([job] {
        try {
            job->Result = GradeProgram(job->Task, job->Program);
        } catch (const std::bad_alloc&) {
            job->OutOfMemory = true;
        }
    });
    // The thread object goes when its work is done, whether or not the window is still
    // there to show it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, job] {
        m_Checking = false;
        if (job->OutOfMemory)
            m_Window->ShowFailure(tr("Not enough memory to check the program."));
        else
            m_Window->ShowResult(job->Task, job->Result);
    });
    worker->start();
}

void TTaskCommands::SetLocked(bool locked)
{
    m_Open->setEnabled(!locked);
    m_Check->setEnabled(!locked && m_Task.has_value());
}

} // namespace kindra
