#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QTableWidget;

namespace kindra {

// The watch grid as a learner reads it: after each step press, and at the end of a run,
// the values that changed since the press before (after Execute: since the run's body
// began) stand out, bold on a background of their own; and every cell shows its whole
// text in a tooltip, since the value column is narrower than a 32-bit number. Only the
// cells' look changes, never their texts.
//
// The comparison is the window's alone: it reads the grid's rows (letter, type, value)
// as the grid shows them, row 0 being the caption row.
//
// A letter that was not in the grid before compares with 0: a declaration assigns
// nothing, and every run clears the 26 values first, so a letter enters the grid with
// the value 0 and only an assignment changes it.
class TWatchChanges final : public QObject {
    Q_OBJECT
public:
    explicit TWatchChanges(QTableWidget& grid);

    // A run begins (Execute): marks go, and its end compares with 0 for every letter,
    // the values at the start of its body.
    void RunBegins();
    // A step walk opened with this press: marks go. Until the walk first refreshes the
    // grid it still shows the run before; that is no change of this walk:
    //
    //   grid before: a=5      press 1 (opens)  -> nothing marked, a=5 is remembered
    //   press 2 declares a    grid a=0         -> differs from what was remembered, so
    //                                             the walk has refreshed it: compared
    //                                             with 0, nothing marked
    //   press 4 a:=5          grid a=5         -> compared with press 2: a marked
    void WalkBegins();
    // After a press or at the end of a run: marks the values that differ from the
    // comparison's base, and takes the grid as the base of the next press.
    void MarkChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QString> Values() const; // letter -> value text, as the grid shows them
    void ClearMarks();

    QTableWidget& m_Grid;
    QHash<QString, QString> m_Base;
    // The grid still shows what it showed before the walk: m_Base holds that, and the
    // first grid that differs from it is compared with 0.
    bool m_ShowsEarlierRun = false;
};

} // namespace kindra
