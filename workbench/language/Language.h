#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QCoreApplication;

namespace kindra {

// The languages the window speaks besides English, each with its name as its speakers
// write it. English is the window's own text: it needs no translation and is never
// translated.
struct TLanguage {
    const char* Code; // ISO 639-1, as the translation's file name has it (kindra_de.qm)
    const char* Name; // "Deutsch"
};
std::span<const TLanguage> Translations();
inline constexpr const char* English = "en";

// Whether `code` is English or one of the translations.
bool IsKnownLanguage(const QString& code);
// The language's own name; "English" for English.
QString LanguageName(const QString& code);

// The desktop's language as gettext finds it: the locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; "C" or "POSIX" (also "C.UTF-8"), or
// none, is English. Otherwise LANGUAGE, a list of languages separated by colons, comes
// first, then the locale itself; the first of them that is English or has a translation
// wins (pt_BR and pt.UTF-8 are pt), English when none does. `variable` reads the
// environment.
//
//   LANG=de_DE.UTF-8                       -> de
//   LANGUAGE=eo:fr LANG=de_DE.UTF-8        -> fr (Esperanto has no translation)
//   LANGUAGE=fr LC_ALL=C                   -> en (LANGUAGE does not count under C)
//   LANGUAGE=en:de LANG=de_DE.UTF-8        -> en
using TEnvironment = std::function<QString(const char* name)>;
QString DesktopLanguage(const TEnvironment& variable);
// The same from the process's environment.
QString DesktopLanguage();
// The desktop's locale for messages (the first of LC_ALL, LC_MESSAGES and LANG that is
// set), empty for none.
QString DesktopLocale();

// The language the window is built in: `setting` (a language code from the settings,
// empty for the desktop's) when it is English or a translation, else the desktop's.
QString ChosenLanguage(const QString& setting, const QString& desktop);

// Installs the translation of `code` into the application, our texts from the
// program's resources and Qt's own (its dialogs' buttons, the editing menus) from the
// system's Qt translations; nothing for English. `locale` is the desktop's locale name
// (pt_PT), which picks Qt's translation where a language has several. False when our
// translation could not be loaded (the window is English then).
bool InstallTranslation(QCoreApplication& application, const QString& code, const QString& locale = {});

} // namespace kindra
