/*
 * Reads the window's settings from an INI file and writes them back, with every value kept as
 * text. The constructor first decides whether the file may be touched at all; if not, m_Settings
 * stays null, Read then changes nothing and Write returns false. Read sends each value through
 * Text or a reader built on it (Flag, Number, Colour), and a value that fails leaves the caller's
 * setting as it was and puts its key among the ignored ones. Write compares each value with the
 * laid-out one and removes the keys of those that are equal.
 */
#include "workbench/settings/SettingsFile.h"

#include "workbench/dialogs/FontDialog.h"
#include "workbench/language/Language.h"
#include "workbench/panes/PaneZoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kindra {
namespace {

// The keys of the log options, in the order of their items.
constexpr std::array<const char*, TWindowSettings::LogOptionCount> LogOptionKeys {
    "Log/Headers", "Log/Declarations", "Log/Assignments", "Log/Structures", "Log/Results"};


// What keeps the file at `path` from being read, or nothing. Looked at through a
// descriptor opened without waiting, so that neither a pipe nor a device holds the
// start up.
QString FileProblemOf(const QString& path)
{
    // The system calls below take the path as bytes in the file system's encoding, not as a
    // QString.
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    // stat follows links, so a link is judged by what it points to.
    if (::stat(name.constData(), &seen) != 0) {
        // A file that is not there is no problem: the settings object is still made, and a later
        // Write can create the file.
        if (errno == ENOENT)
            return {};
        return QCoreApplication::translate("kindra::TSettingsFile", "it cannot be reached: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISDIR(seen.st_mode))
        return QCoreApplication::translate("kindra::TSettingsFile", "it is a folder");
    // Type is tested before the open, since merely opening a device can already have an effect on
    // it.
    if (!S_ISREG(seen.st_mode))
        return QCoreApplication::translate("kindra::TSettingsFile", "it is not a plain file");
    // The path may name something else by now than at the stat above. O_NONBLOCK keeps the open of
    // a pipe from waiting for a writer, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return QCoreApplication::translate("kindra::TSettingsFile", "it cannot be read: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Asks the descriptor, not the path, and fills `seen` anew, so the type and the size tested
    // from here on are those of the file that was really opened.
    const bool plain = ::fstat(descriptor, &seen) == 0 && S_ISREG(seen.st_mode);
    ::close(descriptor);
    if (!plain)
        return QCoreApplication::translate("kindra::TSettingsFile", "it is not a plain file");
    // The limit itself still passes: 1,048,576 bytes are read, 1,048,577 are refused. The shift by
    // 20 turns the limit into the 1 of the message.
    if (seen.st_size > TSettingsFile::MaxBytes)
        return QCoreApplication::translate("kindra::TSettingsFile", "it is larger than %1 MB")
            .arg(TSettingsFile::MaxBytes >> 20);
    return {};
}

// Counts tabs and line breaks as control characters too; an empty text has none.
bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// These are exactly the two spellings Flag accepts, so the two must change together.
QString FlagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// The generic location carries no application name, so the program's own folder is added here.
QString TSettingsFile::StandardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kindra/kindra.conf");
}

// m_Problem is worked out before the body runs, so no QSettings is ever made for a file that was
// refused.
TSettingsFile::TSettingsFile(const QString& path)
    : m_Path(path)
    , m_Problem(FileProblemOf(path))
{
    if (!m_Problem.isEmpty())
        return;
    m_Settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // A file QSettings cannot make sense of is read as far as it goes; what it read is
    // checked value by value all the same.
    if (m_Settings->status() == QSettings::AccessError)
        m_Problem = QCoreApplication::translate("kindra::TSettingsFile", "it cannot be read");
    // A format error only sets this flag; m_Settings stays, and the file can be read and written.
    // Only an access error counts as a problem.
    m_Malformed = m_Settings->status() == QSettings::FormatError;
    // From here on a null m_Settings is the one sign that the file is off limits; Text, Read and
    // Write test it rather than the problem text.
    if (!m_Problem.isEmpty())
        m_Settings.reset();
}

// Defined here because the header only declares QSettings, and unique_ptr needs the whole type to
// delete it.
TSettingsFile::~TSettingsFile() = default;

// One key can fail more than once, for instance the language when Language is called by itself and
// then again from Read, so a key already named is passed over.
void TSettingsFile::Ignore(const QString& key)
{
    if (!m_Ignored.contains(key))
        m_Ignored << key;
}

// Every value is text in an INI file; anything else (QSettings reads "@Variant(...)"
// and its kin as other types) is not one of ours.
std::optional<QString> TSettingsFile::Text(const QString& key, int maxLength)
{
    // An absent key gives nothing and is not named as ignored; only a value that is there can
    // fail.
    if (!m_Settings || !m_Settings->contains(key))
        return std::nullopt;
    const QVariant value = m_Settings->value(key);
    // An unquoted comma makes QSettings give a list of texts: a line with the value a,b ends here
    // and is ignored.
    if (value.typeId() != QMetaType::QString) {
        Ignore(key);
        return std::nullopt;
    }
    QString text = value.toString();
    // The length counts UTF-16 units and may equal maxLength.
    if (text.size() > maxLength || HasControlCharacter(text)) {
        Ignore(key);
        return std::nullopt;
    }
    return text;
}

// Takes the two words in lower case only: "True", "1" and an empty value are ignored and give
// nothing, so the caller keeps its own value.
std::optional<bool> TSettingsFile::Flag(const QString& key)
{
    // Five is the length of "false"; anything longer already fails in Text, which then names the
    // key itself.
    const std::optional<QString> text = Text(key, 5);
    if (!text)
        return std::nullopt;
    if (*text == QLatin1String("true") || *text == QLatin1String("false"))
        return *text == QLatin1String("true");
    Ignore(key);
    return std::nullopt;
}

// Both bounds belong to the range. A value outside is not moved to the nearest bound but ignored.
std::optional<int> TSettingsFile::Number(const QString& key, int low, int high)
{
    // An array's size is the one number QSettings writes itself, and within one process
    // it gives it back as the number it wrote rather than as text.
    if (m_Settings && m_Settings->contains(key) && m_Settings->value(key).typeId() == QMetaType::Int) {
        const int value = m_Settings->value(key).toInt();
        if (value >= low && value <= high)
            return value;
        Ignore(key);
        return std::nullopt;
    }
    // The longest text the form below allows is a sign and ten digits, 11 characters, so this
    // limit refuses no number that could pass.
    const std::optional<QString> text = Text(key, 12);
    if (!text)
        return std::nullopt;
    // Ten digits cannot overflow the 64-bit value they are read into: "9999999999" becomes
    // 9,999,999,999 and then fails the range test. The form also keeps out spaces and a plus sign,
    // which toLongLong would let through.
    static const QRegularExpression form(QStringLiteral("^-?[0-9]{1,10}$"));
    bool ok = false;
    // When the form does not match, ok stays false, so the 0 put in its place is never taken for a
    // value.
    const qlonglong value = form.match(*text).hasMatch() ? text->toLongLong(&ok) : 0;
    if (!ok || value < low || value > high) {
        Ignore(key);
        return std::nullopt;
    }
    // The bounds are ints, so a value between them fits and the cast loses nothing.
    return static_cast<int>(value);
}

std::optional<QColor> TSettingsFile::Colour(const QString& key)
{
    // Seven characters: the # and six hexadecimal digits.
    const std::optional<QString> text = Text(key, 7);
    if (!text)
        return std::nullopt;
    // QColor::fromString also knows names such as "red" and shorter or longer # forms; this lets
    // only #rrggbb through, the form WritePane writes.
    static const QRegularExpression form(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!form.match(*text).hasMatch()) {
        Ignore(key);
        return std::nullopt;
    }
    return QColor::fromString(*text);
}

// Works without a settings object too, since Text tests for it. An absent, empty, refused or
// unknown code all come back as empty, but an empty one is not named as ignored.
QString TSettingsFile::Language()
{
    const std::optional<QString> code = Text(QStringLiteral("Window/Language"), 8);
    if (!code || code->isEmpty())
        return {};
    if (!IsKnownLanguage(*code)) {
        Ignore(QStringLiteral("Window/Language"));
        return {};
    }
    return *code;
}

// Each value stands alone: a bad size does not keep a good face or colour of the same pane from
// being used.
void TSettingsFile::ReadPane(const QString& group, TPaneLook& look)
{
    const auto key = [&group](const char* name) { return group + QLatin1Char('/') + QLatin1String(name); };
    // The font is built on the laid-out one, so that its fall-back for a face that is
    // missing (a fixed pitch) stays.
    if (const std::optional<QString> face = Text(key("Font"), 256)) {
        // A face of nothing but spaces is refused. Any other is set just as it stands in the file,
        // untrimmed.
        if (face->trimmed().isEmpty())
            Ignore(key("Font"));
        else
            look.Font.setFamily(*face);
    }
    // The range starts at 1 because QFont takes no pixel size of zero or less.
    if (const std::optional<int> pixels = Number(key("FontPixels"), 1, TFontDialog::MaxPixels))
        look.Font.setPixelSize(*pixels);
    if (const std::optional<bool> on = Flag(key("Bold")))
        look.Font.setBold(*on);
    if (const std::optional<bool> on = Flag(key("Italic")))
        look.Font.setItalic(*on);
    if (const std::optional<bool> on = Flag(key("Underline")))
        look.Font.setUnderline(*on);
    if (const std::optional<bool> on = Flag(key("StrikeOut")))
        look.Font.setStrikeOut(*on);
    if (const std::optional<QColor> colour = Colour(key("TextColour")))
        look.Text = *colour;
    if (const std::optional<QColor> colour = Colour(key("Background")))
        look.Background = *colour;
    // The range is only a rough sieve; the zoom must also be one of the steps in
    // TPaneZoom::Percents, and a number between two steps is ignored, not rounded.
    if (const std::optional<int> percent = Number(key("Zoom"), 1, 1000)) {
        const auto& steps = TPaneZoom::Percents;
        if (std::find(steps.begin(), steps.end(), *percent) != steps.end())
            look.ZoomPercent = *percent;
        else
            Ignore(key("Zoom"));
    }
}

// Uses m_Settings without a test, so it may only be called once that is known to be set, as Read
// makes sure. A group with none of the four keys is simply no place, and nothing is named.
std::optional<QRect> TSettingsFile::ReadPlace(const QString& group)
{
    const QStringList names {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
        QStringLiteral("Height")};
    const auto key = [&group](const QString& name) { return group + QLatin1Char('/') + name; };
    if (std::none_of(names.begin(), names.end(), [&](const QString& name) { return m_Settings->contains(key(name)); }))
        return std::nullopt;
    // All four or none: a place without its size is no place.
    const std::optional<int> left = Number(key(names[0]), -MaxPlace, MaxPlace);
    const std::optional<int> top = Number(key(names[1]), -MaxPlace, MaxPlace);
    // A size must be at least 1, while the left and top may be negative, for a screen left of or
    // above the origin.
    const std::optional<int> width = Number(key(names[2]), 1, MaxPlace);
    const std::optional<int> height = Number(key(names[3]), 1, MaxPlace);
    // All four are read before this test, so every bad one among them has been named, not just the
    // first.
    if (left && top && width && height)
        return QRect(*left, *top, *width, *height);
    // Number has named the values that failed; this adds the keys that are missing. With Left=10,
    // Top=20, Width=abc and no Height, Width was named by Number, Height is named here, and Left
    // and Top are not.
    for (const QString& name : names) {
        if (!m_Settings->contains(key(name)))
            Ignore(key(name));
    }
    return std::nullopt;
}

QStringList TSettingsFile::ReadRecentFiles()
{
    QStringList files;
    // A size above MostRecentFiles is refused as a whole: the list is then empty, not cut short.
    const std::optional<int> count = Number(QStringLiteral("RecentFiles/size"), 0, TWindowSettings::MostRecentFiles);
    if (!count)
        return files;
    // QSettings numbers the entries of an array from 1 in the file.
    for (int i = 1; i <= *count; ++i) {
        const QString key = QStringLiteral("RecentFiles/%1/Path").arg(i);
        const std::optional<QString> path = Text(key, MaxTextLength);
        // An entry that is missing or refused is skipped and the ones after it are still read.
        if (!path)
            continue;
        // QDir also calls a path absolute when it begins with a colon, Qt's mark for built-in
        // resources; the slash test leaves only real files. A path met twice keeps its first
        // position and is not named.
        if (!QDir::isAbsolutePath(*path) || !path->startsWith(QLatin1Char('/')))
            Ignore(key);
        else if (!files.contains(*path))
            files << *path;
    }
    return files;
}

void TSettingsFile::Read(TWindowSettings& settings)
{
    if (!m_Settings)
        return;
    // Assigned whatever comes back, unlike the settings below: without a usable code it becomes
    // empty. The recent files are replaced outright in the same way.
    settings.Language = Language();
    // Compared with the themes' Key texts, the same ones Write puts in the file.
    if (const std::optional<QString> key = Text(QStringLiteral("Window/Colours"), 32)) {
        const auto& all = Themes();
        const auto named = std::find_if(
            all.begin(), all.end(), [&key](const TTheme* theme) { return *key == QLatin1String(theme->Key); });
        if (named != all.end())
            settings.Scheme = (*named)->Id;
        else
            Ignore(QStringLiteral("Window/Colours"));
    }
    if (const std::optional<int> percent = Number(QStringLiteral("Window/Zoom"), 1, 1000)) {
        if (std::find(WindowZoomSteps.begin(), WindowZoomSteps.end(), *percent) != WindowZoomSteps.end())
            settings.WindowZoom = *percent;
        else
            Ignore(QStringLiteral("Window/Zoom"));
    }
    ReadPane(QStringLiteral("Input"), settings.Input);
    ReadPane(QStringLiteral("Output"), settings.Output);
    if (const std::optional<bool> on = Flag(QStringLiteral("Input/LineNumbers")))
        settings.LineNumbers = *on;
    if (const std::optional<bool> on = Flag(QStringLiteral("Input/KeywordColours")))
        settings.KeywordColours = *on;
    if (const std::optional<bool> on = Flag(QStringLiteral("Input/TypingHelp")))
        settings.TypingHelp = *on;
    if (const std::optional<bool> on = Flag(QStringLiteral("Input/CompleteKeywords")))
        settings.CompleteKeywords = *on;
    // Position i in LogOptionKeys stands for item i of LogOptions, here and in Write, so a change
    // of order in one needs the same in the other.
    for (std::size_t i = 0; i < LogOptionKeys.size(); ++i) {
        if (const std::optional<bool> on = Flag(QLatin1String(LogOptionKeys[i])))
            settings.LogOptions[i] = *on;
    }
    if (const std::optional<bool> on = Flag(QStringLiteral("Watch/Enable")))
        settings.Watch = *on;
    if (const std::optional<QRect> place = ReadPlace(QStringLiteral("TraceWindow")))
        settings.TracePlace = place;
    if (const std::optional<QRect> place = ReadPlace(QStringLiteral("FlowchartWindow")))
        settings.FlowchartPlace = place;
    settings.RecentFiles = ReadRecentFiles();
    // One of the slider's speeds; one between them is none the window writes.
    const QString speed = QStringLiteral("RunSlowly/Speed");
    // The first and last speed serve as the bounds, so Speeds must have its lowest value first and
    // its highest last.
    if (const std::optional<int> presses = Number(speed, TSlowRun::Speeds.front(), TSlowRun::Speeds.back())) {
        if (std::find(TSlowRun::Speeds.begin(), TSlowRun::Speeds.end(), *presses) != TSlowRun::Speeds.end())
            settings.RunSlowlySpeed = *presses;
        else
            Ignore(speed);
    }
}

void TSettingsFile::WritePane(const QString& group, const TPaneLook& look, const TPaneLook& laidOut)
{
    // An equal value is removed, not merely skipped; otherwise an older, different value would
    // stay in the file and come back at the next start.
    const auto put = [this, &group](const char* name, const QString& value, const QString& laidOutValue) {
        const QString key = group + QLatin1Char('/') + QLatin1String(name);
        if (value == laidOutValue)
            m_Settings->remove(key);
        else
            m_Settings->setValue(key, value);
    };
    put("Font", look.Font.family(), laidOut.Font.family());
    // QFont gives -1 here for a font sized in points, and ReadPane takes only 1 and up, so the
    // panes' fonts must be sized in pixels.
    put("FontPixels", QString::number(look.Font.pixelSize()), QString::number(laidOut.Font.pixelSize()));
    put("Bold", FlagText(look.Font.bold()), FlagText(laidOut.Font.bold()));
    put("Italic", FlagText(look.Font.italic()), FlagText(laidOut.Font.italic()));
    put("Underline", FlagText(look.Font.underline()), FlagText(laidOut.Font.underline()));
    put("StrikeOut", FlagText(look.Font.strikeOut()), FlagText(laidOut.Font.strikeOut()));
    // name() gives #rrggbb without the alpha, so two colours that differ only in transparency
    // count as equal.
    put("TextColour", look.Text.name(), laidOut.Text.name());
    put("Background", look.Background.name(), laidOut.Background.name());
    put("Zoom", QString::number(look.ZoomPercent), QString::number(laidOut.ZoomPercent));
}

bool TSettingsFile::Write(const TWindowSettings& settings, const TWindowSettings& laidOut)
{
    if (!m_Settings)
        return false;
    // The same rule as in WritePane, but with the whole key given.
    const auto put = [this](const QString& key, const QString& value, const QString& laidOutValue) {
        if (value == laidOutValue)
            m_Settings->remove(key);
        else
            m_Settings->setValue(key, value);
    };
    put(QStringLiteral("Window/Language"), settings.Language, laidOut.Language);
    put(QStringLiteral("Window/Colours"), QLatin1String(ThemeOf(settings.Scheme).Key),
        QLatin1String(ThemeOf(laidOut.Scheme).Key));
    put(QStringLiteral("Window/Zoom"), QString::number(settings.WindowZoom), QString::number(laidOut.WindowZoom));
    WritePane(QStringLiteral("Input"), settings.Input, laidOut.Input);
    WritePane(QStringLiteral("Output"), settings.Output, laidOut.Output);
    put(QStringLiteral("Input/LineNumbers"), FlagText(settings.LineNumbers), FlagText(laidOut.LineNumbers));
    put(QStringLiteral("Input/KeywordColours"), FlagText(settings.KeywordColours),
        FlagText(laidOut.KeywordColours));
    put(QStringLiteral("Input/TypingHelp"), FlagText(settings.TypingHelp), FlagText(laidOut.TypingHelp));
    put(QStringLiteral("Input/CompleteKeywords"), FlagText(settings.CompleteKeywords),
        FlagText(laidOut.CompleteKeywords));
    for (std::size_t i = 0; i < LogOptionKeys.size(); ++i)
        put(QLatin1String(LogOptionKeys[i]), FlagText(settings.LogOptions[i]), FlagText(laidOut.LogOptions[i]));
    put(QStringLiteral("Watch/Enable"), FlagText(settings.Watch), FlagText(laidOut.Watch));
    put(QStringLiteral("RunSlowly/Speed"), QString::number(settings.RunSlowlySpeed),
        QString::number(laidOut.RunSlowlySpeed));
    // A place has no laid-out value to be compared with, so its group is cleared first and written
    // again only if there is a place. A place at 10, 20 of 300 by 200 gives the four texts
    // ReadPlace asks for.
    const auto place = [this](const QString& group, const std::optional<QRect>& rect) {
        m_Settings->remove(group);
        if (!rect)
            return;
        m_Settings->setValue(group + QStringLiteral("/Left"), QString::number(rect->left()));
        m_Settings->setValue(group + QStringLiteral("/Top"), QString::number(rect->top()));
        m_Settings->setValue(group + QStringLiteral("/Width"), QString::number(rect->width()));
        m_Settings->setValue(group + QStringLiteral("/Height"), QString::number(rect->height()));
    };
    place(QStringLiteral("TraceWindow"), settings.TracePlace);
    place(QStringLiteral("FlowchartWindow"), settings.FlowchartPlace);
    // Without this, a list that went from five files to two would leave the old entries 3 to 5
    // behind in the file.
    m_Settings->remove(QStringLiteral("RecentFiles"));
    if (!settings.RecentFiles.isEmpty()) {
        // Giving the size here makes QSettings write it as a number, the case Number treats apart
        // from text.
        m_Settings->beginWriteArray(QStringLiteral("RecentFiles"), static_cast<int>(settings.RecentFiles.size()));
        for (int i = 0; i < settings.RecentFiles.size(); ++i) {
            // The index counts from 0 but is stored from 1: index 0 becomes RecentFiles/1/Path,
            // the first key ReadRecentFiles asks for.
            m_Settings->setArrayIndex(i);
            m_Settings->setValue(QStringLiteral("Path"), settings.RecentFiles[i]);
        }
        m_Settings->endArray();
    }
    // Writes the file now instead of at some later turn of the event loop, so that the status
    // below tells how this write went.
    m_Settings->sync();
    // A file that was read with lines that are no settings keeps saying so, but is
    // written all the same.
    return m_Settings->status() != QSettings::AccessError;
}

} // namespace kindra
