#pragma once

#include "workbench/widgets/WindowFont.h"

#include <QWidget>

#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace kindra {

struct TProgramResult;
struct TTask;

// The task beside the program: its title and text for the learner, the buttons that
// open a task and check the program in the input pane against it, and the latest
// check's results: each case passed or failed, with its expected and actual values
// when it is shown to the learner and nothing more when it is hidden, the rules, and
// the total ("4 of 5 cases pass"). It only shows; the main window's commands act.
class TTaskWindow final : public QWidget {
    Q_OBJECT
public:
    // The buttons show the main window's commands, whose keys and locks they share.
    TTaskWindow(QAction& openTask, QAction& checkSolution, QWidget* parent = nullptr);

    void ShowTask(const TTask& task);
    // A check is under way: the results give way to a note until it ends.
    void ShowChecking();
    void ShowResult(const TTask& task, const TProgramResult& result);
    // A check that could not run (no memory): its message in the results' place.
    void ShowFailure(const QString& message);

    // What the results say, line by line, as a screen reader or a test reads them.
    QStringList ResultLines() const;
    QString Summary() const;

    // The main window's zoom: its fonts and margins `scale` times those it was built
    // with; at 1 as built.
    void SetWindowScale(double scale);
    double WindowScale() const { return m_WindowScale; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_Title = nullptr;
    QPlainTextEdit* m_Text = nullptr;
    QLabel* m_Summary = nullptr;
    QTreeWidget* m_Results = nullptr;
    QHBoxLayout* m_Tools = nullptr;
    double m_WindowScale = 1.0;
    TWindowFont m_Font;
};

} // namespace kindra
