#pragma once

#include "workbench/panes/LineSearch.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace kindra {

class TFindResult;
class TOutputView;

// Finds lines of the output pane that hold a text: a small bar laid over the pane's
// bottom edge, in the pane's parent, while it is open. The pane keeps its place and
// size; its text ends above the bar.
//
// A search starts behind the selected line (or at the first line in sight) and goes
// once round the pane, wrapping at its end; it selects the line it finds and scrolls it
// into sight, and the bar says "line K of N" (K counted from 1, N the pane's lines) or
// "not found". The bytes are read in place, in slices between the window's events, so
// a pane of millions of lines never holds the window up, also during a long run; lines
// a run appends after the search began are not searched.
class TFindBar : public QWidget {
    Q_OBJECT
public:
    TFindBar(TOutputView& pane, QWidget* parent);

    // Shows the bar with the keyboard in its text.
    void Open();
    void Close();
    void FindNext();
    void FindPrevious();

    bool Searching() const { return m_Search != nullptr; }
    // Its controls in the order Tab takes them.
    QList<QWidget*> FocusOrder() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    void Start(TSearchDirection direction);
    void RunSlice();
    void Cancel();
    void Finish(int64_t line);

    TOutputView& m_Pane;
    QLineEdit* m_Text;
    QToolButton* m_Previous;
    QToolButton* m_Next;
    QToolButton* m_Close;
    QCheckBox* m_Case;
    TFindResult* m_Status;
    QTimer m_Slices;
    std::unique_ptr<TLineSearch> m_Search;
};

// The matcher of a text as the pane shows its lines: case-folded character by
// character unless case matters, and decided by QString where the bytes cannot decide.
TTextMatcher LineMatcher(const QString& text, bool matchCase);

} // namespace kindra
