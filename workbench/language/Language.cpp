/*
 * Works out a language code from environment variables and loads the matching translators into the
 * application. Locale names are cut down to a bare lower-case code and looked up in one constant
 * table, which both the detection and the installation consult. The environment is read through a
 * function passed in, so detection can run on made-up values; the overloads without an argument
 * plug in the process's own. Nothing here remembers the choice, so callers carry the code and
 * locale from detection to installation themselves.
 */
#include "workbench/language/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <cstdlib>

namespace kindra {
namespace {

// English has no row, so lookups here miss it and callers test for it separately.
constexpr std::array<TLanguage, 5> Table {{
    {"de", "Deutsch"},
    {"fr", "Fran\u00e7ais"},
    {"es", "Espa\u00f1ol"},
    {"pt", "Portugu\u00eas"},
    {"ru", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
}};

bool HasTranslation(const QString& code)
{
    for (const TLanguage& language : Table) {
        if (code == QLatin1String(language.Code))
            return true;
    }
    return false;
}

// "pt_BR.UTF-8@euro" -> "pt".
QString LanguageOf(QString locale)
{
    for (const QChar end : {QLatin1Char('@'), QLatin1Char('.'), QLatin1Char('_'), QLatin1Char('-')}) {
        const qsizetype at = locale.indexOf(end);
        if (at >= 0)
            locale.truncate(at);
    }
    return locale.toLower();
}

QString Locale(const TEnvironment& variable)
{
    // An empty variable counts as unset: with LC_ALL empty and LANG=fr_FR, the result is fr_FR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = variable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool IsPlainC(const QString& locale)
{
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX")
        || locale.startsWith(QLatin1String("C."));
}

// For an unset variable getenv gives null, which fromLocal8Bit turns into a null string, so it
// reads as empty.
QString ProcessVariable(const char* name) { return QString::fromLocal8Bit(std::getenv(name)); }

} // namespace

std::span<const TLanguage> Translations() { return Table; }

bool IsKnownLanguage(const QString& code) { return code == QLatin1String(English) || HasTranslation(code); }

QString LanguageName(const QString& code)
{
    for (const TLanguage& language : Table) {
        if (code == QLatin1String(language.Code))
            return QString::fromUtf8(language.Name);
    }
    // Reached for English and equally for a code that is not in the table.
    return QStringLiteral("English");
}

QString DesktopLanguage(const TEnvironment& variable)
{
    const QString locale = Locale(variable);
    if (IsPlainC(locale))
        return QLatin1String(English);
    QStringList candidates = variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    candidates << locale;
    for (const QString& candidate : candidates) {
        const QString code = LanguageOf(candidate);
        if (IsKnownLanguage(code))
            return code;
    }
    return QLatin1String(English);
}

QString DesktopLanguage() { return DesktopLanguage(ProcessVariable); }

QString DesktopLocale() { return Locale(ProcessVariable); }

QString ChosenLanguage(const QString& setting, const QString& desktop)
{
    return IsKnownLanguage(setting) ? setting : desktop;
}

bool InstallTranslation(QCoreApplication& application, const QString& code, const QString& locale)
{
    // English succeeds with nothing installed; an unknown code fails.
    if (!HasTranslation(code))
        return code == QLatin1String(English);
    auto* ours = new QTranslator(&application);
    if (!ours->load(QStringLiteral(":/i18n/kindra_%1.qm").arg(code))) {
        // The application owns the translator as its parent and would otherwise keep the unused
        // object until it ends.
        delete ours;
        return false;
    }
    QCoreApplication::installTranslator(ours);
    // Qt's catalogue for the desktop's own variant of the language where there is one
    // (pt_PT), else for the language's usual one (pt: Brazil's).
    const QLocale qtLocale(LanguageOf(locale) == code ? locale.section(QLatin1Char('.'), 0, 0) : code);
    // Qt's catalogue is optional: without it the result is still true, and only Qt's own texts
    // stay untranslated.
    auto* qt = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qt->load(qtLocale, QStringLiteral("qt"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

} // namespace kindra
