#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAbstractButton;
class QAction;
class QToolButton;
class QWidget;

namespace kindra {

// Makes a tool button's command one QAction: the button shows it (its glyph and its
// hint, the keys beside the hint in the tooltip) and runs it, and its keys run it from
// anywhere in `window`, whichever page of tool bars is shown. The action is enabled
// exactly while the button can be pressed: disabling the button or a tool bar it sits
// on disables its keys with it, so whatever locks a button locks its keys. (A
// shortcut's own test would not do: the window, where the keys live, stays enabled.)
QAction* MakeCommandAction(QToolButton& button, const QList<QKeySequence>& keys, QWidget& window);

// A command without a button of its own: an action of `window` named `name`, on keys
// that work wherever the focus is in that window, its tooltip the text with its keys.
QAction* MakeWindowAction(QWidget& window, const QString& name, const QString& text, const QList<QKeySequence>& keys);

// The commands' keys in another window of the program (the Trace and the Flowchart
// window): an action there for each command, on the same keys but Escape (which
// closes that window), enabled exactly while the command is, triggering the command.
// So a key works wherever the learner is, and whatever locks a command locks its keys
// in every window.
void ShareCommandKeys(QWidget& window, const QList<QAction*>& commands);

// Return and Enter press the button while it has the focus, as Space does.
void PressOnEnter(QAbstractButton& button);

// "Execute (F5)"; the hint alone without keys.
QString HintWithKeys(const QString& hint, const QList<QKeySequence>& keys);

} // namespace kindra
