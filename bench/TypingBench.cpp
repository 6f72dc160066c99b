// Typing into the input pane of the real TMainForm without a display, with the help for
// writing a program off, with the keyword colours, and with the colours and the help
// while typing (the check as the learner types and the brackets):
//  1. a program of 10,000 lines: the time of each keystroke typed into a line in the
//     middle, from the key to the pane and its gutter painted (the colours of the lines in
//     sight, the gutter's rows and brackets), the debounce's restart included; 300 keys
//     in a row, and 30 keys each typed once the check of the key before has been shown
//     (its marks and brackets in place); the median, the fastest and the slowest;
//  2. what the check costs the window's own thread, apart from the keys: taking the copy
//     of the lines it runs over, and showing its marks, status line and brackets; and how
//     long the check takes on its worker, from the copy to the result;
//  3. a file of 1,000,000 lines opened, up to the first paint, with the help off and on.
//
// Usage: typing_bench [parts, e.g. 13; all by default]
#include "tests/support/FormParts.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneText.h"
#include "workbench/typing/TypingHelp.h"
#include "workbench/window/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using Parts = kindra::test::TFormParts;

namespace {

// Declarations, then loops holding if constructions and assignments, to `lines` lines.
QStringList Program(int lines)
{
    QStringList program {"var", "a,b,c:dint", "begin"};
    while (program.size() < lines - 12) {
        program << "repeat" << "a:=a+1" << "if" << "a>b" << "then" << "b:=b+1" << "else" << "c:=c-1"
                << "until" << "a=100";
    }
    while (program.size() < lines - 1)
        program << "c:=c+a";
    program << "end.";
    return program;
}

struct TFigures {
    double Median = 0;
    double Fastest = 0;
    double Slowest = 0;
};

TFigures Figures(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

double Milliseconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

QToolButton* Button(const kindra::TMainForm& form, const char* name)
{
    return kindra::test::Part<QToolButton>(form, name);
}

// One key into the pane, and the pane and its gutter painted as the window paints them.
double TimedKey(kindra::TMainForm& form, Qt::Key key)
{
    kindra::TInputPane& pane = *Parts(form).InMemo;
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&pane, key);
    QCoreApplication::processEvents();
    pane.viewport()->repaint();
    pane.Gutter()->repaint();
    return Milliseconds(clock);
}

void Print(const char* what, const TFigures& figures)
{
    std::printf("   %-44s median %6.3f ms, fastest %6.3f ms, slowest %6.3f ms\n", what, figures.Median,
        figures.Fastest, figures.Slowest);
}

// Runs the event loop until the help shows the pane's text, each pass timed; returns the
// longest pass: the longest a key typed meanwhile could have waited.
double LongestPass(const kindra::TTypingHelp& help)
{
    double longest = 0;
    while (help.Pending()) {
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, Milliseconds(clock));
        QThread::msleep(1);
    }
    return longest;
}

void TypingTenThousandLines()
{
    std::printf("1. Keystrokes into a program of 10,000 lines, at line 5,000\n");
    const QStringList program = Program(10'000);
    for (const int mode : {0, 1, 2}) {
        kindra::TMainForm form;
        form.show();
        QApplication::setActiveWindow(&form);
        kindra::TInputPane& pane = *Parts(form).InMemo;
        pane.setPlainText(program.join('\n'));
        if (mode >= 1)
            Button(form, "KeywordColours")->click();
        if (mode >= 2)
            Button(form, "TypingHelp")->click();
        auto* help = form.findChild<kindra::TTypingHelp*>();
        const auto settle = [help] { (void)LongestPass(*help); };
        settle();
        QTextCursor cursor(pane.document()->findBlockByNumber(5000));
        cursor.movePosition(QTextCursor::EndOfBlock);
        pane.setTextCursor(cursor);
        pane.centerCursor();
        pane.setFocus();
        QCoreApplication::processEvents();

        std::vector<double> burst;
        for (int key = 0; key < 300; ++key)
            burst.push_back(TimedKey(form, key % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace));
        settle();
        std::vector<double> afterCheck;
        for (int key = 0; key < 30; ++key) {
            afterCheck.push_back(TimedKey(form, key % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace));
            settle();
        }
        static const char* const Modes[] = {"help off", "keyword colours", "colours and help while typing"};
        std::printf("  %s\n", Modes[mode]);
        Print("300 keys in a row", Figures(burst));
        Print("30 keys, each after the check was shown", Figures(afterCheck));
    }
    std::printf("\n");
}

void CheckCosts()
{
    std::printf("2. The check as the learner types, besides the keys\n");
    for (const int lines : {10'000, 1'000'000}) {
        kindra::TMainForm form;
        form.show();
        kindra::TInputPane& pane = *Parts(form).InMemo;
        pane.setPlainText(Program(lines).join('\n'));
        std::vector<double> copies;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer clock;
            clock.start();
            const std::vector<std::string> copy = kindra::InputPaneUtf8Extent(pane);
            copies.push_back(Milliseconds(clock));
        }
        // The window's own work after the load and a key (the layout, the recovery copy
        // written a moment after typing stops) is done before the help is switched on.
        QTest::keyClick(&pane, Qt::Key_A);
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 1500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QThread::msleep(1);
        }
        QTest::keyClick(&pane, Qt::Key_Backspace);
        auto* help = form.findChild<kindra::TTypingHelp*>();
        QElapsedTimer clock;
        clock.start();
        Button(form, "TypingHelp")->click();
        const double first = LongestPass(*help);
        const double checked = Milliseconds(clock);
        // A key, the wait, the copy, the check and its result shown, three times.
        std::vector<double> passes;
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(&pane, round % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
            passes.push_back(LongestPass(*help));
        }
        std::printf("  %d lines: the copy %.2f ms (fastest of five); the check and brackets shown %.1f ms after "
                    "the switch, %zu brackets;\n      the window's thread busy at most %.2f ms at a time after a "
                    "key (%.2f ms after the switch, which widens the gutter)\n",
            lines, Figures(copies).Fastest, checked, pane.Structures().size(), Figures(passes).Slowest, first);
    }
    std::printf("\n");
}

void OpenMillionLines()
{
    std::printf("3. Opening a file of 1,000,000 lines, up to the first paint\n");
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/long.kdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(Program(1'000'000).join(QStringLiteral("\r\n")).toUtf8());
    file.close();
    // Three rounds, the two ways interleaved; the fastest of each.
    double fastest[2] = {1e9, 1e9};
    double painted[2] = {1e9, 1e9};
    for (int round = 0; round < 3; ++round) {
        for (const bool on : {false, true}) {
            kindra::TMainForm form;
            form.show();
            if (on) {
                Button(form, "KeywordColours")->click();
                Button(form, "TypingHelp")->click();
            }
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            form.OpenProgramFile(path);
            fastest[on] = std::min(fastest[on], Milliseconds(clock));
            Parts(form).InMemo->viewport()->repaint();
            Parts(form).InMemo->Gutter()->repaint();
            QCoreApplication::processEvents();
            painted[on] = std::min(painted[on], Milliseconds(clock));
        }
    }
    for (const bool on : {false, true}) {
        std::printf("   %-32s into the pane %7.1f ms, painted %7.1f ms (fastest of three)\n",
            on ? "colours and help while typing:" : "help off:", fastest[on], painted[on]);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString parts = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("123");
    if (parts.contains('1'))
        TypingTenThousandLines();
    if (parts.contains('2'))
        CheckCosts();
    if (parts.contains('3'))
        OpenMillionLines();
    return 0;
}
