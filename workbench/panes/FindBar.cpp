/*
 * Turns the bar's text and case box into a line search over the pane's store and runs it in short
 * slices on the window's own thread. Start sets up the search, RunSlice steps it and has the timer
 * call it again while work is left, and Finish selects the line and shows the answer. At most one
 * search exists, held in m_Search; a new start, a changed question, a cleared pane and closing the
 * bar all go through Cancel first.
 */
#include "workbench/panes/FindBar.h"

#include "workbench/text/QtText.h"

#include "workbench/widgets/CommandAction.h"
#include "workbench/panes/FindResult.h"
#include "workbench/panes/OutputView.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <string>

namespace kindra {
namespace {

// Work per turn of the event loop: short enough that typing and scrolling stay smooth,
// long enough that a pane of twenty million lines is searched in a few dozen turns.
constexpr int SliceMilliseconds = 12;
// Bytes per step of the search, between two looks at the clock.
constexpr int64_t StepBytes = int64_t {2} << 20;

QString CaseFolded(const QString& text)
{
    // Character by character, as QString compares without case: no character becomes
    // two ("ß" stays "ß"), so a match keeps its number of characters.
    QString folded;
    folded.reserve(text.size());
    // By whole code points, so that a character stored as a surrogate pair is folded as one.
    for (const char32_t character : text.toUcs4()) {
        const char32_t lower = QChar::toCaseFolded(character);
        folded.append(QString::fromUcs4(&lower, 1));
    }
    return folded;
}

} // namespace

// The matcher gets the text as UTF-8, folded when case does not matter, and a fallback that
// compares the line as a QString. The fallback takes the text as typed, since QString does its own
// folding. It holds copies, because the matcher lives on in the search after this call returns.
TTextMatcher LineMatcher(const QString& text, bool matchCase)
{
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return TTextMatcher(ToUtf8(matchCase ? text : CaseFolded(text)), matchCase,
        [text, sensitivity](std::string_view line) {
            return FromUtf8(line).contains(text, sensitivity);
        });
}

TFindBar::TFindBar(TOutputView& pane, QWidget* parent)
    : QWidget(parent)
    , m_Pane(pane)
    , m_Text(new QLineEdit(this))
    , m_Previous(new QToolButton(this))
    , m_Next(new QToolButton(this))
    , m_Close(new QToolButton(this))
    , m_Case(new QCheckBox(tr("Match case"), this))
    , m_Status(new TFindResult(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setAutoFillBackground(true);
    setAccessibleName(tr("Find in the log"));
    m_Text->setObjectName(QStringLiteral("FindText"));
    m_Text->setAccessibleName(tr("Find"));
    m_Text->setAccessibleDescription(
        tr("The text to find in the log. Enter finds the next line, Shift+Enter the one before."));
    m_Text->setPlaceholderText(tr("Find in the log"));
    // Enter and Shift+Enter are caught in eventFilter before the line edit handles them.
    m_Text->installEventFilter(this);
    m_Case->setObjectName(QStringLiteral("FindCase"));
    m_Case->setAccessibleName(tr("Match case"));
    m_Status->setObjectName(QStringLiteral("FindStatus"));
    m_Status->setAccessibleName(tr("Find result"));

    // The keys listed here go into the tool tips; this loop registers no shortcuts.
    const struct {
        QToolButton* Button;
        const char* Name;
        QString Hint;
        QList<QKeySequence> Keys;
        void (TFindBar::*Command)();
    } buttons[] = {
        {m_Previous, "FindPrevious", tr("Find previous"), QKeySequence::keyBindings(QKeySequence::FindPrevious),
            &TFindBar::FindPrevious},
        {m_Next, "FindNext", tr("Find next"), QKeySequence::keyBindings(QKeySequence::FindNext), &TFindBar::FindNext},
        {m_Close, "FindClose", tr("Close"), {QKeySequence(Qt::Key_Escape)}, &TFindBar::Close},
    };
    for (const auto& entry : buttons) {
        entry.Button->setObjectName(QLatin1String(entry.Name));
        entry.Button->setAutoRaise(true);
        // Reached with Tab but not focused by a click, so the keyboard stays in the text while the
        // arrows are clicked.
        entry.Button->setFocusPolicy(Qt::TabFocus);
        entry.Button->setToolTip(HintWithKeys(entry.Hint, entry.Keys));
        entry.Button->setAccessibleName(entry.Hint);
        PressOnEnter(*entry.Button);
        connect(entry.Button, &QToolButton::clicked, this, entry.Command);
    }
    m_Previous->setArrowType(Qt::UpArrow);
    m_Next->setArrowType(Qt::DownArrow);
    m_Close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_Text, 0, 0, 1, 2);
    layout->addWidget(m_Previous, 0, 2);
    layout->addWidget(m_Next, 0, 3);
    layout->addWidget(m_Close, 0, 4);
    layout->addWidget(m_Case, 1, 0);
    layout->addWidget(m_Status, 1, 1, 1, 4);
    layout->setColumnStretch(1, 1);
    // The tab order differs from the order of creation: the case box comes right after the text.
    // Each call links one pair, so the pairs must be chained from first to last.
    const QList<QWidget*> order = FocusOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // A changed question makes the last answer stale.
    connect(m_Text, &QLineEdit::textChanged, this, [this] {
        Cancel();
        m_Status->Clear();
    });
    connect(m_Case, &QCheckBox::toggled, this, [this] {
        Cancel();
        m_Status->Clear();
    });
    // A running search and the answer shown both speak of lines that are gone.
    connect(&pane, &TOutputView::Cleared, this, [this] {
        Cancel();
        m_Status->Clear();
    });
    // With interval 0 the timer fires once the waiting events are handled; being single-shot, it
    // runs on only if RunSlice starts it again.
    m_Slices.setSingleShot(true);
    m_Slices.setInterval(0);
    connect(&m_Slices, &QTimer::timeout, this, &TFindBar::RunSlice);
    // Hidden explicitly, so that showing the parent does not show the bar with it.
    hide();
}

QList<QWidget*> TFindBar::FocusOrder() const { return {m_Text, m_Case, m_Previous, m_Next, m_Close}; }

void TFindBar::Show()
{
    if (isVisible())
        return;
    // Over the pane's text, not over its scroll bar, at the pane's bottom edge.
    const int height = sizeHint().height();
    // The place is given in the coordinates of the pane's parent, so the bar must have the same
    // parent. A pane at y 100, 400 high, with a bar of 50 puts the bar at 450 and ends the pane's
    // text 50 higher.
    const int width = m_Pane.width() - m_Pane.verticalScrollBar()->sizeHint().width();
    setGeometry(m_Pane.x(), m_Pane.y() + m_Pane.height() - height, width, height);
    m_Pane.SetBottomMargin(height);
    raise();
    show();
}

// Also for a bar already open: the keyboard returns to the text, selected so that typing replaces
// it.
void TFindBar::Open()
{
    Show();
    m_Text->setFocus(Qt::ShortcutFocusReason);
    m_Text->selectAll();
}

void TFindBar::Close()
{
    Cancel();
    // Asked before hide(), which takes the focus away from the bar's controls. If the keyboard was
    // elsewhere, it stays there.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    m_Pane.SetBottomMargin(0);
    if (hadFocus)
        m_Pane.setFocus(Qt::OtherFocusReason);
}

void TFindBar::FindNext() { Start(TSearchDirection::Forward); }

void TFindBar::FindPrevious() { Start(TSearchDirection::Backward); }

void TFindBar::Start(TSearchDirection direction)
{
    Cancel();
    // With nothing to search for, the command asks for a text instead.
    if (m_Text->text().isEmpty()) {
        Open();
        return;
    }
    // Shown without taking the focus, so finding the next line from the pane leaves the keyboard
    // there.
    Show();
    m_Status->Clear();
    // Fixed for the whole search, which sets its end even while a run appends lines.
    const int64_t count = m_Pane.LineCount();
    int64_t from = 0;
    const bool forward = direction == TSearchDirection::Forward;
    if (m_Pane.HasSelection()) {
        // Behind the line found last, which comes back only when no other line holds
        // the text.
        const int64_t at = forward ? m_Pane.SelectionLast() : m_Pane.SelectionFirst();
        from = forward ? (at + 1) % std::max<int64_t>(count, 1) : (at > 0 ? at - 1 : count - 1);
    } else {
        // Without a selection the search starts at the edge of the view it moves away from: the
        // top line going forward, the bottom line going backward.
        from = forward ? m_Pane.FirstVisibleLine() : m_Pane.LastVisibleLine();
    }
    m_Search = std::make_unique<TLineSearch>(
        m_Pane.Store(), LineMatcher(m_Text->text(), m_Case->isChecked()), count, from, direction);
    // The first slice runs at once, so a short pane has its answer before this returns.
    RunSlice();
}

void TFindBar::RunSlice()
{
    if (!m_Search)
        return;
    QElapsedTimer clock;
    clock.start();
    // Step returns false while lines are left. The clock is read after a step, so each slice gets
    // at least one step done and a slow one cannot stall the search.
    while (!m_Search->Step(StepBytes)) {
        if (clock.elapsed() >= SliceMilliseconds) {
            m_Slices.start();
            return;
        }
    }
    Finish(m_Search->Found());
}

// May be called with no search running. The timer is stopped too, so no slice is left waiting for
// a search that is gone.
void TFindBar::Cancel()
{
    m_Slices.stop();
    m_Search.reset();
}

void TFindBar::Finish(int64_t line)
{
    // Let go before the pane changes, so that Searching() is already false for whatever reacts to
    // the selection.
    m_Search.reset();
    if (line < 0) {
        m_Status->Show(tr("not found"), 0, m_Pane.LineCount());
        return;
    }
    m_Pane.SelectLines(line, line);
    m_Pane.ScrollToLine(line);
    m_Status->Show(tr("line %1 of %2").arg(line + 1).arg(m_Pane.LineCount()), line + 1, m_Pane.LineCount());
}

bool TFindBar::event(QEvent* event)
{
    // Escape closes the bar while the keyboard is in it, before the window's own use
    // of the key (stopping a step walk) can take it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt send the key as an ordinary key press instead of a
            // shortcut; keyPressEvent then closes the bar.
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Enter is the keypad's. It carries the keypad modifier, so Shift is tested as a bit
        // and not by comparing all modifiers.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                FindPrevious();
            else
                FindNext();
            // Eaten, so the line edit does not handle the same key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kindra
