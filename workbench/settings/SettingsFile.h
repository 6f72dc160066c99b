#pragma once

#include "workbench/settings/WindowSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QSettings;

namespace kindra {

// The window's settings file, read and written with QSettings in its INI format, in the
// desktop's standard place: $XDG_CONFIG_HOME/kindra/kindra.conf (by default
// ~/.config/kindra/kindra.conf).
//
// Nothing in the file is trusted. It is only opened when it is a plain file (through a
// link too) of at most MaxBytes, so a folder, a pipe that no one writes, a device or a
// file of 100 MB in its place is not read at all, and never written either: the window
// starts as laid out and leaves the thing as it is (FileProblem says why). In a file
// that is read, every value is checked on its own: its type, its range, its length, its
// form; a value that fails keeps the laid-out window's value, and its key is named in
// Ignored(). Keys the window does not know are left alone.
//
// Only values that differ from the laid-out window are written, so a window that was
// never changed, or was reset, leaves nothing in the file.
class TSettingsFile {
public:
    static constexpr int64_t MaxBytes = 1 << 20;
    static constexpr int MaxTextLength = 4096; // a path, a font's face
    static constexpr int MaxPlace = 1'000'000; // pixels, either way from the origin

    static QString StandardPath();

    explicit TSettingsFile(const QString& path);
    ~TSettingsFile();
    TSettingsFile(const TSettingsFile&) = delete;
    TSettingsFile& operator=(const TSettingsFile&) = delete;

    QString Path() const { return m_Path; }
    // Why the file as a whole was not read ("it is a folder"); empty when it was, or was
    // not there.
    QString FileProblem() const { return m_Problem; }
    // The keys whose values were read and not used, each once, in the order met.
    QStringList Ignored() const { return m_Ignored; }
    // Whether the file holds lines that are no settings at all (QSettings reads what it
    // can of them and passes the rest over).
    bool Malformed() const { return m_Malformed; }

    // The language setting alone, read before the window is built: a known language
    // code, or empty for the desktop's.
    QString Language();
    // Every value of the file that passes its check replaces its value in `settings`,
    // which holds the laid-out window's values.
    void Read(TWindowSettings& settings);
    // Writes `settings`: each value that differs from `laidOut`, and removes the rest;
    // lines that were no settings are not written back. False when the file cannot be
    // written (nothing is written while FileProblem says why it was not read).
    bool Write(const TWindowSettings& settings, const TWindowSettings& laidOut);

    // A value that passed its check here and that the window could still not use (a
    // place on none of today's screens) is named with the rest.
    void Ignore(const QString& key);

private:
    std::optional<QString> Text(const QString& key, int maxLength);
    std::optional<bool> Flag(const QString& key);
    std::optional<int> Number(const QString& key, int low, int high);
    std::optional<QColor> Colour(const QString& key);
    void ReadPane(const QString& group, TPaneLook& look);
    std::optional<QRect> ReadPlace(const QString& group);
    QStringList ReadRecentFiles();
    void WritePane(const QString& group, const TPaneLook& look, const TPaneLook& laidOut);

    QString m_Path;
    QString m_Problem;
    QStringList m_Ignored;
    bool m_Malformed = false;
    std::unique_ptr<QSettings> m_Settings; // none while the file is not to be touched
};

} // namespace kindra
