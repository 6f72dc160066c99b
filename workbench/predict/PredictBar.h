#pragma once

#include "workspace/Prediction.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace kindra {

// Predict mode's controls, on the Program page beside its button while the mode is on:
// the guess for the next press of the step walk (a line number, which a click on a line
// of the input pane writes in, or a letter's value as "a=5"), the verdict of the last
// press judged and the tally ("7 of 9 right") with its reset. It judges what a press
// did, read by its owner; it never takes part in the press.
class TPredictBar final : public QWidget {
    Q_OBJECT
public:
    explicit TPredictBar(QWidget* parent = nullptr);

    // A click on a line of the pane chooses that line as the guess, while the mode is
    // on and the bar enabled.
    void TakeClicksFrom(QPlainTextEdit& pane);
    // Predict mode on or off: off, the guess waiting goes (the tally stays).
    void SetOn(bool on);
    bool IsOn() const { return m_On; }
    // The keyboard goes to the guess's field.
    void FocusGuess();
    // The controls Tab reaches, in order.
    QList<QWidget*> FocusOrder() const;

    // A line was chosen as the guess (a click in the input pane).
    void GuessLine(int32_t line);
    // Before a press: the guess the field holds goes to the judge (a text that is no
    // guess is none, and the verdict says so). Whether there is one.
    bool TakeGuess();
    // After the press: the guess judged against what it did, the verdict and the
    // tally shown, the field emptied for the next.
    void PressMade(const TPressOutcome& outcome);
    void ResetTally();

    const TPrediction& Prediction() const { return m_Prediction; }
    QString VerdictText() const;
    QString TallyText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowVerdict(const QString& text);
    void ShowTally();

    TPrediction m_Prediction;
    QLineEdit* m_Guess = nullptr;
    QLabel* m_Verdict = nullptr;
    QLabel* m_Tally = nullptr;
    QToolButton* m_Reset = nullptr;
    QPlainTextEdit* m_Pane = nullptr;
    bool m_On = false;
};

} // namespace kindra
