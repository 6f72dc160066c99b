#include "workbench/trace/TraceWindow.h"

#include "workbench/text/QtText.h"

#include "workbench/trace/TraceModel.h"

#include "files/FileError.h"
#include "files/TextFile.h"
#include "interpreter/TraceTable.h"
#include "workspace/Timeline.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <new>
#include <vector>

namespace kindra {
namespace {

// The laid-out sizes of the window (at the main window's scale 1).
constexpr QSize BuiltSize {480, 560};
constexpr QMargins RowMargins {4, 2, 4, 2};
constexpr QMargins NoteMargins {8, 4, 8, 4};
constexpr int ValueColumnWidth = 56;
constexpr int TextColumnWidth = 120;

QToolButton* ActionButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setObjectName(action->objectName());
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

QAction* WindowAction(const QString& name, const QString& text, const QKeySequence& keys, QWidget* window)
{
    auto* action = new QAction(text, window);
    action->setObjectName(name + QStringLiteral("Action"));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(keys.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText)));
    window->addAction(action);
    return action;
}

} // namespace

TTraceWindow::TTraceWindow(const TTrace& trace, THooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_Trace(trace)
    , m_Hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TraceWindow"));
    setWindowTitle(tr("Trace"));
    resize(BuiltSize);

    m_StepBack = WindowAction(QStringLiteral("TraceStepBack"), tr("Step back"), QKeySequence(Qt::SHIFT | Qt::Key_F7), this);
    m_StepForward = WindowAction(QStringLiteral("TraceStepForward"), tr("Step forward"), QKeySequence(Qt::Key_F7), this);
    m_StepBack->setEnabled(false);
    m_StepForward->setEnabled(false);
    QAction* save = WindowAction(QStringLiteral("TraceSaveCsv"), tr("Save CSV..."), QKeySequence(), this);
    // Escape and Ctrl+W close the window, as they close a dialog or a document's tab.
    QAction* close = WindowAction(QStringLiteral("TraceClose"), tr("Close"), QKeySequence(Qt::Key_Escape), this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    save->setToolTip(tr("Save the table as CSV"));

    auto* tools = new QHBoxLayout;
    m_ToolRow = tools;
    tools->setContentsMargins(RowMargins);
    auto* back = ActionButton(m_StepBack, this);
    back->setObjectName(QStringLiteral("TraceStepBack"));
    auto* forward = ActionButton(m_StepForward, this);
    forward->setObjectName(QStringLiteral("TraceStepForward"));
    m_SaveCsv = ActionButton(save, this);
    m_SaveCsv->setObjectName(QStringLiteral("TraceSaveCsv"));
    m_Press = new QLabel(this);
    m_Press->setObjectName(QStringLiteral("TracePress"));
    tools->addWidget(back);
    tools->addWidget(forward);
    tools->addWidget(m_Press);
    tools->addStretch();
    tools->addWidget(m_SaveCsv);

    m_Note = new QLabel(this);
    m_Note->setObjectName(QStringLiteral("TraceNote"));
    m_Note->setWordWrap(true);
    m_Note->setContentsMargins(NoteMargins);
    m_Note->hide();

    m_Model = new TTraceModel(m_Trace, this);
    m_Table = new QTableView(this);
    m_Table->setObjectName(QStringLiteral("TraceTable"));
    m_Table->setModel(m_Model);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the window's buttons; the arrows move among its rows.
    m_Table->setTabKeyNavigation(false);
    m_Table->setWordWrap(false);
    m_Table->verticalHeader()->hide();
    // Rows of one height, never measured: millions of them cost nothing until painted.
    m_Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_Table->verticalHeader()->setDefaultSectionSize(m_Table->fontMetrics().height() + 4);
    m_Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_Table->horizontalHeader()->setDefaultSectionSize(ValueColumnWidth);
    m_Table->horizontalHeader()->setStretchLastSection(false);

    BuildTimeline();
    auto* timeline = new QHBoxLayout;
    m_TimelineRow = timeline;
    timeline->setContentsMargins(RowMargins);
    timeline->addWidget(m_Timeline, 1);
    timeline->addWidget(m_Letter);
    timeline->addWidget(m_Step);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(tools);
    column->addLayout(timeline);
    column->addWidget(m_Note);
    column->addWidget(m_Table, 1);

    connect(m_StepBack, &QAction::triggered, this, [this] {
        if (m_Hooks.StepBack)
            m_Hooks.StepBack();
    });
    connect(m_StepForward, &QAction::triggered, this, [this] {
        if (m_Hooks.StepForward)
            m_Hooks.StepForward();
    });
    connect(save, &QAction::triggered, this, &TTraceWindow::SaveCsv);
    // A click on a row, or Enter or Space on the current one, selects its line.
    connect(m_Table, &QTableView::clicked, this, &TTraceWindow::SelectLineOf);
    connect(m_Table, &QTableView::activated, this, &TTraceWindow::SelectLineOf);
    m_Table->installEventFilter(this);
}

void TTraceWindow::BuildTimeline()
{
    m_Timeline = new QSlider(Qt::Horizontal, this);
    m_Timeline->setObjectName(QStringLiteral("TraceTimeline"));
    m_Timeline->setAccessibleName(tr("Timeline"));
    m_Timeline->setToolTip(tr("Every step recorded, the last one now: move it to see the line and the values "
                              "at a step"));
    m_Timeline->setRange(0, 0);
    m_Timeline->setEnabled(false);
    m_Letter = new QComboBox(this);
    m_Letter->setObjectName(QStringLiteral("TraceLetter"));
    m_Letter->setAccessibleName(tr("Letter"));
    m_Letter->setToolTip(tr("The letter whose changes Alt+Home, Alt+Left, Alt+Right and Alt+End go to"));
    m_Letter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_Step = new QLabel(this);
    m_Step->setObjectName(QStringLiteral("TraceStep"));
    connect(m_Timeline, &QSlider::valueChanged, this, &TTraceWindow::TimelineMoved);

    const struct {
        const char* Name;
        QString Text;
        Qt::Key Key;
        TJump Jump;
    } jumps[] = {
        {"TraceFirstChange", tr("First change"), Qt::Key_Home, TJump::First},
        {"TracePreviousChange", tr("Previous change"), Qt::Key_Left, TJump::Previous},
        {"TraceNextChange", tr("Next change"), Qt::Key_Right, TJump::Next},
        {"TraceLastChange", tr("Last change"), Qt::Key_End, TJump::Last},
    };
    for (const auto& jump : jumps) {
        QAction* action = WindowAction(QLatin1String(jump.Name), jump.Text, QKeySequence(Qt::ALT | jump.Key), this);
        const TJump which = jump.Jump;
        connect(action, &QAction::triggered, this, [this, which] { JumpToChange(which); });
        m_JumpActions << action;
    }
    UpdateTimelineEnabled();
}

void TTraceWindow::FollowTimeline()
{
    const int rows = m_Model->rowCount();
    const bool atNow = m_Timeline->value() == m_Timeline->maximum();
    {
        const QSignalBlocker quiet(m_Timeline);
        m_Timeline->setRange(rows > 0 ? 1 : 0, rows);
        m_Timeline->setPageStep(std::max(10, rows / 100));
        if (atNow)
            m_Timeline->setValue(rows);
    }
    // The letters the trace declared, the chosen one kept while it is among them.
    const std::vector<int> columns = m_Trace.Columns();
    if (static_cast<std::size_t>(m_Letter->count()) != columns.size()) {
        const QString chosen = m_Letter->currentText();
        const QSignalBlocker quiet(m_Letter);
        m_Letter->clear();
        for (const int slot : columns)
            m_Letter->addItem(QString(QLatin1Char(LetterAt(slot))), slot);
        m_Letter->setCurrentIndex(std::max(0, m_Letter->findText(chosen)));
    }
    UpdateTimelineEnabled();
    ShowTimelineStep();
}

void TTraceWindow::ResetTimeline()
{
    {
        const QSignalBlocker quiet(m_Timeline);
        m_Timeline->setValue(m_Timeline->maximum());
    }
    ShowTimelineStep();
}

void TTraceWindow::SetTimelineEnabled(bool enabled)
{
    m_TimelineEnabled = enabled;
    UpdateTimelineEnabled();
}

void TTraceWindow::UpdateTimelineEnabled()
{
    const bool usable = m_TimelineEnabled && m_Timeline->maximum() > 0;
    m_Timeline->setEnabled(usable);
    m_Letter->setEnabled(usable && m_Letter->count() > 0);
    for (QAction* action : m_JumpActions)
        action->setEnabled(usable && m_Letter->count() > 0);
}

uint64_t TTraceWindow::TimelineStep() const { return static_cast<uint64_t>(std::max(0, m_Timeline->value())); }

void TTraceWindow::TimelineMoved(int step)
{
    if (step < 1)
        return;
    if (!m_TimelineEnabled) {
        // Locked, it stays at now.
        ResetTimeline();
        return;
    }
    ShowTimelineStep();
    const QModelIndex row = m_Model->index(step - 1, 0);
    m_Table->setCurrentIndex(row);
    m_Table->scrollTo(row);
    if (m_Hooks.ShowStep)
        m_Hooks.ShowStep(static_cast<uint64_t>(step));
}

void TTraceWindow::ShowTimelineStep()
{
    const int step = m_Timeline->value();
    if (step < 1 || static_cast<uint64_t>(step) > m_Trace.Size()) {
        m_Step->clear();
        m_Timeline->setAccessibleDescription(QString());
        return;
    }
    // A cut trace ends the timeline where its recording ended, and the label says so.
    const QString text = m_Trace.IsCut() ? tr("step %1 of the %2 recorded, line %3") : tr("step %1 of %2, line %3");
    m_Step->setText(text.arg(step).arg(m_Timeline->maximum()).arg(m_Trace.LineOf(static_cast<uint64_t>(step - 1))));
    // What a screen reader says of the slider beside its number.
    m_Timeline->setAccessibleDescription(m_Step->text());
}

void TTraceWindow::JumpToChange(TJump jump)
{
    if (!m_Timeline->isEnabled() || m_Letter->currentIndex() < 0)
        return;
    const int slot = m_Letter->currentData().toInt();
    const uint64_t entry = static_cast<uint64_t>(std::max(1, m_Timeline->value()) - 1);
    int64_t found = -1;
    switch (jump) {
    case TJump::First:
        found = FirstChangeOf(m_Trace, slot);
        break;
    case TJump::Previous:
        found = PreviousChangeOf(m_Trace, slot, entry);
        break;
    case TJump::Next:
        found = NextChangeOf(m_Trace, slot, entry);
        break;
    case TJump::Last:
        found = LastChangeOf(m_Trace, slot);
        break;
    }
    // Within what the table shows (the trace may have grown since it was followed).
    if (found >= 0 && found < m_Timeline->maximum())
        m_Timeline->setValue(static_cast<int>(found) + 1);
}

void TTraceWindow::SelectLineOf(const QModelIndex& index)
{
    if (index.isValid() && static_cast<uint64_t>(index.row()) < m_Trace.Size() && m_Hooks.SelectLine)
        m_Hooks.SelectLine(m_Trace.LineOf(static_cast<uint64_t>(index.row())));
}

bool TTraceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            SelectLineOf(m_Table->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTraceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The keyboard starts in the table; later where the learner left it.
    if (focusWidget() == nullptr)
        m_Table->setFocus(Qt::ActiveWindowFocusReason);
    Follow();
}

void TTraceWindow::Follow()
{
    const QScrollBar& bar = *m_Table->verticalScrollBar();
    const bool atEnd = bar.value() == bar.maximum();
    const int columnsBefore = m_Model->columnCount();
    m_Model->Follow();
    if (m_Model->columnCount() != columnsBefore)
        m_Table->setColumnWidth(TTraceModel::TextColumn, Scaled(TextColumnWidth));
    FitColumns();
    if (atEnd)
        m_Table->scrollToBottom();
    const std::string cut = m_Trace.CutMessage();
    m_Note->setText(FromUtf8(cut));
    m_Note->setVisible(!cut.empty());
    m_SaveCsv->setEnabled(!m_Trace.Empty());
    FollowTimeline();
}

void TTraceWindow::FitColumns()
{
    // Each number column as wide as the widest value it holds, from the trace; never
    // narrower than it is, so a column the learner widened stays so, and never
    // narrower than its caption.
    const QFontMetrics digits(m_Table->font());
    QFont bold = m_Table->font();
    bold.setBold(true); // a changed value is bold
    const QFontMetrics boldDigits(bold);
    const int padding = 2 * m_Table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_Table) + 8;
    for (int column = 0; column < m_Model->columnCount(); ++column) {
        if (column == TTraceModel::TextColumn)
            continue;
        const QString widest(m_Model->WidestCell(column), QLatin1Char('8'));
        const int width = std::max(boldDigits.horizontalAdvance(widest), digits.horizontalAdvance(QStringLiteral("Step")))
            + padding;
        if (width > m_Table->columnWidth(column))
            m_Table->setColumnWidth(column, width);
    }
}

int TTraceWindow::Scaled(int value) const { return static_cast<int>(std::lround(value * m_WindowScale)); }

void TTraceWindow::SetWindowScale(double scale)
{
    if (scale == m_WindowScale)
        return;
    const double was = m_WindowScale;
    m_Font.Scale(*this, was, scale);
    m_WindowScale = scale;
    const auto rescaled = [was, this](int value) {
        return Scaled(static_cast<int>(std::lround(value / was)));
    };
    m_ToolRow->setContentsMargins(Scaled(RowMargins.left()), Scaled(RowMargins.top()), Scaled(RowMargins.right()),
        Scaled(RowMargins.bottom()));
    m_TimelineRow->setContentsMargins(m_ToolRow->contentsMargins());
    m_Note->setContentsMargins(Scaled(NoteMargins.left()), Scaled(NoteMargins.top()), Scaled(NoteMargins.right()),
        Scaled(NoteMargins.bottom()));
    // Rows as tall as the font's, as built; the columns keep their share of the table.
    m_Table->verticalHeader()->setDefaultSectionSize(m_Table->fontMetrics().height() + 4);
    // Read before the header's default changes, which resizes the columns still at it.
    std::vector<int> widths;
    for (int column = 0; column < m_Model->columnCount(); ++column)
        widths.push_back(rescaled(m_Table->columnWidth(column)));
    m_Table->horizontalHeader()->setDefaultSectionSize(Scaled(ValueColumnWidth));
    for (int column = 0; column < m_Model->columnCount(); ++column)
        m_Table->setColumnWidth(column, widths[std::size_t(column)]);
    FitColumns();
}

void TTraceWindow::SetChangedGround(const QColor& colour) { m_Model->SetChangedGround(colour); }

void TTraceWindow::ShowHistory(int press, int presses, uint64_t step)
{
    m_StepBack->setEnabled(presses > 0 && press > 1);
    m_StepForward->setEnabled(presses > 0 && press < presses);
    if (presses == 0) {
        m_Press->clear();
        return;
    }
    // The press and the trace step it reached: a press may add no step ("begin") or two
    // (an "until" and the line it jumps back to), so the two counts part.
    const QString shown = tr("press %1 of %2, step %3").arg(press).arg(presses).arg(step);
    m_Press->setText(press < presses ? tr("%1 (a look back)").arg(shown) : shown);
    // The row of the press's last step; a press that made none (the first, "begin")
    // shows the one before it.
    if (step > 0 && step <= static_cast<uint64_t>(m_Model->rowCount())) {
        const QModelIndex row = m_Model->index(static_cast<int>(step - 1), 0);
        m_Table->setCurrentIndex(row);
        m_Table->scrollTo(row);
    } else {
        m_Table->clearSelection();
    }
}

void TTraceWindow::SaveCsv()
{
    if (m_Trace.Empty() || !m_Hooks.ChooseCsvFile)
        return;
    const std::string name = m_Hooks.ChooseCsvFile();
    if (name.empty())
        return;
    std::string failure;
    try {
        // The rows are made as the file is written: no copy of the table is held. The
        // text file writer ends each with CR LF, as the RFC has it.
        TTraceRows rows(m_Trace);
        uint64_t next = 0;
        const int error = SaveTextFileFrom(name, [&](std::string& row) {
            if (next >= rows.RowCount())
                return false;
            rows.CsvRow(next++, row);
            return true;
        });
        if (error != 0)
            failure = FileErrorMessage(error);
    } catch (const std::bad_alloc&) {
        failure = "Not enough memory to save the trace";
    }
    if (!failure.empty() && m_Hooks.ReportFailure)
        m_Hooks.ReportFailure(failure);
}

} // namespace kindra
