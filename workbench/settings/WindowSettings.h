#pragma once

#include "workbench/widgets/Theme.h"
#include "workbench/walk/SlowRun.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kindra {

// A pane's look as its font dialog, its colour dialog and its zoom leave it.
struct TPaneLook {
    QFont Font; // face, height in pixels, bold, italic, underline, strike-out
    QColor Text;
    QColor Background;
    int ZoomPercent = 100; // one of TPaneZoom::Percents

    bool operator==(const TPaneLook&) const = default;
};

// Everything of the window that is remembered from one start to the next. The laid-out
// window (no settings at all) is one such set of values; the settings file holds the
// values that differ from it.
// The whole window's zoom steps, in percent of the laid-out window (Ctrl+Alt+Plus).
inline constexpr std::array<int, 6> WindowZoomSteps {100, 110, 125, 150, 175, 200};

struct TWindowSettings {
    static constexpr int LogOptionCount = 5;
    static constexpr int MostRecentFiles = 10;

    TPaneLook Input;
    TPaneLook Output;
    std::array<bool, LogOptionCount> LogOptions {};
    bool Watch = true;
    bool LineNumbers = true;
    bool KeywordColours = false;
    bool TypingHelp = false; // the check as the learner types, and the brackets
    // Keyword completion offers itself while the learner types (on demand it always
    // does, Ctrl+Space).
    bool CompleteKeywords = false;
    QString Language; // a language code; empty for the desktop's language
    TThemeId Scheme = TThemeId::LaidOut; // the colours (widgets/Theme.h)
    // The whole window's size, in percent of the laid-out window: one of WindowZoomSteps.
    // The window shows less where the screen has no room for it.
    int WindowZoom = 100;

    // Where the learner put the Trace and Flowchart windows: the frame's top left corner
    // and the window's size. None while the window opens beside the main window.
    std::optional<QRect> TracePlace;
    std::optional<QRect> FlowchartPlace;
    QStringList RecentFiles; // absolute paths, the latest first
    int RunSlowlySpeed = TSlowRun::LaidOutSpeed; // presses in ten seconds, one of TSlowRun::Speeds

    bool operator==(const TWindowSettings&) const = default;
};

} // namespace kindra
