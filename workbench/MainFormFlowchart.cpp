#include "workbench/MainForm.h"

#include "workbench/FileDialog.h"
#include "workbench/PaneText.h"
#include "workbench/flowchart/FlowchartWindow.h"

#include "interpreter/Trace.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace kindra {

// The Flowchart window lives as long as this one, hidden until asked for, so that it
// follows a step walk from its first press whenever it is opened. It only reads: the
// button, F9 and the window itself stay usable while a walk or a long run holds the
// lock.
void TMainForm::BuildFlowchart()
{
    // The button shows its command's action (BindCommand), which holds its glyph and,
    // with the other commands' keys, F9.
    Flowchart->defaultAction()->setIcon(QIcon(QStringLiteral(":/glyphs/flowchart.svg")));

    TFlowchartWindow::THooks hooks;
    hooks.ProgramLines = [this] { return InputPaneUtf8Extent(*InMemo); };
    hooks.ChooseFile = [this](TDrawingFormat format) {
        TFileDialog& dialog = format == TDrawingFormat::Svg ? *SaveDialogSvg : *SaveDialogPng;
        return RunDialog(dialog) == QDialog::Accepted ? dialog.AcceptedName() : QString();
    };
    hooks.ReportFailure = [this](const std::string& message) { ShowErrorBox(message); };
    m_FlowchartWindow = new TFlowchartWindow(*InMemo, std::move(hooks), this);

    SaveDialogSvg = new TFileDialog(
        tr("Save Flowchart"), QFileDialog::AcceptSave, QStringLiteral("SVG Drawing (*.svg)"), m_FlowchartWindow);
    SaveDialogSvg->setObjectName(QStringLiteral("SaveDialogSvg"));
    SaveDialogPng = new TFileDialog(
        tr("Save Flowchart"), QFileDialog::AcceptSave, QStringLiteral("PNG Picture (*.png)"), m_FlowchartWindow);
    SaveDialogPng->setObjectName(QStringLiteral("SaveDialogPng"));

    connect(this, &TMainForm::StepLineChanged, m_FlowchartWindow, &TFlowchartWindow::ShowStepLine);
}

void TMainForm::FlowchartClick()
{
    if (!m_FlowchartWindow->isVisible() && !m_FlowchartPlaced) {
        // The first time beside the main window: on its right where the screen has
        // room for it, else on its left, else at the screen's right edge.
        m_FlowchartPlaced = true;
        const QRect screen = this->screen()->availableGeometry();
        const QRect main = frameGeometry();
        const int width = std::min(m_FlowchartWindow->width(), screen.width());
        const int height = std::min(m_FlowchartWindow->height(), screen.height());
        int left = main.right() + 8;
        if (left + width > screen.right()) {
            left = main.left() - 8 - width;
            if (left < screen.left())
                left = screen.right() - width;
        }
        m_FlowchartWindow->setGeometry(left, std::max(screen.top(), main.top()), width, height);
    }
    m_FlowchartWindow->show();
    if (m_RunVisitsPending)
        ShowRunVisits();
    m_FlowchartWindow->raise();
    m_FlowchartWindow->activateWindow();
}

void TMainForm::ShowRunVisits()
{
    // Counting goes over every step of the trace: a hidden window gets its counts when
    // it is opened.
    m_RunVisitsPending = !m_FlowchartWindow->isVisible();
    if (m_RunVisitsPending)
        return;
    // Without a kept trace (or with a cut one) there is nothing honest to count.
    const TTrace& trace = *m_Trace;
    if (!m_TraceKept || trace.IsCut()) {
        m_FlowchartWindow->ShowVisits({}, {});
        return;
    }
    std::vector<uint64_t> perLine(trace.Texts.size(), 0);
    for (uint64_t entry = 0; entry < trace.Size(); ++entry) {
        const int32_t line = trace.LineOf(entry);
        if (line >= 0 && static_cast<std::size_t>(line) < perLine.size())
            ++perLine[static_cast<std::size_t>(line)];
    }
    m_FlowchartWindow->ShowVisits(trace.Texts, std::move(perLine));
}

} // namespace kindra
