#pragma once

class QEvent;
class QObject;
class QWidget;

namespace kindra {

// For an application-wide event filter that stops something on Escape while it goes on
// (a long run, the presses to a breakpoint): whether `event` is Escape in a control of
// `window`, which the filter then takes (true) so that no shortcut of Escape (Stop
// step-by-step's) sees it. `pressed` is set when the key went down, as against the
// shortcut's override before it.
bool TakeEscapeIn(const QWidget& window, QObject* watched, QEvent* event, bool& pressed);

} // namespace kindra
