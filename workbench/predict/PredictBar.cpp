/*
 * Turns a typed or clicked guess into a verdict and a running tally. A press is bracketed by two
 * calls: TakeGuess before it parses the field into m_Prediction, and PressMade after it judges
 * that guess, empties the field and refreshes the labels. A click in the pane only writes a number
 * into the field, so both kinds of guess take the same path. The counts live in m_Prediction; the
 * labels only show them.
 */
#include "workbench/predict/PredictBar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kindra {
namespace {

QString LetterName(int slot) { return QString(QLatin1Char(LetterAt(slot))); }

} // namespace

TPredictBar::TPredictBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PredictBar"));
    m_Guess = new QLineEdit(this);
    m_Guess->setObjectName(QStringLiteral("PredictGuess"));
    m_Guess->setPlaceholderText(tr("line, or a=5"));
    m_Guess->setToolTip(tr("Your guess for the next press: the line it will stand on (or click that line), or "
                           "the value a letter will hold, as a=5"));
    m_Guess->setAccessibleName(tr("Guess for the next press"));
    m_Guess->setMaxLength(40);
    m_Guess->setFixedWidth(90);
    m_Verdict = new QLabel(this);
    m_Verdict->setObjectName(QStringLiteral("PredictVerdict"));
    m_Verdict->setMinimumWidth(150);
    m_Tally = new QLabel(this);
    m_Tally->setObjectName(QStringLiteral("PredictTally"));
    m_Reset = new QToolButton(this);
    m_Reset->setObjectName(QStringLiteral("PredictReset"));
    m_Reset->setText(tr("Reset"));
    m_Reset->setToolTip(tr("Start the tally again (%1)")
                            .arg(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E)
                                     .toString(QKeySequence::NativeText)));
    m_Reset->setAutoRaise(true);
    m_Reset->setFocusPolicy(Qt::TabFocus);
    connect(m_Reset, &QToolButton::clicked, this, &TPredictBar::ResetTally);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_Guess);
    row->addWidget(m_Verdict);
    row->addWidget(m_Tally);
    row->addWidget(m_Reset);
    row->addStretch();
    ShowTally();
}

void TPredictBar::TakeClicksFrom(QPlainTextEdit& pane)
{
    // Mouse events of a text pane arrive at its viewport, so the filter goes there. Only the pane
    // given last counts, as eventFilter compares with m_Pane.
    m_Pane = &pane;
    pane.viewport()->installEventFilter(this);
}

void TPredictBar::SetOn(bool on)
{
    m_On = on;
    if (!on) {
        // The field and the judge each hold a guess: clearing the field alone would leave one
        // already taken by TakeGuess waiting for PressMade.
        m_Guess->clear();
        m_Prediction.ClearGuess();
    }
}

QList<QWidget*> TPredictBar::FocusOrder() const { return {m_Guess, m_Reset}; }

void TPredictBar::FocusGuess() { m_Guess->setFocus(Qt::OtherFocusReason); }

bool TPredictBar::eventFilter(QObject* watched, QEvent* event)
{
    if (m_Pane != nullptr && watched == m_Pane->viewport() && event->type() == QEvent::MouseButtonRelease
        && m_On && isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            GuessLine(m_Pane->cursorForPosition(mouse->position().toPoint()).blockNumber());
    }
    return QWidget::eventFilter(watched, event);
}

void TPredictBar::GuessLine(int32_t line)
{
    if (line < 0)
        return;
    m_Guess->setText(QString::number(line));
}

bool TPredictBar::TakeGuess()
{
    // Cleared first, so that neither early return below leaves an older guess to be judged.
    m_Prediction.ClearGuess();
    const QString text = m_Guess->text();
    if (text.trimmed().isEmpty())
        return false;
    const std::optional<TGuess> guess = ReadGuess(text.toStdString());
    // The text stays in the field to be corrected; a blank field, above, leaves the last verdict
    // standing.
    if (!guess) {
        ShowVerdict(tr("Not a guess: a line number, or a letter and its value, as a=5"));
        return false;
    }
    m_Prediction.SetGuess(*guess);
    return true;
}

void TPredictBar::PressMade(const TPressOutcome& outcome)
{
    const std::optional<TVerdict> verdict = m_Prediction.Judge(outcome);
    if (!verdict)
        return;
    m_Guess->clear();
    const TGuess& guess = verdict->Guess;
    QString text;
    if (guess.Kind == TGuess::TKind::Line) {
        if (verdict->Right)
            text = tr("Right: line %1").arg(guess.Line);
        else if (verdict->Line < 0)
            text = tr("Wrong: the walk ended, not line %1").arg(guess.Line);
        else
            text = tr("Wrong: line %1, not %2").arg(verdict->Line).arg(guess.Line);
    } else if (verdict->Right) {
        text = tr("Right: %1 = %2").arg(LetterName(guess.Slot)).arg(guess.Value);
    } else if (!verdict->Declared) {
        text = tr("Wrong: %1 is not declared").arg(LetterName(guess.Slot));
    } else {
        text = tr("Wrong: %1 = %2, not %3").arg(LetterName(guess.Slot)).arg(verdict->Value).arg(guess.Value);
    }
    ShowVerdict(text);
    // Must come before the description below, which reads the tally back from its label.
    ShowTally();
    // A screen reader in the field hears how the guess went.
    m_Guess->setAccessibleDescription(QStringLiteral("%1, %2").arg(text, TallyText()));
}

void TPredictBar::ResetTally()
{
    // The field is left alone, so a guess being typed survives the reset.
    m_Prediction.ResetTally();
    m_Verdict->clear();
    ShowTally();
}

QString TPredictBar::VerdictText() const { return m_Verdict->text(); }

QString TPredictBar::TallyText() const { return m_Tally->text(); }

void TPredictBar::ShowVerdict(const QString& text)
{
    // In the window's text colour, whichever colour scheme is chosen: the words say
    // right or wrong.
    m_Verdict->setText(text);
}

void TPredictBar::ShowTally()
{
    m_Tally->setText(tr("%1 of %2 right").arg(m_Prediction.Right()).arg(m_Prediction.Judged()));
}

} // namespace kindra
