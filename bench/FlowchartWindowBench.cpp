// The Flowchart window on generated correct programs of 200, 10,000 and 1,000,000 lines
// in the real TMainForm without a display: the time from the press of the button to
// the first painted view (reading the pane, the graph, the check, the layout and the
// paint), and the time of a redraw after one more line is typed. Best of three.
#include "tests/support/FormParts.h"
#include "workbench/window/MainForm.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/flowchart/FlowchartWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "bench/CorrectProgram.h"

#include <algorithm>
#include <cstdio>

using Parts = kindra::test::TFormParts;

namespace {

QString CorrectProgram(int lineCount)
{
    QStringList program;
    for (const std::string& line : kindra::bench::CorrectProgram(static_cast<std::size_t>(lineCount)))
        program << QString::fromStdString(line);
    return program.join('\n');
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("%10s %14s %14s\n", "lines", "open ms", "redraw ms");
    for (const int lineCount : {200, 10'000, 1'000'000}) {
        const QString program = CorrectProgram(lineCount);
        double open = 1e30, redraw = 1e30;
        for (int round = 0; round < 3; ++round) {
            kindra::TMainForm form;
            form.show();
            Parts(form).InMemo->setPlainText(program);
            kindra::TFlowchartWindow& window = *Parts(form).FlowchartWindow;

            QElapsedTimer clock;
            clock.start();
            Parts(form).Flowchart->click();
            window.View().viewport()->repaint();
            open = std::min(open, static_cast<double>(clock.nsecsElapsed()) / 1e6);
            if (window.Graph().Nodes.empty() || !window.Graph().Marks.empty()) {
                std::fprintf(stderr, "the program of %d lines was not drawn whole\n", lineCount);
                return 1;
            }

            QTextCursor end(Parts(form).InMemo->document());
            end.movePosition(QTextCursor::End);
            end.movePosition(QTextCursor::StartOfBlock);
            end.insertText(QStringLiteral("c:=a\n"));
            clock.restart();
            window.Redraw();
            window.View().viewport()->repaint();
            redraw = std::min(redraw, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("%10d %14.1f %14.1f\n", lineCount, open, redraw);
    }
    return 0;
}
