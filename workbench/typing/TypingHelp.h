#pragma once

#include "checker/QuietCheck.h"
#include "flowchart/Structures.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace kindra {

class TInputPane;

// Help while the learner types: a moment after typing stops, the Syntax check runs on a
// worker thread over a copy of the program's lines, with cells of its own (never the
// window's interpreter's), and writes nothing; its findings are marked in the gutter
// with their explanations (a mark source of their own), the first of them is told in a
// line under the pane ("line 7: #21 ..."), and the structures a run makes of the
// program are shown as brackets beside the lines. A check still running when the text
// changes again is told to stop and what it found is dropped: only the findings of the
// text in the pane are ever shown. A keystroke only restarts the wait.
//
// Off, nothing of it is there: no marks of its own, no brackets, no status line, and
// the pane has its whole height.
class TTypingHelp : public QObject {
    Q_OBJECT
public:
    // `summary` gives a code's one-line description ("#21" -> "#21  Not a declaration
    // ..."), for the status line.
    TTypingHelp(TInputPane& pane, std::function<QString(const QString& code)> summary);
    ~TTypingHelp() override;
    TTypingHelp(const TTypingHelp&) = delete;
    TTypingHelp& operator=(const TTypingHelp&) = delete;

    void SetOn(bool on);
    bool On() const { return m_On; }

    // How long the text stays unchanged before the check begins.
    static constexpr int QuietMilliseconds = 400;
    // The most lines (above the first empty line) checked while typing. Taking the copy
    // of a longer program would hold the window up each time typing stops (a tenth of a
    // second for a million lines); the status line says so, and Syntax check checks it.
    static constexpr int MaxLines = 100'000;

    QLabel* StatusLine() const { return m_Status; }
    // A check waits for typing to stop or runs: what the pane shows is not yet of its
    // text.
    bool Pending() const { return m_Timer.isActive() || m_Running; }
    // How many checks' findings were dropped because the text changed while they ran.
    int DroppedChecks() const { return m_Dropped; }
    // Called on the worker thread before each check begins (a test holds it there).
    void SetWorkerGate(std::function<void()> gate) { m_Gate = std::move(gate); }

signals:
    // The findings and structures of the text in the pane are shown.
    void Checked();

private:
    struct TShared;
    struct TJob;
    struct TResult;

    void TextChanged();
    void StartCheck();
    void Show(const TResult& result);
    QString StatusText(const TQuietCheck& check) const;
    void PlaceStatusLine(bool shown);

    TInputPane& m_Pane;
    std::function<QString(const QString&)> m_Summary;
    bool m_On = false;
    QTimer m_Timer;
    QLabel* m_Status = nullptr;
    bool m_StatusShown = false;
    QRect m_PaneGeometry; // the pane's place before the status line took its bottom
    std::shared_ptr<TShared> m_Shared;
    std::shared_ptr<TJob> m_Job; // the latest check begun
    uint64_t m_Generation = 0;   // of the text: one more with every change
    bool m_Running = false;
    int m_Dropped = 0;
    std::function<void()> m_Gate;
};

} // namespace kindra
