/*
 * Ties tool buttons, actions and key sequences together so that a command has one trigger and one
 * enabled state. MakeCommandAction builds the action from the button's icon and tooltip, then puts
 * two event filters on the button: one carries its enabled state to the action, the other turns
 * Return and Enter into clicks. ShareCommandKeys mirrors such actions in another window, so their
 * keys and names must be set before it runs. Filters belong to their button and actions to their
 * window, which delete them.
 */
#include "workbench/widgets/CommandAction.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QToolButton>

namespace kindra {
namespace {

// The action follows the button's usable state (its own and its tool bar's), and the
// button does not follow the action's back. A tool button copies everything of its
// action into itself whenever the action changes, its enabled state too, which would
// leave a button that its disabled tool bar had disabled disabled for good; so the
// button's own state is put back after each copy. Text, glyph and ticked state still
// come from the action.
class TActionFollowsButton : public QObject {
public:
    TActionFollowsButton(QToolButton& button, QAction& action)
        : QObject(&button)
        , m_Button(button)
        , m_Action(action)
    {
        m_Action.setEnabled(m_Button.isEnabled());
        m_Button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends EnabledChange also when a parent is disabled, so isEnabled() takes in the tool
        // bar. m_Copying skips the changes the copy below makes itself.
        if (event->type() == QEvent::EnabledChange && !m_Copying) {
            m_Action.setEnabled(m_Button.isEnabled());
        } else if (event->type() == QEvent::ActionChanged && static_cast<QActionEvent*>(event)->action() == &m_Action
            && !m_Copying) {
            // Only setEnabled(false) on the button itself sets this attribute. With just the tool
            // bar disabled `own` is true, so the restore below clears the mark the copy left and
            // the button comes back with its bar.
            const bool own = !m_Button.testAttribute(Qt::WA_ForceDisabled);
            m_Copying = true;
            // Calling event() directly passes by the event filters, so this does not come back
            // here.
            static_cast<QObject&>(m_Button).event(event); // the button's own copy
            m_Button.setEnabled(own);
            m_Copying = false;
            // Passing the event on would repeat the copy and undo the restored state.
            return true;
        }
        return false;
    }

private:
    QToolButton& m_Button;
    QAction& m_Action;
    bool m_Copying = false;
};

class TPressOnEnter : public QObject {
public:
    explicit TPressOnEnter(QAbstractButton& button)
        : QObject(&button)
        , m_Button(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the keypad carries KeypadModifier, so that one is let through; Ctrl+Enter and
        // the like go on to the button.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_Button.click();
        return true;
    }

private:
    QAbstractButton& m_Button;
};

} // namespace

QString HintWithKeys(const QString& hint, const QList<QKeySequence>& keys)
{
    if (keys.isEmpty())
        return hint;
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText);
    // Both arguments go in at one pass, so a "%1" within the hint is left as it is.
    return QStringLiteral("%1 (%2)").arg(hint, names.join(QStringLiteral(", ")));
}

QAction* MakeCommandAction(QToolButton& button, const QList<QKeySequence>& keys, QWidget& window)
{
    // Read before setDefaultAction, which replaces the button's tooltip with the action's, keys
    // included.
    const QString hint = button.toolTip();
    auto* action = new QAction(button.icon(), hint, &window);
    action->setObjectName(button.objectName() + QStringLiteral("Action"));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(HintWithKeys(hint, keys));
    window.addAction(action);
    button.setDefaultAction(action);
    button.setAccessibleName(hint);
    if (!keys.isEmpty())
        button.setAccessibleDescription(QCoreApplication::translate("kindra::TMainForm", "Shortcut: %1")
                                            .arg(keys.front().toString(QKeySequence::NativeText)));
    new TActionFollowsButton(button, *action);
    PressOnEnter(button);
    return action;
}

void PressOnEnter(QAbstractButton& button) { new TPressOnEnter(button); }

QAction* MakeWindowAction(QWidget& window, const QString& name, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, &window);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!text.isEmpty())
        action->setToolTip(HintWithKeys(text, keys));
    window.addAction(action);
    return action;
}

void ShareCommandKeys(QWidget& window, const QList<QAction*>& commands)
{
    for (QAction* command : commands) {
        QList<QKeySequence> keys = command->shortcuts();
        // `keys` is a copy, so the command itself keeps Escape. Only the bare key goes; a
        // combination with Escape stays.
        keys.removeAll(QKeySequence(Qt::Key_Escape));
        if (keys.isEmpty())
            continue;
        auto* shared = new QAction(command->text(), &window);
        shared->setObjectName(command->objectName() + QStringLiteral("Shared"));
        shared->setShortcuts(keys);
        shared->setShortcutContext(Qt::WindowShortcut);
        // enabledChanged tells only later changes, so the starting state is copied here.
        shared->setEnabled(command->isEnabled());
        window.addAction(shared);
        QObject::connect(command, &QAction::enabledChanged, shared, &QAction::setEnabled);
        // With `command` as the context the connection ends when it is destroyed, so the captured
        // pointer is not used afterwards.
        QObject::connect(shared, &QAction::triggered, command, [command] {
            if (command->isEnabled())
                command->trigger();
        });
    }
}

} // namespace kindra
