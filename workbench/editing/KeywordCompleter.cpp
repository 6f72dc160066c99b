#include "workbench/editing/KeywordCompleter.h"

#include "checker/Constructs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <string>

namespace kindra {

TKeywordCompleter::TKeywordCompleter(QPlainTextEdit& pane)
    : QObject(&pane)
    , m_Pane(pane)
    , m_Completer(new QCompleter(this))
    , m_Keywords(new QStringListModel(this))
{
    setObjectName(QStringLiteral("KeywordCompleter"));
    m_Completer->setObjectName(QStringLiteral("KeywordCompletion"));
    m_Completer->setModel(m_Keywords);
    m_Completer->setWidget(&m_Pane);
    m_Completer->setCompletionMode(QCompleter::PopupCompletion);
    m_Completer->setCaseSensitivity(Qt::CaseSensitive);
    m_Completer->popup()->setObjectName(QStringLiteral("KeywordList"));
    // A click in the list takes its keyword. (The completer never writes into a plain
    // text edit by itself.) Installed after the completer's own filter, so called first.
    connect(m_Completer, qOverload<const QString&>(&QCompleter::activated), this, &TKeywordCompleter::Take);
    m_Completer->popup()->installEventFilter(this);
    connect(m_Pane.document(), &QTextDocument::contentsChange, this, &TKeywordCompleter::Typed);
}

bool TKeywordCompleter::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (watched != m_Completer->popup() || (!press && event->type() != QEvent::ShortcutOverride))
        return false;
    QAbstractItemView& list = *m_Completer->popup();
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool ours = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Escape
        || key == Qt::Key_Backtab;
    // The list's keys are its own, never a shortcut of the window (Escape stops a walk).
    if (!press) {
        if (ours)
            event->accept();
        return ours;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: {
        const QString keyword = list.currentIndex().data().toString();
        list.hide();
        if (!keyword.isEmpty())
            Take(keyword);
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        list.hide();
        return true;
    default:
        return false;
    }
}

void TKeywordCompleter::SetWhileTyping(bool on)
{
    m_WhileTyping = on;
    if (!on)
        m_Completer->popup()->hide();
}

void TKeywordCompleter::Offer()
{
    if (!m_Pane.isReadOnly())
        Show(1);
}

bool TKeywordCompleter::TypedLine(QString& typed) const
{
    const QTextCursor cursor = m_Pane.textCursor();
    if (cursor.hasSelection() || !cursor.atBlockEnd())
        return false;
    typed = cursor.block().text();
    return true;
}

void TKeywordCompleter::Show(std::size_t minimum)
{
    QString typed;
    const std::string line = TypedLine(typed) ? typed.toStdString() : std::string();
    QStringList offered;
    if (!typed.isEmpty()) {
        for (const std::string_view keyword : KeywordCompletions(line, minimum))
            offered << QString::fromLatin1(keyword.data(), static_cast<qsizetype>(keyword.size()));
    }
    if (offered.isEmpty()) {
        m_Completer->popup()->hide();
        return;
    }
    m_Keywords->setStringList(offered);
    m_Completer->setCompletionPrefix(typed);
    QAbstractItemView& list = *m_Completer->popup();
    list.setCurrentIndex(m_Completer->completionModel()->index(0, 0));
    // The completer places its list in the pane's coordinates; the cursor's are the
    // text area's, right of the gutter.
    QRect below = m_Pane.cursorRect().translated(m_Pane.viewport()->geometry().topLeft());
    below.setWidth(list.sizeHintForColumn(0) + list.verticalScrollBar()->sizeHint().width());
    m_Completer->complete(below);
}

void TKeywordCompleter::Typed(int, int removed, int added)
{
    // A key typed or taken back adds or removes one character; a file loaded, a
    // structure inserted, a paste or an Undo of a completion changes more, and offers
    // nothing.
    if (m_Taking || m_Pane.isReadOnly() || removed + added != 1)
        return;
    if (!m_WhileTyping && !m_Completer->popup()->isVisible())
        return;
    // After the edit has finished: the cursor stands behind the new character then.
    QTimer::singleShot(0, this, [this] {
        if (m_WhileTyping || m_Completer->popup()->isVisible())
            Show(m_WhileTyping ? TypingCompletionMinimum : 1);
    });
}

void TKeywordCompleter::Take(const QString& keyword)
{
    QString typed;
    if (m_Pane.isReadOnly() || !TypedLine(typed) || !keyword.startsWith(typed) || keyword.size() <= typed.size())
        return;
    QTextCursor cursor = m_Pane.textCursor();
    m_Taking = true;
    // An edit of its own, never merged with the letters typed before it: one Undo
    // gives them back as they were typed.
    cursor.beginEditBlock();
    cursor.insertText(keyword.mid(typed.size()));
    cursor.endEditBlock();
    m_Taking = false;
    m_Pane.setTextCursor(cursor);
}

} // namespace kindra
