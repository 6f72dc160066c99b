#pragma once

#include <QObject>
#include <QString>

class QCompleter;
class QPlainTextEdit;
class QStringListModel;

namespace kindra {

// Keyword completion in the input pane. It offers the keywords that the line being
// typed can still become (checker/Constructs.h), in a list below the text cursor, and
// changes nothing unless asked: Tab or Enter takes the chosen keyword, Escape or any
// other key the list does not use closes it, and typing on refines or closes it. A
// keyword taken is one edit of its own, which one Undo takes back to the letters
// typed.
//
// Offer() asks for a list at once (Ctrl+Space). While typing, a list comes by itself
// only when SetWhileTyping is on, which the learner chooses (the window's menu): off,
// the pane types as a plain text box.
class TKeywordCompleter : public QObject {
    Q_OBJECT
public:
    explicit TKeywordCompleter(QPlainTextEdit& pane);

    void SetWhileTyping(bool on);
    bool WhileTyping() const { return m_WhileTyping; }
    // Offers the keywords the cursor's line can become, from its first letter on.
    void Offer();
    QCompleter& Completer() { return *m_Completer; }

protected:
    // The list's keys, before the completer hands them to the pane, which would take
    // Enter for a line break and Tab for the next control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The line holds the text cursor at its end and nothing else is selected; otherwise
    // there is nothing to complete.
    bool TypedLine(QString& typed) const;
    void Show(std::size_t minimum);
    void Typed(int position, int removed, int added);
    void Take(const QString& keyword);

    QPlainTextEdit& m_Pane;
    QCompleter* m_Completer = nullptr;
    QStringListModel* m_Keywords = nullptr;
    bool m_WhileTyping = false;
    bool m_Taking = false;
};

} // namespace kindra
