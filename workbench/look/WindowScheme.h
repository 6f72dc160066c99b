#pragma once

#include "workbench/widgets/Theme.h"

#include <QColor>
#include <QObject>
#include <QPalette>

#include <functional>

class QWidget;

namespace kindra {

// Puts a colour scheme (widgets/Theme.h) on the window: the palette of the window and
// of every window and dialog of the program, the window's own ground and the tool-bar
// glyphs; the owner's hook gives the panes, the lists, the grid, the marks and the
// flowchart theirs. The laid-out colours are the system's palette as the program found
// it: going back to them gives it back unchanged, and a window that never left them
// never touched it.
class TWindowScheme : public QObject {
    Q_OBJECT
public:
    TWindowScheme(QWidget& window, std::function<void(const TTheme&)> applyToParts);
    ~TWindowScheme() override;

    const TTheme& Theme() const { return ThemeOf(m_Id); }
    TThemeId Id() const { return m_Id; }
    void Apply(TThemeId id);

private:
    void ApplyPalette(const TTheme& theme);
    void ApplyGlyphs(const TTheme& theme);
    void ResolveOtherWindows() const;

    QWidget& m_Window;
    std::function<void(const TTheme&)> m_ApplyToParts;
    TThemeId m_Id = TThemeId::LaidOut;
    QPalette m_SystemPalette;
    QColor m_LaidOutGround; // the window's own ground as it was built
    bool m_PaletteChanged = false;
};

// The application palette of a scheme that has its own window colours.
QPalette SchemePalette(const TTheme& theme);

} // namespace kindra
