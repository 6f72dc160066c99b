#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace kindra {

// A frame two pixels wide around a text pane's text and gutter while the pane has the
// keyboard and the keyboard brought it there (Tab, Shift+Tab, a key that moves the
// focus), as the focus frames of the buttons and lists show where Tab went. A click
// into the pane hides it until the keyboard moves the focus again; the caret alone then
// marks the pane, as it does in the window's first paint. Leaving for another window
// and coming back keeps it as it was.
class TPaneFocusFrame : public QWidget {
    Q_OBJECT
public:
    // `colour` gives the frame's colour; the frame belongs to `pane`.
    TPaneFocusFrame(QAbstractScrollArea& pane, std::function<QColor()> colour);

    bool Shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    QAbstractScrollArea& m_Pane;
    std::function<QColor()> m_Colour;
    bool m_ByKeyboard = false;
};

} // namespace kindra
