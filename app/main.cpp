#include "app/CommandLine.h"
#include "app/HelpCheck.h"

#include "files/BuildSettings.h"
#include "workbench/language/Language.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/window/MainForm.h"
#include "workbench/text/QtText.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(int argc, char** argv) { return {argv + 1, argv + argc}; }

} // namespace

int main(int argc, char** argv)
{
    using namespace kindra::app;

    // Help and version need no window, and a missing display must be told before the
    // application exists: Qt would abort the process.
    const TStartAction early = EarlyAction(Words(argc, argv));
    if (early == TStartAction::Help)
        return PrintText(Usage);
    if (early == TStartAction::Version)
        return PrintText("kindra " + std::string(kindra::build::Version) + "\n");
    if (!HaveWindowPlatform(Words(argc, argv))) {
        if (early != TStartAction::CheckHelp) {
            std::fputs(NoDisplayMessage, stderr);
            return EXIT_FAILURE;
        }
        // The check shows nothing, so it needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication application(argc, argv);
    // The running window belongs to the desktop entry (its icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("kindra"));
    const TStartOptions options = ParseArguments(Words(argc, argv));
    if (options.Action == TStartAction::BadArguments) {
        std::fprintf(stderr, "kindra: %s\nTry 'kindra --help' for more information.\n", options.Problem.c_str());
        return 2;
    }

    // The help check builds the laid-out window in English and remembers nothing.
    if (options.Action == TStartAction::CheckHelp) {
        kindra::TMainForm MainForm;
        return CheckHelpTexts(MainForm);
    }
    // The language is chosen before the window is built, in the language it speaks.
    auto settings = std::make_unique<kindra::TSettingsFile>(kindra::TSettingsFile::StandardPath());
    QString language = kindra::ChosenLanguage(settings->Language(), kindra::DesktopLanguage());
    if (!kindra::InstallTranslation(application, language, kindra::DesktopLocale()))
        language = QString::fromLatin1(kindra::English);
    kindra::TMainForm MainForm;
    MainForm.RememberSettings(std::move(settings), language);
    MainForm.show();
    if (!options.File.empty()) {
        // Once the window is up, so that an error box stands over it.
        const QString file = kindra::ShownFileName(options.File);
        QTimer::singleShot(0, &MainForm, [&MainForm, file] { MainForm.OpenProgramFile(file); });
    }
    return application.exec();
}
