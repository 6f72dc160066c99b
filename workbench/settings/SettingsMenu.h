#pragma once

#include "workbench/widgets/Theme.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;

namespace kindra {

// The window's own context menu, for what has no button in the laid-out window: the
// program files opened or saved lately, the window's language and colours, keyword
// completion while typing, and the reset of every setting. It opens wherever the window
// has no menu of its own (its background, the group boxes, the tool bars, the lists), by
// the right button or the menu key.
class TSettingsMenu : public QObject {
    Q_OBJECT
public:
    struct THooks {
        std::function<QStringList()> RecentFiles;
        std::function<void(const QString& path)> OpenRecentFile;
        // Whether Open may run now; while it may not (a walk or a long run), no recent
        // file opens either.
        std::function<bool()> MayOpen;
        std::function<QString()> LanguageSetting; // empty: the desktop's
        std::function<QString()> DesktopLanguage;
        std::function<void(const QString& code)> ChooseLanguage;
        // The window's colours; chosen only while the panes' colours may change.
        std::function<TThemeId()> Scheme;
        std::function<bool()> MayChangeScheme;
        std::function<void(TThemeId)> ChooseScheme;
        // Whether keyword completion offers itself while the learner types.
        std::function<bool()> CompleteKeywords;
        std::function<void(bool on)> SetCompleteKeywords;
    };

    // `reset` is the window's action that resets the settings, with its key.
    TSettingsMenu(THooks hooks, QAction& reset, QWidget& window);

    // Builds the menu as things stand and runs it at `globalPos`.
    void Exec(const QPoint& globalPos);
    // The menu as Exec shows it; the caller owns it.
    QMenu* Build();

    // Open's button offers the recent files too, as a menu of its own (held down, or
    // ShowRecentFiles, Alt+O): while the list holds a file, the button has the menu.
    void AttachRecentFiles(QToolButton& open);
    // The list changed: the button's menu comes or goes with it.
    void RecentFilesChanged();
    // Opens Open's menu below the button, not waiting for a choice; nothing while the
    // list is empty or Open is locked.
    void ShowRecentFiles();

private:
    void AddRecentFiles(QMenu& menu);
    void FillRecentFiles(QMenu& menu);
    void AddLanguages(QMenu& menu);
    void AddSchemes(QMenu& menu);

    THooks m_Hooks;
    QAction& m_Reset;
    QWidget& m_Window;
    QToolButton* m_Open = nullptr;
    QMenu* m_OpenMenu = nullptr;
};

} // namespace kindra
