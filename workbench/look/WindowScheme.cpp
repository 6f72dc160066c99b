/*
 * Turns a theme into an application palette and moves the window between themes in a fixed order:
 * palette, glyphs, then the owner's callback. The system palette is saved on the step away from
 * LaidOut and put back on the return to it or on destruction. m_PaletteChanged says whether a
 * scheme's palette is in force, and so whether the saved one may be used.
 */
#include "workbench/look/WindowScheme.h"

#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/ImageList.h"
#include "workbench/widgets/TintedIcon.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QWidget>

namespace kindra {

QPalette SchemePalette(const TTheme& theme)
{
    // This constructor derives the roles from two colours; those not set below keep what it
    // derived.
    QPalette colours(theme.Button, theme.Window);
    const auto all = [&colours](QPalette::ColorRole role, const QColor& colour) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, role, colour);
    };
    all(QPalette::Window, theme.Window);
    all(QPalette::Button, theme.Button);
    all(QPalette::Base, theme.Button);
    all(QPalette::AlternateBase, theme.Window);
    all(QPalette::ToolTipBase, theme.Window);
    all(QPalette::Highlight, theme.Highlight);
    all(QPalette::HighlightedText, theme.HighlightedText);
    all(QPalette::Mid, theme.Frame);
    all(QPalette::Dark, theme.Frame);
    all(QPalette::Shadow, theme.Frame);
    all(QPalette::Light, theme.Button);
    all(QPalette::Midlight, theme.Button);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
             QPalette::ToolTipText, QPalette::BrightText}) {
        // This fills the Disabled group as well, so the disabled colour has to be set after it.
        all(role, theme.WindowText);
        // Disabled text in the frames' colour, which keeps the scheme's contrast.
        colours.setColor(QPalette::Disabled, role, theme.Frame);
    }
    all(QPalette::PlaceholderText, theme.Frame);
    all(QPalette::Link, theme.Focus);
    return colours;
}

// The ground is read here, so the window must have its laid-out colour before the scheme is built.
TWindowScheme::TWindowScheme(QWidget& window, std::function<void(const TTheme&)> applyToParts)
    : QObject(&window)
    , m_Window(window)
    , m_ApplyToParts(std::move(applyToParts))
    , m_LaidOutGround(window.palette().color(QPalette::Window))
{
}

TWindowScheme::~TWindowScheme()
{
    // Without the flag, a palette that was never saved would replace the application's.
    if (m_PaletteChanged)
        QApplication::setPalette(m_SystemPalette);
}

void TWindowScheme::Apply(TThemeId id)
{
    // Only LaidOut with nothing to undo is skipped, and then the callback is not called either.
    // Applying another scheme twice does all the work again.
    if (id == m_Id && !m_PaletteChanged && id == TThemeId::LaidOut)
        return;
    m_Id = id;
    const TTheme& theme = ThemeOf(id);
    ApplyPalette(theme);
    ApplyGlyphs(theme);
    m_ApplyToParts(theme);
}

void TWindowScheme::ApplyPalette(const TTheme& theme)
{
    if (theme.Id == TThemeId::LaidOut) {
        if (m_PaletteChanged)
            QApplication::setPalette(m_SystemPalette);
        m_PaletteChanged = false;
        SetPaneColour(m_Window, QPalette::Window, m_LaidOutGround);
        ResolveOtherWindows();
        return;
    }
    // Saved only when coming from LaidOut: between two schemes the application palette is already
    // a scheme's, and saving that would lose the system's.
    if (!m_PaletteChanged)
        m_SystemPalette = QApplication::palette();
    m_PaletteChanged = true;
    QApplication::setPalette(SchemePalette(theme));
    SetPaneColour(m_Window, QPalette::Window, theme.Window);
    ResolveOtherWindows();
}

void TWindowScheme::ResolveOtherWindows() const
{
    // Qt tells the widgets inside a window of a new application palette, but a window of
    // the program shown beside this one (Trace, Flowchart, a dialog) keeps the palette it
    // had until it resolves its own again, and its widgets follow it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window with a palette of its own keeps it. An empty QPalette sets no role, so the
        // others inherit from the application and stay without the attribute, ready for the next
        // switch.
        if (window != &m_Window && !window->testAttribute(Qt::WA_SetPalette))
            window->setPalette(QPalette());
    }
}

void TWindowScheme::ApplyGlyphs(const TTheme& theme)
{
    for (QToolButton* button : m_Window.findChildren<QToolButton*>()) {
        const QString path = button->property(GlyphPathProperty).toString();
        if (path.isEmpty())
            continue;
        // Tinted from the path each time, not from the present icon, so one scheme's colours never
        // carry over into the next.
        const QIcon icon = TintedIcon(path, theme.GlyphInk, theme.GlyphPaper);
        // A button with a default action takes its icon from it, so an icon set on the button
        // alone would be lost when the action next changes.
        if (QAction* action = button->defaultAction())
            action->setIcon(icon);
        else
            button->setIcon(icon);
    }
}

} // namespace kindra
