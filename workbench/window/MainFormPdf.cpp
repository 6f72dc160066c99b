#include "workbench/window/MainForm.h"

#include "workbench/dialogs/FileDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/PaneText.h"
#include "workbench/pdf/PdfExport.h"

#include "files/FixedTexts.h"

#include <QAction>
#include <QToolButton>

#include <new>

namespace kindra {
namespace {

// A command without a button of its own that is locked with `button`: its action is
// enabled exactly while the button's is, so whatever locks the button locks its keys
// and its menu entries.
QAction* CommandLockedWith(
    const char* name, const QString& text, const QKeySequence& key, const QToolButton& button, QWidget& window)
{
    auto* action = new QAction(text, &window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QAction* locked = button.defaultAction();
    action->setEnabled(locked->isEnabled());
    QObject::connect(locked, &QAction::enabledChanged, action, &QAction::setEnabled);
    window.addAction(action);
    return action;
}

} // namespace

// Save as PDF goes where Print goes: the same lines in the same font, and locked as
// Print is. Its keys are Print's with Alt, and it sits in each pane's context menu, so
// the laid-out tool bars stay as they are.
void TMainForm::BuildPdf()
{
    const QString filter = QStringLiteral("PDF Document (*.pdf)");
    SaveDialogPdfIn = std::make_unique<TFileDialogOnDemand>(
        tr("Save as PDF"), QFileDialog::AcceptSave, filter, QStringLiteral("SaveDialogPdfIn"), *this);
    SaveDialogPdfOut = std::make_unique<TFileDialogOnDemand>(
        tr("Save as PDF"), QFileDialog::AcceptSave, filter, QStringLiteral("SaveDialogPdfOut"), *this);
    for (TFileDialogOnDemand* dialog : {SaveDialogPdfIn.get(), SaveDialogPdfOut.get()})
        dialog->SetMadeHook([this](TFileDialog& made) { DressFileDialog(made); });
    m_PdfExport = std::make_unique<TPdfExport>(*this, RunDialog);

    QAction* program = CommandLockedWith("SavePdfInAction", tr("Save program as PDF..."),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), *PrintIn, *this);
    connect(program, &QAction::triggered, this, &TMainForm::SavePdfInClick);
    QAction* log = CommandLockedWith("SavePdfOutAction", tr("Save log as PDF..."),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_P), *PrintOut, *this);
    connect(log, &QAction::triggered, this, &TMainForm::SavePdfOutClick);
    // The Trace and Flowchart windows answer these keys as they answer the buttons'.
    m_CommandActions << program << log;
    InMemo->SetContextActions({program});
    OutMemo->SetContextActions({log});
}

// As Print, from a copy of the pane's lines; a log too large for the memory left is
// said so, not an abort.
void TMainForm::SavePdfInClick()
{
    if (!PrintIn->isEnabled())
        return;
    try {
        m_PdfExport->Save(SaveDialogPdfIn->Dialog(), TPrintedPane::Program, Utf8Lines(InputPaneExtent(*InMemo)),
            FontDialogPrint->SelectedFont());
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to save the program as PDF");
    }
}

void TMainForm::SavePdfOutClick()
{
    if (!PrintOut->isEnabled())
        return;
    try {
        m_PdfExport->Save(
            SaveDialogPdfOut->Dialog(), TPrintedPane::Log, OutputPaneExtent(*OutMemo), FontDialogPrint->SelectedFont());
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Not enough memory to save the log as PDF");
    }
}

} // namespace kindra
