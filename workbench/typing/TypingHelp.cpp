#include "workbench/typing/TypingHelp.h"

#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneText.h"

#include "workspace/Workspace.h"

#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QTextDocument>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kindra {

// What the owner and its workers share: the owner while it lives. A worker hands its
// result over only under the lock, and the owner's end takes the lock to say it is
// gone, so no worker ever posts to an owner that no longer exists.
struct TTypingHelp::TShared {
    std::mutex Mutex;
    TTypingHelp* Owner = nullptr;
};

struct TTypingHelp::TJob {
    uint64_t Generation = 0;
    std::atomic<bool> Stop {false};
};

struct TTypingHelp::TResult {
    uint64_t Generation = 0;
    bool Stopped = false;
    TQuietCheck Check;
    flow::TStructures Structures;
};

TTypingHelp::TTypingHelp(TInputPane& pane, std::function<QString(const QString& code)> summary)
    : QObject(&pane)
    , m_Pane(pane)
    , m_Summary(std::move(summary))
    , m_Shared(std::make_shared<TShared>())
{
    m_Shared->Owner = this;
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(QuietMilliseconds);
    connect(&m_Timer, &QTimer::timeout, this, &TTypingHelp::StartCheck);
    // The pane's text, whether typed, loaded, undone or replaced at once.
    connect(&m_Pane, &QPlainTextEdit::textChanged, this, &TTypingHelp::TextChanged);
}

TTypingHelp::~TTypingHelp()
{
    const std::lock_guard lock(m_Shared->Mutex);
    m_Shared->Owner = nullptr;
    if (m_Job)
        m_Job->Stop = true;
}

void TTypingHelp::SetOn(bool on)
{
    if (on == m_On)
        return;
    m_On = on;
    ++m_Generation;
    if (m_Job)
        m_Job->Stop = true;
    m_Timer.stop();
    m_Pane.SetStructuresShown(on);
    PlaceStatusLine(on);
    if (on) {
        StartCheck();
        return;
    }
    m_Pane.ClearMarks(TInputPane::TMarkSource::Typing);
    m_Pane.SetStructures({});
}

void TTypingHelp::PlaceStatusLine(bool shown)
{
    QWidget* holder = m_Pane.parentWidget();
    if (holder == nullptr)
        return;
    if (m_Status == nullptr) {
        m_Status = new QLabel(holder);
        m_Status->setObjectName(QStringLiteral("TypingStatus"));
        m_Status->setTextFormat(Qt::PlainText);
        m_Status->hide();
    }
    // Its own record, not the label's visibility: a window not yet shown shows nothing.
    if (shown == m_StatusShown)
        return;
    m_StatusShown = shown;
    if (shown) {
        // The line takes the pane's bottom: the group around both keeps its place.
        m_PaneGeometry = m_Pane.geometry();
        const int height = m_Status->fontMetrics().height() + 4;
        m_Pane.setGeometry(m_PaneGeometry.adjusted(0, 0, 0, -height));
        m_Status->setGeometry(m_PaneGeometry.left(), m_PaneGeometry.bottom() - height + 1, m_PaneGeometry.width(),
            height);
        m_Status->clear();
        m_Status->show();
    } else {
        m_Status->hide();
        m_Pane.setGeometry(m_PaneGeometry);
    }
}

void TTypingHelp::TextChanged()
{
    ++m_Generation;
    if (!m_On)
        return;
    // A check still at work is of a text that is gone.
    if (m_Job)
        m_Job->Stop = true;
    m_Timer.start();
}

void TTypingHelp::StartCheck()
{
    if (!m_On)
        return;
    const int count = m_Pane.FirstEmptyLine() >= 0 ? m_Pane.FirstEmptyLine() : m_Pane.blockCount();
    if (count > MaxLines) {
        m_Job.reset();
        m_Running = false;
        m_Pane.ClearMarks(TInputPane::TMarkSource::Typing);
        m_Pane.SetStructures({});
        const QString status = tr("%1 lines are more than are checked while typing: Syntax check checks them.")
                                   .arg(QLocale().toString(count));
        m_Status->setToolTip(status);
        m_Status->setText(m_Status->fontMetrics().elidedText(status, Qt::ElideRight, m_Status->width()));
        emit Checked();
        return;
    }
    auto job = std::make_shared<TJob>();
    job->Generation = m_Generation;
    m_Job = job;
    m_Running = true;
    // The copy is the worker's alone; the pane may change at once.
    std::vector<std::string> lines = InputPaneUtf8Extent(m_Pane);
    std::thread([shared = m_Shared, job, gate = m_Gate, lines = std::move(lines)] {
        if (gate)
            gate();
        auto result = std::make_shared<TResult>();
        result->Generation = job->Generation;
        result->Check = RunQuietCheck(lines, &job->Stop);
        if (!result->Check.Dropped && !job->Stop)
            result->Structures = flow::FindStructures(lines);
        result->Stopped = result->Check.Dropped || job->Stop;
        const std::lock_guard lock(shared->Mutex);
        if (TTypingHelp* owner = shared->Owner)
            QMetaObject::invokeMethod(owner, [owner, result] { owner->Show(*result); }, Qt::QueuedConnection);
    }).detach();
}

void TTypingHelp::Show(const TResult& result)
{
    const bool latest = m_Job && result.Generation == m_Job->Generation;
    if (latest)
        m_Running = false;
    if (!m_On || result.Stopped || result.Generation != m_Generation) {
        ++m_Dropped;
        return;
    }
    m_Pane.ClearMarks(TInputPane::TMarkSource::Typing);
    const std::vector<TFinding>& findings = result.Check.Findings;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const int32_t line = result.Check.MarkLines[i];
        if (line < 0)
            continue;
        const auto kind = findings[i].Stops ? TInputPane::TMarkKind::Error : TInputPane::TMarkKind::Warning;
        m_Pane.AddMark(line, TInputPane::TMarkSource::Typing, kind, FromUtf8(WrittenCode(findings[i])));
    }
    m_Pane.SetStructures(result.Structures.List);
    const QString status = StatusText(result.Check);
    m_Status->setToolTip(status);
    m_Status->setText(m_Status->fontMetrics().elidedText(status, Qt::ElideRight, m_Status->width()));
    emit Checked();
}

QString TTypingHelp::StatusText(const TQuietCheck& check) const
{
    // The first finding that stops (a stage's verdict only follows another finding),
    // or else the first warning.
    const auto verdict = [](TErrorCode code) {
        return code == TErrorCode::SectionStageStopped || code == TErrorCode::BlockStageStopped
            || code == TErrorCode::LineKindStageStopped || code == TErrorCode::VariableStageStopped;
    };
    std::size_t shown = check.Findings.size();
    for (std::size_t i = 0; i < check.Findings.size() && shown == check.Findings.size(); ++i) {
        if (check.Findings[i].Stops && !verdict(check.Findings[i].Code))
            shown = i;
    }
    for (std::size_t i = 0; i < check.Findings.size() && shown == check.Findings.size(); ++i) {
        if (!check.Findings[i].Stops)
            shown = i;
    }
    if (shown == check.Findings.size())
        return tr("No findings: the Syntax check passes.");
    const TFinding& finding = check.Findings[shown];
    const QString summary = m_Summary(FromUtf8(WrittenCode(finding)));
    const int32_t line = check.MarkLines[shown] >= 0 ? check.MarkLines[shown] : finding.About;
    return line >= 0 ? tr("line %1: %2").arg(line).arg(summary) : summary;
}

} // namespace kindra
