// The window's start beside a stock Qt window: the time from starting the process to
// the end of its first paint, for
//  - the Kindra window, built as the program builds it (its settings file read, its
//    translation installed, TMainForm made, told to remember its settings and shown);
//  - a stock Qt window of the same size holding one QPlainTextEdit.
// Both are this program started again with "--child kindra" or "--child stock", so both
// load the same libraries; each child writes one line to its standard output once its
// window's first frame is painted, and leaves at once. The pairs are interleaved; the
// median and the fastest of each are printed, and their ratios.
//
// Usage: kindra_start_bench [pairs, 9 by default]
// The window platform is the environment's (QT_QPA_PLATFORM, DISPLAY); offscreen when
// none is given. The children's settings and state live in a temporary folder, and
// they run in an empty folder of it.
#include "workbench/language/Language.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/window/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Reports the end of the first paint of the window it watches: the paint of the
// window itself comes first, its children's in the same pass, so the report waits for
// the event loop's next turn.
class TFirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_Seen) {
            m_Seen = true;
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_Seen = false;
};

int Child(int argc, char** argv, bool kindraWindow)
{
    QApplication application(argc, argv);
    TFirstPaint firstPaint;
    if (kindraWindow) {
        // As the program starts its window.
        auto settings = std::make_unique<kindra::TSettingsFile>(kindra::TSettingsFile::StandardPath());
        QString language = kindra::ChosenLanguage(settings->Language(), kindra::DesktopLanguage());
        if (!kindra::InstallTranslation(application, language, kindra::DesktopLocale()))
            language = QString::fromLatin1(kindra::English);
        auto* form = new kindra::TMainForm;
        form->RememberSettings(std::move(settings), language);
        form->installEventFilter(&firstPaint);
        form->show();
    } else {
        auto* window = new QWidget;
        window->resize(785, 541);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(new QPlainTextEdit(window));
        window->installEventFilter(&firstPaint);
        window->show();
    }
    return application.exec();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Seconds from the start of the child to its report; negative when it gave none.
double StartChild(const QString& program, const char* which, const QString& home)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // An empty working folder: what a file dialog's folder would list is the same for
    // every run.
    child.setWorkingDirectory(home + QStringLiteral("/work"));
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), QLatin1String(which)});
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return -1;
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    child.waitForFinished(30000);
    return child.readLine().trimmed() == "painted" ? seconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return Child(argc, argv, qstrcmp(argv[2], "kindra") == 0);
    QCoreApplication application(argc, argv);
    const int pairs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    QTemporaryDir home;
    if (!home.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const QString program = QCoreApplication::applicationFilePath();
    QDir(home.path()).mkdir(QStringLiteral("work"));
    std::vector<double> kindraWindow;
    std::vector<double> stock;
    for (int pair = 0; pair < pairs; ++pair) {
        const double window = StartChild(program, "kindra", home.path());
        const double plain = StartChild(program, "stock", home.path());
        if (window < 0 || plain < 0) {
            std::printf("a child gave no report of its first paint\n");
            return 1;
        }
        kindraWindow.push_back(window);
        stock.push_back(plain);
    }
    std::printf("Start to the end of the first paint, %d interleaved pairs (%s)\n", pairs,
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "offscreen" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("   Kindra window              median %6.3f s  fastest %6.3f s\n", Median(kindraWindow),
        *std::min_element(kindraWindow.begin(), kindraWindow.end()));
    std::printf("   stock window, QPlainTextEdit median %6.3f s  fastest %6.3f s\n", Median(stock),
        *std::min_element(stock.begin(), stock.end()));
    std::printf("   Kindra over stock          median %6.2f  fastest %6.2f\n", Median(kindraWindow) / Median(stock),
        *std::min_element(kindraWindow.begin(), kindraWindow.end()) / *std::min_element(stock.begin(), stock.end()));
    return 0;
}
