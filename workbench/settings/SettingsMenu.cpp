/*
 * Builds the window's settings menu and the menu of recent files on the Open button. No setting is
 * stored here: the hooks give the current values as a menu is built and receive what the person
 * picks. The settings menu is made afresh each time it is shown, so its ticks need no updating;
 * the button's menu lives on and is refilled whenever it opens. RecentFilesChanged must follow a
 * change of the list, since it decides whether the button has a menu at all.
 */
#include "workbench/settings/SettingsMenu.h"

#include "workbench/language/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace kindra {
namespace {

// "&3 prog.kdf  (/home/learner/homework)": a number to press, the file's name, then
// its folder; an ampersand of the name is no accelerator.
QString RecentFileEntry(int number, const QString& path)
{
    const QFileInfo file(path);
    QString entry = QStringLiteral("%1  (%2)").arg(file.fileName(), QDir::toNativeSeparators(file.path()));
    // Done before the number goes in, so that the & in front of the number stays single. Number 3
    // and /tmp/a&b.kdf give "&3 a&&b.kdf  (/tmp)".
    entry.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // From 10 on there is no single digit to press, so no accelerator. The entry is filled in
    // last, so a %1 in a file's name is not taken for a place to fill.
    return (number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(number).arg(entry);
}

} // namespace

// The window is the parent and deletes this object, so the reference to it holds. The hooks are
// called without a test, so those used must be set.
TSettingsMenu::TSettingsMenu(THooks hooks, QAction& reset, QWidget& window)
    : QObject(&window)
    , m_Hooks(std::move(hooks))
    , m_Reset(reset)
    , m_Window(window)
{
    setObjectName(QStringLiteral("SettingsMenu"));
}

// The caller has to delete the menu; otherwise it lives as long as the window, its parent.
QMenu* TSettingsMenu::Build()
{
    auto* menu = new QMenu(&m_Window);
    menu->setObjectName(QStringLiteral("WindowMenu"));
    AddRecentFiles(*menu);
    AddLanguages(*menu);
    AddSchemes(*menu);
    QAction* complete = menu->addAction(tr("Complete &keywords while typing"));
    complete->setObjectName(QStringLiteral("CompleteKeywords"));
    complete->setCheckable(true);
    // Set before the connection is made, so showing the current state does not call the hook.
    complete->setChecked(m_Hooks.CompleteKeywords());
    connect(complete, &QAction::toggled, this, [this](bool on) { m_Hooks.SetCompleteKeywords(on); });
    menu->addSeparator();
    // The reset action is only shown here; it does not belong to the menu and outlives it.
    menu->addAction(&m_Reset);
    return menu;
}

void TSettingsMenu::Exec(const QPoint& globalPos)
{
    // exec returns once the menu has closed, and the menu then goes with its submenus.
    const std::unique_ptr<QMenu> menu(Build());
    menu->exec(globalPos);
}

void TSettingsMenu::AddRecentFiles(QMenu& menu)
{
    QMenu* recent = menu.addMenu(tr("Open &recent"));
    recent->setObjectName(QStringLiteral("RecentFiles"));
    recent->menuAction()->setObjectName(QStringLiteral("RecentFilesMenu"));
    recent->menuAction()->setEnabled(!m_Hooks.RecentFiles().isEmpty() && m_Hooks.MayOpen());
    FillRecentFiles(*recent);
}

void TSettingsMenu::AttachRecentFiles(QToolButton& open)
{
    m_Open = &open;
    m_OpenMenu = new QMenu(&open);
    m_OpenMenu->setObjectName(QStringLiteral("OpenRecentFiles"));
    // Built as it is shown, from the list as it stands then.
    connect(m_OpenMenu, &QMenu::aboutToShow, this, [this] {
        // Removes the entries of the last showing, which would otherwise pile up.
        m_OpenMenu->clear();
        FillRecentFiles(*m_OpenMenu);
        for (QAction* entry : m_OpenMenu->actions())
            entry->setEnabled(m_Hooks.MayOpen());
    });
    // A plain click still does the button's own work; only holding it down opens the menu.
    open.setPopupMode(QToolButton::DelayedPopup);
    RecentFilesChanged();
}

// With an empty list the button gets no menu. setMenu takes no ownership, so m_OpenMenu survives
// and can be put back once there are files again.
void TSettingsMenu::RecentFilesChanged()
{
    if (m_Open != nullptr)
        m_Open->setMenu(m_Hooks.RecentFiles().isEmpty() ? nullptr : m_OpenMenu);
}

void TSettingsMenu::ShowRecentFiles()
{
    // A button without a menu means that the list is empty.
    if (m_Open == nullptr || m_Open->menu() == nullptr || !m_Hooks.MayOpen())
        return;
    // Below the button, where holding it down opens the menu; from another page of
    // tool bars too, where it is hidden.
    m_OpenMenu->popup(m_Open->mapToGlobal(QPoint(0, m_Open->height())));
}

void TSettingsMenu::FillRecentFiles(QMenu& recent)
{
    const QStringList files = m_Hooks.RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QAction* entry = recent.addAction(RecentFileEntry(i + 1, files[i]));
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(files[i]));
        // The handler keeps its own copy, as the list is gone by the time an entry is picked.
        const QString path = files[i];
        connect(entry, &QAction::triggered, this, [this, path] {
            // Asked again at the click, because the answer may have changed since the menu was
            // filled.
            if (m_Hooks.MayOpen())
                m_Hooks.OpenRecentFile(path);
        });
    }
}

void TSettingsMenu::AddSchemes(QMenu& menu)
{
    QMenu* schemes = menu.addMenu(tr("&Colours"));
    schemes->setObjectName(QStringLiteral("Colours"));
    schemes->menuAction()->setObjectName(QStringLiteral("ColoursMenu"));
    schemes->menuAction()->setEnabled(m_Hooks.MayChangeScheme());
    // A group is exclusive by default, so one colour entry at most is ticked.
    auto* group = new QActionGroup(schemes);
    // QT_TR_NOOP only marks the texts for translation; tr below looks them up when the menu is
    // built.
    const struct {
        TThemeId Id;
        const char* Text;
    } entries[] = {
        {TThemeId::LaidOut, QT_TR_NOOP("&Laid-out colours")},
        {TThemeId::HighContrast, QT_TR_NOOP("&High contrast")},
        {TThemeId::Dark, QT_TR_NOOP("&Dark")},
    };
    for (const auto& scheme : entries) {
        QAction* entry = schemes->addAction(tr(scheme.Text));
        entry->setObjectName(QStringLiteral("Colours_%1").arg(QLatin1String(ThemeOf(scheme.Id).Key)));
        entry->setCheckable(true);
        entry->setChecked(scheme.Id == m_Hooks.Scheme());
        group->addAction(entry);
        const TThemeId id = scheme.Id;
        // triggered answers to the person's choice and not to setChecked, so the tick set above
        // starts nothing.
        connect(entry, &QAction::triggered, this, [this, id] {
            if (m_Hooks.MayChangeScheme())
                m_Hooks.ChooseScheme(id);
        });
    }
}

void TSettingsMenu::AddLanguages(QMenu& menu)
{
    QMenu* languages = menu.addMenu(tr("&Language"));
    languages->setObjectName(QStringLiteral("Languages"));
    languages->menuAction()->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(languages);
    const QString setting = m_Hooks.LanguageSetting();
    // An empty code stands for the desktop's language, which is ticked while the setting is empty.
    // The handler copies the code, since the argument does not outlast this call.
    const auto add = [&](const QString& text, const QString& code) {
        QAction* entry = languages->addAction(text);
        entry->setObjectName(QStringLiteral("Language_%1").arg(code.isEmpty() ? QStringLiteral("desktop") : code));
        entry->setCheckable(true);
        entry->setChecked(code == setting);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, code] { m_Hooks.ChooseLanguage(code); });
    };
    add(tr("The desktop's language (%1)").arg(LanguageName(m_Hooks.DesktopLanguage())), QString());
    languages->addSeparator();
    add(LanguageName(QLatin1String(English)), QLatin1String(English));
    for (const TLanguage& language : Translations())
        add(QString::fromUtf8(language.Name), QLatin1String(language.Code));
}

} // namespace kindra
