/*
 * Stands between the window and its settings file. UseFile takes the file over and lays its values
 * on a copy of the laid-out ones; the language and recent files are also kept here, changed while
 * the window runs, and put back into the settings when Write is called. Without a file, reading
 * gives the laid-out values and writing does nothing.
 */
#include "workbench/settings/SettingsKeeper.h"

#include "workbench/settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kindra {

TSettingsKeeper::TSettingsKeeper(const TWindowSettings& laidOut)
    : m_LaidOut(laidOut)
{
}

// Defined here, where TSettingsFile is a whole type that unique_ptr can delete.
TSettingsKeeper::~TSettingsKeeper() = default;

TWindowSettings TSettingsKeeper::UseFile(std::unique_ptr<TSettingsFile> file)
{
    m_File = std::move(file);
    TWindowSettings settings = m_LaidOut;
    if (m_File)
        m_File->Read(settings);
    m_Language = settings.Language;
    m_RecentFiles = settings.RecentFiles;
    return settings;
}

void TSettingsKeeper::NotUsed(const QString& key)
{
    if (m_File)
        m_File->Ignore(key);
}

QString TSettingsKeeper::Notice() const
{
    if (!m_File)
        return {};
    const QString file = QDir::toNativeSeparators(m_File->Path());
    // A file that was not read has no values to report, so this notice stands alone.
    if (!m_File->FileProblem().isEmpty())
        return QCoreApplication::translate("kindra::TSettingsKeeper",
            "Kindra's settings file %1 was not read: %2. The window starts as it is laid out, and the file is left "
            "as it is.")
            .arg(file, m_File->FileProblem());
    QStringList parts;
    if (m_File->Malformed())
        parts << QCoreApplication::translate("kindra::TSettingsKeeper",
            "Kindra's settings file %1 holds lines that are no settings; they were passed over.")
                     .arg(file);
    if (!m_File->Ignored().isEmpty())
        parts << QCoreApplication::translate("kindra::TSettingsKeeper",
            "Some values in Kindra's settings file %1 could not be used, and the window keeps its laid-out "
            "settings for them: %2.")
                     .arg(file, m_File->Ignored().join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("\n\n"));
}

void TSettingsKeeper::Write(TWindowSettings settings)
{
    if (!m_File)
        return;
    // Whatever the caller put in these two fields is overwritten; the copies kept here are the
    // ones that count.
    settings.Language = m_Language;
    settings.RecentFiles = m_RecentFiles;
    m_File->Write(settings, m_LaidOut);
}

void TSettingsKeeper::AddRecentFile(const QString& path)
{
    // A name the settings file could not give back (a line break in it) is not kept.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.size() > TSettingsFile::MaxTextLength
        || std::any_of(absolute.begin(), absolute.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return;
    // A path already in the list moves to the front: adding C to A, B, C gives C, A, B.
    m_RecentFiles.removeAll(absolute);
    m_RecentFiles.prepend(absolute);
    while (m_RecentFiles.size() > TWindowSettings::MostRecentFiles)
        m_RecentFiles.removeLast();
}

} // namespace kindra
