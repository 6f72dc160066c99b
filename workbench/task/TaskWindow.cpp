/*
 * Shows the learner one task and what checking a program against it gave: title and text on top, a
 * summary line and a table of results below. The window decides nothing itself: its two buttons
 * trigger actions owned elsewhere, and the Show methods are called from outside with finished
 * data. A check first puts up the waiting message, then either a failure message or the results.
 * Each of these steps empties the table, so rows of an earlier check don't stand beside a newer
 * summary.
 */
#include "workbench/task/TaskWindow.h"

#include "workbench/text/QtText.h"

#include "tasks/Grade.h"
#include "tasks/Task.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kindra {
namespace {

// A button for one of the main window's commands: pressed, it triggers the command,
// and it is enabled exactly while the command is. (The command's action itself is not
// put on the button: its keys would then answer in this window twice, beside the
// window's shared keys.)
QPushButton* CommandButton(QAction& action, QWidget* parent)
{
    auto* button = new QPushButton(action.text(), parent);
    button->setToolTip(action.toolTip());
    button->setEnabled(action.isEnabled());
    button->setAutoDefault(false);
    QObject::connect(&action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    // The action is the connection's context object, so the captured reference isn't used after
    // the action is gone.
    QObject::connect(button, &QPushButton::clicked, &action, [&action] {
        if (action.isEnabled())
            action.trigger();
    });
    return button;
}

// The final letters on one line: if A matches at 5, and B should be 3 but is 4, this gives "A = 5;
// B: expected 3, got 4". A result without letters gives an empty string.
QString Letters(const TCaseResult& result)
{
    QStringList letters;
    for (const TLetterResult& letter : result.Letters) {
        letters << (letter.Matches()
                ? TTaskWindow::tr("%1 = %2").arg(QChar::fromLatin1(letter.Letter)).arg(letter.Actual)
                : TTaskWindow::tr("%1: expected %2, got %3")
                      .arg(QChar::fromLatin1(letter.Letter))
                      .arg(letter.Expected)
                      .arg(letter.Actual));
    }
    return letters.join(QStringLiteral("; "));
}

// The step-bound text reports the case's limit, passed in as maxSteps, not the steps counted in
// the result. %L1 writes the number in the default locale's form, such as 12,000 in English.
QString HowItEnded(const TCaseResult& result, uint64_t maxSteps)
{
    switch (result.End) {
    case TCaseEnd::Ended: return TTaskWindow::tr("%L1 steps").arg(result.Steps);
    case TCaseEnd::Stopped: return TTaskWindow::tr("stopped by an error at line %1").arg(result.StopLine);
    case TCaseEnd::StepBound:
        return TTaskWindow::tr("still running after %L1 steps (stopped at line %2)").arg(maxSteps).arg(result.StopLine);
    }
    return {};
}

// Margins at scale 1. SetWindowScale works from these, not from the margins in force.
constexpr QMargins ToolMargins(4, 2, 4, 2);
constexpr QMargins TitleMargins(8, 4, 8, 0);
constexpr QMargins SummaryMargins(8, 4, 8, 4);

} // namespace

TTaskWindow::TTaskWindow(QAction& openTask, QAction& checkSolution, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TaskWindow"));
    setWindowTitle(tr("Task"));
    resize(480, 560);

    auto* tools = new QHBoxLayout;
    m_Tools = tools;
    tools->setContentsMargins(ToolMargins);
    auto* open = CommandButton(openTask, this);
    open->setObjectName(QStringLiteral("TaskOpen"));
    auto* check = CommandButton(checkSolution, this);
    check->setObjectName(QStringLiteral("TaskCheck"));
    tools->addWidget(open);
    tools->addStretch();
    tools->addWidget(check);

    m_Title = new QLabel(this);
    m_Title->setObjectName(QStringLiteral("TaskTitle"));
    // Only its weight is its own: its size follows the window's.
    QFont bold;
    bold.setBold(true);
    m_Title->setFont(bold);
    m_Title->setContentsMargins(TitleMargins);
    m_Title->setWordWrap(true);
    m_Text = new QPlainTextEdit(this);
    m_Text->setObjectName(QStringLiteral("TaskText"));
    m_Text->setReadOnly(true);
    m_Text->setAccessibleName(tr("The task"));
    // The key shown is read once, here: changing the action's shortcut later leaves this text as
    // it is.
    m_Text->setPlaceholderText(tr("Open a task (%1) to see it here.")
                                   .arg(openTask.shortcut().toString(QKeySequence::NativeText)));

    m_Summary = new QLabel(this);
    m_Summary->setObjectName(QStringLiteral("TaskSummary"));
    m_Summary->setContentsMargins(SummaryMargins);
    m_Summary->setWordWrap(true);
    m_Results = new QTreeWidget(this);
    m_Results->setObjectName(QStringLiteral("TaskResults"));
    m_Results->setAccessibleName(tr("Results"));
    m_Results->setColumnCount(3);
    m_Results->setHeaderLabels({tr("Case"), tr("Result"), tr("Details")});
    m_Results->setRootIsDecorated(false);
    m_Results->setWordWrap(true);
    m_Results->header()->setStretchLastSection(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(tools);
    column->addWidget(m_Title);
    // The text and the results share the spare height 2 to 3: of 500 pixels, about 200 go to the
    // text and 300 to the table.
    column->addWidget(m_Text, 2);
    column->addWidget(m_Summary);
    column->addWidget(m_Results, 3);

    // Escape and Ctrl+W close the window, as they close the Trace and Flowchart windows.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

void TTaskWindow::SetWindowScale(double scale)
{
    if (scale == m_WindowScale)
        return;
    // The font is scaled from the old factor to the new one, so m_WindowScale may change only
    // after this call.
    m_Font.Scale(*this, m_WindowScale, scale);
    m_WindowScale = scale;
    // Scaling the built values keeps rounding from adding up: at 1.25 a margin of 2 becomes 3, and
    // back at 1 it is 2 again.
    const auto margins = [scale](const QMargins& built) {
        const auto by = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
        return QMargins(by(built.left()), by(built.top()), by(built.right()), by(built.bottom()));
    };
    m_Tools->setContentsMargins(margins(ToolMargins));
    m_Title->setContentsMargins(margins(TitleMargins));
    m_Summary->setContentsMargins(margins(SummaryMargins));
}

void TTaskWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // No child has had the focus when the window is first shown, so the task's text takes it and
    // the keys scroll it. On later shows the focus stays where the learner left it.
    if (focusWidget() == nullptr)
        m_Text->setFocus(Qt::ActiveWindowFocusReason);
}

void TTaskWindow::ShowTask(const TTask& task)
{
    m_Title->setText(FromUtf8(task.Title));
    m_Text->setPlainText(FromUtf8(task.Text));
    // The count is passed as an int because tr picks the plural form from it.
    m_Summary->setText(tr("%n case(s) to pass.", nullptr, static_cast<int>(task.Cases.size())));
    m_Results->clear();
}

void TTaskWindow::ShowChecking()
{
    m_Summary->setText(tr("Checking\u2026"));
    m_Results->clear();
}

void TTaskWindow::ShowFailure(const QString& message)
{
    m_Summary->setText(message);
    m_Results->clear();
}

// The task must be the one that was graded, since cases and outcomes are paired by index.
// TTaskCommands::Check passes the copy its worker used, so opening another task meanwhile doesn't
// mix them up.
void TTaskWindow::ShowResult(const TTask& task, const TProgramResult& result)
{
    m_Results->clear();
    const auto row = [this](const QString& name, const QString& verdict, const QString& details) {
        // Constructing the item with the tree as parent appends it as the last row and gives the
        // tree ownership.
        auto* item = new QTreeWidgetItem(m_Results, {name, verdict, details});
        item->setToolTip(2, details);
    };
    const QString passed = tr("passed");
    const QString failed = tr("failed");
    for (std::size_t i = 0; i < task.Cases.size() && i < result.Cases.size(); ++i) {
        const TTaskCase& taskCase = task.Cases[i];
        const TCaseResult& outcome = result.Cases[i];
        // A hidden case tells whether it passed and nothing of its values.
        const QString details = taskCase.Hidden
            ? tr("hidden case")
            : QStringLiteral("%1 (%2)").arg(Letters(outcome), HowItEnded(outcome, taskCase.MaxSteps));
        row(FromUtf8(taskCase.Name), outcome.Passed ? passed : failed, details);
    }
    if (task.Rules.CheckPasses)
        row(tr("Syntax check"), result.CheckPassed ? passed : failed, QString());
    for (const TBrokenRule& rule : result.RulesBroken) {
        // A failed syntax check has its own row above, so it is left out here. The summary still
        // counts it: with one other broken rule, there is one "Rule" row but two rules broken.
        if (rule.Kind != TBrokenRule::TKind::CheckFails)
            row(tr("Rule"), failed, FromUtf8(rule.Describe()));
    }
    // The widths are fitted after the rows are in, as they depend on the contents; the last column
    // takes what is left.
    m_Results->resizeColumnToContents(0);
    m_Results->resizeColumnToContents(1);
    QString summary = FromUtf8(PassSummary(result));
    if (!result.RulesBroken.empty())
        summary += tr("; %n rule(s) broken", nullptr, static_cast<int>(result.RulesBroken.size()));
    m_Summary->setText(summary + QLatin1Char('.'));
}

// The table as plain text, a line per row in the order shown, such as "Case 1 | passed | A = 5 (12
// steps)". Rule rows have nothing after the second bar.
QStringList TTaskWindow::ResultLines() const
{
    QStringList lines;
    for (int i = 0; i < m_Results->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_Results->topLevelItem(i);
        lines << QStringLiteral("%1 | %2 | %3").arg(item->text(0), item->text(1), item->text(2));
    }
    return lines;
}

QString TTaskWindow::Summary() const { return m_Summary->text(); }

} // namespace kindra
