#pragma once

#include "checker/Constructs.h"

#include <QObject>

class QMenu;
class QPlainTextEdit;

namespace kindra {

// The structure palette: a menu of the language's constructions (checker/Constructs.h)
// shown at the input pane's text cursor, each inserted there as its whole lines, as one
// edit that one Undo takes back, with its first field selected for typing over. It
// never opens, nor inserts, while the pane is read-only (a step walk or a long run).
class TStructurePalette : public QObject {
    Q_OBJECT
public:
    explicit TStructurePalette(QPlainTextEdit& pane);

    // Shows the menu below the text cursor, the keyboard in it; does not wait for a
    // choice (the choice inserts its structure).
    void Show();
    void Insert(TConstruct kind);
    QMenu& Menu() { return *m_Menu; }

private:
    QPlainTextEdit& m_Pane;
    QMenu* m_Menu = nullptr;
};

} // namespace kindra
