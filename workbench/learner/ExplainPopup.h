#pragma once

#include <QDialog>
#include <QPointer>

class QTextBrowser;

namespace kindra {

// The explanation of a finding's code, read by keys: a small window over the one the
// learner is in, not modal, with the keyboard in its text (arrows and Page keys scroll
// it, a screen reader reads it as its text, its name and its description). Escape or
// Close closes it and gives the keyboard back to the control that had it.
class TExplainPopup : public QDialog {
    Q_OBJECT
public:
    explicit TExplainPopup(QWidget* parent = nullptr);

    // Shows `html` under `title` over the active window, `plain` as what a screen
    // reader says of it; the control with the keyboard now has it again on closing.
    void Explain(const QString& title, const QString& html, const QString& plain);
    QString Text() const;

protected:
    void done(int result) override;

private:
    QTextBrowser* m_Text;
    QPointer<QWidget> m_ReturnTo;
};

} // namespace kindra
