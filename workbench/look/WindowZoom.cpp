/*
 * Scales a window by computing from a record of how it was laid out, not from its present sizes,
 * so rounding never adds up over many zoom steps. SetScale first records widgets it has not met,
 * then tells the owner's hook, applies the scale to the recorded widgets, settles their layouts,
 * resizes the window and lastly the following windows. The window is always the first record,
 * which SetScale and FittingScale rely on. Followers work differently: their size at scale 1 is
 * worked out again after the learner resizes them.
 */
#include "workbench/look/WindowZoom.h"

#include "workbench/panes/PaneZoom.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kindra {
namespace {

// The frame a window manager puts around the window, guessed while it is not shown.
constexpr QSize GuessedFrame {8, 32};

// Whether something other than the window's builder places the widget: its parent's
// layout, a scroll area around it, the tab control's pages.
bool PlacedByItsParent(const QWidget& widget)
{
    // The window itself, or a widget without a parent, is placed by nobody here.
    const QWidget* parent = widget.parentWidget();
    if (parent == nullptr)
        return false;
    if (parent->layout() != nullptr && parent->layout()->indexOf(&widget) >= 0)
        return true;
    // The pages of a tab control are children of the stacked widget inside it, so they are caught
    // here; the test below catches the tab control's direct children, such as its tab bar.
    if (qobject_cast<const QAbstractScrollArea*>(parent) != nullptr || qobject_cast<const QStackedWidget*>(parent) != nullptr)
        return true;
    return qobject_cast<const QTabWidget*>(parent) != nullptr;
}

// QWIDGETSIZE_MAX is Qt's "no maximum" and passes through unscaled; at scale 0.5 it would
// otherwise turn into a real limit.
QSize ScaledSize(const QSize& size, double scale)
{
    const auto one = [scale](int value) {
        return value >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : TWindowZoom::Scaled(value, scale);
    };
    return {one(size.width()), one(size.height())};
}

QFont ScaledFont(QFont font, double scale)
{
    // A font set in points reports a pixel size of -1, so the unit it was set in is kept: 13 px at
    // 1.5 gives 20 px, 9 pt gives 13.5 pt. Qt takes no size of zero or less, hence the floor of 1.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, TWindowZoom::Scaled(font.pixelSize(), scale)));
    else
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
    return font;
}

} // namespace

// A child of the window, which therefore deletes it. `scaled` must be callable, as SetScale calls
// it without a test.
TWindowZoom::TWindowZoom(QWidget& window, std::function<void(double scale)> scaled)
    : QObject(&window)
    , m_Window(window)
    , m_Scaled(std::move(scaled))
{
}

// Halves round away from zero: 5 at 1.5 is 7.5 and gives 8.
int TWindowZoom::Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

// Adds the widgets made since the last call. What they have now is stored as their scale 1 values,
// and a widget already recorded is never read again, since its sizes may be scaled ones.
void TWindowZoom::RecordNew()
{
    std::vector<QWidget*> widgets {&m_Window};
    for (QWidget* child : m_Window.findChildren<QWidget*>()) {
        // Dialogs and other windows are children too, but not part of this window's layout.
        if (child->window() == &m_Window)
            widgets.push_back(child);
    }
    for (QWidget* widget : widgets) {
        // A destroyed widget leaves a null pointer in its record, so a new widget at the same
        // address is not taken for it.
        const bool known = std::any_of(
            m_LaidOut.begin(), m_LaidOut.end(), [widget](const TLaidOut& laidOut) { return laidOut.Widget == widget; });
        if (known)
            continue;
        TLaidOut laidOut;
        laidOut.Widget = widget;
        laidOut.Geometry = widget->geometry();
        laidOut.Minimum = widget->minimumSize();
        laidOut.Maximum = widget->maximumSize();
        // SetScale resizes the window itself at the end, so it counts as placed by others here.
        laidOut.OwnGeometry = widget == &m_Window || PlacedByItsParent(*widget)
            || widget->property(OwnGeometryProperty).toBool();
        // A pane's text zoom sets its font; the hook scales that.
        if (widget->testAttribute(Qt::WA_SetFont) && widget->findChild<TPaneZoom*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
            laidOut.Font = widget->font();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            laidOut.IconSize = button->iconSize();
        else if (auto* bar = qobject_cast<QToolBar*>(widget))
            laidOut.IconSize = bar->iconSize();
        m_LaidOut.push_back(laidOut);
    }
}

// The widget must still exist; SetScale skips the records whose widget is gone.
void TWindowZoom::Apply(const TLaidOut& laidOut) const
{
    QWidget& widget = *laidOut.Widget;
    // Widgets without a font of their own have no record of one: they inherit the scaled font of
    // their parent. At scale 1 the recorded font goes back untouched by any rounding.
    if (laidOut.Font)
        widget.setFont(m_Scale == 1.0 ? *laidOut.Font : ScaledFont(*laidOut.Font, m_Scale));
    if (laidOut.IconSize) {
        if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            button->setIconSize(ScaledSize(*laidOut.IconSize, m_Scale));
        else if (auto* bar = qobject_cast<QToolBar*>(&widget))
            bar->setIconSize(ScaledSize(*laidOut.IconSize, m_Scale));
    }
    // The limits go before the geometry, because setGeometry cuts a size to the limits in force.
    widget.setMinimumSize(ScaledSize(laidOut.Minimum, m_Scale));
    widget.setMaximumSize(ScaledSize(laidOut.Maximum, m_Scale));
    if (!laidOut.OwnGeometry) {
        // By its edges, so that controls that meet in the laid-out window meet scaled.
        const QRect& rect = laidOut.Geometry;
        // At 1.25 a control at 2, 2 wide, runs from 3 to 5 and gets width 2, and its neighbour at
        // 4 starts at 5. The width scaled by itself would be 3 and overlap it.
        const int left = Scaled(rect.left(), m_Scale);
        const int top = Scaled(rect.top(), m_Scale);
        widget.setGeometry(left, top, Scaled(rect.left() + rect.width(), m_Scale) - left,
            Scaled(rect.top() + rect.height(), m_Scale) - top);
    }
}

void TWindowZoom::SetScale(double scale)
{
    if (scale == m_Scale)
        return;
    // Before the hook, which may change fonts and sizes that would then be recorded as the
    // laid-out ones.
    RecordNew();
    m_Scale = scale;
    m_Scaled(scale);
    for (const TLaidOut& laidOut : m_LaidOut) {
        if (laidOut.Widget != nullptr)
            Apply(laidOut);
    }
    // The layouts take the new sizes now, not at the next turn of the event loop.
    for (const TLaidOut& laidOut : m_LaidOut) {
        if (laidOut.Widget != nullptr && laidOut.Widget->layout() != nullptr)
            laidOut.Widget->layout()->activate();
    }
    // The window itself: its fixed size, kept inside the screen.
    const QRect& laidOut = m_LaidOut.front().Geometry;
    const QSize size(Scaled(laidOut.width(), scale), Scaled(laidOut.height(), scale));
    // After Apply has set the window's own limits, which would otherwise cut the new size.
    m_Window.resize(size);
    // Before the placement below, which returns early for a hidden window; the followers must be
    // scaled in that case too.
    for (TFollower& follower : m_Followers)
        ScaleFollower(follower);
    if (const QScreen* screen = m_Window.screen()) {
        const QRect area = screen->availableGeometry();
        const QSize frame = m_Window.frameGeometry().size() - m_Window.size();
        if (!m_Window.isVisible()) {
            // Not yet shown: centred, as the laid-out window opens.
            m_Window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
            return;
        }
        QPoint at = m_Window.pos();
        // QRect::right() is the last pixel inside, hence the + 1: in an area from 0, 1920 wide, a
        // window of 1000 with a frame of 8 may stand at 912 at most. When the window is wider than
        // the area, the upper bound becomes the left edge, which keeps std::clamp's bounds in
        // order and the title bar's start in sight.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width() - frame.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height() - frame.height())));
        m_Window.move(at);
    }
}

// At scale 1 nothing happens yet, as a new follower's scale is already 1. `scaled` must not call
// Follow itself: growing the list could move the entry being scaled.
void TWindowZoom::Follow(QWidget& window, std::function<void(double scale)> scaled)
{
    TFollower follower;
    follower.Window = &window;
    follower.Scaled = std::move(scaled);
    m_Followers.push_back(std::move(follower));
    ScaleFollower(m_Followers.back());
}

void TWindowZoom::ScaleFollower(TFollower& follower) const
{
    // Never below its own size: where the screen is too small for the laid-out main
    // window, the other windows keep their fonts and the placement finds them room.
    const double scale = std::max(1.0, m_Scale);
    QWidget* window = follower.Window;
    if (window == nullptr || follower.Scale == scale)
        return;
    // A size other than the one given last is the learner's choice: 600 wide at 1.5 and dragged to
    // 750 makes 500 the new size at scale 1. A window the screen cut to 560 still equals Shown, so
    // its 400 stays.
    if (!follower.Unscaled.isValid() || window->size() != follower.Shown)
        follower.Unscaled = window->size() / follower.Scale;
    follower.Scale = scale;
    follower.Scaled(scale);
    // Its least size from its controls at the new fonts, before it is resized.
    if (window->layout() != nullptr)
        window->layout()->activate();
    window->resize(ScaledSize(follower.Unscaled, scale));
    KeepInsideScreen(*window);
    // Read back after the screen may have cut it, so that the cut is not taken for a resize by the
    // learner.
    follower.Shown = window->size();
}

void KeepInsideScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    QSize frame = window.frameGeometry().size() - window.size();
    // A window that was never shown has no frame yet, and without a guess it would be placed as if
    // it needed no room for one.
    if (!window.isVisible() && frame.isEmpty())
        frame = GuessedFrame;
    const QSize room(std::max(1, area.width() - frame.width()), std::max(1, area.height() - frame.height()));
    // Just the side that is too long shrinks: with room for 1272 x 768, a window of 1400 x 500
    // becomes 1272 x 500.
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize().boundedTo(room)));
    // For a window pos() is the frame's corner, so the frame is added to the size only.
    const QRect outer(window.pos(), window.size() + frame);
    QPoint at = outer.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (at != outer.topLeft())
        window.move(at);
}

// May be below 1 on a small screen; the caller sets any limits.
double TWindowZoom::FittingScale() const
{
    const QScreen* screen = m_Window.screen();
    if (screen == nullptr)
        return 1.0;
    const QRect area = screen->availableGeometry();
    QSize frame = m_Window.frameGeometry().size() - m_Window.size();
    if (!m_Window.isVisible())
        frame = GuessedFrame;
    // With no records the scale has never changed, so the present size is the laid-out one.
    const QSize laidOut = m_LaidOut.empty() ? m_Window.size() / m_Scale : m_LaidOut.front().Geometry.size();
    // The tighter side decides: 1000 x 700 in 1912 x 1008 gives the smaller of 1.912 and 1.44.
    return std::min(double(area.width() - frame.width()) / laidOut.width(),
        double(area.height() - frame.height()) / laidOut.height());
}

} // namespace kindra
