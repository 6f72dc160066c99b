/*
 * Lays a see-through child widget over a scroll area and paints a frame on it while the pane has
 * the focus by way of the keyboard. The event filter keeps m_ByKeyboard up to date from focus
 * reasons and clicks, then Follow sets geometry and visibility from it.
 */
#include "workbench/look/PaneFocusFrame.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace kindra {

TPaneFocusFrame::TPaneFocusFrame(QAbstractScrollArea& pane, std::function<QColor()> colour)
    : QWidget(&pane)
    , m_Pane(pane)
    , m_Colour(std::move(colour))
{
    // The name is taken once, so the pane needs its own before this is built.
    setObjectName(pane.objectName() + QStringLiteral("FocusFrame"));
    // The frame lies over the text: without this, clicks would stop at it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Focus events go to the pane, mouse presses to its viewport, so both are watched.
    pane.installEventFilter(this);
    pane.viewport()->installEventFilter(this);
}

bool TPaneFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons, such as a window being activated or focus set by code, leave the flag as
        // it was.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            m_ByKeyboard = true;
        else if (reason == Qt::MouseFocusReason)
            m_ByKeyboard = false;
        Follow();
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::LayoutRequest: Follow(); break;
    case QEvent::MouseButtonPress:
        // A click while the pane has the keyboard already sends no focus event.
        if (watched == m_Pane.viewport() && m_ByKeyboard) {
            m_ByKeyboard = false;
            Follow();
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TPaneFocusFrame::Shown() const { return m_ByKeyboard && m_Pane.hasFocus(); }

// right() is the last column inside, so one is added: a viewport at 40 that is 600 wide ends at
// column 639, which makes the frame 640 wide.
void TPaneFocusFrame::Follow()
{
    // Around the text and the gutter beside it, short of the scroll bar.
    setGeometry(0, 0, m_Pane.viewport()->geometry().right() + 1, m_Pane.height());
    setVisible(Shown());
    if (isVisible()) {
        raise();
        update();
    }
}

void TPaneFocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_Colour(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace kindra
