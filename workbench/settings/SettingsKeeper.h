#pragma once

#include "workbench/settings/WindowPlaces.h"
#include "workbench/settings/WindowSettings.h"

#include <QString>

#include <memory>

namespace kindra {

class TSettingsFile;

// What the window remembers between starts, besides what its controls show: the
// settings file (none for a window that remembers nothing, as in most tests), the
// laid-out window's values that a reset gives back, the language setting and the
// language the window was built in, the recent program files and the secondary
// windows' places.
class TSettingsKeeper {
public:
    explicit TSettingsKeeper(const TWindowSettings& laidOut);
    ~TSettingsKeeper();

    // From now on the settings live in `file`. Returns the window's settings: the
    // laid-out ones with every value of the file that passed its checks.
    TWindowSettings UseFile(std::unique_ptr<TSettingsFile> file);
    bool HasFile() const { return m_File != nullptr; }
    // The window could not use the value of `key` that the file gave (see Notice).
    void NotUsed(const QString& key);
    // The one notice about the file the window starts with: why it was not read, or
    // which of its values were not used; empty when there is nothing to say.
    QString Notice() const;
    // Writes `settings` (the window's, with the language setting and the recent files
    // kept here) into the file, if there is one.
    void Write(TWindowSettings settings);

    const TWindowSettings& LaidOut() const { return m_LaidOut; }

    // The language setting (empty: the desktop's) and the language in use.
    QString LanguageSetting() const { return m_Language; }
    void SetLanguageSetting(const QString& code) { m_Language = code; }
    QString LanguageInUse() const { return m_LanguageInUse; }
    void SetLanguageInUse(const QString& code) { m_LanguageInUse = code; }

    // The program files opened or saved, the latest first, at most MostRecentFiles.
    QStringList RecentFiles() const { return m_RecentFiles; }
    void AddRecentFile(const QString& path);
    void ForgetRecentFiles() { m_RecentFiles.clear(); }
    void ForgetRecentFile(const QString& path) { m_RecentFiles.removeAll(path); }

    TWindowPlaces& Places() { return m_Places; }

private:
    const TWindowSettings m_LaidOut;
    std::unique_ptr<TSettingsFile> m_File;
    QString m_Language;
    QString m_LanguageInUse;
    QStringList m_RecentFiles;
    TWindowPlaces m_Places;
};

} // namespace kindra
